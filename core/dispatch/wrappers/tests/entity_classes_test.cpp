// Class, reactor and annotation tests of entities, and the layer-key tag.
#include <string>

#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "wrapper_fixture.h"
#include "dispatch/wrappers/entity_classes.h"
#include "dispatch/wrappers/entity_wrappers.h"

namespace {

class EntityClasses : public WrapperTest {
 protected:
  GcDbObjectId addLine() {
    auto* line = new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 0, 0));
    GcDbBlockTable* table = nullptr;
    db->getBlockTable(table, GcDb::kForRead);
    GcDbSymbolTableRecord* record = nullptr;
    table->getAt(u"*Model_Space", record, GcDb::kForWrite);
    GcDbObjectId id;
    static_cast<GcDbBlockTableRecord*>(record)->appendGcDbEntity(id, line);
    line->close();
    record->close();
    table->close();
    return id;
  }
  static void nameOf(GcDbObjectId id, gds_name name) {
    gds_name n;
    ASSERT_EQ(gcdbGetAdsName(n, id), Gcad::eOk);
    gds_name_set(n, name);
  }
  template <class T>
  static T* open(GcDbObjectId id, GcDb::OpenMode mode) {
    T* object = nullptr;
    EXPECT_EQ(gcdbOpenObject(object, id, mode), Gcad::eOk);
    return object;
  }
};

TEST_F(EntityClasses, KindAndReactorTests) {
  GcDbObjectId lineId = addLine();
  gds_name line;
  nameOf(lineId, line);
  EXPECT_FALSE(util_entityIsKindOf(nullptr, line));
  EXPECT_TRUE(util_entityIsKindOf(GcDbLine::desc(), line));
  EXPECT_TRUE(util_entityIsKindOf(GcDbEntity::desc(), line));
  EXPECT_FALSE(util_entityIsKindOf(util_viewportClass(), line));
  EXPECT_EQ(util_aecEntityClass(), nullptr);
  gds_name nothing = {0, 0};
  EXPECT_FALSE(util_entityIsKindOf(GcDbLine::desc(), nothing));

  EXPECT_FALSE(util_entityHasReactorOfClass(GcDbDictionary::desc(), line));
  GcDbObjectId dictId;
  {
    GcDbDictionary* named = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(named, GcDb::kForWrite), Gcad::eOk);
    auto* dict = new GcDbDictionary;
    named->setAt(u"VL_REACTOR", dict, dictId);
    dict->close();
    named->close();
  }
  GcDbEntity* e = open<GcDbEntity>(lineId, GcDb::kForWrite);
  e->addPersistentReactor(dictId);
  e->close();
  EXPECT_TRUE(util_entityHasReactorOfClass(GcDbDictionary::desc(), line));
  EXPECT_FALSE(util_entityHasReactorOfClass(GcDbLine::desc(), line));
  EXPECT_FALSE(util_entityHasReactorOfClass(nullptr, line));
}

TEST_F(EntityClasses, AnnotativeByXDataOrScaleDictionary) {
  GcDbObjectId byXData = addLine();
  GcDbObjectId byDictionary = addLine();
  GcDbObjectId plain = addLine();
  ASSERT_TRUE(util_regApp("AcadAnnotative", nullptr));

  GcDbEntity* e = open<GcDbEntity>(byXData, GcDb::kForWrite);
  gds_resbuf* xdata = gcutBuildList(1001, u"AcadAnnotative", 1000, u"AnnotativeData", 0);
  ASSERT_EQ(e->setXData(xdata), Gcad::eOk);
  gcutRelRb(xdata);
  e->close();

  e = open<GcDbEntity>(byDictionary, GcDb::kForWrite);
  ASSERT_EQ(e->createExtensionDictionary(), Gcad::eOk);
  GcDbObjectId extensionId = e->extensionDictionary();
  e->close();
  auto* extension = open<GcDbDictionary>(extensionId, GcDb::kForWrite);
  GcDbObjectId managerId, scalesId;
  auto* manager = new GcDbDictionary;
  extension->setAt(u"GcDbContextDataManager", manager, managerId);
  auto* scales = new GcDbDictionary;
  manager->setAt(u"ACDB_ANNOTATIONSCALES", scales, scalesId);
  scales->close();
  manager->close();
  extension->close();

  struct Case {
    GcDbObjectId id;
    bool annotative;
  } cases[] = {{byXData, true}, {byDictionary, true}, {plain, false}};
  for (const Case& c : cases) {
    gds_name name;
    nameOf(c.id, name);
    EXPECT_EQ(util_is_annotative(name), c.annotative);
  }
  gds_name nothing = {0, 0};
  EXPECT_FALSE(util_is_annotative(nothing));
  EXPECT_TRUE(vl::platform::headlessUi().boxes().empty());

  // An entity that cannot be opened (it is open for write) is reported.
  GcDbEntity* busy = open<GcDbEntity>(plain, GcDb::kForWrite);
  gds_name plainName;
  nameOf(plain, plainName);
  EXPECT_FALSE(util_is_annotative(plainName));
  busy->close();
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(u"acaddep (8207) util_is_annotative"), std::u16string::npos);
}

TEST_F(EntityClasses, LayerKeyTagIsTheXDataOfTheLayerMap) {
  GcDbObjectId tagged = addLine();
  GcDbObjectId plain = addLine();
  ASSERT_TRUE(util_regApp(kLayerKeysApp, nullptr));
  ASSERT_TRUE(util_regApp("OTHER_APP", nullptr));
  GcDbEntity* e = open<GcDbEntity>(tagged, GcDb::kForWrite);
  gds_resbuf* xdata = gcutBuildList(1001, u"OTHER_APP", 1000, u"x", 1001, u"VARLEK_LAYER_KEYS_APP",
                                    1000, u"KEY1", 1070, 3, 0);
  ASSERT_EQ(e->setXData(xdata), Gcad::eOk);
  gcutRelRb(xdata);
  e->close();

  gds_resbuf* tag = util_getLayerKeyTag(tagged);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->restype, 1001);
  EXPECT_EQ(std::u16string(tag->resval.rstring), u"VARLEK_LAYER_KEYS_APP");
  ASSERT_NE(tag->rbnext, nullptr);
  EXPECT_EQ(std::u16string(tag->rbnext->resval.rstring), u"KEY1");
  ASSERT_NE(tag->rbnext->rbnext, nullptr);
  EXPECT_EQ(tag->rbnext->rbnext->resval.rint, 3);
  EXPECT_EQ(tag->rbnext->rbnext->rbnext, nullptr);
  gcutRelRb(tag);
  EXPECT_EQ(util_getLayerKeyTag(plain), nullptr);
}

}  // namespace
