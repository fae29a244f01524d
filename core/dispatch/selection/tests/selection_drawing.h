// A drawing of the test's own with the resource texts of the selections,
// scripted answers of the user (scripted_host.h), and small makers of its
// content: lines, circles, layers, blocks, inserts, viewports.
#pragma once

#include <string>
#include <vector>

#include "dispatch/wrappers/tests/scripted_host.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "dispatch/wrappers/entity_wrappers.h"

class SelectionDrawing : public ScriptedHost {
 protected:
  void SetUp() override {
    ScriptedHost::SetUp();
    // The selection prompts beside the fixture's own texts.
    AfxSetResourceHandle(previousResources);
    FreeLibrary(resources);
    std::ofstream res(folder / "VARLEK2D.RES", std::ios::app);
    res << "STRING 32009 \"Vyberte objekty: \"\n"
        << "STRING 32012 \"Odeberte objekty: \"\n"
        << "STRING 10009 \"[další bod]: \"\n";
    res.close();
    resources = LoadLibraryW(path(folder / "VARLEK2D.RES").c_str());
    ASSERT_NE(resources, nullptr);
    AfxSetResourceHandle(resources);
  }

  // Makes the host list and gives the new entity's name.
  static void make(gds_resbuf* list, gds_name name) {
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(gcdbEntMake(list), RTNORM);
    gcutRelRb(list);
    if (name) {
      ASSERT_EQ(gcdbEntLast(name), RTNORM);
    }
  }
  static void line(double x1, double y1, double x2, double y2, gds_name name = nullptr,
                   const GcChar* layer = u"0") {
    gds_point a = {x1, y1, 0}, b = {x2, y2, 0};
    make(gcutBuildList(RTDXF0, u"LINE", 8, layer, 10, a, 11, b, 0), name);
  }
  static void circle(double x, double y, double r, gds_name name = nullptr) {
    gds_point c = {x, y, 0};
    make(gcutBuildList(RTDXF0, u"CIRCLE", 8, u"0", 10, c, 40, r, 0), name);
  }
  void addLayer(const GcChar* name, bool locked) {
    GcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, GcDb::kForWrite), Gcad::eOk);
    auto* layer = new GcDbLayerTableRecord;
    layer->setName(name);
    layer->setIsLocked(locked);
    GcDbObjectId id;
    ASSERT_EQ(table->add(id, layer), Gcad::eOk);
    layer->close();
    table->close();
  }
  template <class T>
  static T* open(const gds_name name, GcDb::OpenMode mode) {
    GcDbObjectId id;
    EXPECT_EQ(gcdbGetObjectId(id, name), Gcad::eOk);
    T* object = nullptr;
    EXPECT_EQ(gcdbOpenObject(object, id, mode), Gcad::eOk);
    return object;
  }
  static GcDbObjectId idOf(const gds_name name) {
    GcDbObjectId id;
    EXPECT_EQ(gcdbGetObjectId(id, name), Gcad::eOk);
    return id;
  }
  // Appends an entity to paper space; its name.
  void toPaperSpace(GcDbEntity* entity, gds_name name) {
    GcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, GcDb::kForRead), Gcad::eOk);
    GcDbSymbolTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(u"*Paper_Space", record, GcDb::kForWrite), Gcad::eOk);
    GcDbObjectId id;
    ASSERT_EQ(static_cast<GcDbBlockTableRecord*>(record)->appendGcDbEntity(id, entity), Gcad::eOk);
    entity->close();
    record->close();
    table->close();
    gds_name made;
    ASSERT_EQ(gcdbGetAdsName(made, id), Gcad::eOk);
    gds_name_set(made, name);
  }
  // Marks the entity annotative by its XData.
  static void makeAnnotative(const gds_name name) {
    ASSERT_TRUE(util_regApp("AcadAnnotative", nullptr));
    GcDbEntity* e = open<GcDbEntity>(name, GcDb::kForWrite);
    ASSERT_NE(e, nullptr);
    gds_resbuf* xdata = gcutBuildList(1001, u"AcadAnnotative", 1000, u"AnnotativeData", 0);
    ASSERT_EQ(e->setXData(xdata), Gcad::eOk);
    gcutRelRb(xdata);
    e->close();
  }
  // A set of the named entities (the caller releases it).
  static void setOf(std::initializer_list<const std::int32_t*> names, gds_name set) {
    ASSERT_EQ(gcedSSAdd(nullptr, nullptr, set), RTNORM);
    for (const std::int32_t* n : names) ASSERT_EQ(gcedSSAdd(n, set, set), RTNORM);
  }
  static int lengthOf(const gds_name set) {
    std::int32_t n = -1;
    gcedSSLength(set, &n);
    return n;
  }
  static bool erased(const gds_name name) { return idOf(name).isErased(); }
};
