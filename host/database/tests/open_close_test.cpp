// Opening and closing objects: the status codes callers test.
#include "drawing_fixture.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"

namespace {

using OpenClose = DrawingTest;

GcDbObjectId addLine(GcDbDatabase* db, const GcChar* layer = nullptr) {
  GcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(gcdbOpenObject(ms, db->modelSpaceId(), GcDb::kForWrite), Gcad::eOk);
  auto* line = new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 0, 0));
  if (layer) {
    EXPECT_EQ(line->setLayer(layer), Gcad::eOk);
  }
  GcDbObjectId id;
  EXPECT_EQ(ms->appendGcDbEntity(id, line), Gcad::eOk);
  line->close();
  ms->close();
  return id;
}

GcDbObjectId addLayer(GcDbDatabase* db, const GcChar* name, bool locked) {
  GcDbLayerTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, GcDb::kForWrite), Gcad::eOk);
  auto* rec = new GcDbLayerTableRecord;
  rec->setName(name);
  rec->setIsLocked(locked);
  GcDbObjectId id;
  EXPECT_EQ(table->add(id, rec), Gcad::eOk);
  rec->close();
  table->close();
  return id;
}

TEST_F(OpenClose, ReadersShareWritersExclude) {
  GcDbObjectId id = addLine(db);
  GcDbEntity *a = nullptr, *b = nullptr;
  ASSERT_EQ(gcdbOpenObject(a, id, GcDb::kForRead), Gcad::eOk);
  ASSERT_EQ(gcdbOpenObject(b, id, GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(gcdbOpenObject(b, id, GcDb::kForWrite), Gcad::eWasOpenForRead);
  EXPECT_EQ(a->upgradeOpen(), Gcad::eHadMultipleReaders);
  a->close();
  ASSERT_EQ(gcdbOpenObject(b, id, GcDb::kForRead), Gcad::eOk);
  b->close();
  ASSERT_EQ(a->upgradeOpen(), Gcad::eOk);
  EXPECT_EQ(a->upgradeOpen(), Gcad::eWasOpenForWrite);  // 83
  EXPECT_EQ(gcdbOpenObject(b, id, GcDb::kForRead), Gcad::eWasOpenForWrite);
  a->close();
}

TEST_F(OpenClose, EntityOnLockedLayerDoesNotOpenForWrite) {
  addLayer(db, u"LOCKED", true);
  GcDbObjectId id = addLine(db, u"LOCKED");
  GcDbEntity* e = nullptr;
  EXPECT_EQ(gcdbOpenObject(e, id, GcDb::kForWrite), Gcad::eOnLockedLayer);  // 87
  ASSERT_EQ(gcdbOpenObject(e, id, GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(e->upgradeOpen(), Gcad::eOnLockedLayer);
  e->close();
  gds_name name;
  gcdbGetAdsName(name, id);
  EXPECT_EQ(gcdbEntDel(name), RTERROR);
}

TEST_F(OpenClose, DuplicateRecordNameIsRefused) {
  addLayer(db, u"WALL", false);
  GcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, GcDb::kForWrite), Gcad::eOk);
  auto* rec = new GcDbLayerTableRecord;
  rec->setName(u"wall");
  EXPECT_EQ(table->add(rec), Gcad::eDuplicateRecordName);  // 95
  delete rec;
  table->close();
  GcDbLayerTable* readOnly = nullptr;
  ASSERT_EQ(db->getLayerTable(readOnly, GcDb::kForRead), Gcad::eOk);
  auto* other = new GcDbLayerTableRecord;
  other->setName(u"OTHER");
  EXPECT_EQ(readOnly->add(other), Gcad::eNotOpenForWrite);
  delete other;
  readOnly->close();
}

TEST_F(OpenClose, ErasedObjectsOpenOnlyWhenAsked) {
  GcDbObjectId id = addLine(db);
  GcDbEntity* e = nullptr;
  ASSERT_EQ(gcdbOpenObject(e, id, GcDb::kForWrite), Gcad::eOk);
  ASSERT_EQ(e->erase(), Gcad::eOk);
  EXPECT_EQ(e->erase(), Gcad::eWasErased);
  e->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(gcdbOpenObject(e, id, GcDb::kForRead), Gcad::eWasErased);
  ASSERT_EQ(gcdbOpenObject(e, id, GcDb::kForWrite, true), Gcad::eOk);
  ASSERT_EQ(e->erase(false), Gcad::eOk);
  e->close();
  EXPECT_FALSE(id.isErased());
}

TEST_F(OpenClose, SetterNeedsWriteAccess) {
  GcDbObjectId id = addLine(db);
  GcDbLine* line = nullptr;
  ASSERT_EQ(gcdbOpenObject(line, id, GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(line->setStartPoint(GcGePoint3d(5, 5, 0)), Gcad::eNotOpenForWrite);
  EXPECT_EQ(line->startPoint(), GcGePoint3d(0, 0, 0));
  line->close();
  GcDbCircle* circle = nullptr;
  EXPECT_EQ(gcdbOpenObject(circle, id, GcDb::kForRead), Gcad::eNotThatKindOfClass);
  GcDbObject* again = nullptr;
  EXPECT_EQ(gcdbOpenObject(again, id, GcDb::kForWrite), Gcad::eOk);  // the failed cast closed it
  again->close();
}

}  // namespace
