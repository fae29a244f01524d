// Folder routines and the filling of message texts.
#include <gtest/gtest.h>

#include <string>

#include "dispatch/runner/error_box.h"
#include "dispatch/runner/folders.h"
#include "platform/modules.h"

namespace {

TEST(RunnerFolders, SlashesAndSeparators) {
  struct Case {
    std::u16string text;
    std::u16string slashed;
    std::u16string cut;
  };
  for (const Case& c : {Case{u"", u"\\", u""}, Case{u"C:\\a/", u"C:\\a/", u"C:\\a"},
                        Case{u"C:\\a\\b", u"C:\\a\\b\\", u"C:\\a"}, Case{u"a/b\\c", u"a/b\\c\\", u"a/b"},
                        Case{u"name", u"name\\", u"name"}}) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    WCHAR buffer[32] = {};
    c.text.copy(buffer, c.text.size());
    appendSlash(buffer);
    EXPECT_EQ(std::u16string(buffer), c.slashed);
    WCHAR path[32] = {};
    c.text.copy(path, c.text.size());
    cutAtLastSeparator(path);
    EXPECT_EQ(std::u16string(path), c.cut);
  }
}

TEST(RunnerFolders, ModuleFolderWithRelativeName) {
  WCHAR own[1024];
  ASSERT_GT(GetModuleFileNameW(nullptr, own, 1024), 0u);
  std::u16string folder = own;
  folder.erase(folder.find_last_of(u"\\/"));

  WCHAR buffer[1024];
  ASSERT_TRUE(getModuleFolder(nullptr, buffer, 1024));
  EXPECT_EQ(std::u16string(buffer), folder);
  ASSERT_TRUE(getModuleFolder(u"\\sub\\x.dat", buffer, 1024));
  EXPECT_EQ(std::u16string(buffer), folder + u"\\sub\\x.dat");
  // Folder, separator, name and terminator need exactly this many.
  std::u16string name(200, u'n');
  std::size_t exact = folder.size() + 1 + name.size() + 1;
  ASSERT_GT(exact, std::u16string(own).size() + 1);
  EXPECT_TRUE(getModuleFolder(name.c_str(), buffer, exact));
  EXPECT_EQ(std::u16string(buffer), folder + u"\\" + name);
  EXPECT_FALSE(getModuleFolder(name.c_str(), buffer, exact - 1));
}

TEST(RunnerTexts, InsertedTextIsNeverAFormat) {
  EXPECT_EQ(fillInserts(u"Modul %s: %s", {u"C:\\100%s\\a%d.vmx", u"[007E]"}),
            u"Modul C:\\100%s\\a%d.vmx: [007E]");
  EXPECT_EQ(fillInserts(u"%s a %s", {u"jen jeden"}), u"jen jeden a %s");
  EXPECT_EQ(fillInserts(u"100%% %d %", {u"x"}), u"100% %d %");
  EXPECT_EQ(systemErrorText(ERROR_MOD_NOT_FOUND), u"Uvedený modul nebyl nalezen.\r\n");
  // A code the system has no text for keeps the code in brackets.
  EXPECT_EQ(systemErrorText(0xBEEF), u"[BEEF]");
}

}  // namespace
