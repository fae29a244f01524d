// The parts of the description tools that need no host: the text tally and
// its hash, the row texts of electrical tables, the dialog's line split,
// the MTEXT text of a description; and the dimension description's modes
// without prompts through the module's export over a stand-in table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "annotation/descriptions/dim_desc_dlg.h"
#include "annotation/descriptions/dim_desc_items.h"
#include "annotation/descriptions/dim_desc_tally.h"
#include "annotation/descriptions/multi_sel_desc.h"
#include "platform/modules.h"
#include "table/export_cast.h"
#include "table/result_codes.h"
#include "testsupport/stand_in_host.h"

namespace {

namespace fs = std::filesystem;

TEST(DimDescTally, HashesBytesAsSignedWithTheShiftGoingRound) {
  // Worked out by hand: the length, then each byte shifted by 8, 16, 24, 0,
  // 8 ... bits; a byte above 127 is widened with its sign.
  EXPECT_EQ(dimDescTally::hashOf(""), 0u);
  EXPECT_EQ(dimDescTally::hashOf("ab"), 0x626102u);
  EXPECT_EQ(dimDescTally::hashOf("abcde"), 0x63620461u);
  EXPECT_EQ(dimDescTally::hashOf("\xE1"), 0xFFFFE101u);
}

TEST(DimDescTally, CountsEqualTextsAndJoinsThem) {
  dimDescTally::list texts;
  for (const char* text : {"DN20", "DN25", "DN20", "DN20", "dn20"})
    dimDescTally::add(texts, text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].count, 3);
  EXPECT_EQ(dimDescTally::join(texts, ", ", false), "3x DN20, DN25, dn20");
  EXPECT_EQ(dimDescTally::join(texts, "\n", true), "3x DN20\nDN25\ndn20");
  EXPECT_EQ(dimDescTally::joinTexts(texts, ","), "DN20,DN25,dn20");
  // One entry: its bare text unless forced, even with a count.
  dimDescTally::list one;
  dimDescTally::add(one, "CYKY");
  dimDescTally::add(one, "CYKY");
  EXPECT_EQ(dimDescTally::join(one, ", ", false), "CYKY");
  EXPECT_EQ(dimDescTally::join(one, ", ", true), "2x CYKY");
  EXPECT_EQ(dimDescTally::join({}, ", ", true), "");
  // Sorted by unsigned bytes: a Czech letter (code page 1250) after z.
  dimDescTally::list sorted;
  for (const char* text : {"\xE8" "erpadlo", "zed", "A"})
    dimDescTally::add(sorted, text);
  dimDescTally::sortByText(sorted);
  EXPECT_EQ(dimDescTally::joinTexts(sorted, " "), "A zed \xE8" "erpadlo");
}

TEST(DimDescRows, TheTextModeChoosesTheStrings) {
  // Strings 2, 3, 4 and 6 of a row: type, cores, cross-section, the route.
  struct rowCase {
    int mode;
    std::vector<const char*> row;
    const char* text;
  } cases[] = {
      {0, {"0", "1", "CYKY", "3x", "2,5", "5", "R1"}, "3x 2,5"},
      {0, {"0", "1", "CYKY", "", "2,5"}, "2,5"},
      {0, {"0", "1", "CYKY", "3x", ""}, "3x"},
      {1, {"0", "1", "CYKY", "3x", "2,5"}, "CYKY"},
      {7, {"0", "1", "CYKY", "3x", "2,5"}, "CYKY"},
      {2, {"0", "1", "CYKY", "3x", "2,5", "5", "R1"}, "CYKY,3x 2,5,R1"},
      {2, {"0", "1", "CYKY", "", "2,5", "5", ""}, "CYKY,2,5"},
      {2, {"0", "1", "", "3x", "", "5", "R1"}, "3x,R1"},
      {2, {"0", "1", "CYKY", "", ""}, "CYKY"},
      {3, {"0", "1", "CYKY", "3x", "2,5", "5", "R1"}, "CYKY,R1"},
      {3, {"0", "1", "CYKY"}, "CYKY"},
      // Without the formatter of KVZ_INFO.VMX mode 4 reads as mode 0.
      {4, {"0", "1", "CYKY", "3x", "2,5"}, "3x 2,5"},
  };
  for (const rowCase& c : cases) {
    dimDescTextMode mode;
    mode.onlyNumber = c.mode;
    EXPECT_EQ(dimDescRowText(c.row, mode, nullptr), c.text) << c.mode << " " << c.text;
  }
}

TEST(DimDescDialog, SplitsLinesKeepingEmptyMiddleOnes) {
  struct splitCase {
    const char* text;
    std::vector<const char*> lines;
  } cases[] = {
      {"", {}},
      {"DN20", {"DN20"}},
      {"DN20\r\n", {"DN20"}},
      {"DN20\r\n\r\nDN25", {"DN20", "", "DN25"}},
      {" DN20\t\r\nDN25 \r\n  ", {"DN20", "DN25"}},
      {"\n", {""}},
  };
  for (const splitCase& c : cases) {
    CStringArray lines;
    DimDescDlg::splitLines(c.text, lines);
    ASSERT_EQ(lines.GetSize(), INT_PTR(c.lines.size())) << c.text;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(lines[INT_PTR(i)], CString(c.lines[i])) << c.text;
  }
}

TEST(MultiDescText, BackslashesBreakLinesAndAWidthOtherThanOneIsCoded) {
  struct textCase {
    const char* description;
    const char* width;
    const char* text;
  } cases[] = {
      {"DN 20\\Cu", "1", "DN 20\nCu"},
      {"DN 20", "1.0", "DN 20"},
      {"DN 20", "0.8", "\\W0.8;DN 20"},
      {"DN 20", "", "\\W;DN 20"},  // no number reads as 0
      {"\\\\\\", "0.8", ""},
      {"", "1", ""},
      {"\\a\\", "1", "\na\n"},
  };
  for (const textCase& c : cases)
    EXPECT_EQ(multiDescText(c.description, c.width), c.text) << c.description << " " << c.width;
}

// The module's exports over a stand-in table that counts the prompts.
int g_selections = 0;
int g_points = 0;
std::vector<int> g_selectAnswers;

using CommandProc = int (*)(int argc, char** argv);

class DescriptionExports : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vltest::newTempFolder();
    fs::copy_file(fs::path(VL_RUN_DIR) / "vltools.vlr", folder_ / "vltools.vlr");
    module_ = vltest::loadAs(fs::path(VL_RUN_DIR) / "vltools.vmx", folder_, "vltools.vmx");
    ASSERT_NE(module_, nullptr);
    g_selections = g_points = 0;
    g_selectAnswers.clear();
    Export2D* t = host_.table();
    t->SelectEntities = [](const void*, int, int, double*) {
      int call = g_selections++;
      return call < int(g_selectAnswers.size()) ? g_selectAnswers[std::size_t(call)] : RTCAN;
    };
    t->GetPoint = [](const double*, const char*, double*) {
      ++g_points;
      return RTCAN;
    };
    t->alt_entnext = [](int) -> resbuf_16* { return nullptr; };
  }
  void TearDown() override {
    if (module_)
      FreeLibrary(module_);
    fs::remove_all(folder_);
  }
  int call(const char* name, std::vector<const char*> arguments) {
    auto command = vl::exportAs<CommandProc>(GetProcAddress(module_, name));
    EXPECT_NE(command, nullptr) << name;
    std::vector<char*> argv;
    for (const char* a : arguments)
      argv.push_back(const_cast<char*>(a));
    return command ? command(int(argv.size()), argv.empty() ? nullptr : argv.data()) : 0;
  }

  vltest::standInHost host_;
  fs::path folder_;
  HMODULE module_ = nullptr;
};

TEST_F(DescriptionExports, AModeThatAsksForNothingRunsOnce) {
  EXPECT_EQ(call("dimDesc", {"2", "T"}), -2);
  EXPECT_EQ(g_selections, 0);
  EXPECT_EQ(g_points, 0);
}

TEST_F(DescriptionExports, OtherModesAskForTheSelectionUntilCancelled) {
  // Mode 3 draws nothing, each run asking for a selection again; mode 0
  // asks for the point after the selection.
  g_selectAnswers = {RTNORM, RTNORM, RTNORM, RTNORM, RTCAN};
  EXPECT_EQ(call("dimDesc", {"3", "T"}), -2);
  EXPECT_EQ(g_selections, 5);
  EXPECT_EQ(g_points, 0);
  g_selections = 0;
  g_selectAnswers = {RTNORM, RTNORM};
  EXPECT_EQ(call("dimDesc", {"0", "T"}), -2);
  EXPECT_EQ(g_selections, 2);
  EXPECT_EQ(g_points, 1);
}

TEST_F(DescriptionExports, MultiSelectionWithoutTheDescriptionModuleEnds) {
  // The stand-in host's folder holds no KVZ_DESC.VMX.
  EXPECT_EQ(call("multiSelDesc", {"T"}), -1);
  EXPECT_EQ(g_selections, 0);
}

}  // namespace
