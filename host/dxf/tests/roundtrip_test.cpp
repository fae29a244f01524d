// Drawing files: what the host writes reads back to the same drawing and
// writes again to the same text; python3-ezdxf reads it cleanly; what
// ezdxf writes the host reads.
#include <fstream>
#include <map>
#include <sstream>

#include "drawing_fixture.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "rich_drawing.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Entity types of the drawing in entnext order.
std::map<std::u16string, int> typeCounts() {
  std::map<std::u16string, int> counts;
  gds_name e, n;
  for (int rc = gcdbEntNext(nullptr, e); rc == RTNORM; rc = gcdbEntNext(e, n), gds_name_set(n, e)) {
    gds_resbuf* l = gcdbEntGet(e);
    ++counts[textOf(l, 0)];
    gcutRelRb(l);
  }
  return counts;
}

using DrawingFiles = DrawingTest;

TEST_F(DrawingFiles, SaveLoadSaveGivesTheSameFile) {
  buildRichDrawing(db);
  std::map<std::u16string, int> before = typeCounts();
  std::string folder = tempFolder();
  std::string first = folder + "/first.dxf", second = folder + "/second.dwg";
  ASSERT_EQ(db->saveAs(wide(first).c_str()), Gcad::eOk);
  auto* loaded = new GcDbDatabase(false);
  ASSERT_EQ(loaded->readDwgFile(wide(first).c_str()), Gcad::eOk) << std::string(loaded->fileErrorText().str().begin(), loaded->fileErrorText().str().end());
  ASSERT_EQ(loaded->saveAs(wide(second).c_str()), Gcad::eOk);
  std::string a = slurp(first), b = slurp(second);
  ASSERT_GT(a.size(), 1000u);
  EXPECT_TRUE(a == b) << "the second save differs";
  gcdbHostApplicationServices()->setWorkingDatabase(loaded);
  EXPECT_EQ(typeCounts(), before);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
  delete loaded;
}

TEST_F(DrawingFiles, LoadedDrawingKeepsDataReferencesAndProperties) {
  buildRichDrawing(db);
  std::string path = tempFolder() + "/rich.dxf";
  ASSERT_EQ(db->saveAs(wide(path).c_str()), Gcad::eOk);
  GcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(wide(path).c_str()), Gcad::eOk);
  gcdbHostApplicationServices()->setWorkingDatabase(&loaded);
  EXPECT_EQ(loaded.userr1(), 1511.2002);
  EXPECT_EQ(loaded.useri1(), 50);
  EXPECT_EQ(loaded.insunits(), 6);

  // The first line: layer, colour, linetype and its scale, extended data,
  // extension dictionary with its record, reactor to the dimension.
  gds_name first;
  ASSERT_EQ(gcdbEntNext(nullptr, first), RTNORM);
  gds_resbuf* apps = gcutBuildList(RTSTR, u"*", 0);
  gds_resbuf* l = gcdbEntGetX(first, apps);
  EXPECT_EQ(textOf(l, 0), u"LINE");
  EXPECT_EQ(textOf(l, 8), u"STĚNY");
  EXPECT_EQ(textOf(l, 6), u"DASHED");
  EXPECT_EQ(findCode(l, 62)->resval.rint, 1);
  EXPECT_EQ(findCode(l, 48)->resval.rreal, 2.0);
  EXPECT_EQ(findCode(l, 370)->resval.rint, 35);
  EXPECT_EQ(textOf(l, 1000), u"WALL");
  GcDbObjectId lineId;
  gcdbGetObjectId(lineId, first);
  GcDbLine* line = nullptr;
  ASSERT_EQ(gcdbOpenObject(line, lineId, GcDb::kForRead), Gcad::eOk);
  GcDbObjectIdArray reactors = line->persistentReactors();
  ASSERT_EQ(reactors.length(), 1);
  GcDbDimension* dim = nullptr;
  ASSERT_EQ(gcdbOpenObject(dim, reactors[0], GcDb::kForRead), Gcad::eOk);
  EXPECT_FALSE(dim->dimBlockId().isNull());  // the host gave it a block
  dim->close();
  GcDbDictionary* xdict = nullptr;
  ASSERT_EQ(gcdbOpenObject(xdict, line->extensionDictionary(), GcDb::kForRead), Gcad::eOk);
  line->close();
  GcDbObjectId xrecId;
  ASSERT_EQ(xdict->getAt(u"vl_data", xrecId), Gcad::eOk);
  xdict->close();
  GcDbXrecord* xrec = nullptr;
  ASSERT_EQ(gcdbOpenObject(xrec, xrecId, GcDb::kForRead), Gcad::eOk);
  gds_resbuf* data = nullptr;
  xrec->rbChain(&data);
  xrec->close();
  EXPECT_EQ(codesOf(data), (std::vector<int>{1, 70, 40, 340}));
  EXPECT_EQ(textOf(data, 1), u"údaje");
  GcDbObjectId pointed;
  gcdbGetObjectId(pointed, findCode(data, 340)->resval.rlname);
  GcDbObjectId outer;
  GcDbSymbolUtilities::getBlockId(outer, u"OUTER", &loaded);
  EXPECT_EQ(pointed, outer);

  // Layer states, angles in radians, the long multiline text.
  GcDbLayerTableRecord* layer = nullptr;
  GcDbObjectId frozen;
  GcDbSymbolUtilities::getLayerId(frozen, u"ZMRAZENÁ", &loaded);
  ASSERT_EQ(gcdbOpenObject(layer, frozen, GcDb::kForRead), Gcad::eOk);
  EXPECT_TRUE(layer->isFrozen());
  EXPECT_FALSE(layer->isPlottable());
  EXPECT_EQ(layer->lineWeight(), 25);
  EXPECT_EQ(layer->color().colorIndex(), 3);
  layer->close();
  gds_resbuf* skryta = gcdbTblSearch(u"LAYER", u"SKRYTÁ", 0);
  EXPECT_EQ(findCode(skryta, 62)->resval.rint, -2);  // off
  std::map<std::u16string, gds_resbuf*> byType;
  gds_name e, n;
  for (int rc = gcdbEntNext(nullptr, e); rc == RTNORM; rc = gcdbEntNext(e, n), gds_name_set(n, e)) {
    gds_resbuf* list = gcdbEntGet(e);
    std::u16string t = textOf(list, 0);
    if (!byType.count(t)) byType[t] = list;
    else gcutRelRb(list);
  }
  EXPECT_DOUBLE_EQ(findCode(byType[u"TEXT"], 50)->resval.rreal, 0.3);
  EXPECT_DOUBLE_EQ(findCode(byType[u"ARC"], 51)->resval.rreal, 2.5);
  EXPECT_EQ(textOf(byType[u"TEXT"], 7), u"ROMANS");
  GcDbObjectId mtextId;
  for (auto& [t, list] : byType)
    if (t == u"MTEXT") gcdbGetObjectId(mtextId, list->resval.rlname);
  GcDbMText* mtext = nullptr;
  ASSERT_EQ(gcdbOpenObject(mtext, mtextId, GcDb::kForRead), Gcad::eOk);
  GcChar* contents = mtext->contents();
  EXPECT_EQ(std::u16string(contents), std::u16string(600, u'ž'));
  std::free(contents);
  mtext->close();
  for (auto& [t, list] : byType) gcutRelRb(list);
  for (gds_resbuf* rb : {apps, l, data, skryta}) gcutRelRb(rb);
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

const char* kAuditScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors), "fixes", len(auditor.fixes))
for e in auditor.errors: print("E", e.code, e.message)
for f in auditor.fixes: print("F", f.code, f.message)
types = {}
for e in doc.modelspace(): types[e.dxftype()] = types.get(e.dxftype(), 0) + 1
for e in doc.layout("Layout1"): types[e.dxftype()] = types.get(e.dxftype(), 0) + 1
print(" ".join("%s=%d" % kv for kv in sorted(types.items())))
print("blocks", " ".join(sorted(b.name for b in doc.blocks if not b.name.startswith("*"))))
)";

TEST_F(DrawingFiles, EzdxfReadsTheFileAndItsAuditorFindsNothing) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  buildRichDrawing(db);
  std::string path = tempFolder() + "/audit.dxf";
  ASSERT_EQ(db->saveAs(wide(path).c_str()), Gcad::eOk);
  std::string out = runPython(kAuditScript, path);
  EXPECT_NE(out.find("errors 0 fixes 0"), std::string::npos) << out;
  EXPECT_NE(out.find("3DFACE=1 ARC=1 CIRCLE=1 DIMENSION=1 ELLIPSE=1 HATCH=1 INSERT=2 LEADER=1 LINE=1 "
                     "LWPOLYLINE=1 MTEXT=1 POINT=1 POLYLINE=1 RAY=1 SOLID=1 SPLINE=1 TEXT=1 VIEWPORT=1 XLINE=1"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("blocks INNER OUTER"), std::string::npos) << out;
}

const char* kEzdxfWrites = R"(
import sys, ezdxf
doc = ezdxf.new("R2010")
doc.layers.add("ZDI", color=5)
msp = doc.modelspace()
msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "ZDI"})
msp.add_circle((5, 5), 2.5)
msp.add_text("Ahoj světe", dxfattribs={"height": 2.0, "rotation": 90})
msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0), (10, 10)], format="xyseb", close=True)
msp.add_mtext("Řádek 1\\PŘádek 2", dxfattribs={"rotation": 30})
b = doc.blocks.new("ZNACKA")
b.add_circle((0, 0), 1)
b.add_attdef("TAG", (0, 0))
ref = msp.add_blockref("ZNACKA", (20, 20))
ref.add_attrib("TAG", "hodnota", (20, 20))
doc.saveas(sys.argv[1])
)";

TEST_F(DrawingFiles, ReadsWhatEzdxfWrites) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::string folder = tempFolder();
  std::string path = folder + "/ezdxf.dxf";
  runPython(kEzdxfWrites, path);
  GcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(wide(path).c_str()), Gcad::eOk)
      << std::string(loaded.fileErrorText().str().begin(), loaded.fileErrorText().str().end());
  gcdbHostApplicationServices()->setWorkingDatabase(&loaded);
  std::map<std::u16string, int> counts = typeCounts();
  EXPECT_EQ(counts, (std::map<std::u16string, int>{{u"LINE", 1}, {u"CIRCLE", 1}, {u"TEXT", 1}, {u"LWPOLYLINE", 1},
                                                   {u"MTEXT", 1}, {u"INSERT", 1}, {u"ATTRIB", 1}, {u"SEQEND", 1}}));
  gds_name e;
  gcdbEntNext(nullptr, e);
  gds_resbuf* line = gcdbEntGet(e);
  EXPECT_EQ(textOf(line, 8), u"ZDI");
  gcutRelRb(line);
  gds_name t, c;
  gcdbEntNext(e, c);
  gcdbEntNext(c, t);
  gds_resbuf* text = gcdbEntGet(t);
  EXPECT_EQ(textOf(text, 1), u"Ahoj světe");
  EXPECT_NEAR(findCode(text, 50)->resval.rreal, 1.5707963267948966, 1e-12);
  gcutRelRb(text);
  // MTEXT's rotation is in degrees in the file too; the entity data has radians.
  gds_name p, m;
  gcdbEntNext(t, p);
  gcdbEntNext(p, m);
  gds_resbuf* mtext = gcdbEntGet(m);
  EXPECT_EQ(textOf(mtext, 0), u"MTEXT");
  ASSERT_NE(findCode(mtext, 50), nullptr);
  EXPECT_NEAR(findCode(mtext, 50)->resval.rreal, 0.5235987755982988, 1e-12);
  gcutRelRb(mtext);
  // Written again, ezdxf reads it cleanly.
  std::string again = folder + "/again.dxf";
  ASSERT_EQ(loaded.saveAs(wide(again).c_str()), Gcad::eOk);
  std::string out = runPython(kAuditScript, again);
  EXPECT_NE(out.find("errors 0 fixes 0"), std::string::npos) << out;
  out = runPython("import sys, ezdxf\nprint('mtext', ezdxf.readfile(sys.argv[1]).modelspace().query('MTEXT')[0].dxf.rotation)\n", again);
  EXPECT_NE(out.find("mtext 30"), std::string::npos) << out;
  gcdbHostApplicationServices()->setWorkingDatabase(db);
}

}  // namespace
