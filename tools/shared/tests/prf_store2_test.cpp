// The second-family INI store of the narrow build: status codes over files
// written by hand, escaped strings and lists, and failed writes.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp1250_literal.h"
#include "shared/base/dup_string.h"
#include "shared/stores/dialog_keys.h"
#include "stores/narrow_stores.h"
#include "test_support.h"

namespace {

using namespace vl::literals;
using vl::test::fileBytes;
using vl::test::narrowPath;

class PrfStore2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = vl::test::newTempFolder();
    file = folder / "VLTOOLS.INI";
    path = narrowPath(file);
    store.setFile(path.c_str(), "DLG");
  }
  void writeFile(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  std::filesystem::path folder, file;
  std::string path;
  prf_store2 store;
};

TEST_F(PrfStore2Test, NumberStatusTable) {
  std::string longDigits(5000, '7');
  writeFile("[DLG]\n"
            "plain=42\n"
            "negative=-17\n"
            "trailing=12abc\n"
            "empty=\n"
            "marker=$EMPTY$\n"
            "word=abc\n"
            "huge=99999999999\n"
            "real=2.5\n"
            "realTrail=2.5 mm\n"
            "long=" + longDigits + "\n"
            "czech=" + std::string("č12"_cp1250) + "\n");
  struct Case {
    const char* key;
    int status;
    int value;  // after the read, starting from 99
  } cases[] = {
      {"plain", 0, 42},     {"negative", 0, -17}, {"trailing", 1, 12}, {"empty", 2, 0},
      {"marker", 2, 99},    {"missing", 2, 99},   {"word", 5, 99},     {"huge", 5, 99},
      {"real", 1, 2},       {"long", 5, 99},      {"czech", 5, 99},
  };
  for (const Case& c : cases) {
    int value = 99;
    EXPECT_EQ(store.getInt(c.key, &value), c.status) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
  double real = 9.0;
  EXPECT_EQ(store.getDouble("real", &real), 0);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(store.getDouble("realTrail", real), 1);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(store.getDouble("empty", real), 2);
  EXPECT_EQ(real, 0.0);
  real = 9.0;
  EXPECT_EQ(store.getDouble("word", real), 5);
  EXPECT_EQ(real, 9.0);
}

TEST_F(PrfStore2Test, NoFileOrSectionAnswersThreeMissingFileTwo) {
  int value = 5;
  std::string text = "kept";
  prf_store2 unset;
  EXPECT_EQ(unset.getInt("a", &value), 3);
  EXPECT_EQ(unset.setInt("a", 1), 3);
  prf_store2 noSection(path.c_str(), nullptr);
  EXPECT_EQ(noSection.getString("a", &text), 3);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(std::filesystem::exists(file));
  // A file that is not there yet: every key absent.
  EXPECT_EQ(store.getInt("a", &value), 2);
  EXPECT_EQ(store.getString("a", &text), 2);
  EXPECT_EQ(text, "");
}

TEST_F(PrfStore2Test, StringsRoundTripEscapedAndReadHandWrittenValues) {
  std::string czech = "Příliš žluťoučký kůň"_cp1250;
  std::string longValue(70000, 'x');
  longValue += "end";
  const std::string texts[] = {
      "plain",           "",          "line1\r\nline2\ttab", "C:\\DAT\\x.ini", " padded ",
      "\"quoted\"",      "'single",  "$EMPTY$",             "a|b;c=d",       czech,
      longValue,         "trailing\\",
  };
  for (const std::string& text : texts) {
    ASSERT_EQ(store.setString("k", text.c_str()), 0);
    std::string back = "old";
    EXPECT_EQ(store.getString("k", &back), text.empty() ? 2 : 0) << text.substr(0, 40);
    EXPECT_EQ(back, text);
  }
  // The file holds one line per value; what a user typed reads as typed.
  ASSERT_EQ(store.setString("k", "a\nb"), 0);
  EXPECT_EQ(fileBytes(file), "[DLG]\r\nk=a\\nb\r\n");
  writeFile("[DLG]\npath=C:\\new\\DAT\nczech=" + czech + "\nmarker=$EMPTY$\n");
  std::string back;
  EXPECT_EQ(store.getString("path", &back), 0);
  EXPECT_EQ(back, "C:\new\\DAT") << "\\n is an escape, \\D is not";
  EXPECT_EQ(store.getString("czech", &back), 0);
  EXPECT_EQ(back, czech);
  EXPECT_EQ(store.getString("marker", &back), 2);
  EXPECT_EQ(back, "");
}

TEST_F(PrfStore2Test, ListsArraysAndSectionOverride) {
  using list = std::vector<std::string>;
  for (const list& items : {list{}, list{""}, list{"a", "b|c", "", "x\\|y"},
                            list{" lead", "trail "}, list{"žluť"_cp1250}}) {
    ASSERT_EQ(store.setStringList("hist", &items), 0);
    list back{"junk"};
    EXPECT_EQ(store.getStringList("hist", &back), items.empty() ? 2 : 0);
    EXPECT_EQ(back, items);
  }
  std::vector<int> numbers{3, -1, 0, 2147483647};
  ASSERT_EQ(store.setIntArray("cols", &numbers), 0);
  std::vector<int> back;
  EXPECT_EQ(store.getIntArray("cols", &back), 0);
  EXPECT_EQ(back, numbers);
  writeFile("[DLG]\nbad=1,x,3\nspaced= 1 , 2 \n");
  EXPECT_EQ(store.getIntArray("bad", &back), 5);
  EXPECT_EQ(store.getIntArray("spaced", &back), 0);
  EXPECT_EQ(back, (std::vector<int>{1, 2}));

  ASSERT_EQ(store.setDouble("r", 0.1, "OTHER"), 0);
  ASSERT_EQ(store.setDouble("r", 1.0 / 3.0), 0);
  double real = 0;
  EXPECT_EQ(store.getDouble("r", &real, "OTHER"), 0);
  EXPECT_EQ(real, 0.1);
  // Reals with 16 significant digits; the file keeps its own line ends.
  EXPECT_EQ(fileBytes(file), "[DLG]\nbad=1,x,3\nspaced= 1 , 2 \nr=0.3333333333333333\n"
                             "[OTHER]\nr=0.1\n");
}

TEST_F(PrfStore2Test, FrameworkStringsAndArrays) {
  CStringArrayA history;
  history.Add("20"); history.Add("2,5"); history.Add("");
  ASSERT_EQ(store.setStringList(vl::historyKey(vl::controlKey(1290)).c_str(), &history, 0), 0);
  CStringArrayA back;
  back.Add("junk");
  EXPECT_EQ(store.getStringList("#1290_HST", &back, 0), 0);
  ASSERT_EQ(back.GetSize(), 3);
  EXPECT_STREQ(back[1], "2,5");
  CArray<int> widths;
  widths.Add(100); widths.Add(-1);
  ASSERT_EQ(store.setIntArray("HEADER_SIZES", &widths, 0), 0);
  CArray<int> widthsBack;
  EXPECT_EQ(store.getIntArray("HEADER_SIZES", &widthsBack, 0), 0);
  ASSERT_EQ(widthsBack.GetSize(), 2);
  EXPECT_EQ(widthsBack[1], -1);
  CStringA text("old");
  EXPECT_EQ(store.getString("missing", &text, 0), 2);
  EXPECT_EQ(text.GetLength(), 0);

  // The first family keeps its lists the same way through the framework's array.
  prf_store first;
  ASSERT_TRUE(first.open(path.c_str(), "DLG"));
  ASSERT_TRUE(first.setStringList(vl::comboHistoryKey("#1006").c_str(), history));
  EXPECT_TRUE(first.getStringList("#1006_CB_HST", back));
  ASSERT_EQ(back.GetSize(), 3);
  EXPECT_STREQ(back[0], "20");
  EXPECT_FALSE(first.getStringList("#1006_CB_ACT", back));
  EXPECT_EQ(back.GetSize(), 0);
}

TEST_F(PrfStore2Test, DialogStateKeys) {
  EXPECT_EQ(vl::controlKey(1290), "#1290");
  EXPECT_EQ(vl::historyKey(vl::controlKey(1290)), "#1290_HST");
  EXPECT_EQ(vl::comboHistoryKey("#1006"), "#1006_CB_HST");
  EXPECT_EQ(vl::comboActiveKey("POINT_LAYERS"), "POINT_LAYERS_CB_ACT");
  EXPECT_STREQ(vl::resizeKey, "RESIZE");
  EXPECT_EQ(vl::headerStateKey(vl::headerStateNames[2], "prefaRootBeam"),
            "HEADER_SIZES_prefaRootBeam");
}

TEST(DupStringTest, CopiesAndTurnsNullIntoEmpty) {
  char* copy = dupString("Čára"_cp1250);
  EXPECT_STREQ(copy, "Čára"_cp1250);
  std::free(copy);
  copy = dupString(nullptr);
  EXPECT_STREQ(copy, "");
  std::free(copy);
}

// Writes that cannot succeed, also for root: they answer false or 3 and the
// file stays as it was.
class StoreWriteFailureTest : public PrfStore2Test {};

TEST_F(StoreWriteFailureTest, TargetThatIsAFolderOrLacksItsFolder) {
  std::filesystem::create_directory(file);  // the settings "file" is a folder
  EXPECT_EQ(store.setInt("a", 1), 3);
  prf_store first;
  ASSERT_TRUE(first.open(path.c_str(), "DLG"));
  EXPECT_FALSE(first.setString("a", "1"));
  EXPECT_FALSE(first.setInt("a", 1));
  EXPECT_TRUE(std::filesystem::is_directory(file));
  EXPECT_TRUE(std::filesystem::is_empty(file));

  std::string inMissing = narrowPath(folder / "missing" / "x.ini");
  prf_store2 lost(inMissing.c_str(), "DLG");
  EXPECT_EQ(lost.setString("a", "1"), 3);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(StoreWriteFailureTest, WriteCutShortLeavesTheOldFile) {
  const std::string old = "[DLG]\nkeep=1\n";
  writeFile(old);
  // The system refuses to let the file grow past 4 KB: the new content is
  // cut short while it is written aside.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string big(20000, 'v');
  int status2 = store.setString("big", big.c_str());
  prf_store first;
  first.open(path.c_str(), "DLG");
  bool written = first.setString("big", big.c_str());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(status2, 3);
  EXPECT_FALSE(written);
  EXPECT_EQ(fileBytes(file), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
      << "no temporary file left behind";
}

// The first family's defaults file and the three-file look-ups.
TEST(DefStoreTest, UserValueElseDefaultsFile) {
  auto folder = vl::test::newTempFolder();
  std::ofstream(folder / "user.ini") << "[DESC_E]\nTEXT_STYLE=ISO\nBAD=x\n";
  std::ofstream(folder / "defaults.ini") << "[DESC_E]\nTEXT_STYLE=STANDARD\nTEXT_BY_COLOR=3\n"
                                            "[DEF]\nTEXT_BY_COLOR=5\n";
  std::string user = narrowPath(folder / "user.ini");
  std::string defaults = narrowPath(folder / "defaults.ini");

  def_store store(user.c_str(), "DESC_E", defaults.c_str(), nullptr);
  char* text = nullptr;
  ASSERT_TRUE(store.getString("TEXT_STYLE", &text, "$EMPTY$"));
  EXPECT_STREQ(text, "ISO");
  std::free(text);
  int colour = 256;
  EXPECT_TRUE(store.getInt("TEXT_BY_COLOR", &colour));
  EXPECT_EQ(colour, 3);
  colour = 256;
  EXPECT_FALSE(store.getInt("MISSING", &colour));
  EXPECT_EQ(colour, 256);

  def_store otherSection(user.c_str(), "DESC_E", defaults.c_str(), "DEF");
  EXPECT_TRUE(otherSection.getInt("TEXT_BY_COLOR", &colour));
  EXPECT_EQ(colour, 5);
  def_store alone(user.c_str(), "DESC_E", nullptr, nullptr);
  colour = 256;
  EXPECT_FALSE(alone.getInt("TEXT_BY_COLOR", &colour));
  EXPECT_EQ(colour, 256);
  // Writes go to the user file only.
  ASSERT_TRUE(store.setInt("TEXT_BY_COLOR", 7));
  EXPECT_EQ(fileBytes(folder / "defaults.ini"),
            "[DESC_E]\nTEXT_STYLE=STANDARD\nTEXT_BY_COLOR=3\n[DEF]\nTEXT_BY_COLOR=5\n");
}

TEST(DefaultStoreTest, NoneOrMissingGoesToTheFallback) {
  auto folder = vl::test::newTempFolder();
  std::ofstream(folder / "KVZ_DESC.DAT")
      << "[DESC_E]\nTEXT_LAYER=none\nSUFFIX=\nSTYLE=ISO\nCOUNT=4\nWORD=x\n";
  std::ofstream(folder / "KVZ.INI") << "[DESC]\nLAYER=Hladina2\nLAST_LAYERTEXT=_T\nCOUNT=9\n"
                                       "NUMBER=12\nWORD=8\n";
  std::string user = narrowPath(folder / "KVZ_DESC.DAT");
  std::string fallback = narrowPath(folder / "KVZ.INI");
  default_store store;
  store.setFiles(user.c_str(), nullptr, fallback.c_str());

  struct Case {
    const char* key;
    const char* fallbackKey;
    bool found;
    const char* result;  // starting from "old"
  } cases[] = {
      {"TEXT_LAYER", "LAYER", true, "Hladina2"},  // "none" in the user file
      {"SUFFIX", "LAST_LAYERTEXT", true, "old"},  // present but empty: unchanged
      {"STYLE", "LAYER", true, "ISO"},
      {"MISSING", "LAYER", true, "Hladina2"},
      {"MISSING", "ALSO_MISSING", false, "Hladina1"},
  };
  for (const Case& c : cases) {
    std::string out = "old";
    EXPECT_EQ(store.getString("DESC_E", "DESC", c.key, c.fallbackKey, "Hladina1", &out),
              c.found)
        << c.key;
    EXPECT_EQ(out, c.result) << c.key;
  }
  EXPECT_EQ(store.getInt("DESC_E", "DESC", "COUNT", nullptr, -1), 4);
  EXPECT_EQ(store.getInt("DESC_E", "DESC", "NUMBER", nullptr, -1), 12);
  EXPECT_EQ(store.getInt("DESC_E", "DESC", "WORD", nullptr, -1), 8);
  EXPECT_EQ(store.getInt("DESC_E", "DESC", "GONE", nullptr, -1), -1);
}

}  // namespace
