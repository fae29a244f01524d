// The height-note record without a drawing: the settings file, the base
// height and its command, the value text, the symbol and arrow shapes, and
// the preview branch of draw, over a stand-in function table whose slots
// the tests fill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "annotation/hnote/hnote_data.h"
#include "annotation/hnote/hnote_edit_dlg.h"
#include "app/ucs_matrices.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/text.h"
#include "shared/preview/painters.h"
#include "shared/preview/preview_scene.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

// What the stand-in slots answer and what they were given.
struct fakeHost {
  int units = 1000;
  double scale = 100.0;
  int hostKind = 0;
  std::string root;
  std::map<std::string, std::string> env;
  std::map<std::string, std::vector<unsigned char>> stored;
  std::string stringAnswer;
  int stringResult = 5100;
  std::string lastPrompt, lastDefault;
  double pointAnswer[3] = {0, 0, 0};
  int pointResult = 5100;
  int queued = 0;
  int blockParts = 0;
};
fakeHost host;

void fillTable(Export2D& t) {
  t.GetDrawingUnits = [] { return host.units; };
  t.GetDrawingScale = [] { return host.scale; };
  t.getHostKind = [] { return host.hostKind; };
  t.GetProfilePath = [](int, char* buffer, int size) {
    std::snprintf(buffer, std::size_t(size), "%s", host.root.c_str());
    return buffer;
  };
  t.GetEnvString = [](const char* name) -> char* {
    auto found = host.env.find(name);
    if (found == host.env.end()) return nullptr;
    // The caller frees the answer, as vlcore's slot hands it over.
    char* copy = new char[found->second.size() + 1];
    std::memcpy(copy, found->second.c_str(), found->second.size() + 1);
    return copy;
  };
  t.WriteEnvString = [](const char* name, const char* value) {
    host.env[name] = value;
    return 5100;
  };
  t.GetStoredSetting = [](const char* name, void** data, int* size) {
    auto found = host.stored.find(name);
    if (found == host.stored.end()) return false;
    *data = found->second.data();
    *size = int(found->second.size());
    return true;
  };
  t.SetStoredSetting = [](const char* name, const void* data, int size) {
    auto bytes = static_cast<const unsigned char*>(data);
    host.stored[name].assign(bytes, bytes + size);
    return true;
  };
  t.GetString = [](const char* prompt, const char* defaultText, char* buffer, int size) {
    host.lastPrompt = prompt;
    host.lastDefault = defaultText;
    std::snprintf(buffer, std::size_t(size), "%s", host.stringAnswer.c_str());
    return host.stringResult;
  };
  t.GetPoint = [](const double*, const char* prompt, double* point) {
    host.lastPrompt = prompt;
    std::memcpy(point, host.pointAnswer, sizeof host.pointAnswer);
    return host.pointResult;
  };
  t.alt_entmake_bin = [](const resbuf_16*, int) {
    ++host.queued;
    return 5100;
  };
  t.alt_blkmake_bin = [](int, void*, int, double, double, double) {
    ++host.blockParts;
    return 5100;
  };
}

class HnoteUnits : public vl::testing::FrameworkTest {
 protected:
  HnoteUnits() : FrameworkTest(fs::path(VL_RUN_DIR) / "vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    host = fakeHost();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "DAT");
    host.root = folder_.string();
    fillTable(*stand_.table());
    updateUcsMatrices(nullptr);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    FrameworkTest::TearDown();
  }
  Export2D* table() const { return stand_.table(); }
  std::string write(const char* name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return (folder_ / name).string();
  }

  vltest::standInHost stand_;
  fs::path folder_;
};

// --- Settings --------------------------------------------------------------

TEST_F(HnoteUnits, SettingsReadTheKindFromTypeAndKeepDefaultsForMissingKeys) {
  const std::string file = write("in.ini",
                                 "[HNOTE_CSN]\r\nTYPE=2\r\n"
                                 "[HNOTE_DIN_1]\r\nTYPE=7\r\n"
                                 "[HNOTE_DIN_2]\r\nTYPE=-1\r\nUNDERLINE_LENGTH=0\r\nARROWNAME=4\r\nDELIM=\r\n"
                                 "[HNOTE_GP]\r\nTYPE=3\r\nARROWNAME=_OPEN30\r\nHSIZE=0.5\r\n");
  hnoteSettings settings;
  settings.masks[1] = 0x55;
  settings.load(file.c_str());
  const hnoteData& din2Defaults = settings.records[0];
  EXPECT_EQ(din2Defaults.type, 2);
  EXPECT_DOUBLE_EQ(din2Defaults.hxLen, 3.55);
  EXPECT_DOUBLE_EQ(din2Defaults.hyLen, 1.781);
  EXPECT_DOUBLE_EQ(din2Defaults.textDistY, 1.05);
  EXPECT_DOUBLE_EQ(din2Defaults.textDistX, 0.0);
  EXPECT_DOUBLE_EQ(din2Defaults.lHorzLen, 0.0);
  EXPECT_EQ(settings.records[1].type, 3) << "TYPE 7 is clamped";
  EXPECT_EQ(std::string(settings.records[1].arrowName.GetString()), "_DOT");
  const hnoteData& clamped = settings.records[2];
  EXPECT_EQ(clamped.type, 0) << "TYPE -1 is clamped";
  EXPECT_DOUBLE_EQ(clamped.underlineLength, 5.0) << "a length of 0 reads as 5";
  EXPECT_FALSE(clamped.underlineDraw);
  EXPECT_EQ(clamped.arrowIndex, 4) << "ARROWNAME is the symbol variant in kinds 0..2";
  EXPECT_EQ(std::string(clamped.delim.GetString()), ".") << "an empty text keeps the default";
  EXPECT_EQ(std::string(settings.records[3].arrowName.GetString()), "_OPEN30");
  EXPECT_DOUBLE_EQ(settings.records[3].hSize, 0.5);
  for (int kind = 0; kind < 4; ++kind) {
    EXPECT_TRUE(settings.loaded[kind]);
    EXPECT_EQ(settings.masks[kind], 0);
  }
}

TEST_F(HnoteUnits, InitScalesTheKindZeroLengths) {
  hnoteData note;
  const double scales[2] = {2.0, 3.0};
  ASSERT_TRUE(note.init(0, scales));
  EXPECT_DOUBLE_EQ(note.lHorzLen, 23.45);
  EXPECT_DOUBLE_EQ(note.lVertLen, 22.5);
  EXPECT_DOUBLE_EQ(note.hxLen, 7.1);
  EXPECT_DOUBLE_EQ(note.hyLen, 5.343);
  EXPECT_NEAR(note.textDistY, 2.508, 1e-12);
  EXPECT_DOUBLE_EQ(note.textDistX, 2.5);
  // Another kind outside 0..3 resets only the common flags.
  note.colorText = 5;
  note.roundingMark = 1;
  EXPECT_FALSE(note.init(4));
  EXPECT_EQ(note.colorText, 0);
  EXPECT_EQ(note.roundingMark, 0);
  EXPECT_DOUBLE_EQ(note.lHorzLen, 23.45);
  // The preview record.
  note.initPreview();
  EXPECT_DOUBLE_EQ(note.lHorzLen, 0.0);
  EXPECT_DOUBLE_EQ(note.lVertLen, 1.5 * 1.781);
}

TEST_F(HnoteUnits, CopyMaskedCopiesOnlyTheMarkedStyleFields) {
  hnoteData source, target;
  source.init(3);
  source.layer = "A";
  source.textHeight = 9.0;
  source.point.set(5, 5);
  source.hasLine = true;
  target.copyMasked(source, hnoteMask::kLayer | hnoteMask::kArrowName | hnoteMask::kCxSize);
  EXPECT_EQ(std::string(target.layer.GetString()), "A");
  EXPECT_EQ(std::string(target.arrowName.GetString()), "_DOT");
  EXPECT_DOUBLE_EQ(target.cxSize, 14.225);
  EXPECT_DOUBLE_EQ(target.textHeight, 2.5);
  EXPECT_EQ(target.type, 0);
  EXPECT_FALSE(target.hasLine);
  EXPECT_DOUBLE_EQ(target.point.x, 0.0);
}

TEST_F(HnoteUnits, SaveWritesTheFourSectionsIntoTheDefaultFile) {
  const std::string other = write("other.ini", "[HNOTE_GP]\r\nTYPE=3\r\nCXSIZE=20\r\n[KEEP]\r\nA=1\r\n");
  hnoteSettings settings;
  settings.load(other.c_str());
  settings.records[0].delim = ",";
  settings.save();
  const std::string check = R"(
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='cp1250')
print(c.sections())
print(list(c['HNOTE_CSN'].keys()))
print(list(c['HNOTE_DIN_1'].keys()))
print(list(c['HNOTE_GP'].items()))
print(c['HNOTE_CSN']['DELIM'])
o = configparser.ConfigParser(interpolation=None)
o.optionxform = str
o.read(sys.argv[2], encoding='cp1250')
print(o.sections(), dict(o['HNOTE_GP']))
)";
  const std::string out = vl::testing::runPythonScript(
      folder_.string(), check, {(folder_ / "DAT" / "hnoteData.ini").string(), other});
  EXPECT_EQ(out,
            "['HNOTE_CSN', 'HNOTE_DIN_1', 'HNOTE_DIN_2', 'HNOTE_GP']\n"
            "['TYPE', 'LAYER', 'LAYERTXT', 'TEXTSTYLE', 'COLORTEXT', 'COLORDIM', 'DELIM', 'NUM_ALIGN', "
            "'POSITIVE_PLUS', 'PLUS_MINUS_ZERO', 'LHORZLEN', 'LVERTLEN', 'ARROWNAME', 'HXLEN', 'HYLEN', 'TEXTDISTX', "
            "'TEXTDISTY', 'TEXTHEIGHT', 'TEXTWIDTH', 'ROUNDING_MARK', 'UNDERLINE_DRAW', 'UNDERLINE_LENGTH']\n"
            "['TYPE', 'LAYER', 'LAYERTXT', 'TEXTSTYLE', 'COLORTEXT', 'COLORDIM', 'DELIM', 'NUM_ALIGN', "
            "'POSITIVE_PLUS', 'PLUS_MINUS_ZERO', 'TEXTDISTX', 'TEXTDISTY', 'HXLEN', 'HYLEN', 'TEXTHEIGHT', "
            "'TEXTWIDTH', 'ROUNDING_MARK']\n"
            "[('TYPE', '3'), ('LAYER', 'KOTY'), ('LAYERTXT', 'KOTY'), ('TEXTSTYLE', 'STANDARD'), ('COLORTEXT', '0'), "
            "('COLORDIM', '0'), ('TEXTHEIGHT', '2.5'), ('TEXTWIDTH', '0.8'), ('CXSIZE', '20'), ('CYSIZE', '6.25'), "
            "('HSIZE', '0.25'), ('ARROWNAME', '_DOT')]\n"
            ",\n"
            "['HNOTE_GP', 'KEEP'] {'TYPE': '3', 'CXSIZE': '20'}\n");
}

TEST_F(HnoteUnits, WithoutATableTheSettingsPathIsRelativeToTheDrive) {
  EXPECT_EQ(std::string(hnoteSettingsPath(nullptr).GetString()), "\\DAT\\hnoteData.ini");
  host.root = "C:\\data\\";
  EXPECT_EQ(std::string(hnoteSettingsPath(table()).GetString()), "C:\\data\\DAT\\hnoteData.ini");
}

// --- Base height -----------------------------------------------------------

std::vector<unsigned char> bytesOf(std::initializer_list<double> values) {
  std::vector<unsigned char> bytes(values.size() * sizeof(double));
  std::memcpy(bytes.data(), std::data(values), bytes.size());
  return bytes;
}

TEST_F(HnoteUnits, BaseHeightFromTheDrawingWinsOverTheEnvironment) {
  struct baseCase {
    const char* what;
    std::vector<unsigned char> stored;
    const char* value;
    const char* point;
    double height, x, y;
  } cases[] = {
      {"stored", bytesOf({250.0, 1.0, 2.0}), "7", "5;6", 250.0, 1.0, 2.0},
      {"stored of another size", bytesOf({250.0, 1.0}), "7", "5;6", 7.0, 5.0, 6.0},
      {"semicolon", {}, "0", "12.5;3", 0.0, 12.5, 3.0},
      {"x alone", {}, "", "12.5", 0.0, 12.5, 0.0},
      {"out of range", {}, "1e999", "-1e999,4", 0.0, 0.0, 4.0},
      {"nothing", {}, nullptr, nullptr, 0.0, 0.0, 0.0},
  };
  for (const baseCase& c : cases) {
    host.stored.clear();
    host.env.clear();
    if (!c.stored.empty()) host.stored["HEIGHT_NOTE_BASE"] = c.stored;
    if (c.value) host.env["VYSKA_ZAKLADNY"] = c.value;
    if (c.point) host.env["ZAKL_POINT"] = c.point;
    GcGePoint2d point(9, 9);
    double height = 9;
    readBaseHeight(table(), point, height);
    EXPECT_DOUBLE_EQ(height, c.height) << c.what;
    EXPECT_DOUBLE_EQ(point.x, c.x) << c.what;
    EXPECT_DOUBLE_EQ(point.y, c.y) << c.what;
  }
}

TEST_F(HnoteUnits, SaveVarsAsksValueAndPointAndStoresBoth) {
  host.hostKind = 2;
  host.env["VYSKA_ZAKLADNY"] = "3.5";
  host.stringAnswer = "12.5 ";
  host.pointAnswer[0] = 3.0;
  host.pointAnswer[1] = 4.0;
  CString valuePrompt;
  valuePrompt.LoadString(647);
  CString expected;
  expected.Format(valuePrompt.GetString(), "3.5");
  ASSERT_EQ(hnoteSaveBaseHeight(table()), 1);
  EXPECT_EQ(host.lastDefault, "0");
  EXPECT_EQ(host.stored["HEIGHT_NOTE_BASE"], bytesOf({12.5, 3.0, 4.0}));
  EXPECT_EQ(host.env["VYSKA_ZAKLADNY"], "12.5 ") << "the answer as typed";
  CString pointPrompt;
  pointPrompt.LoadString(646);
  EXPECT_EQ(host.lastPrompt, pointPrompt.GetString());
  EXPECT_FALSE(pointPrompt.IsEmpty());

  // Either prompt cancelled: 0, nothing stored.
  host.stored.clear();
  host.env["VYSKA_ZAKLADNY"] = "3.5";
  host.stringResult = -5002;
  EXPECT_EQ(hnoteSaveBaseHeight(table()), 0);
  EXPECT_EQ(host.lastPrompt, expected.GetString());
  host.stringResult = 5100;
  host.pointResult = -5002;
  EXPECT_EQ(hnoteSaveBaseHeight(table()), 0);
  EXPECT_TRUE(host.stored.empty());
}

TEST_F(HnoteUnits, SaveVarsOnTheThirdHostHandsOffToItsPlugIn) {
  host.hostKind = 3;
  host.stringAnswer = "1";
  EXPECT_EQ(hnoteSaveBaseHeight(table()), 0) << "without vlsupp.irx nothing is stored";
  EXPECT_TRUE(host.stored.empty());
  EXPECT_TRUE(host.lastPrompt.empty()) << "no prompt of its own";

  const fs::path module = stand_.folder() / "vlsupp.irx";
  fs::copy_file(FAKE_VLSUPP, module);
  EXPECT_EQ(hnoteSaveBaseHeight(table()), 42) << "the export's result";
  EXPECT_EQ(GetModuleHandleW(vltest::widePath(module).c_str()), nullptr) << "the module is freed";
  EXPECT_TRUE(host.stored.empty());
}

// --- Value text ------------------------------------------------------------

TEST_F(HnoteUnits, FormatValueRoundsPrefixesAndMarks) {
  struct valueCase {
    const char* what;
    double x, y;
    double angleDegrees;
    double step;
    const char* delim;
    int plus, plusMinus;
    double baseValue;
    const char* text;
    bool rounded;
  } cases[] = {
      {"three decimals", 0, 1234.6, 0, 0.001, ".", 1, 1, 0, "+1.235", false},
      {"comma", 0, 1234.6, 0, 0.001, ",", 1, 1, 0, "+1,235", false},
      {"no plus", 0, 1234.6, 0, 0.001, ",", 0, 1, 0, "1,235", false},
      {"step 0.005", 0, 1237.4, 0, 0.005, ".", 1, 1, 0, "+1.235", true},
      {"step 0.01", 0, 1237.4, 0, 0.01, ".", 1, 1, 0, "+1.240", true},
      {"zero", 0, 0.4, 0, 0.001, ".", 1, 1, 0, "%%p0.000", false},
      {"zero without the sign", 0, 0.4, 0, 0.001, ".", 1, 0, 0, "0.000", false},
      {"below zero", 0, -0.4, 0, 0.001, ".", 1, 1, 0, "%%p0.000", true},
      {"negative", 0, -2500, 0, 0.001, ".", 1, 1, 0, "-2.500", false},
      {"quarter turn measures along -x", -2000, 0, 90, 0.001, ".", 1, 1, 0, "+2.000", false},
      {"the base point reads the base value", 0, 0, 0, 0.001, ".", 1, 1, 500, "+0.500", false},
      {"the base value along x", 0, 0, 90, 0.001, ".", 1, 1, 500, "+0.500", false},
  };
  for (const valueCase& c : cases) {
    hnoteData note;
    note.point.set(c.x, c.y);
    note.angle = c.angleDegrees * std::numbers::pi / 180.0;
    note.numAlign = c.step;
    note.delim = c.delim;
    note.positivePlus = c.plus;
    note.plusMinusZero = c.plusMinus;
    note.updateMeasureMode();
    note.formatValue(table(), GcGePoint2d(0, 0), &c.baseValue);
    EXPECT_EQ(std::string(note.valueText.GetString()), c.text) << c.what;
    EXPECT_EQ(note.rounded, c.rounded) << c.what;
  }
}

TEST_F(HnoteUnits, MeasureModeFollowsTheTurnAndKindThreeKeepsItsText) {
  for (auto [degrees, mode] : {std::pair{0.0, 2}, {30.0, 2}, {50.0, 1}, {90.0, 1}, {170.0, 2}, {200.0, 2},
                               {260.0, 1}, {330.0, 2}, {-30.0, 2}}) {
    hnoteData note;
    note.angle = degrees * std::numbers::pi / 180.0;
    note.updateMeasureMode();
    EXPECT_EQ(note.measureMode, mode) << degrees;
  }
  hnoteData framed;
  framed.init(3);
  framed.measureMode = 2;
  framed.valueText = "free";
  framed.updateMeasureMode();
  EXPECT_EQ(framed.measureMode, 0);
  framed.formatValue(table(), GcGePoint2d(0, 0), nullptr);
  EXPECT_EQ(std::string(framed.valueText.GetString()), "free");
}

TEST_F(HnoteUnits, FormatValueWithoutUnitsKeepsTheText) {
  host.units = 0;
  hnoteData note;
  note.point.set(0, 1000);
  note.valueText = "+1.000";
  note.rounded = true;
  note.updateMeasureMode();
  note.formatValue(table(), GcGePoint2d(0, 0), nullptr);
  EXPECT_EQ(std::string(note.valueText.GetString()), "+1.000");
  EXPECT_TRUE(note.rounded);
}

// --- Symbol and arrow shapes ------------------------------------------------

// The vertices of a composite of segments (each piece's start, then the
// last end), or of a single segment.
std::vector<GcGePoint2d> vertices(const GcGeCurve2d* curve) {
  std::vector<GcGePoint2d> out;
  if (curve->isKindOf(GcGe::kCompositeCrv2d)) {
    auto* composite = static_cast<const GcGeCompositeCurve2d*>(curve);
    for (int i = 0; i < composite->numCurves(); ++i) {
      auto* piece = static_cast<const GcGeLineSeg2d*>(composite->curveAt(i));
      out.push_back(piece->startPoint());
      if (i + 1 == composite->numCurves()) out.push_back(piece->endPoint());
    }
  } else if (curve->isKindOf(GcGe::kLineSeg2d)) {
    auto* segment = static_cast<const GcGeLineSeg2d*>(curve);
    out = {segment->startPoint(), segment->endPoint()};
  }
  return out;
}

std::string text(const std::vector<GcGePoint2d>& points) {
  std::string out;
  char one[64];
  for (const GcGePoint2d& p : points) {
    std::snprintf(one, sizeof one, "%s(%.4g,%.4g)", out.empty() ? "" : " ", p.x + 0.0, p.y + 0.0);
    out += one;
  }
  return out;
}

void freeCurves(GcGeCurve2dPtrArray& curves) {
  for (GcGeCurve2d* curve : curves) delete curve;
  curves.setLogicalLength(0);
}

TEST_F(HnoteUnits, SymbolVariantsAsBlockSpaceVertexLists) {
  struct symbolCase {
    int variant;
    double lVert, lHorz;
    int flipped;
    const char* outline;
    const char* fill;
  } cases[] = {
      // hxLen 4, hyLen 2: B (2,2), C (-2,2), M (0,2).
      {0, 7.5, 10, 0, "(-2,2) (0,0) (2,2) (0,0) (0,7.5) (10,7.5)", ""},
      {0, 0, 10, 0, "(-2,2) (0,0) (2,2) (0,0) (0,0) (10,0)", ""},
      {0, 7.5, 0, 0, "(-2,2) (0,0) (2,2) (0,0) (0,7.5)", ""},
      {9, 7.5, -10, 0, "(-2,2) (0,0) (2,2) (0,0) (0,7.5) (10,7.5)", ""},
      {1, 7.5, 10, 0, "(2,2) (-2,2) (0,0) (0,2) (0,7.5) (10,7.5)", ""},
      {2, 7.5, 10, 0, "(2,2) (-2,2) (0,0) (0,2) (0,7.5) (10,7.5)", "(0,0) (-2,2) (0,2) (0,0)"},
      {3, 2, 10, 0, "(0,0) (-2,2) (2,2) (0,0) (0,2) (10,2)", ""},
      {4, 7.5, 10, 1, "(0,0) (-2,-2) (2,-2) (0,0) (0,-2) (0,-7.5) (10,-7.5)", "(0,0) (2,-2) (0,-2) (0,0)"},
      {5, 7.5, 10, 0, "(0,2) (-2,2) (0,0) (2,2) (0,2) (0,7.5) (10,7.5)", ""},
  };
  for (const symbolCase& c : cases) {
    hnoteData note;
    note.hxLen = 4;
    note.hyLen = 2;
    note.lVertLen = c.lVert;
    note.lHorzLen = c.lHorz;
    note.flipped = c.flipped;
    GcGeCurve2dPtrArray outlines, fills;
    note.buildSymbolCurves(c.variant, outlines, fills);
    ASSERT_EQ(outlines.length(), 1) << c.variant;
    EXPECT_EQ(text(vertices(outlines[0])), c.outline) << "variant " << c.variant << " stem " << c.lVert;
    EXPECT_EQ(fills.isEmpty() ? std::string() : text(vertices(fills[0])), c.fill) << c.variant;
    freeCurves(outlines);
    freeCurves(fills);
  }
}

TEST_F(HnoteUnits, ArrowPreviewsByName) {
  const GcGePoint2d t(10, 20), u(11.8, 25);
  auto build = [&](const char* name, GcGeCurve2dPtrArray& outlines, GcGeCurve2dPtrArray& fills) {
    EXPECT_TRUE(hnoteData::buildArrowPreview(t, u, 1.0, outlines, fills, name));
    ASSERT_GE(outlines.length(), 1);
    EXPECT_EQ(text(vertices(outlines[0])), "(10,20) (11.8,25)") << "the leader first";
  };
  for (const char* name : {"", "_UNKNOWN", "_NONE", "_dot"}) {
    GcGeCurve2dPtrArray outlines, fills;
    build(name, outlines, fills);
    EXPECT_EQ(outlines.length(), 1) << name;
    EXPECT_TRUE(fills.isEmpty()) << name;
    freeCurves(outlines);
  }
  GcGeCurve2dPtrArray dot, dotFills, blank, blankFills;
  build("_DOT", dot, dotFills);
  build("_DOTBLANK", blank, blankFills);
  ASSERT_EQ(dot.length(), 2);
  ASSERT_EQ(blank.length(), 2);
  auto* a = static_cast<const GcGeCircArc2d*>(dot[1]);
  auto* b = static_cast<const GcGeCircArc2d*>(blank[1]);
  EXPECT_TRUE(a->center().isEqualTo(b->center()));
  EXPECT_NEAR(a->center().x, 10 - 0.204, 1e-12);
  EXPECT_NEAR(a->center().y, 20 - 0.591, 1e-12);
  EXPECT_DOUBLE_EQ(a->radius(), 0.625);
  EXPECT_DOUBLE_EQ(b->radius(), 0.625);
  EXPECT_EQ(dotFills.length(), 1);
  EXPECT_TRUE(blankFills.isEmpty());
  for (auto* curves : {&dot, &dotFills, &blank, &blankFills}) freeCurves(*curves);

  struct closedCase {
    const char* name;
    const char* path;
    int fills;
  } closed[] = {
      {".", "(9.804,20.01) (9.581,18.82) (10.23,19.94) (9.804,20.01)", 1},
      {"_CLOSED", "(9.804,20.01) (9.581,18.82) (10.23,19.94) (9.804,20.01)", 0},
      {"_CLOSEDBLANK", "(9.804,20.01) (9.581,18.82) (10.23,19.94)", 0},
  };
  for (const closedCase& c : closed) {
    GcGeCurve2dPtrArray outlines, fills;
    build(c.name, outlines, fills);
    ASSERT_EQ(outlines.length(), 3) << c.name;
    EXPECT_EQ(text(vertices(outlines[1])), c.path) << c.name;
    EXPECT_EQ(text(vertices(outlines[2])), "(9.581,18.82) (10,20)") << c.name;
    EXPECT_EQ(fills.length(), c.fills) << c.name;
    freeCurves(outlines);
    freeCurves(fills);
  }
  // Every other name of the list adds something.
  for (const char* name : {"_OBLIQUE", "_ARCHTICK", "_OPEN", "_OPEN90", "_OPEN30", "_ORIGIN", "_DOTSMALL",
                           "_BOXFILLED", "_BOXBLANK", "_DATUMFILLED", "_DATUMBLANK", "_INTEGRAL"}) {
    GcGeCurve2dPtrArray outlines, fills;
    build(name, outlines, fills);
    EXPECT_GT(outlines.length(), 1) << name;
    const bool filled = std::string(name).find("FILLED") != std::string::npos || std::string(name) == "_DOTSMALL";
    EXPECT_EQ(fills.length(), filled ? 1 : 0) << name;
    freeCurves(outlines);
    freeCurves(fills);
  }
}

// --- The preview branch -----------------------------------------------------

TEST_F(HnoteUnits, DrawIntoASceneLeavesTheDrawingAlone) {
  for (int kind : {0, 1, 2, 3}) {
    host.queued = host.blockParts = 0;
    previewScene scene;
    hnoteData note;
    note.init(kind);
    note.valueText = "+1.000";
    note.hasLine = true;
    note.underlineDraw = true;
    note.lineStart.set(-100, 0);
    note.lineEnd.set(100, 0);
    ASSERT_TRUE(note.draw(table(), nullptr, &scene, false, false)) << kind;
    EXPECT_EQ(host.queued, 0) << kind;
    EXPECT_EQ(host.blockParts, 0) << kind;
    GDI::entity_block* block = scene.findBlock(1000);
    ASSERT_NE(block, nullptr) << kind;
    EXPECT_FALSE(block->members().empty()) << kind;
    EXPECT_GE(scene.entities().size(), 2u) << "the insert and the text, kind " << kind;
    // Drawn again, the block is made anew, not doubled.
    const std::size_t members = block->members().size();
    ASSERT_TRUE(note.draw(table(), nullptr, &scene, false, false));
    EXPECT_EQ(scene.findBlock(1000)->members().size(), members) << kind;
  }
  hnoteData bad;
  bad.type = 4;
  EXPECT_FALSE(bad.draw(table(), nullptr, nullptr, false, false));
}

}  // namespace

namespace {

// A resource module without the edit dialog's template: its DoModal fails
// at once.
class HnoteEditLoop : public vl::testing::FrameworkTest {
 protected:
  HnoteEditLoop() : FrameworkTest(fs::path(VL_SOURCE_DIR) / "tools/shared/controls/tests/controls_dialogs.vlr") {}
};

TEST_F(HnoteEditLoop, ADialogThatCannotShowEndsTheLoop) {
  hnoteEditDlg dialog(nullptr, nullptr);
  EXPECT_EQ(dialog.runLoop(), -1);
}

}  // namespace
