// Survey points drawn by the drafting tools through vlcore's binary builder
// into a drawing of the test's own, read back from the saved drawing with
// python3-ezdxf (ids, label places and texts, blocks) and from the
// selection buffer with collectPoints. The drawing is in millimetres (1000
// units per metre) at scale 100: one millimetre on paper is 100 units.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "dispatch/wrappers/block_reference_wrappers.h"
#include "drafting/points/point_drawing.h"
#include "drafting/points/point_import_settings.h"
#include "gcdb/gcads.h"
#include "platform/afx/afx.h"
#include "platform/cp1250_literal.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "resbuf/chain.h"
#include "services/builders/builder_slots.h"
#include "services/builders/builders.h"
#include "services/builders/list_preparation.h"
#include "services/import/tests/import_drawing.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"
#include "table/result_codes.h"

namespace {

using namespace vl::literals;

// The user coordinate system of the stand-in host: turned by g_ucsAngle
// about z, its origin at g_ucsOrigin.
double g_ucsAngle = 0.0;
double g_ucsOrigin[3] = {0, 0, 0};
resbuf_16 g_style{};
char g_styleName[] = "STANDARD";

int ucsToWcs(double* p, int isVector) {
  double c = std::cos(g_ucsAngle), s = std::sin(g_ucsAngle);
  double x = p[0] * c - p[1] * s, y = p[0] * s + p[1] * c;
  p[0] = x;
  p[1] = y;
  if (!isVector)
    for (int i = 0; i < 3; ++i) p[i] += g_ucsOrigin[i];
  return RTNORM;
}
double drawingScale() { return 100.0; }
int drawingUnits() { return 1000; }
resbuf_16* varRb(const char* name, int type) {
  if (std::string(name) != "TEXTSTYLE" || type != RTSTR) return nullptr;
  g_style.restype = RTSTR;
  g_style.resval.rstring = g_styleName;
  return &g_style;
}
const char* varString(const char* name) { return std::string(name) == "CLAYER" ? "HLADINA" : nullptr; }
const char* caption() { return "VARLEK"; }

// One line per entity of model space, then one per block definition; the
// point XData joined by "|".
const char kDump[] = R"(
def f(v):
    v = round(v, 6) + 0.0
    return ('%.10g' % v) if v != 0 else '0'
def p(v): return '(' + ','.join(f(c) for c in tuple(v)) + ')'
print('audit', len(doc.audit().errors))
for e in doc.modelspace():
    t = e.dxftype(); x = e.dxf
    o = [t, x.layer]
    if t == 'POINT':
        o += ['at=' + p(x.location), 'n=' + p(x.extrusion)]
    elif t == 'INSERT':
        o += ['at=' + p(x.insert), 'name=' + x.name, 's=' + p((x.xscale, x.yscale, x.zscale)),
              'rot=' + f(x.rotation), 'n=' + p(x.extrusion)]
    elif t == 'TEXT':
        o += ['text=' + x.text, 'at=' + p(x.insert), 'h=' + f(x.height), 'wf=' + f(x.width),
              'rot=' + f(x.rotation), 'style=' + x.style, 'ha=%d' % x.halign, 'va=%d' % x.valign]
        if x.hasattr('align_point'): o.append('al=' + p(x.align_point))
    else:
        o += [p(x.start)] if t == 'LINE' else []
    if e.has_xdata('_VL_POINT_INSERT'):
        o.append('xd=' + '|'.join(p(g.value) if g.code == 1010 else str(g.value)
                                  for g in e.get_xdata('_VL_POINT_INSERT')))
    print(' '.join(o))
for b in doc.blocks:
    if not b.name.startswith('*'):
        print('BLOCK', b.name, ' '.join(e.dxftype() for e in b))
)";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// The lines that start with the prefix.
std::vector<std::string> starting(const std::vector<std::string>& all, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : all)
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
  return out;
}

// Every space-separated part of `expected` is a part of the line.
::testing::AssertionResult hasAll(const std::string& line, const std::string& expected) {
  std::string padded = " " + line + " ";
  std::size_t at = 0;
  while (at < expected.size()) {
    std::size_t end = expected.find(' ', at);
    if (end == std::string::npos) end = expected.size();
    std::string part = expected.substr(at, end - at);
    if (padded.find(" " + part + " ") == std::string::npos)
      return ::testing::AssertionFailure() << "'" << part << "' missing in: " << line;
    at = end + 1;
  }
  return ::testing::AssertionSuccess();
}

pointData point(double x, double y, double z, const char* number = "", const char* code = "") {
  pointData p;
  p.position.set(x, y, z);
  p.number = number;
  p.code = code;
  return p;
}

class PointDrawing : public ImportDrawing {
 protected:
  void SetUp() override {
    ImportDrawing::SetUp();
    if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    setBuilderPreparation(prepareBuiltLists);
    resources_ = LoadLibraryW(vl::text::fromUtf8(std::string(VL_RUN_DIR) + "/vltools.vlr").c_str());
    ASSERT_NE(resources_, nullptr);
    previous_ = AfxGetResourceHandle();
    AfxSetResourceHandle(resources_);
    vl::platform::headlessUi().clear();
    g_ucsAngle = 0.0;
    g_ucsOrigin[0] = g_ucsOrigin[1] = g_ucsOrigin[2] = 0.0;
    fillBuilderSlots(table_);
    fillSelectionWalkSlots(table_);
    table_.GetBlockHandleByName = GetBlockHandleByName;
    table_.UcsToWcs = ucsToWcs;
    table_.GetDrawingScale = drawingScale;
    table_.GetDrawingUnits = drawingUnits;
    table_.GetVarRb = varRb;
    table_.GetVarString = varString;
    table_.GetCaption = caption;
    for (const char16_t* app : {u"_VL_POINT_INSERT", u"FOREIGN"}) EXPECT_EQ(gcdbRegApp(app), RTNORM);
    settings_.reset(&table_);
    settings_.pointLayerName = "BODY";
    settings_.numberLayerName = "CISLA";
    settings_.codeLayerName = "KODY";
    settings_.descLayerName = "POPISY";
    settings_.blockLayerName = "ZNACKY";
  }
  void TearDown() override {
    setBuilderPreparation(nullptr);
    if (resources_) {
      AfxSetResourceHandle(previous_);
      FreeLibrary(resources_);
    }
    vl::platform::headlessUi().clear();
    ImportDrawing::TearDown();
  }

  std::vector<std::string> dump(const char* name) { return lines(ezdxf(name, kDump)); }

  // Every entity of the drawing.
  std::vector<GcDbObjectId> allEntities() {
    std::vector<GcDbObjectId> ids;
    gds_name at = {0, 0}, next = {0, 0};
    for (int rc = gcdbEntNext(nullptr, next); rc == RTNORM; rc = gcdbEntNext(at, next)) {
      GcDbObjectId id;
      gcdbGetObjectId(id, next);
      ids.push_back(id);
      gds_name_set(next, at);
    }
    return ids;
  }

  // The block mark's entities: a circle and a line carrying a handle.
  void giveBlockMark(double radius = 1.0) {
    settings_.blockName = "ZNACKA";
    T_rb_container circle, line;
    const double centre[3] = {0, 0, 0}, from[3] = {-1, 0, 0}, to[3] = {1, 0, 0};
    circle.attach(rbList(nullptr, 0, "CIRCLE", 8, "0", 10, centre, 40, radius, kRbEnd));
    const std::int32_t name[2] = {0, 0};
    line.attach(rbList(nullptr, -1, name, 0, "LINE", 5, "2F", 8, "0", 10, from, 11, to, kRbEnd));
    settings_.blockEntities.append(circle);
    settings_.blockEntities.append(line);
  }

  Export2D table_{};
  pointImportSettings settings_;
  HMODULE resources_ = nullptr;
  HINSTANCE previous_ = nullptr;
};

TEST_F(PointDrawing, ImportedPointsGetIdsOfOneRunAndTheirLabels) {
  settings_.descEnable = true;
  settings_.descType = 1;
  settings_.descDelim = ",";
  pointTable points;
  points.append(point(1000, 2000, 3500, "1", "K"));
  points.append(point(70000.9, 20, -3, "2"));
  drawPoints(settings_, points, &table_);
  std::vector<std::string> all = dump("imported.dxf");
  ASSERT_EQ(all.size(), 8u) << testing::PrintToString(all);
  EXPECT_EQ(all[0], "audit 0");
  std::smatch id;
  ASSERT_TRUE(std::regex_search(all[1], id, std::regex("xd=(\\d+)_1000,2000,3500_0\\|1\\|K\\|")));
  const std::string t = id[1];
  const std::string first = t + "_1000,2000,3500_0", second = t + "_4464,20,65533_1";
  // Texts 250 high (2.5 mm at 1:100), width factor 0.8, centred: the number
  // 250 above the point, the code 250 below, the coordinates 500 below.
  EXPECT_TRUE(hasAll(all[1], "POINT BODY at=(1000,2000,3500) n=(0,0,1) xd=" + first + "|1|K|(1000,2000,3500)"));
  EXPECT_TRUE(hasAll(all[2], "TEXT CISLA text=1 at=(1000,2250,3500) h=250 wf=0.8 rot=0 style=STANDARD ha=1 va=2 "
                             "al=(1000,2250,3500) xd=" + first + "|0"));
  EXPECT_TRUE(hasAll(all[3], "TEXT KODY text=K at=(1000,1750,3500) h=250 ha=1 va=2 xd=" + first + "|1"));
  EXPECT_TRUE(hasAll(all[4], "TEXT POPISY text=1,00/2,00/3,50 at=(1000,1500,3500) h=250 ha=1 va=2 xd=" + first +
                             "|2"));
  // The second point: no code, so no code label.
  EXPECT_TRUE(hasAll(all[5], "POINT BODY at=(70000.9,20,-3) xd=" + second + "|2||(70000.9,20,-3)"));
  EXPECT_TRUE(hasAll(all[6], "TEXT CISLA text=2 xd=" + second + "|0"));
  EXPECT_TRUE(hasAll(all[7], "TEXT POPISY text=70,00/0,02/-0,00 xd=" + second + "|2"));
  // An inserted point's id has no index.
  EXPECT_STREQ(pointId(7, GcGePoint3d(-1.5, 65536.2, 65537), -1).GetString(), "7_65535,0,1");
}

TEST_F(PointDrawing, HeightDescriptionsRoundBeforeTheyAreCutAtThePoint) {
  settings_.descEnable = true;
  settings_.descType = 0;
  settings_.numberEnable = settings_.codeEnable = false;
  struct Case {
    double z;
    const char* whole;
    const char* fraction;
  } cases[] = {{235470, "235", "47"}, {235050, "235", "05"}, {-1250, "-1", "25"},
               {235999, "236", "00"}, {-500, "-0", "50"},   {999.9999, "1", "00"}};
  pointTable points;
  for (int i = 0; i < 6; ++i) points.append(point(10000.0 * i, 0, cases[i].z));
  drawPoints(settings_, points, &table_);
  std::vector<std::string> all = dump("heights.dxf");
  std::vector<std::string> texts = starting(all, "TEXT");
  ASSERT_EQ(texts.size(), 12u) << testing::PrintToString(all);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(cases[i].z);
    // A quarter of the text height, 62.5, either side of the point.
    char left[64], right[64];
    std::snprintf(left, sizeof left, "al=(%.10g,0,%.10g)", 10000.0 * i - 62.5, cases[i].z);
    std::snprintf(right, sizeof right, "al=(%.10g,0,%.10g)", 10000.0 * i + 62.5, cases[i].z);
    EXPECT_TRUE(hasAll(texts[2 * i], std::string("TEXT POPISY text=") + cases[i].whole + " ha=2 va=0 " + left));
    EXPECT_TRUE(hasAll(texts[2 * i + 1], std::string("TEXT POPISY text=") + cases[i].fraction + " ha=0 va=0 " + right));
  }

  // Precision 0: the whole part alone, rounded.
  settings_.descPrecision = 0;
  pointTable one;
  one.append(point(0, 0, 235470));
  one.append(point(1000, 0, 235600));
  drawPoints(settings_, one, &table_);
  texts = starting(dump("whole.dxf"), "TEXT");
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_TRUE(hasAll(texts[12], "text=235 ha=2"));
  EXPECT_TRUE(hasAll(texts[13], "text=236 ha=2"));
}

// A user system turned by 30 degrees about a moved origin: the block mark
// is defined once, turned with the user x axis and scaled by the paper
// factor; the labels sit along the user y axis. A block the drawing has is
// referenced, not defined again.
TEST_F(PointDrawing, BlockMarksAndLabelsFollowTheUserSystem) {
  g_ucsAngle = std::numbers::pi / 6;
  g_ucsOrigin[0] = 1000;
  g_ucsOrigin[1] = 500;
  settings_.blockEnable = 1;
  giveBlockMark();
  pointTable points;
  points.append(point(100, 0, 0, "7", "C"));
  drawPoints(settings_, points, &table_);
  // p = (1000, 500) + 100 (cos 30, sin 30) = (1086.60254, 550); the user y
  // axis is (-sin 30, cos 30): 250 along it is (-125, 216.506351).
  std::vector<std::string> all = dump("turned.dxf");
  ASSERT_EQ(all.size(), 5u) << testing::PrintToString(all);
  EXPECT_TRUE(hasAll(all[1], "INSERT ZNACKY at=(1086.60254,550,0) name=ZNACKA s=(100,100,100) rot=30 n=(0,0,1)"));
  EXPECT_TRUE(hasAll(all[2], "TEXT CISLA text=7 al=(961.60254,766.506351,0) h=250 rot=30 ha=1 va=2"));
  EXPECT_TRUE(hasAll(all[3], "TEXT KODY text=C al=(1211.60254,333.493649,0) rot=30"));
  EXPECT_EQ(all[4], "BLOCK ZNACKA CIRCLE LINE");

  // Again with another mark of the same name: the block stays as it is.
  settings_.blockEntities.removeAll();
  T_rb_container arc;
  const double centre[3] = {0, 0, 0};
  arc.attach(rbList(nullptr, 0, "ARC", 8, "0", 10, centre, 40, 2.0, 50, 0.0, 51, 1.0, kRbEnd));
  settings_.blockEntities.append(arc);
  drawPoints(settings_, points, &table_);
  all = dump("again.dxf");
  EXPECT_EQ(starting(all, "INSERT").size(), 2u);
  EXPECT_EQ(starting(all, "BLOCK"), std::vector<std::string>{"BLOCK ZNACKA CIRCLE LINE"});

  // Read back: the reference's name, scale over the paper factor, layers.
  selectAndErase(allEntities());
  pointTable read;
  ASSERT_EQ(collectPoints(read, false, &table_), 0);
  ASSERT_EQ(read.length(), 2);
  EXPECT_STREQ(read[0].blockName.GetString(), "ZNACKA");
  for (double f : read[0].blockScale) EXPECT_DOUBLE_EQ(f, 1.0);
  EXPECT_STREQ(read[0].insertLayer.GetString(), "ZNACKY");
  EXPECT_STREQ(read[0].mainLayer.GetString(), "ZNACKY");
  EXPECT_TRUE(read[0].numberLabel.present);
  EXPECT_TRUE(read[0].codeLabel.present);
  EXPECT_FALSE(read[0].descLabel.present);
}

TEST_F(PointDrawing, WithoutANameOrMarkThePointsAreDrawnAndNoNumberWithoutItsColumn) {
  settings_.blockEnable = 1;
  settings_.numberReadEnable = false;
  pointTable points;
  points.append(point(0, 0, 0, "1", "K"));
  drawPoints(settings_, points, &table_);
  EXPECT_EQ(settings_.blockEnable, 0);
  std::vector<std::string> all = dump("plain.dxf");
  ASSERT_EQ(all.size(), 3u) << testing::PrintToString(all);
  EXPECT_TRUE(hasAll(all[1], "POINT BODY"));
  EXPECT_TRUE(hasAll(all[2], "TEXT KODY text=K"));
}

// A point file read with the stored settings, drawn and read back by
// collectPoints into the same records.
TEST_F(PointDrawing, AnImportedFileReadsBackIntoTheSameRecords) {
  std::string input = folder + "/body.txt";
  std::ofstream(input, std::ios::binary) << "* stake-out\n1 10.5 20.25 3.5 " << "obrubník"_cp1250 << "\n2 11 21 4\n0042 -1.5 0 0 K\n";
  std::string dat = folder + "/PointImport.DAT";
  std::ofstream(dat, std::ios::binary) << "[PointImportDlg_Lasts]\nFILE_PATH=" << input
                                        << "\nDESC_ENABLE=1\nDESC_TYPE=0\nDESC_PRECISION=3\n";
  pointImportSettings settings;
  prf_store2 store(dat.c_str(), kPointImportSection);
  settings.load(store, &table_);
  pointTable points;
  pointImportErrorArray errors;
  ASSERT_TRUE(settings.importFile(points, errors));
  ASSERT_EQ(points.length(), 3);
  EXPECT_EQ(errors.length(), 0);
  drawPoints(settings, points, &table_);
  selectAndErase(allEntities());
  pointTable read;
  ASSERT_EQ(collectPoints(read, false, &table_), 0);
  ASSERT_EQ(read.length(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(read[i].number.GetString(), points[i].number.GetString());
    EXPECT_STREQ(read[i].code.GetString(), points[i].code.GetString());
    EXPECT_TRUE(read[i].position.isEqualTo(points[i].position)) << read[i].position.x;
    EXPECT_TRUE(read[i].storedPoint.isEqualTo(points[i].position));
    EXPECT_STREQ(read[i].mainLayer.GetString(), "HLADINA");
    EXPECT_TRUE(read[i].numberLabel.present);
    EXPECT_EQ(read[i].codeLabel.present, !points[i].code.IsEmpty());
    EXPECT_TRUE(read[i].descLabel.present);
    // Centred and in the middle: x is the alignment point's, y half the
    // height above the insertion point.
    EXPECT_DOUBLE_EQ(read[i].numberLabel.position.x, points[i].position.x);
    EXPECT_DOUBLE_EQ(read[i].numberLabel.height, 250);
    EXPECT_DOUBLE_EQ(read[i].numberLabel.widthFactor, 0.8);
    EXPECT_STREQ(read[i].numberLabel.layer.GetString(), "HLADINA");
  }
  EXPECT_STREQ(read[2].number.GetString(), "0042");
  EXPECT_STREQ(read[0].code.GetString(), "obrubník"_cp1250);
}

// Entities made by hand as a user may leave them: edited labels, a text
// with a point's id but no kind, and entities that are no points.
TEST_F(PointDrawing, ReadingBackTakesEditedLabelsAndRequeuesTheRest) {
  auto pointEntity = [&](const char* id, const char* number, double x) {
    const double at[3] = {x, 0, 0};
    return draw(rbList(nullptr, 0, "POINT", 8, "B", 10, at, 1001, "_VL_POINT_INSERT", 1000, id, 1000, number, 1000,
                       "C", 1010, at, kRbEnd));
  };
  auto label = [&](const char* id, const char* text, int kind, double x, int hAlign = -1) {
    const double at[3] = {x, 20, 0};
    resbuf_16* list = hAlign < 0 ? rbList(nullptr, 0, "TEXT", 8, "L", 10, at, 40, 100.0, 1, text, 1001,
                                          "_VL_POINT_INSERT", 1000, id, 1070, kind, kRbEnd)
                                 : rbList(nullptr, 0, "TEXT", 8, "L", 10, at, 40, 100.0, 1, text, 72, hAlign, 11, at,
                                          1001, "_VL_POINT_INSERT", 1000, id, 1070, kind, kRbEnd);
    return draw(list);
  };
  const double origin[3] = {0, 0, 0}, end[3] = {5, 5, 0};
  std::vector<GcDbObjectId> ids = {
      pointEntity("T_1", "1", 10),
      draw(rbList(nullptr, 0, "LINE", 8, "CARY", 10, origin, 11, end, kRbEnd)),
      label("T_1", "015", 0, 10),
      label("T_1", "NOVY", 1, 10, 1),
      draw(rbList(nullptr, 0, "TEXT", 8, "L", 10, origin, 40, 1.0, 1, "bez druhu", 1001, "_VL_POINT_INSERT", 1000,
                  "T_1", kRbEnd)),
      draw(rbList(nullptr, 0, "TEXT", 8, "CIZI", 10, origin, 40, 1.0, 1, "cizi", 1001, "FOREIGN", 1000, "x",
                  kRbEnd)),
      pointEntity("T_2", "15", 30),
      label("T_2", "P15", 0, 30),
      draw(rbList(nullptr, 0, "POINT", 8, "HOLY", 10, end, kRbEnd)),
  };
  selectAndErase(ids);
  DXF_HEADER_BIN();
  pointTable read;
  ASSERT_EQ(collectPoints(read, true, &table_), 0);
  DXF_EOF_BIN(1);
  ASSERT_EQ(read.length(), 2);
  EXPECT_STREQ(read[0].number.GetString(), "015");
  EXPECT_STREQ(read[0].code.GetString(), "NOVY");
  EXPECT_STREQ(read[1].number.GetString(), "15");
  // Left-aligned: x estimated from the characters, 0.34 of the height each.
  EXPECT_DOUBLE_EQ(read[0].numberLabel.position.x, 10 + 0.34 * 100 * 3);
  EXPECT_DOUBLE_EQ(read[0].numberLabel.position.y, 70);
  EXPECT_DOUBLE_EQ(read[0].numberLabel.widthFactor, 1.0);
  EXPECT_DOUBLE_EQ(read[0].codeLabel.position.x, 10);
  EXPECT_FALSE(read[0].descLabel.present);
  // Back in the drawing: the line, the foreign text and the plain point;
  // neither the points found nor their labels, nor the text without a kind.
  std::vector<std::string> all = dump("requeued.dxf");
  ASSERT_EQ(all.size(), 4u) << testing::PrintToString(all);
  EXPECT_TRUE(hasAll(all[1], "LINE CARY"));
  EXPECT_TRUE(hasAll(all[2], "TEXT CIZI text=cizi"));
  EXPECT_TRUE(hasAll(all[3], "POINT HOLY at=(5,5,0)"));
}

TEST_F(PointDrawing, AnIncompletePointEndsTheReadingWithMessage210) {
  const double at[3] = {1, 2, 3};
  std::vector<GcDbObjectId> ids = {
      draw(rbList(nullptr, 0, "POINT", 8, "B", 10, at, 1001, "_VL_POINT_INSERT", 1000, "T_1", 1000, "1", 1000, "",
                  1010, at, kRbEnd)),
      draw(rbList(nullptr, 0, "POINT", 8, "B", 10, at, 1001, "_VL_POINT_INSERT", 1000, "T_2", 1000, "2", kRbEnd)),
      draw(rbList(nullptr, 0, "POINT", 8, "B", 10, at, 1001, "_VL_POINT_INSERT", 1000, "T_3", 1000, "3", 1000, "",
                  1010, at, kRbEnd)),
  };
  selectAndErase(ids);
  pointTable read;
  EXPECT_EQ(collectPoints(read, true, &table_), -1);
  ASSERT_EQ(read.length(), 1);
  EXPECT_STREQ(read[0].number.GetString(), "1");
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  CString expected;
  expected.LoadString(kPointIncompleteMessageId);
  EXPECT_FALSE(expected.IsEmpty());
  EXPECT_EQ(boxes[0].text, vl::text::widen(expected.GetString()));
  EXPECT_EQ(boxes[0].caption, u"VARLEK");
  EXPECT_EQ(boxes[0].style & 0xF0, MB_ICONERROR);
}

}  // namespace
