// The user-input and command-line wrappers answered by host script lines.
#include <cmath>
#include <cstring>
#include <string>

#include "scripted_host.h"
#include "table/keyword_list.h"
#include "dispatch/wrappers/input_wrappers.h"

namespace {

using vl::editor::LogEntry;

keywordListW leftRight(bool withDefault) {
  keywordListW list;
  list.flags = keywordListW::kShowDefault;
  list.add(keywordEntryW::kVisible, u"Vlevo", u"Left", u"Vlevo");
  list.add(keywordEntryW::kVisible | (withDefault ? keywordEntryW::kDefault : 0u), u"vPravo", u"Right", u"vPravo");
  return list;
}

class InputWrappers : public ScriptedHost {};

TEST_F(InputWrappers, StringAnswersAreCutToTheCallersBuffer) {
  struct Case {
    const char* name;
    std::string line;
    int size;
    std::string expected;
  };
  // "Ω" is not in code page 1250: it travels as a seven-byte escape, which
  // a cut never splits.
  const Case cases[] = {
      {"fits", "abc", 10, "abc"},
      {"twenty characters into ten bytes", "abcdefghijklmnopqrst", 10, "abcdefghi"},
      {"escaped character", "xΩ", 10, "x\\U+03a9"},
      {"escape that does not fit is left out", "abcdΩ", 10, "abcd"},
      {"a space ends the answer", "ab cd", 10, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.line + "\n");
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(util_acedGetString("Text: ", buffer, c.size), RTNORM);
    EXPECT_EQ(std::string(buffer), c.expected);
  }
  answer("escape\n");
  char buffer[8] = "old";
  EXPECT_EQ(util_acedGetString("Text: ", buffer, 8), RTCAN);
  EXPECT_STREQ(buffer, "");
}

TEST_F(InputWrappers, StringAndInputCopiesAreBounded) {
  // A 255-character answer, each character escaped, would need 7 * 255 + 1
  // bytes; a 16-byte buffer takes what fits.
  std::string line;
  for (int i = 0; i < 255; ++i) line += "Ω";
  answer(line + "\n" + "with spaces inside\n");
  char small[16];
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(util_acedGetStringCr(small, sizeof small, 1), RTNORM);
  EXPECT_STREQ(small, "\\U+03a9\\U+03a9");
  char spaced[64];
  EXPECT_EQ(util_acedGetStringCr(spaced, sizeof spaced, 1), RTNORM);
  EXPECT_STREQ(spaced, "with spaces inside");

  // The whole escaped answer fits the documented size.
  answer(line + "\n");
  std::string whole(kNarrowAnswerBytes, '#');
  EXPECT_EQ(util_acedGetStringCr(whole.data(), whole.size(), 1), RTNORM);
  EXPECT_EQ(std::strlen(whole.c_str()), 7u * 255u);

  // The text of the last keyword.
  answer("vP\n");
  keywordListW list = leftRight(false);
  int index = -1;
  EXPECT_EQ(util_acedGetKword(u"Strana %s: ", &list, &index, 0), RTNORM);
  char input[4];
  EXPECT_EQ(util_acedGetInput(input, sizeof input), RTNORM);
  EXPECT_STREQ(input, "Rig");
}

TEST_F(InputWrappers, KeywordInput) {
  struct Case {
    const char* name;
    bool list;
    bool withDefault;
    const char16_t* format;
    std::string line;
    int result;
    int index;
    std::u16string prompt;
  };
  const Case cases[] = {
      {"local keyword", true, false, u"Strana %s: ", "Vlevo", RTNORM, 0, u"Strana [Vlevo/vPravo]: "},
      {"global keyword", true, false, u"Strana %s: ", "_Right", RTNORM, 1, u"Strana [Vlevo/vPravo]: "},
      {"Enter takes the default", true, true, u"Strana %s: ", "", RTNONE, 1,
       u"Strana [Vlevo/vPravo]<vPravo>: "},
      {"Enter without a default", true, false, u"Strana %s: ", "", RTNONE, -1, u"Strana [Vlevo/vPravo]: "},
      {"a format without a list shows nothing", false, false, u"Strana %s: ", "", RTNONE, -1, u""},
      {"a list without a format shows nothing", true, false, nullptr, "Vlevo", RTNORM, 0, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vl::editor::session().reset();
    answer(c.line + "\n");
    keywordListW list = leftRight(c.withDefault);
    int index = -1;
    EXPECT_EQ(util_acedGetKword(c.format, c.list ? &list : nullptr, &index, 0), c.result);
    EXPECT_EQ(index, c.index);
    auto prompts = logged(LogEntry::Prompt);
    EXPECT_EQ(prompts.empty() ? u"" : prompts.back(), c.prompt);
  }
}

TEST_F(InputWrappers, NumbersAnglesAndPoints) {
  answer("2.5\n90\n4,5\nxyz\n7,8\n");
  double real = 0, angle = 0;
  EXPECT_EQ(util_acedGetReal("Číslo: ", &real), RTNORM);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(util_acedGetAngle("Úhel: ", nullptr, &angle), RTNORM);
  EXPECT_NEAR(angle, M_PI / 2, 1e-12);
  double base[3] = {1, 1, 0}, point[3] = {0, 0, 0};
  EXPECT_EQ(util_acedGetPointNarrow("Bod: ", base, point), RTNORM);
  EXPECT_EQ(point[0], 4.0);
  EXPECT_EQ(point[1], 5.0);
  // Without a base the point jig asks and prints string 10016 for input it
  // cannot take.
  EXPECT_EQ(util_acedGetPoint(nullptr, u"Bod: ", point), RTNORM);
  EXPECT_EQ(point[0], 7.0);
  auto prints = logged(LogEntry::Print);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0], u"Neplatný vstup.\n");
}

TEST_F(InputWrappers, PrintPromptAndCoordinates) {
  util_acutPrintf("%s %d%%\n", "100%", 5);
  util_acedPrompt("Hotovo: \xE8");  // "č" in code page 1250
  auto prints = logged(LogEntry::Print);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0], u"100% 5%\n");
  auto prompts = logged(LogEntry::Prompt);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0], u"Hotovo: č");

  // A user system moved to (10, 0) and turned a quarter round.
  db->setUcs(GcGePoint3d(10, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(-1, 0, 0));
  double user[3] = {1, 0, 0}, world[3];
  EXPECT_TRUE(util_ucs2wcs(world, user, 0));
  EXPECT_NEAR(world[0], 10, 1e-12);
  EXPECT_NEAR(world[1], 1, 1e-12);
  EXPECT_TRUE(util_ucs2wcs(world, user, 1));  // a direction: no origin
  EXPECT_NEAR(world[0], 0, 1e-12);
  EXPECT_NEAR(world[1], 1, 1e-12);
  double back[3];
  EXPECT_TRUE(util_wcs2ucs(back, world, 1));
  EXPECT_NEAR(back[0], 1, 1e-12);
  EXPECT_NEAR(back[1], 0, 1e-12);
}

}  // namespace
