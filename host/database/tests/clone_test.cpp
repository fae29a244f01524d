// Copying objects: deep clone with re-pointed references, wblock into a new
// drawing, inserting a drawing and a drawing as a block, and linetypes
// loaded from a definition file.
#include <fstream>
#include <unistd.h>

#include "drawing_fixture.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbIdMapping.h"
#include "gcdb/GcDbSymbolTables.h"

namespace {

using Copying = DrawingTest;

GcDbObjectId append(GcDbDatabase* db, GcDbEntity* e, GcDbObjectId block = GcDbObjectId()) {
  GcDbBlockTableRecord* btr = nullptr;
  EXPECT_EQ(gcdbOpenObject(btr, block.isNull() ? db->modelSpaceId() : block, GcDb::kForWrite), Gcad::eOk);
  GcDbObjectId id;
  EXPECT_EQ(btr->appendGcDbEntity(id, e), Gcad::eOk);
  e->close();
  btr->close();
  return id;
}

GcDbObjectId addBlock(GcDbDatabase* db, const GcChar* name) {
  GcDbBlockTable* bt = nullptr;
  EXPECT_EQ(db->getBlockTable(bt, GcDb::kForWrite), Gcad::eOk);
  auto* btr = new GcDbBlockTableRecord;
  btr->setName(name);
  GcDbObjectId id;
  EXPECT_EQ(bt->add(id, btr), Gcad::eOk);
  btr->close();
  bt->close();
  return id;
}

GcDbObjectId addLayer(GcDbDatabase* db, const GcChar* name, int color) {
  GcDbLayerTable* lt = nullptr;
  EXPECT_EQ(db->getLayerTable(lt, GcDb::kForWrite), Gcad::eOk);
  auto* rec = new GcDbLayerTableRecord;
  rec->setName(name);
  rec->setColor(GcCmColor::fromIndex(color));
  GcDbObjectId id;
  EXPECT_EQ(lt->add(id, rec), Gcad::eOk);
  rec->close();
  lt->close();
  return id;
}

int countEntities(GcDbObjectId block) {
  GcDbBlockTableRecord* btr = nullptr;
  if (gcdbOpenObject(btr, block, GcDb::kForRead) != Gcad::eOk) return -1;
  GcDbBlockTableRecordIterator* it = nullptr;
  btr->newIterator(it);
  int n = 0;
  for (; !it->done(); it->step()) ++n;
  delete it;
  btr->close();
  return n;
}

TEST_F(Copying, DeepCloneRepointsReferencesAmongTheCopies) {
  GcDbObjectId line = append(db, new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 0, 0)));
  auto* leader = new GcDbLeader;
  leader->appendVertex(GcGePoint3d(0, 0, 0));
  leader->appendVertex(GcGePoint3d(1, 1, 0));
  leader->attachAnnotation(line);
  GcDbObjectId leaderId = append(db, leader);
  GcDbObjectIdArray ids;
  ids.append(line);
  ids.append(leaderId);
  GcDbIdMapping mapping;
  ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), mapping), Gcad::eOk);
  GcDbIdPair pair(leaderId, GcDbObjectId(), false);
  ASSERT_TRUE(mapping.compute(pair));
  EXPECT_TRUE(pair.isCloned());
  EXPECT_TRUE(pair.isPrimary());
  GcDbIdPair linePair(line, GcDbObjectId(), false);
  ASSERT_TRUE(mapping.compute(linePair));
  GcDbLeader* copy = nullptr;
  ASSERT_EQ(gcdbOpenObject(copy, pair.value(), GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(copy->annotationObjId(), linePair.value());
  EXPECT_EQ(copy->numVertices(), 2);
  copy->close();
  EXPECT_EQ(countEntities(db->modelSpaceId()), 4);
}

TEST_F(Copying, WblockWritesANewDrawingAroundTheBasePoint) {
  GcDbObjectId walls = addLayer(db, u"ZDI", 5);
  GcDbObjectId block = addBlock(db, u"ZNACKA");
  append(db, new GcDbCircle(GcGePoint3d(0, 0, 0), GcGeVector3d::kZAxis, 1), block);
  auto* line = new GcDbLine(GcGePoint3d(10, 10, 0), GcGePoint3d(20, 10, 0));
  line->setLayer(walls);
  GcDbObjectIdArray ids;
  ids.append(append(db, line));
  ids.append(append(db, new GcDbBlockReference(GcGePoint3d(15, 15, 0), block)));
  GcDbDatabase* out = nullptr;
  ASSERT_EQ(db->wblock(out, ids, GcGePoint3d(10, 10, 0)), Gcad::eOk);
  ASSERT_NE(out, nullptr);
  gcdbHostApplicationServices()->setWorkingDatabase(out);
  gds_name first;
  ASSERT_EQ(gcdbEntNext(nullptr, first), RTNORM);
  gds_resbuf* l = gcdbEntGet(first);
  EXPECT_EQ(textOf(l, 8), u"ZDI");
  EXPECT_EQ(findCode(l, 10)->resval.rpoint[0], 0.0);  // moved by the base point
  EXPECT_EQ(findCode(l, 11)->resval.rpoint[0], 10.0);
  gds_resbuf* layer = gcdbTblSearch(u"LAYER", u"ZDI", 0);
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(findCode(layer, 62)->resval.rint, 5);
  GcDbObjectId copiedBlock;
  ASSERT_EQ(GcDbSymbolUtilities::getBlockId(copiedBlock, u"ZNACKA", out), Gcad::eOk);
  EXPECT_EQ(countEntities(copiedBlock), 1);
  gcutRelRb(l);
  gcutRelRb(layer);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  delete out;
  EXPECT_EQ(countEntities(db->modelSpaceId()), 2);  // the source keeps its entities
}

TEST_F(Copying, InsertMergesDefinitionsTheDrawingLacksAndMovesEntities) {
  GcDbDatabase source;
  addLayer(&source, u"ZDI", 3);
  addLayer(&source, u"0NEW", 4);
  GcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(source.getTextStyleTable(styles, GcDb::kForWrite), Gcad::eOk);
  GcDbTextStyleTableRecord* standard = nullptr;
  GcDbSymbolTableRecord* rec = nullptr;
  ASSERT_EQ(styles->getAt(u"Standard", rec, GcDb::kForWrite), Gcad::eOk);
  standard = GcDbTextStyleTableRecord::cast(rec);
  standard->setFileName(u"template.shx");
  standard->close();
  styles->close();
  gcdbHostApplicationServices()->setWorkingDatabase(&source);
  auto* line = new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 0, 0));
  line->setLayer(u"ZDI");
  append(&source, line);
  gcdbHostApplicationServices()->setWorkingDatabase(db);

  addLayer(db, u"ZDI", 7);  // the drawing's own stays as it is
  ASSERT_EQ(db->insert(GcGeMatrix3d::translation(GcGeVector3d(100, 0, 0)), &source), Gcad::eOk);
  gds_resbuf* zdi = gcdbTblSearch(u"LAYER", u"ZDI", 0);
  EXPECT_EQ(findCode(zdi, 62)->resval.rint, 7);
  gds_resbuf* added = gcdbTblSearch(u"LAYER", u"0NEW", 0);
  ASSERT_NE(added, nullptr);
  gds_resbuf* style = gcdbTblSearch(u"STYLE", u"Standard", 0);
  EXPECT_EQ(textOf(style, 3), u"txt");  // not replaced by the template's
  gds_name e;
  ASSERT_EQ(gcdbEntLast(e), RTNORM);
  gds_resbuf* l = gcdbEntGet(e);
  EXPECT_EQ(findCode(l, 10)->resval.rpoint[0], 100.0);
  EXPECT_EQ(textOf(l, 8), u"ZDI");
  for (gds_resbuf* rb : {zdi, added, style, l}) gcutRelRb(rb);
}

TEST_F(Copying, InsertAsBlockTakesTheBasePointAndUnits) {
  GcDbDatabase source;
  append(&source, new GcDbCircle(GcGePoint3d(5, 5, 0), GcGeVector3d::kZAxis, 2));
  append(&source, new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(5, 5, 0)));
  source.setInsunits(4);
  GcDbObjectId block;
  ASSERT_EQ(db->insert(block, u"D90", &source), Gcad::eOk);
  EXPECT_EQ(countEntities(block), 2);
  GcDbBlockTableRecord* btr = nullptr;
  ASSERT_EQ(gcdbOpenObject(btr, block, GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(btr->blockInsertUnits(), 4);
  btr->close();
  GcDbObjectId again;
  EXPECT_EQ(db->insert(again, u"d90", &source), Gcad::eDuplicateRecordName);
}

TEST_F(Copying, LinetypesComeFromTheDefinitionFile) {
  std::string folder = ::testing::TempDir();
  std::string path = folder + "/test" + std::to_string(getpid()) + ".lin";
  std::ofstream(path) << ";; linetypes\n*DASHED,Dashed __ __ __\nA,.5,-.25\n"
                      << "*BORDER,Border __ __ . __\nA,.5,-.25,.5,-.25,\n0,-.25\n"
                      << "*GAS,Gas ---GAS---\nA,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25\n";
  std::u16string wpath(path.begin(), path.end());
  ASSERT_EQ(db->loadLineTypeFile(u"dashed", wpath.c_str()), Gcad::eOk);
  EXPECT_EQ(db->loadLineTypeFile(u"DASHED", wpath.c_str()), Gcad::eDuplicateRecordName);
  EXPECT_EQ(db->loadLineTypeFile(u"NOSUCH", wpath.c_str()), Gcad::eKeyNotFound);
  EXPECT_EQ(db->loadLineTypeFile(u"DASHED", u"/no/such/file.lin"), Gcad::eFileNotFound);
  ASSERT_EQ(db->loadLineTypeFile(u"*", wpath.c_str()), Gcad::eOk);
  GcDbLinetypeTable* lt = nullptr;
  ASSERT_EQ(db->getLinetypeTable(lt, GcDb::kForRead), Gcad::eOk);
  GcDbSymbolTableRecord* rec = nullptr;
  ASSERT_EQ(lt->getAt(u"BORDER", rec, GcDb::kForRead), Gcad::eOk);
  auto* border = GcDbLinetypeTableRecord::cast(rec);
  EXPECT_EQ(border->numDashes(), 6);  // the pattern went on over the line end
  EXPECT_DOUBLE_EQ(border->patternLength(), 1.75);
  border->close();
  ASSERT_EQ(lt->getAt(u"GAS", rec, GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(GcDbLinetypeTableRecord::cast(rec)->numDashes(), 4);
  rec->close();
  lt->close();
  std::remove(path.c_str());
}

}  // namespace
