#include "rich_drawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "testsupport/python_script.h"

namespace {

int make(gds_resbuf* list) {
  int rc = gcdbEntMake(list);
  gcutRelRb(list);
  return rc;
}

GcDbObjectId lastId() {
  gds_name n;
  gcdbEntLast(n);
  GcDbObjectId id;
  gcdbGetObjectId(id, n);
  return id;
}

}  // namespace

void buildRichDrawing(GcDbDatabase* db) {
  // Tables: a dashed linetype, layers in every state, a text style, a
  // dimension style, applications, a named coordinate system.
  GcDbLinetypeTable* lt = nullptr;
  ASSERT_EQ(db->getLinetypeTable(lt, GcDb::kForWrite), Gcad::eOk);
  auto* dashed = new GcDbLinetypeTableRecord;
  dashed->setName(u"DASHED");
  dashed->setComments(u"Dashed __ __ __");
  dashed->setDashes({0.5, -0.25});
  GcDbObjectId dashedId;
  ASSERT_EQ(lt->add(dashedId, dashed), Gcad::eOk);
  dashed->close();
  lt->close();

  GcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, GcDb::kForWrite), Gcad::eOk);
  struct L { const GcChar* name; int color; bool off, frozen, locked, plot; int weight; };
  for (L l : {L{u"STĚNY", 1, false, false, false, true, 50}, L{u"SKRYTÁ", 2, true, false, false, true, -3},
              L{u"ZMRAZENÁ", 3, false, true, false, false, 25}, L{u"ZAMČENÁ", 4, false, false, true, true, -3}}) {
    auto* rec = new GcDbLayerTableRecord;
    rec->setName(l.name);
    rec->setColor(GcCmColor::fromIndex(l.color));
    rec->setIsOff(l.off);
    rec->setIsFrozen(l.frozen);
    rec->setIsLocked(l.locked);
    rec->setIsPlottable(l.plot);
    rec->setLineWeight(static_cast<GcDb::LineWeight>(l.weight));
    rec->setLinetypeObjectId(dashedId);
    ASSERT_EQ(layers->add(rec), Gcad::eOk);
    rec->close();
  }
  layers->close();

  GcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, GcDb::kForWrite), Gcad::eOk);
  auto* style = new GcDbTextStyleTableRecord;
  style->setName(u"ROMANS");
  style->setFileName(u"IC-SIMPLEX.SHX");
  style->setXScale(0.8);
  ASSERT_EQ(styles->add(style), Gcad::eOk);
  style->close();
  styles->close();

  GcDbDimStyleTable* dims = nullptr;
  ASSERT_EQ(db->getDimStyleTable(dims, GcDb::kForWrite), Gcad::eOk);
  auto* dim = new GcDbDimStyleTableRecord;
  dim->setName(u"VARLEK");
  dim->setDimscale(50);
  ASSERT_EQ(dims->add(dim), Gcad::eOk);
  dim->close();
  dims->close();

  GcDbUCSTable* ucs = nullptr;
  ASSERT_EQ(db->getUCSTable(ucs, GcDb::kForWrite), Gcad::eOk);
  auto* u = new GcDbUCSTableRecord;
  u->setName(u"NATOCENÝ");
  u->setXAxis(GcGeVector3d(0, 1, 0));
  u->setYAxis(GcGeVector3d(-1, 0, 0));
  ASSERT_EQ(ucs->add(u), Gcad::eOk);
  u->close();
  ucs->close();
  ASSERT_EQ(gcdbRegApp(u"VARLEK_LAYER_KEYS_APP"), RTNORM);
  ASSERT_EQ(gcdbRegApp(u"VL_KEY"), RTNORM);

  double o[3] = {0, 0, 0}, a[3] = {10, 0, 0}, b[3] = {10, 5, 0}, c[3] = {0, 5, 0};
  double z[3] = {0, 0, 1}, ux[3] = {1, 0, 0}, uy[3] = {0, 1, 0}, centre[3] = {100, 100, 0};
  // A nested block: OUTER inserts INNER; INNER has an attribute definition.
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"INNER", 70, 2, 10, o, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"CIRCLE", 10, o, 40, 1.0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ATTDEF", 10, a, 40, 2.5, 1, u"?", 3, u"Číslo", 2, u"CISLO", 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"BLOCK", 2, u"OUTER", 70, 0, 10, o, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 8, u"STĚNY", 10, o, 11, a, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 2, u"INNER", 10, b, 41, 2.0, 42, 2.0, 43, 2.0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ENDBLK", 0)), RTNORM);

  // Model space.
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LINE", 8, u"STĚNY", 62, 1, 6, u"DASHED", 48, 2.0, 370, 35, 10, o, 11, a,
                               -3, 1001, u"VL_KEY", 1000, u"WALL", 0)),
            RTNORM);
  GcDbObjectId line = lastId();
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"POINT", 8, u"SKRYTÁ", 10, c, -3, 1001, u"VARLEK_LAYER_KEYS_APP", 1000,
                               u"K1", 1071, 7, 1040, 2.5, 1010, a, 1005, u"1F", 0)),
            RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"CIRCLE", 10, b, 40, 3.0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ARC", 10, c, 40, 2.0, 50, 0.25, 51, 2.5, 0)), RTNORM);
  double axis[3] = {4, 1, 0};
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ELLIPSE", 10, o, 11, axis, 40, 0.5, 41, 0.0, 42, 3.0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"TEXT", 7, u"ROMANS", 10, a, 40, 2.5, 1, u"Příliš žluťoučký kůň",
                               50, 0.3, 72, 1, 11, b, 73, 2, 0)),
            RTNORM);
  std::u16string longText(600, u'ž');
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"MTEXT", 10, c, 40, 2.5, 41, 50.0, 71, 7, 1, longText.c_str(), 0)), RTNORM);
  GcDbObjectId mtext = lastId();
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 66, 1, 2, u"INNER", 10, c, 50, 0.5, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"ATTRIB", 10, a, 40, 2.5, 1, u"17", 2, u"CISLO", 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"SEQEND", 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"INSERT", 2, u"OUTER", 10, a, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LWPOLYLINE", 90, 3, 70, 1, 43, 0.5, 10, o, 10, a, 42, 0.5, 10, b, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"POLYLINE", 66, 1, 10, o, 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"VERTEX", 10, o, 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"VERTEX", 10, a, 42, -0.3, 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"VERTEX", 10, b, 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"SEQEND", 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"SOLID", 10, o, 11, a, 12, c, 13, b, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"3DFACE", 10, o, 11, a, 12, b, 13, c, 70, 0, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"HATCH", 10, o, 210, z, 2, u"ANSI31", 70, 0, 71, 0, 91, 1,
                               92, 2, 72, 0, 73, 1, 93, 4, 10, o, 10, a, 10, b, 10, c, 97, 0, 75, 0, 76, 1, 52,
                               0.0, 41, 1.0, 77, 0, 78, 1, 53, 0.785398163397448, 43, 0.0, 44, 0.0, 45, -2.245,
                               46, 2.245, 79, 0, 98, 0, 0)),
            RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"SPLINE", 210, z, 70, 8, 71, 3, 72, 8, 73, 4, 74, 0, 42,
                               1e-10, 43, 1e-10, 40, 0.0, 40, 0.0, 40, 0.0, 40, 0.0, 40, 1.0, 40, 1.0, 40, 1.0,
                               40, 1.0, 10, o, 10, a, 10, b, 10, c, 0)),
            RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"LEADER", 3, u"VARLEK", 71, 1, 72, 0, 73, 3, 74, 0, 75, 0, 40, 0.0, 41, 0.0,
                               76, 2, 10, o, 10, c, 0)),
            RTNORM);
  GcDbLeader* leader = nullptr;
  ASSERT_EQ(gcdbOpenObject(leader, lastId(), GcDb::kForWrite), Gcad::eOk);
  leader->attachAnnotation(mtext);
  leader->close();
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"DIMENSION", 3, u"VARLEK", 10, b, 11, c, 70, 32, 1, u"", 13, o, 14, a, 50,
                               0.0, 0)),
            RTNORM);
  GcDbObjectId dimension = lastId();
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"XLINE", 10, o, 11, ux, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"RAY", 10, a, 11, uy, 0)), RTNORM);
  ASSERT_EQ(make(gcutBuildList(RTDXF0, u"VIEWPORT", 67, 1, 10, centre, 40, 200.0, 41, 150.0,
                               68, 1, 69, 2, 0)),
            RTNORM);

  // The dimension reacts to the line, the line has an extension
  // dictionary with a record that points to a block hard.
  GcDbEntity* e = nullptr;
  ASSERT_EQ(gcdbOpenObject(e, line, GcDb::kForWrite), Gcad::eOk);
  e->gcAddPersistentReactor(dimension);
  ASSERT_EQ(e->createExtensionDictionary(), Gcad::eOk);
  GcDbObjectId xdictId = e->extensionDictionary();
  e->close();
  GcDbDictionary* xdict = nullptr;
  ASSERT_EQ(gcdbOpenObject(xdict, xdictId, GcDb::kForWrite), Gcad::eOk);
  auto* xrec = new GcDbXrecord;
  GcDbObjectId outer;
  GcDbSymbolUtilities::getBlockId(outer, u"OUTER", db);
  gds_name outerName;
  gcdbGetAdsName(outerName, outer);
  gds_resbuf* data = gcutBuildList(1, u"údaje", 70, 3, 40, 1.5, 340, outerName, 0);
  xrec->setFromRbChain(*data);
  gcutRelRb(data);
  GcDbObjectId xrecId;
  ASSERT_EQ(xdict->setAt(u"VL_DATA", xrec, xrecId), Gcad::eOk);
  xrec->close();
  xdict->close();

  GcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, GcDb::kForWrite), Gcad::eOk);
  auto* own = new GcDbDictionary;
  GcDbObjectId ownId;
  ASSERT_EQ(nod->setAt(u"VL_PURGE_SUPPRESS", own, ownId), Gcad::eOk);
  own->close();
  nod->close();

  db->setUserr1(1511.2002);
  db->setUseri1(50);
  db->setInsunits(6);
}

std::string tempFolder() {
  std::string base = ::testing::TempDir();
  if (!base.empty() && base.back() != '/') base += '/';
  std::string pattern = base + "vldxfXXXXXX";
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : base;
}

bool haveEzdxf() { return vl::testing::haveEzdxf(); }

std::string runPython(const std::string& script, const std::string& args) {
  return vl::testing::runPythonScript(tempFolder(), script, {args});
}
