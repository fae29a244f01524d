// The drawing libraries' services: units conversion, layer states, hatch
// patterns, dynamic blocks; text extents and exploding a block reference.
#include <cmath>
#include <numbers>

#include "drawing_fixture.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcGiTextStyle.h"
#include "gcdb/OdTeigha.h"

namespace {

using Services = DrawingTest;

TEST(UnitsConversion, FactorsBetweenInsertionUnits) {
  EXPECT_DOUBLE_EQ(oddbGetUnitsConversion(1, 4), 25.4);    // inches to millimetres
  EXPECT_DOUBLE_EQ(oddbGetUnitsConversion(4, 6), 0.001);   // millimetres to metres
  EXPECT_DOUBLE_EQ(oddbGetUnitsConversion(6, 6), 1.0);
  EXPECT_EQ(oddbGetUnitsConversion(0, 4), 0.0);            // unitless has no factor
  EXPECT_EQ(oddbGetUnitsConversion(4, 99), 0.0);
}

GcDbObjectId layer(GcDbDatabase* db, const GcChar* name) {
  GcDbObjectId id;
  if (GcDbSymbolUtilities::getLayerId(id, name, db) == Gcad::eOk) return id;
  GcDbLayerTable* t = nullptr;
  db->getLayerTable(t, GcDb::kForWrite);
  auto* rec = new GcDbLayerTableRecord;
  rec->setName(name);
  t->add(id, rec);
  rec->close();
  t->close();
  return id;
}

TEST_F(Services, LayerStatesSaveRestoreAndRemove) {
  GcDbObjectId walls = layer(db, u"STENY");
  EXPECT_FALSE(OdDbLayerState::has(db, u"VL_STATE"));
  OdDbLayerState::save(db, u"VL_STATE", -1);
  EXPECT_TRUE(OdDbLayerState::has(db, u"vl_state"));
  GcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(gcdbOpenObject(rec, walls, GcDb::kForWrite), Gcad::eOk);
  rec->setIsOff(true);
  rec->setIsLocked(true);
  rec->setColor(GcCmColor::fromIndex(3));
  rec->close();
  OdDbLayerState::restore(db, u"VL_STATE", -1, -1);
  ASSERT_EQ(gcdbOpenObject(rec, walls, GcDb::kForRead), Gcad::eOk);
  EXPECT_FALSE(rec->isOff());
  EXPECT_FALSE(rec->isLocked());
  EXPECT_EQ(rec->color().colorIndex(), 7);
  rec->close();
  EXPECT_TRUE(OdDbLayerState::remove(db, u"VL_STATE"));
  EXPECT_FALSE(OdDbLayerState::remove(db, u"VL_STATE"));
  EXPECT_THROW(OdDbLayerState::restore(db, u"VL_STATE", -1, -1), OdError);
}

TEST(HatchPatterns, KnownBuiltInsAndAppendedPatterns) {
  OdHatchPatternManager* m = oddbHostAppServices()->patternManager();
  m->clear();
  OdHatchPattern p;
  ASSERT_EQ(m->retrievePattern(1, u"ansi31", 1, p), Gcad::eOk);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_DOUBLE_EQ(p[0].angle, std::numbers::pi / 4);
  EXPECT_EQ(m->retrievePattern(1, u"VL_IZOLACE", 1, p), Gcad::eKeyNotFound);
  OdHatchPattern own(2);
  own[1].dashes = {1.0, -0.5};
  ASSERT_EQ(m->appendPattern(2, u"VL_IZOLACE", 1, own), Gcad::eOk);
  EXPECT_EQ(m->retrievePattern(1, u"VL_IZOLACE", 1, p), Gcad::eKeyNotFound);  // another type
  ASSERT_EQ(m->retrievePattern(2, u"vl_izolace", 1, p), Gcad::eOk);
  EXPECT_EQ(p[1].dashes.size(), 2u);
  m->clear();
}

GcDbObjectId block(GcDbDatabase* db, const GcChar* name) {
  GcDbBlockTable* bt = nullptr;
  db->getBlockTable(bt, GcDb::kForWrite);
  auto* btr = new GcDbBlockTableRecord;
  btr->setName(name);
  GcDbObjectId id;
  bt->add(id, btr);
  btr->appendGcDbEntity(new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 0, 0)));
  btr->close();
  bt->close();
  return id;
}

TEST_F(Services, DynamicBlocksCarryTheirData) {
  GcDbObjectId plain = block(db, u"PLAIN");
  GcDbObjectId dynamic = block(db, u"DYN");
  EXPECT_FALSE(OdDbDynBlockReference(plain).isDynamicBlock());
  GcDbBlockTableRecord* btr = nullptr;
  ASSERT_EQ(gcdbOpenObject(btr, dynamic, GcDb::kForWrite), Gcad::eOk);
  btr->createExtensionDictionary();
  GcDbDictionary* xd = nullptr;
  ASSERT_EQ(gcdbOpenObject(xd, btr->extensionDictionary(), GcDb::kForWrite), Gcad::eOk);
  GcDbObjectId entry;
  xd->setAt(u"ACAD_ENHANCEDBLOCK", new GcDbXrecord, entry);
  xd->close();
  btr->close();
  EXPECT_TRUE(OdDbDynBlockReference(dynamic).isDynamicBlock());
}

TEST_F(Services, TextExtentsGrowWithHeightAndWidthFactor) {
  GcDbObjectId standard = db->textstyle();
  GcGiTextStyle style;
  ASSERT_EQ(fromGcDbTextStyle(style, standard), Gcad::eOk);
  style.setTextSize(2.5);
  GcGePoint2d a = style.extents(u"Místnost");
  EXPECT_GT(a.x, 0);
  EXPECT_EQ(a.y, 2.5);
  style.setXScale(0.8);
  EXPECT_NEAR(style.extents(u"Místnost").x, a.x * 0.8, 1e-12);
  EXPECT_EQ(fromGcDbTextStyle(style, db->layerZero()), Gcad::eWrongObjectType);
}

TEST_F(Services, ExplodedReferenceGivesTransformedCopies) {
  GcDbObjectId b = block(db, u"B");
  GcDbBlockReference ref(GcGePoint3d(10, 0, 0), b);
  ref.setRotation(std::numbers::pi / 2);
  std::vector<GcDbEntity*> parts;
  ASSERT_EQ(ref.explode(parts), Gcad::eOk);
  ASSERT_EQ(parts.size(), 1u);
  auto* line = GcDbLine::cast(parts[0]);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->endPoint().isEqualTo(GcGePoint3d(10, 1, 0)));
  EXPECT_TRUE(line->objectId().isNull());
  delete parts[0];
}

}  // namespace
