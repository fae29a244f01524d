// Inserting blocks with the user placing them, answered by host script
// lines, and the drawings read back with ezdxf.
#include <cmath>
#include <cstring>

#include "dispatch/wrappers/tests/scripted_host.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gced/GcRxModule.h"
#include "gced/host.h"
#include "python_check.h"
#include "services/insert/block_insert.h"
#include "services/insert/insert_exports.h"
#include "dispatch/wrappers/drawing_file_wrappers.h"

namespace {

using vl::editor::LogEntry;

class BlockInsert : public ScriptedHost {
 protected:
  // A drawing in `units` with a line from (0, 0) to (1000, 0) and, when
  // asked, two attribute definitions to fill and a constant one.
  std::string writeBlockFile(const std::string& relative, int units, bool attributes) {
    std::filesystem::path file = folder / relative;
    std::filesystem::create_directories(file.parent_path());
    GcDbDatabase source;
    source.setInsunits(units);
    GcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(gcdbOpenObject(space, source.modelSpaceId(), GcDb::kForWrite), Gcad::eOk);
    auto append = [&](GcDbEntity* e) {
      e->setDatabaseDefaults(&source);
      EXPECT_EQ(space->appendGcDbEntity(e), Gcad::eOk);
      e->close();
    };
    append(new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1000, 0, 0)));
    if (attributes) {
      append(new GcDbAttributeDefinition(GcGePoint3d(0, 100, 0), u"", u"VYROBCE", u"Výrobce?"));
      append(new GcDbAttributeDefinition(GcGePoint3d(0, 200, 0), u"", u"TYP", u"Typ?"));
      auto* fixed = new GcDbAttributeDefinition(GcGePoint3d(0, 300, 0), u"K1", u"KOD", u"");
      fixed->setConstant(true);
      append(fixed);
    }
    space->close();
    EXPECT_EQ(source.saveAs(path(file).c_str()), Gcad::eOk);
    return file.string();
  }
  // Block `name` in the drawing itself, a line from (0, 0) to (1, 0).
  void defineBlock(const char16_t* name) {
    gds_point origin = {0, 0, 0}, end = {1, 0, 0};
    gds_resbuf* begin = gcutBuildList(RTDXF0, u"BLOCK", 2, name, 70, 0, 10, origin, 0);
    gds_resbuf* line = gcutBuildList(RTDXF0, u"LINE", 10, origin, 11, end, 0);
    gds_resbuf* finish = gcutBuildList(RTDXF0, u"ENDBLK", 0);
    gcdbEntMake(begin);
    gcdbEntMake(line);
    gcdbEntMake(finish);
    gcutRelRb(begin);
    gcutRelRb(line);
    gcutRelRb(finish);
  }
  GcDbBlockReference* openLastReference() {
    gds_name last;
    GcDbObjectId id;
    GcDbBlockReference* ref = nullptr;
    if (gcdbEntLast(last) == RTNORM && gcdbGetObjectId(id, last) == Gcad::eOk)
      gcdbOpenObject(ref, id, GcDb::kForRead);
    return ref;
  }
  bool hasBlock(const char16_t* name) {
    GcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, GcDb::kForRead) != Gcad::eOk) return false;
    bool has = table->has(name);
    table->close();
    return has;
  }
  std::filesystem::path saveDrawing() {
    std::filesystem::path out = folder / "out.dxf";
    EXPECT_EQ(db->saveAs(path(out).c_str()), Gcad::eOk);
    return out;
  }
};

TEST_F(BlockInsert, Sources) {
  struct Case {
    const char* text;
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"D90", "D90", ""},
      {"D90=DOORS\\D90.dwg", "D90", "DOORS\\D90.dwg"},
      {"DOORS\\D90.dwg", "D90", "DOORS\\D90.dwg"},
      {"lib/okna/O.120.dwg", "O.120", "lib/okna/O.120.dwg"},
      {"A=b=c", "A", "b=c"},
      {"DOORS\\D90", "D90", "DOORS\\D90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    blockSource spec = parseBlockSource(c.text);
    EXPECT_EQ(spec.name, c.name);
    EXPECT_EQ(spec.file, c.file);
  }
}

TEST_F(BlockInsert, MillimetreBlockIntoMetreDrawingTurnedToTheUcs) {
  std::string file = writeBlockFile("DOORS/D90.dwg", GcDb::kUnitsMillimeters, true);
  db->setInsunits(GcDb::kUnitsMeters);
  db->setUcs(GcGePoint3d(0, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(-1, 0, 0));
  // The rotation prompt starts from the UCS angle; 0 keeps it.
  answer("sample 0 1,1\n5,6\n0\n");
  EXPECT_EQ(InsertBlock(file.c_str(), "2", "2", nullptr), RTNORM);
  EXPECT_TRUE(hasBlock(u"D90"));
  GcDbBlockReference* ref = openLastReference();
  ASSERT_NE(ref, nullptr);
  EXPECT_NEAR(ref->scaleFactors().sx, 0.002, 1e-15);
  EXPECT_NEAR(ref->scaleFactors().sz, 0.002, 1e-15);
  EXPECT_NEAR(ref->rotation(), M_PI / 2, 1e-12);
  ref->close();
  // The user fills the attributes in with the host's ATTEDIT.
  auto commands = logged(LogEntry::Command);
  EXPECT_NE(std::find(commands.begin(), commands.end(), u"ATTEDIT"), commands.end());
  auto notes = logged(LogEntry::Note);
  ASSERT_FALSE(notes.empty());
  EXPECT_TRUE(notes.back().starts_with(u"attedit of the reference "));
  if (!haveEzdxf()) GTEST_SKIP() << "python3 with ezdxf is missing";
  std::string out = runEzdxf(folder,
                             "for e in msp.query('INSERT'):\n"
                             "    print(e.dxf.name, round(e.dxf.xscale, 6), round(e.dxf.rotation, 6),\n"
                             "          round(e.dxf.insert.x, 6), round(e.dxf.insert.y, 6),\n"
                             "          sorted(a.dxf.tag for a in e.attribs))\n",
                             saveDrawing());
  EXPECT_EQ(out, "D90 0.002 90.0 5.0 6.0 ['TYP', 'VYROBCE']\n");
}

TEST_F(BlockInsert, LeaderAndTextGetTheirLayersScaleAndRotation) {
  defineBlock(u"DVERE");
  answer("10,10\n45\n");
  double leader[3] = {1, 1, 0};
  EXPECT_EQ(InsertBlockTextMulti("DVERE", "2", "2", "ZDI", "0.25", "Dve\xF8" "e 90", "POPIS", 0.8, 0,
                                 leader),
            RTNORM);
  answer("20,0\n30\n");
  EXPECT_EQ(InsertBlockText("DVERE", "3", "1", "ZDI", "0.5", "Okno", "POPIS", 1.0), RTNORM);
  if (!haveEzdxf()) GTEST_SKIP() << "python3 with ezdxf is missing";
  std::string out = runEzdxf(
      folder,
      "for e in msp.query('INSERT'):\n"
      "    print('INSERT', e.dxf.layer, float(e.dxf.xscale), float(e.dxf.yscale),\n"
      "          float(e.dxf.zscale), round(e.dxf.rotation, 6))\n"
      "for e in msp.query('MTEXT'):\n"
      "    print('MTEXT', e.dxf.layer, e.text, round(e.dxf.char_height, 6), e.dxf.attachment_point,\n"
      "          round(e.dxf.insert.x, 4), round(e.dxf.insert.y, 4))\n"
      "for e in msp.query('LEADER'):\n"
      "    print('LEADER', e.dxf.layer, [(round(v[0], 4), round(v[1], 4)) for v in e.vertices])\n"
      "for e in msp.query('TEXT'):\n"
      "    print('TEXT', e.dxf.layer, e.dxf.text, round(e.dxf.height, 6), round(e.dxf.rotation, 6),\n"
      "          round(e.dxf.insert.x, 4), round(e.dxf.insert.y, 4))\n",
      saveDrawing());
  // The arrow is the position less the leader offset turned with the
  // block; the text sits 0.4, 0.75 drawing units from the arrow.
  EXPECT_EQ(out,
            "INSERT ZDI 2.0 2.0 1.0 45.0\n"
            "INSERT ZDI 3.0 1.0 1.0 30.0\n"
            "MTEXT POPIS \\W0.80;Dveře 90 0.25 7 10.4 9.3358\n"
            "LEADER POPIS [(10.0, 8.5858), (10.4, 9.3358)]\n"
            "TEXT POPIS Okno 0.5 0.0 20.0 0.0\n");
}

TEST_F(BlockInsert, ScalesOutcomesAndSources) {
  defineBlock(u"DVERE");
  // Equal scales go to all three axes, unequal ones leave z at 1.
  answer("1,1\nenter\n");
  ASSERT_EQ(InsertBlock("DVERE", "2", "2", nullptr), RTNORM);
  GcDbBlockReference* ref = openLastReference();
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->scaleFactors().sz, 2.0);
  EXPECT_EQ(ref->rotation(), 0.0);
  ref->close();
  answer("1,1\nenter\n");
  ASSERT_EQ(InsertBlock("DVERE", "2", "3", nullptr), RTNORM);
  ref = openLastReference();
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->scaleFactors().sz, 1.0);
  ref->close();

  // A block of the drawing is used without reading the file named.
  answer("2,2\nenter\n");
  EXPECT_EQ(InsertBlock("DVERE=no such file.dwg", "1", "1", nullptr), RTNORM);
  // A block neither in the drawing nor loadable.
  EXPECT_EQ(InsertBlock("OKNO", "1", "1", nullptr), -5004);
  EXPECT_EQ(InsertBlock("OKNO=no such file.dwg", "1", "1", nullptr), -5004);
  // Cancelled: nothing appended, a loaded definition stays.
  std::string file = writeBlockFile("lib/O120.dwg", 0, false);
  int before = 0;
  for (gds_name e, n; gcdbEntNext(before ? e : nullptr, n) == RTNORM; ++before) gds_name_set(n, e);
  answer("escape\n");
  EXPECT_EQ(InsertBlockMulti(file.c_str(), "1", "1", nullptr, 0), RTCAN);
  EXPECT_TRUE(hasBlock(u"O120"));
  int after = 0;
  for (gds_name e, n; gcdbEntNext(after ? e : nullptr, n) == RTNORM; ++after) gds_name_set(n, e);
  EXPECT_EQ(after, before);
  // Without reset to origin Enter at the position cancels; with it the
  // block goes to the origin and the position is asked again.
  answer("enter\n");
  EXPECT_EQ(InsertBlockMulti("DVERE", "1", "1", nullptr, 0), RTCAN);
  answer("enter\n4,4\nenter\n");
  EXPECT_EQ(InsertBlockMulti("DVERE", "1", "1", nullptr, 1), RTNORM);
}

TEST_F(BlockInsert, GetVarWritesTheValueAsText) {
  char buffer[kGetVarBufferBytes];
  EXPECT_EQ(GetVar("CLAYER", buffer), RTNORM);
  EXPECT_STREQ(buffer, "0");
  db->setTextsize(2.5);
  EXPECT_EQ(GetVar("TEXTSIZE", buffer), RTNORM);
  EXPECT_STREQ(buffer, "2.500000");
  EXPECT_EQ(GetVar("USERI1", buffer), RTNORM);
  EXPECT_STREQ(buffer, "0");
  EXPECT_NE(GetVar("NO_SUCH_VARIABLE", buffer), RTNORM);
  EXPECT_STREQ(buffer, "");
  // A bounded read cuts a text to the buffer.
  char small[3];
  EXPECT_EQ(getVarInto("TEXTSTYLE", small, sizeof small), RTNORM);
  EXPECT_STREQ(small, "St");
}

// VL_INSERT called from a host script line.
int g_lispCalls = 0;
int invokeInsert() {
  ++g_lispCalls;

  return lispVlInsert();
}
void defineInsert() { gcedDefun(u"VL_INSERT", 106); }

TEST_F(BlockInsert, LispInsertTakesPartsAngleAndLayer) {
  writeBlockFile("DOORS/D90.dwg", 0, false);
  GcRxModule module{nullptr, defineInsert, nullptr, nullptr, nullptr, invokeInsert, nullptr, nullptr};
  vl::editor::sendModuleMessage(&module, vl::editor::ModuleMessage::Initialise);
  std::string doors = (folder / "DOORS").string() + "/";
  answer("(VL_INSERT \"" + doors + "\" \"\\\\D90.dwg\" \"angle\" 0.5 \"LAYER\" \"DVERE\" \"SCALE\" 2)\n"
         "3,4\n");
  std::string error;
  ASSERT_TRUE(script->run(error)) << error;
  EXPECT_EQ(g_lispCalls, 1);
  GcDbBlockReference* ref = openLastReference();
  ASSERT_NE(ref, nullptr);
  EXPECT_NEAR(ref->rotation(), 0.5, 1e-12);
  EXPECT_EQ(ref->scaleFactors().sx, 2.0);
  GcChar* layer = ref->layer();
  EXPECT_EQ(std::u16string(layer), u"DVERE");
  std::free(layer);
  ref->close();
  EXPECT_TRUE(hasBlock(u"D90"));
  // No rotation prompt: only the position was asked.
  EXPECT_EQ(logged(LogEntry::Prompt).size(), 1u);
  vl::editor::sendModuleMessage(&module, vl::editor::ModuleMessage::Unload);
}

}  // namespace
