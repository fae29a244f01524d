// Image-menu files: one table of texts and the submenus read from them, and
// the file reading around the parser.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "shared/slides/image_menu_file.h"
#include "test_files.h"

namespace {

// A submenu a line ("names | title"), each entry below it
// ("  label | command | library | slide"), with brackets around the texts
// so that leading and trailing blanks show.
std::string shown(const vlImageMenu& menu) {
  std::string out;
  for (const vlImageSubmenu& submenu : menu) {
    std::string names;
    for (const std::string& name : submenu.names) names += (names.empty() ? "" : ",") + name;
    out += names + " | " + submenu.title + "\n";
    for (const vlImageMenuItem& item : submenu.items)
      out += "  " + item.label + " | [" + item.command + "] | " + item.library + " | " + item.slide + "\n";
  }
  return out;
}

std::string parsed(const std::string& text) {
  vlImageMenu menu;
  EXPECT_TRUE(parseImageMenuText(menu, text.data(), text.size()));
  return shown(menu);
}

struct Case {
  const char* what;
  std::string text;
  std::string expected;
};

TEST(ImageMenuText, SubmenusTitlesAndEntries) {
  const Case cases[] = {
      {"CR LF line ends and a last line without one",
       "***IMAGE\r\n**Doors\r\n[Doors and windows]\r\n[door1]one\r\n\r\n[door2]",
       "Doors | Doors and windows\n  door1 | [one] |  | door1\n  door2 | [] |  | door2\n"},
      {"bare CR and LF line ends", "***IMAGE\r**A\n[T]\r[a]1\n",
       "A | T\n  a | [1] |  | a\n"},
      {"comments and blank lines anywhere; one slash is an ordinary line",
       "// menu\n***IMAGE // images\n  // x\n**Doors\n \t \n// x\n/[Fake]\n[T]\n//[x]y\n  /[y]z\n[d]c\n",
       "Doors | T\n  d | [c] |  | d\n"},
      {"a second name line names the same submenu", "***IMAGE\n**Doors\n**Dvere\n[T]\n[d]\n",
       "Doors,Dvere | T\n  d | [] |  | d\n"},
      {"a name with more after it is ignored, a comment is not",
       "***IMAGE\n**Doors extra\n**Okna // windows\n[T]\n[d]\n", "Okna | T\n  d | [] |  | d\n"},
      {"the first bracketed line with nothing after it is the title",
       "***IMAGE\n**A\n[Doors]x\n[Doors and windows] // comment\n[a]1\n",
       "A | Doors and windows\n  a | [1] |  | a\n"},
      {"an entry with a command is no title, one without becomes it",
       "***IMAGE\n**A\n[door1]cmd\n[door2]\n[door3]c3\n", "A | door2\n  door3 | [c3] |  | door3\n"},
      {"entries with and without library and label; the command as it follows",
       "***IMAGE\n**A\n[T]\n[lib(door1,Single door)]  _INSERT door1 \n[lib(door2)]b\n[door3,Three]c\n"
       "*[x(door4)]starred\n",
       "A | T\n  Single door | [  _INSERT door1 ] | lib | door1\n  door2 | [b] | lib | door2\n"
       "  Three | [c] |  | door3\n  door4 | [starred] | x | door4\n"},
      {"malformed entries are skipped",
       "***IMAGE\n**A\n[T]\n[lib(door1]x\n[door1,label)]x\n[nothing\ndoor]x\n[lib(a,b]x\n[ok]\n",
       "A | T\n  ok | [] |  | ok\n"},
      {"entries before any submenu and before the section are ignored",
       "[early]x\n**Early\n***IMAGE\n[door0]x\n*[door0]x\n**A\n[T]\n[d]\n", "A | T\n  d | [] |  | d\n"},
      {"another section does not end the image section",
       "***IMAGE\n**A\n[T]\n[a]1\n***SCREEN\n[b]2\n**B\n[TB]\n[c]3\n",
       "A | T\n  a | [1] |  | a\n  b | [2] |  | b\nB | TB\n  c | [3] |  | c\n"},
      {"four stars open no section; IMAGE in any case, nothing but a comment after it",
       "****IMAGE\n**A\n[T]\n[a]\n***IMAGEX\n**B\n[T]\n[b]\n***image // c\n**C\n[T]\n[c]\n",
       "C | T\n  c | [] |  | c\n"},
      {"a name line while the title is awaited is ignored; after entries it opens a submenu",
       "***IMAGE\n**A\nplain text\n**Late\n[T]\n[a]\n**B\n[U]\n[b]\n",
       "A | T\n  a | [] |  | a\nB | U\n  b | [] |  | b\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(parsed(c.text), c.expected) << c.what;
}

TEST(ImageMenuText, RestBlank) {
  const char* const blank[] = {"", "  \t", " // x", "//", "\v\f// ///"};
  const char* const notBlank[] = {"x", " / x", " /", "  a // b"};
  for (const char* text : blank) EXPECT_TRUE(isRestBlank(text, text + std::strlen(text))) << "[" << text << "]";
  for (const char* text : notBlank) EXPECT_FALSE(isRestBlank(text, text + std::strlen(text))) << "[" << text << "]";
}

TEST(ImageMenuFile, ReadsAWholeFileAndAppendsItsSubmenus) {
  std::filesystem::path dir = slidetest::newTempFolder();
  std::string text = "***IMAGE\r\n**A\r\n[T]\r\n[a]1";
  slidetest::writeFile(dir / "Menu.mnu", std::vector<unsigned char>(text.begin(), text.end()));
  slidetest::writeFile(dir / "empty.mnu", {});
  vlImageMenu menu(1);
  menu[0].names = {"before"};
  EXPECT_FALSE(readImageMenuFile(menu, (dir / "missing.mnu").string().c_str()));
  EXPECT_FALSE(readImageMenuFile(menu, (dir / "empty.mnu").string().c_str()));
  ASSERT_EQ(menu.size(), 1u) << "left as it was";
  // The name resolves without regard to case.
  EXPECT_TRUE(readImageMenuFile(menu, (dir / "MENU.MNU").string().c_str()));
  EXPECT_EQ(shown(menu), "before | \nA | T\n  a | [1] |  | a\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
