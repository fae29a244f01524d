// Layer-key remapping: placeholder expansion and the RemapKey.map store.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dispatch/remap/remap_keys.h"

namespace {

namespace fs = std::filesystem;

TEST(RemapExpansionTest, PlaceholdersWithAnEntryAreReplaced) {
  const std::vector<std::string> entries = {"WALLS", "DOORS"};
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"ONE@REMAP_KEY_1@TWO", "ONEDOORSTWO"},
      {"@remap_key_0@", "WALLS"},
      {"a@REMAP_KEY_0@,b@Remap_Key_1@c", "aWALLS,bDOORSc"},  // the text keeps its case
      {"@REMAP_KEY_ +1@", "DOORS"},                          // blanks and a sign before the number
      {"@REMAP_KEY_2@", "@REMAP_KEY_2@"},                    // no entry 2
      {"@REMAP_KEY_-1@", "@REMAP_KEY_-1@"},
      {"@REMAP_KEY_1", "@REMAP_KEY_1"},                      // no closing '@'
      {"@REMAP_KEY_1x@", "@REMAP_KEY_1x@"},
      {"@REMAP_KEY_@", "@REMAP_KEY_@"},                      // no number at all
      {"@REMAP_KEY_99999999999999999999@", "@REMAP_KEY_99999999999999999999@"},
      {"@REMAP_KEY_@REMAP_KEY_0@", "@REMAP_KEY_WALLS"},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    expandRemapKeys(text, entries);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(RemapExpansionTest, PlaceholdersBroughtInByAnEntryAreReplacedAfterItsFirstCharacter) {
  std::string text = "<@REMAP_KEY_0@>";
  EXPECT_EQ(expandRemapKeys(text, {"x@REMAP_KEY_1@", "y"}), 2u);
  EXPECT_EQ(text, "<xy>");
  // The search goes on after the start of the replaced placeholder: one
  // that starts the entry is left as it is, later ones are replaced.
  text = "<@REMAP_KEY_0@>";
  EXPECT_EQ(expandRemapKeys(text, {"@REMAP_KEY_1@z@REMAP_KEY_1@", "y"}), 2u);
  EXPECT_EQ(text, "<@REMAP_KEY_1@zy>");
}

TEST(RemapExpansionTest, AnEntryLeadingBackToItselfStops) {
  std::string text = "@REMAP_KEY_0@";
  EXPECT_EQ(expandRemapKeys(text, {"a@REMAP_KEY_0@"}), kMaxRemapExpansions);
  EXPECT_EQ(text, std::string(kMaxRemapExpansions, 'a') + "@REMAP_KEY_0@");

  text = "@REMAP_KEY_0@";
  EXPECT_EQ(expandRemapKeys(text, {"a@REMAP_KEY_1@", "b@remap_key_0@"}), kMaxRemapExpansions);
  EXPECT_EQ(text.substr(0, 4), "abab");

  text = "@REMAP_KEY_0@";  // two references each time: bounded growth all the same
  expandRemapKeys(text, {"a@REMAP_KEY_0@@REMAP_KEY_0@"});
  EXPECT_LE(text.size(), (kMaxRemapExpansions + 1) * 27);
}

class RemapStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::testing::TempDir() + "remapXXXXXX";
    ASSERT_NE(mkdtemp(folder_.data()), nullptr);
    fs::create_directory(folder_ + "/DAT");
    file_ = folder_ + "/DAT/RemapKey.map";
  }
  void TearDown() override { setRemapProfileFolderSource(nullptr); }

  void writeMap(const std::string& lines, int secondsAgo) {
    std::ofstream(file_, std::ios::binary) << "[REMAP_KEYS]\r\n" << lines;
    fs::last_write_time(file_, base_ - std::chrono::seconds(secondsAgo));
  }
  remapKeyStore::profileFolderSource folderSource() {
    return [this](std::string& folder) {
      ++asked_;
      folder = folder_ + "/\\";
      return true;
    };
  }

  std::string folder_;
  std::string file_;
  fs::file_time_type base_ = fs::file_time_type::clock::now();
  int asked_ = 0;
};

TEST_F(RemapStoreTest, EntriesEndAtTheFirstMissingKey) {
  writeMap("0=WALLS\r\n1=DOORS\r\n3=ROOF\r\n", 100);
  remapKeyStore store(folderSource());
  ASSERT_TRUE(store.load());
  EXPECT_EQ(store.path(), folder_ + "\\DAT\\RemapKey.map");
  EXPECT_EQ(store.entries(), (std::vector<std::string>{"WALLS", "DOORS"}));
}

TEST_F(RemapStoreTest, ANewerFileIsReadAgainAndAnUnchangedOneIsNot) {
  writeMap("0=OLD\r\n", 100);
  remapKeyStore store(folderSource());
  ASSERT_TRUE(store.load());
  EXPECT_FALSE(store.load());
  EXPECT_EQ(asked_, 1);  // the path is built once

  writeMap("0=NEW\r\n1=MORE\r\n", 100);  // same time: not noticed
  EXPECT_FALSE(store.load());
  EXPECT_EQ(store.entries(), std::vector<std::string>{"OLD"});

  writeMap("0=NEW\r\n1=MORE\r\n", 10);
  ASSERT_TRUE(store.load());
  EXPECT_EQ(store.entries(), (std::vector<std::string>{"NEW", "MORE"}));

  fs::remove(file_);  // a missing file is read as empty at every call
  EXPECT_TRUE(store.load());
  EXPECT_TRUE(store.entries().empty());
}

TEST_F(RemapStoreTest, AnEntryIsReadFreshAndEmptyWhenMissing) {
  writeMap("0=WALLS\r\n1=DOORS\r\n", 100);
  remapKeyStore store(folderSource());
  EXPECT_EQ(store.entry(1), "DOORS");
  EXPECT_EQ(store.entry(2), "");
  writeMap("0=\r\n1=DOORS\r\n", 10);  // an empty first entry ends the table
  EXPECT_EQ(store.entry(0), "");
  EXPECT_EQ(store.entry(1), "");
  fs::remove(file_);
  EXPECT_EQ(store.entry(0), "");
}

TEST_F(RemapStoreTest, NoProfileFolderLoadsNothingAndIsAskedAgain) {
  writeMap("0=WALLS\r\n", 100);
  bool available = false;
  remapKeyStore store([&](std::string& folder) {
    folder = folder_;
    return available;
  });
  EXPECT_FALSE(store.load());
  EXPECT_TRUE(store.path().empty());
  available = true;
  ASSERT_TRUE(store.load());
  EXPECT_EQ(store.entries(), std::vector<std::string>{"WALLS"});
}

TEST_F(RemapStoreTest, ApplyUsesTheProcessStore) {
  std::string text = "@REMAP_KEY_0@";
  applyRemapKeys(text);  // no source yet: unchanged, and tried again later
  EXPECT_EQ(text, "@REMAP_KEY_0@");
  writeMap("0=vrstva_\xC8\r\n", 100);  // "vrstva_Č" in code page 1250
  setRemapProfileFolderSource(folderSource());
  applyRemapKeys(text);
  EXPECT_EQ(text, "vrstva_\xC8");
}

}  // namespace
