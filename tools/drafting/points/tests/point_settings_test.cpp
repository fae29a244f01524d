// The point settings and their section of PointImport.DAT: the defaults of
// a new profile with the "*" layers on the current layer, rejected values,
// the next number, the keep flags of the refresh mode, the file as
// Python's configparser reads it, independent copies, and the import of a
// file with the stored columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "drafting/points/point_import_settings.h"
#include "platform/cp1250_literal.h"
#include "shared/rb/rb_chain.h"
#include "table/result_codes.h"
#include "testsupport/framework_fixture.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace {

using namespace vl::literals;

resbuf_16 g_style{};
char g_styleName[] = "VLPISMO";
const char* g_currentLayer = "VRSTVA";

double drawingScale() { return 100.0; }
int drawingUnits() { return 1000; }
resbuf_16* varRb(const char* name, int type) {
  if (std::string(name) != "TEXTSTYLE" || type != RTSTR) return nullptr;
  g_style.restype = RTSTR;
  g_style.resval.rstring = g_styleName;
  return &g_style;
}
const char* varString(const char* name) { return std::string(name) == "CLAYER" ? g_currentLayer : nullptr; }

class PointSettings : public vl::testing::FrameworkTest {
 protected:
  PointSettings() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    table_.GetDrawingScale = drawingScale;
    table_.GetDrawingUnits = drawingUnits;
    table_.GetVarRb = varRb;
    table_.GetVarString = varString;
    g_currentLayer = "VRSTVA";
    folder_ = vltest::newTempFolder();
    file_ = (folder_ / "PointImport.DAT").string();
  }
  void writeFile(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  pointImportSettings loaded(int mode) {
    pointImportSettings s;
    s.mode = mode;
    prf_store2 store(file_.c_str(), kPointImportSection);
    s.load(store, &table_);
    return s;
  }
  void save(const pointImportSettings& s, bool skipNumber = false) {
    prf_store2 store(file_.c_str(), kPointImportSection);
    s.save(store, skipNumber);
  }
  // The section as configparser reads it: "KEY=value" lines in file order.
  std::string section() {
    return vl::testing::runPythonScript(folder_.string(), R"(
import configparser, sys
sys.stdout.reconfigure(encoding='utf-8')
c = configparser.RawConfigParser(comment_prefixes=(';',), interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='cp1250')
for k, v in c['PointImportDlg_Lasts'].items():
    print(k + '=' + v)
)",
                                        {file_});
  }

  Export2D table_{};
  std::filesystem::path folder_;
  std::string file_;
};

TEST_F(PointSettings, ANewProfileGivesTheDefaultsWithTheLayersOnTheCurrentLayer) {
  pointImportSettings s = loaded(kPointModeImport);
  EXPECT_STREQ(s.filePath.GetString(), "");
  EXPECT_TRUE(s.numberReadEnable);
  EXPECT_EQ(s.coordRead[0], 3);
  EXPECT_EQ(s.coordRead[1], 5);
  EXPECT_EQ(s.coordRead[2], 7);
  EXPECT_TRUE(s.codeReadEnable);
  EXPECT_STREQ(s.number.GetString(), "1");  // the default is not incremented
  EXPECT_TRUE(s.numberEnable);
  EXPECT_EQ(s.numberDistX, 0.0);
  EXPECT_EQ(s.numberDistY, 2.5);
  EXPECT_STREQ(s.code.GetString(), "A");
  EXPECT_TRUE(s.codeEnable);
  EXPECT_EQ(s.codeDistY, -2.5);
  EXPECT_FALSE(s.descEnable);
  EXPECT_EQ(s.descType, 1);
  EXPECT_EQ(s.descDistY, -5.0);
  EXPECT_EQ(s.descPrecision, 2);
  EXPECT_STREQ(s.descDelim.GetString(), ".");
  EXPECT_EQ(s.descUnits, 1.0f);
  EXPECT_TRUE(s.descUpdate);
  EXPECT_EQ(s.blockEnable, 0);
  EXPECT_FALSE(s.repeatInsert);
  EXPECT_EQ(s.blockScale, 1.0);
  EXPECT_EQ(s.textSize, 2.5);
  EXPECT_EQ(s.textFactor, 0.8);
  EXPECT_STREQ(s.textStyle.GetString(), "VLPISMO");
  EXPECT_EQ(s.drawingScale, 100.0);
  EXPECT_EQ(s.drawingUnits, 1000.0);
  EXPECT_EQ(s.fileUnits, 1.0);
  for (const CString* layer : {&s.pointLayer, &s.numberLayer, &s.codeLayer, &s.descLayer, &s.blockLayer})
    EXPECT_STREQ(layer->GetString(), "*");
  for (const CString* name : {&s.pointLayerName, &s.numberLayerName, &s.codeLayerName, &s.descLayerName,
                              &s.blockLayerName})
    EXPECT_STREQ(name->GetString(), "VRSTVA");
  for (bool keep : {s.keepNumberDistX, s.keepNumberDistY, s.keepCodeDistX, s.keepCodeDistY, s.keepDescDistX,
                    s.keepDescDistY, s.keepBlockName, s.keepBlockScale, s.keepTextSize, s.keepTextFactor})
    EXPECT_FALSE(keep);

  // Without a table: no scale or units, the standard style, layers "0".
  pointImportSettings bare;
  prf_store2 store(file_.c_str(), kPointImportSection);
  bare.load(store, nullptr);
  EXPECT_EQ(bare.drawingScale, 0.0);
  EXPECT_EQ(bare.drawingUnits, 0.0);
  EXPECT_STREQ(bare.textStyle.GetString(), "STANDARD");
  EXPECT_STREQ(bare.pointLayerName.GetString(), "0");
}

TEST_F(PointSettings, RejectedValuesLeaveTheDefaultsAndTheNumberReadsIncremented) {
  writeFile("[PointImportDlg_Lasts]\n"
            "COORD_READ_1=4\n"
            "COORD_READ_2=9\n"
            "COORD_READ_3=0\n"
            "DESC_PRECISION=0\n"
            "DESC_TYPE=3\n"
            "NUMBER=0099\n"
            "NUMBER_ENABLE=7\n"
            "TEXT_SIZE=abc\n"
            "TEXT_FACTOR=1.25\n"
            "DESC_UNITS=0.001\n"
            "BLOCK_ENABLE=2\n"
            "POINT_LAYER=BODY\n"
            "CODE_LAYER=" + std::string("KÓDY"_cp1250) + "\n"
            "NUMBER_DIST_X_O=1\n");
  pointImportSettings s = loaded(kPointModeImport);
  EXPECT_EQ(s.coordRead[0], 4);
  EXPECT_EQ(s.coordRead[1], 5);
  EXPECT_EQ(s.coordRead[2], 0);
  EXPECT_EQ(s.descPrecision, 2);
  EXPECT_EQ(s.descType, 1);
  EXPECT_STREQ(s.number.GetString(), "0100");
  EXPECT_TRUE(s.numberEnable);
  EXPECT_EQ(s.textSize, 2.5);
  EXPECT_EQ(s.textFactor, 1.25);
  EXPECT_EQ(s.descUnits, 0.001f);
  EXPECT_EQ(s.blockEnable, 2);
  // Only the "*" settings resolve; a named layer waits for the dialog.
  EXPECT_STREQ(s.pointLayer.GetString(), "BODY");
  EXPECT_STREQ(s.pointLayerName.GetString(), "0");
  EXPECT_STREQ(s.codeLayer.GetString(), "KÓDY"_cp1250);
  EXPECT_STREQ(s.numberLayerName.GetString(), "VRSTVA");
  // A keep flag counts only in refresh mode.
  EXPECT_FALSE(s.keepNumberDistX);
  EXPECT_TRUE(loaded(kPointModeRefresh).keepNumberDistX);
}

TEST_F(PointSettings, AKeptLayerIsStoredAsItsFlagAndTheImportKeepsTheStoredName) {
  pointImportSettings s = loaded(kPointModeImport);
  s.pointLayer = "BODY";
  s.descLayer = "POPIS";
  s.number = "17";
  save(s);
  std::string first = section();
  EXPECT_NE(first.find("POINT_LAYER=BODY\n"), std::string::npos) << first;
  EXPECT_EQ(first.find("_O="), std::string::npos) << first;  // no flags outside refresh
  EXPECT_EQ(first.find("BLOCK_LAYER_0"), std::string::npos) << first;

  pointImportSettings refresh = loaded(kPointModeRefresh);
  EXPECT_STREQ(refresh.number.GetString(), "18");
  refresh.pointLayer = pointKeepText();
  refresh.blockLayer = pointKeepText();
  refresh.number = "99";
  refresh.keepTextSize = true;
  save(refresh);
  std::string second = section();
  EXPECT_NE(second.find("POINT_LAYER=BODY\n"), std::string::npos) << second;
  EXPECT_NE(second.find("POINT_LAYER_O=1\n"), std::string::npos) << second;
  EXPECT_NE(second.find("BLOCK_LAYER_0=1\n"), std::string::npos) << second;
  EXPECT_NE(second.find("DESC_LAYER=POPIS\n"), std::string::npos) << second;
  EXPECT_NE(second.find("DESC_LAYER_O=0\n"), std::string::npos) << second;
  EXPECT_NE(second.find("NUMBER=17\n"), std::string::npos) << second;  // refresh writes no number
  EXPECT_NE(second.find("TEXT_SIZE_O=1\n"), std::string::npos) << second;
  EXPECT_NE(second.find("TEXT_FACTOR_O=0\n"), std::string::npos) << second;

  pointImportSettings again = loaded(kPointModeRefresh);
  EXPECT_STREQ(again.pointLayer.GetString(), pointKeepText().GetString());
  EXPECT_STREQ(again.blockLayer.GetString(), pointKeepText().GetString());
  EXPECT_STREQ(again.descLayer.GetString(), "POPIS");
  EXPECT_TRUE(again.keepTextSize);
  pointImportSettings import = loaded(kPointModeImport);
  EXPECT_STREQ(import.pointLayer.GetString(), "BODY");
  EXPECT_STREQ(import.blockLayer.GetString(), "*");
  EXPECT_FALSE(import.keepTextSize);
}

TEST_F(PointSettings, TheSavedSectionReadsBackInFileOrder) {
  pointImportSettings s = loaded(kPointModeImport);
  s.filePath = "C:\\Měření\\body.txt"_cp1250;
  s.numberReadEnable = false;
  s.coordRead[2] = 0;
  s.number = "0042";
  s.codeLayer = "KÓDY"_cp1250;
  s.descDelim = ",";
  s.descUnits = 0.001f;
  s.descEnable = true;
  s.blockEnable = 1;
  s.blockName = "TYC";
  s.blockScale = 0.5;
  s.textFactor = 0.75;
  s.mode = kPointModeInsert;
  save(s);
  EXPECT_EQ(section(),
            "FILE_PATH=C:\\\\Měření\\\\body.txt\n"
            "NUMBER_READ_ENABLE=0\nCOORD_READ_1=3\nCOORD_READ_2=5\nCOORD_READ_3=0\nCODE_READ_ENABLE=1\n"
            "BLOCK_ENABLE=1\nBLOCK_LAYER=*\nBLOCK_NAME=TYC\nBLOCK_SCALE=0.5\nPOINT_LAYER=*\nNUMBER=0042\n"
            "NUMBER_ENABLE=1\nNUMBER_LAYER=*\nNUMBER_DIST_X=0\nNUMBER_DIST_Y=2.5\nCODE=A\nCODE_ENABLE=1\n"
            "CODE_LAYER=KÓDY\nCODE_DIST_X=0\nCODE_DIST_Y=-2.5\nDESC_ENABLE=1\nDESC_DIST_X=0\nDESC_DIST_Y=-5\n"
            "DESC_TYPE=1\nDESC_LAYER=*\nDESC_PRECISION=2\nDESC_DELIM=,\nDESC_UNITS=0.001000000047497451\n"
            "DESC_UPDATE=1\nTEXT_SIZE=2.5\nTEXT_FACTOR=0.75\nREPEAT_INSERT=0\n");
  pointImportSettings back = loaded(kPointModeImport);
  EXPECT_STREQ(back.filePath.GetString(), s.filePath.GetString());
  EXPECT_EQ(back.descUnits, 0.001f);
  EXPECT_STREQ(back.number.GetString(), "0043");

  // Cancelling saves without the number: the next opening gives the
  // last confirmed number plus one again.
  back.number = "0050";
  save(back, true);
  EXPECT_STREQ(loaded(kPointModeImport).number.GetString(), "0043");
}

TEST_F(PointSettings, ACopyIsIndependentOfItsOriginal) {
  pointImportSettings s = loaded(kPointModeImport);
  T_rb_container line;
  line.attach(rbList(nullptr, 0, "LINE", 8, "0", kRbEnd));
  s.blockEntities.append(line);
  pointImportSettings copy = s;
  ASSERT_EQ(copy.blockEntities.length(), 1);
  EXPECT_NE(copy.blockEntities[0].head(), s.blockEntities[0].head());
  EXPECT_EQ(copy.blockEntities[0].refCount(), 1);
  s.blockEntities[0].headForWrite()->rbnext->resval.rstring[0] = 'X';
  EXPECT_STREQ(copy.blockEntities[0].head()->rbnext->resval.rstring, "0");
  copy = s;
  EXPECT_STREQ(copy.blockEntities[0].head()->rbnext->resval.rstring, "X");
  // reset keeps the mode.
  copy.mode = kPointModeRefresh;
  copy.reset(nullptr);
  EXPECT_EQ(copy.mode, kPointModeRefresh);
  EXPECT_EQ(copy.blockEntities.length(), 0);
}

TEST_F(PointSettings, TheImportReadsTheFileWithTheStoredColumns) {
  std::string input = (folder_ / "body.txt").string();
  std::ofstream(input, std::ios::binary) << "100.5;200.25;K1\n101 201 K2 rest\nbad\n";
  writeFile("[PointImportDlg_Lasts]\nFILE_PATH=" + input +
            "\nNUMBER_READ_ENABLE=0\nCOORD_READ_1=6\nCOORD_READ_2=3\nCOORD_READ_3=0\n");
  pointImportSettings s = loaded(kPointModeImport);
  pointTable points;
  pointImportErrorArray errors;
  ASSERT_TRUE(s.importFile(points, errors));
  ASSERT_EQ(points.length(), 2);
  EXPECT_DOUBLE_EQ(points[0].position.x, 200250);
  EXPECT_DOUBLE_EQ(points[0].position.y, -100500);
  EXPECT_STREQ(points[0].code.GetString(), "K1");
  EXPECT_STREQ(points[1].code.GetString(), "K2 rest");
  ASSERT_EQ(errors.length(), 1);
  EXPECT_EQ(errors[0].line, 3);
  EXPECT_EQ(errors[0].columnType, kPointColumnMinusY);

  // No columns at all: the argument error and no point.
  s.codeReadEnable = false;
  s.coordRead[0] = s.coordRead[1] = 0;
  pointTable none;
  pointImportErrorArray argument;
  EXPECT_FALSE(s.importFile(none, argument));
  ASSERT_EQ(argument.length(), 1);
  EXPECT_EQ(argument[0].line, 0);
}

}  // namespace
