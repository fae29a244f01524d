// Reading bubbles back from the drawing in the headless host: bubbles drawn
// by the writer and read again give their kind, parameters and content;
// drawings written by python3-ezdxf hold the older generations, copied
// bubbles, leaders without their bubble and names that must not be trusted.
// The test module's BUBBLEREAD reports what the reader made of every group.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "bubble_host.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

using section = std::map<std::string, std::string>;
using report = std::map<std::string, section>;

// An INI file (code page 1250) read as UTF-8 sections of keys.
report readReport(const fs::path& file) {
  report out;
  std::istringstream in(vl::text::cp1250ToUtf8(vl::testing::readFile(file)));
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
      out[current];
      continue;
    }
    std::size_t equals = line.find('=');
    if (equals != std::string::npos) out[current][line.substr(0, equals)] = line.substr(equals + 1);
  }
  return out;
}

// The keys of `expected` hold those values in the section; numbers compare
// within 1e-9. Every difference is named.
std::string differences(const section& actual, const section& expected) {
  std::string out;
  for (const auto& [key, value] : expected) {
    auto found = actual.find(key);
    std::string have = found == actual.end() ? "<missing>" : found->second;
    char* end1 = nullptr;
    char* end2 = nullptr;
    double a = std::strtod(have.c_str(), &end1), b = std::strtod(value.c_str(), &end2);
    bool numbers = !have.empty() && !value.empty() && *end1 == '\0' && *end2 == '\0';
    if (numbers ? std::fabs(a - b) > 1e-9 : have != value) out += " " + key + "=" + have + " (wanted " + value + ")";
  }
  return out;
}

class BubbleReading : public bubbletest::BubbleHost {
 protected:
  // Reads the drawing (the given file, or what the script before drew).
  report read(const std::string& before, const std::string& drawing = {}) {
    std::string path = writeCase("report.ini", "");
    fs::remove(casePath("report.ini"));
    int code = runScript(before + "BUBBLEREAD\n" + path + "\n", {}, drawing);
    EXPECT_EQ(code, 0) << output_ << log_;
    return readReport(casePath("report.ini"));
  }
};

// Each kind drawn by the writer reads back with the values the drawing
// carries; the data lines join again, the mask and schema come from the
// XData, the parts are the bubble's lines and leaders.
TEST_F(BubbleReading, EveryDrawingKindReadsBackAsDrawn) {
  const std::string common =
      "SIZE_BY=1\nSIZE=10\nTEXT_HEIGHT=2.5\nTEXT_WIDTHFACTOR=0.8\nTEXT_STYLE=Standard\nHOLE_LEADER_DOOR=10\n"
      "HOLE_LEADER_WINDOW=10\nMASK_ACTION=AKCE\n";
  struct bubbleCase {
    const char* keys;      // the case's own keys
    const char* expected;  // what the reader gives besides the common ones
    int parts;
  } cases[] = {
      {"KIND=0\nPOINTS=0,0;1000,0;1500,100\nMASK_MASK=D&N/&S\nMASK_DESC=12/L\nDIFF_FACTOR=0.5\n",
       "KIND=0\nMASK_MASK=D&N/&S\nMASK_DESC=12/L\nSIDE_HAS=0\nDIFF_FACTOR=0.5\nANGLE=0\n", 1},
      {"KIND=1\nPOINTS=3000,0;4000,0;3500,-800\nMASK_MASK=&N\nMASK_DESC=3\n", "KIND=1\nMASK_DESC=3\n", 1},
      {"KIND=2\nPOINTS=6000,0;7000,0;6500,800\nMASK_MASK=&N\nMASK_DESC=4\nMASK_ENABLE_SCHEMA=1\n"
       "MASK_SCHEMA_SCALE=1\nMASK_SCHEMA_ID=QMS-7\n",
       "KIND=2\nMASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_SCALE=1\nMASK_SCHEMA_ID=QMS-7\n", 1},
      {"KIND=3\nPOINTS=9000,0\nANGLE=15\nSIDE_HAS=1\nSIDE_NUM=6\nBUBBLE_ANGLE=30\nMASK_MASK=&N\nMASK_DESC=5\n"
       "MASK_ENABLE_DATA=1\nMASK_NAME_0=T1\nMASK_VALUE_0=a\\r\\nb\nMASK_NAME_1=Strana\nMASK_VALUE_1=L\n",
       "KIND=3\nANGLE=15\nSIDE_HAS=1\nSIDE_NUM=6\nBUBBLE_ANGLE=30\nMASK_ENABLE_DATA=1\nMASK_NAME_0=T1\n"
       "MASK_VALUE_0=a\\r\\nb\nMASK_NAME_1=Strana\nMASK_VALUE_1=L\nPOINTS=9000,0\n",
       0},
      {"KIND=4\nPOINTS=12000,0;14000,0;13000,0\nMASK_MASK=&N\nMASK_DESC=6\n", "KIND=4\nPOINTS=13000,0\n", 2},
      {"KIND=5\nPOINTS=16000,0;17000,1000\nLEADER_TYPE=1\nMASK_MASK=&N\nMASK_DESC=7\n", "KIND=5\nLEADER_TYPE=1\n",
       1},
      {"KIND=6\nPOINTS=20000,0;21000,1000;21000,-1000\nMULTI_LEADER_TYPE=2\nMASK_MASK=&N\nMASK_DESC=8\n",
       "KIND=6\nMULTI_LEADER_TYPE=2\n", 2},
  };
  std::string caseText;
  int n = 0;
  for (const bubbleCase& c : cases) caseText += "[BUBBLE" + std::to_string(++n) + "]\n" + common + c.keys;
  report got = read("BUBBLETEST\n" + writeCase("case.ini", caseText) + "\n");
  ASSERT_EQ(got["SUMMARY"]["GROUPS"], "7") << output_;
  EXPECT_EQ(got["SUMMARY"]["LEFTOVER"], "0");
  EXPECT_EQ(got["SUMMARY"]["FLAGS"], "0");
  const section always = {{"READ", "1"},          {"GENERATION", "2"},      {"SIZE_BY", "1"},
                          {"SIZE", "10"},         {"TEXT_HEIGHT", "2.5"},   {"TEXT_WIDTHFACTOR", "0.8"},
                          {"TEXT_STYLE", "Standard"}, {"TEXT_LAYER", "POZICE_TEXT"}, {"BUBBLE_LAYER", "POZICE"},
                          {"ANGLE_BY_HOLE", "0"}, {"MASK_ACTION", "AKCE"},  {"MASK_MASK", "&N"}};
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE("bubble " + std::to_string(i + 1));
    section wanted = always;
    std::istringstream lines(cases[i].expected);
    for (std::string line; std::getline(lines, line);) wanted[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    wanted["PARTS"] = std::to_string(cases[i].parts);
    EXPECT_EQ(differences(got["GROUP" + std::to_string(i + 1)], wanted), "");
  }
}

// Drawings of other programs: the older generations, copies, lonely
// leaders, data lines, masks that do not fit and names that are no sizes.
TEST_F(BubbleReading, OlderGenerationsCopiesAndUntrustedNames) {
  const fs::path drawing = dir_ / "fixture.dxf";
  vl::testing::CommandRun made = vl::testing::runPython(
      dir_.string(), vl::testing::readFile(fs::path(VL_SOURCE_DIR) / "tools/bubble/tests/host/reading_fixture.py"),
      {drawing.string()});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  report got = read("", drawing.string());
  ASSERT_EQ(got["SUMMARY"]["GROUPS"], "9") << output_ << log_;
  // The lonely leader and the plain reference with its attribute and SEQEND.
  EXPECT_EQ(got["SUMMARY"]["LEFTOVER"], "4");
  EXPECT_EQ(got["SUMMARY"]["FLAGS"], "1");

  // The older bubble: w = 100, SIZE 4 x 2 / 100; the leader found after
  // every bubble was known.
  EXPECT_EQ(differences(got["GROUP1"], {{"READ", "1"}, {"GENERATION", "0"}, {"KIND", "2"}, {"PARTS", "1"},
                                        {"MASK_DESC", "12/P"}, {"MASK_MASK", "&N/&S"}, {"MASK_ACTION", "Bez masky"},
                                        {"MASK_ENABLE_DATA", "1"}, {"MASK_NAME_0", "Rozměr"},
                                        {"MASK_VALUE_0", "800 x 2100"}, {"SIZE", "0.08"}, {"TEXT_HEIGHT", "3"},
                                        {"DIFF_FACTOR", "0.8333333333333334"}, {"BUBBLE_LAYER", "STARA"}}),
            "");
  // The description: its two lines as the general texts column, kind 5 by
  // its one leader, the no-mask.
  EXPECT_EQ(differences(got["GROUP2"], {{"READ", "1"}, {"GENERATION", "1"}, {"ID", "D1"}, {"KIND", "5"},
                                        {"PARTS", "1"}, {"MASK_DESC", "A/B"}, {"MASK_MASK", "Bez masky"},
                                        {"MASK_NAME_0", "Obecné texty"},
                                        {"MASK_VALUE_0", "první řádek\\r\\ndruhý"}, {"SIZE", "4"}}),
            "");
  // The copy: each leader with the nearer insert.
  EXPECT_EQ(differences(got["GROUP3"], {{"ID", "C/1"}, {"DUPLICATE", "1"}, {"PARTS", "1"}, {"POINTS", "10000,0"}}), "");
  EXPECT_EQ(differences(got["GROUP4"], {{"ID", "C/1"}, {"DUPLICATE", "0"}, {"PARTS", "1"}, {"POINTS", "20000,0"}}), "");
  EXPECT_EQ(differences(got["GROUP5"], {{"READ", "1"}, {"MASK_NAME_0", "T1"}, {"MASK_VALUE_0", "a\\r\\nb"}}), "");
  EXPECT_EQ(differences(got["GROUP6"], {{"READ", "1"}, {"MASK_MASK", "Bez masky"}, {"MASK_DESC", "D12/L"}}), "");
  EXPECT_EQ(differences(got["GROUP7"], {{"READ", "1"}, {"SIDE_HAS", "1"}, {"SIDE_NUM", "6"}, {"BUBBLE_ANGLE", "30"}}),
            "");
  // An index beyond the lines places nothing: the line follows.
  EXPECT_EQ(differences(got["GROUP8"], {{"READ", "1"}, {"MASK_NAME_0", "T1"}, {"MASK_VALUE_0", "x\\r\\ny"}}), "");
  // A polygon of four thousand million sides is no bubble to draw again.
  EXPECT_EQ(differences(got["GROUP9"], {{"READ", "-1"}, {"ID", "S/1"}}), "");

  // The mask message once, after every bubble was read.
  std::size_t shown = 0;
  for (std::size_t at = log_.find("neodpovídá"); at != std::string::npos; at = log_.find("neodpovídá", at + 1)) ++shown;
  EXPECT_EQ(shown, 1u) << log_;
}

}  // namespace
