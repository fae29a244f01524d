// Keyword lists: the host's keyword string, the prompt text, matching and
// the default entry.
#include <gtest/gtest.h>

#include "services/jig/keyword_list.h"

namespace {

keywordEntryW entry(std::uint32_t flags, const char16_t* local, const char16_t* global, const char16_t* prompt) {
  keywordEntryW e;
  e.flags = flags;
  if (local) e.localKeyword = local;
  if (global) e.globalKeyword = global;
  if (prompt) e.promptText = prompt;
  return e;
}

constexpr std::uint32_t V = keywordEntryW::kVisible;
constexpr std::uint32_t D = keywordEntryW::kDefault;

TEST(KeywordList, KeywordStringAndPromptText) {
  struct Case {
    const char* name;
    std::uint32_t listFlags;
    std::vector<keywordEntryW> entries;
    std::u16string keywords;
    std::u16string prompt;
  };
  const Case cases[] = {
      {"hidden second entry", 0,
       {entry(V, u"Ano", u"Yes", u"Ano"), entry(0, u"Ne", u"No", u"Ne")},
       u"Ano ~Ne  ~_Yes ~_No", u"[Ano]"},
      {"default shown", keywordListW::kShowDefault,
       {entry(V, u"First", u"First", u"First"), entry(V | D, u"Second", u"Second", u"Second")},
       u"First Second  ~_First ~_Second", u"[First/Second]<Second>"},
      {"default not shown", 0,
       {entry(V, u"First", u"First", u"First"), entry(V | D, u"Second", u"Second", u"Second")},
       u"First Second  ~_First ~_Second", u"[First]"},
      {"only the default visible, not shown", 0, {entry(V | D, u"Konec", u"Exit", u"Konec")},
       u"Konec  ~_Exit", u"[]"},
      {"nothing visible", 0, {entry(0, u"A", u"A", u"A")}, u"~A  ~_A", u""},
      {"absent strings", 0, {entry(V, nullptr, nullptr, nullptr), entry(V, u"Zpět", nullptr, u"Zpět")},
       u" Zpět  ~_ ~_", u"[/Zpět]"},
      {"empty list", keywordListW::kShowDefault, {}, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keywordListW list;
    list.flags = c.listFlags;
    list.entries = c.entries;
    EXPECT_EQ(list.keywordString(), c.keywords);
    EXPECT_EQ(list.promptText(), c.prompt);
  }
}

TEST(KeywordList, MatchIsExactOnGlobalKeywords) {
  keywordListW list;
  list.entries = {entry(V, u"Ano", nullptr, u"Ano"), entry(V, u"Ano", u"Yes", u"Ano"),
                  entry(V, u"Ne", u"No", u"Ne"), entry(V, u"Ne2", u"No", u"Ne2")};
  struct Case {
    const char16_t* text;
    bool found;
    int index;
  };
  const Case cases[] = {
      {u"Yes", true, 1}, {u"No", true, 2},  // the first of equal keywords
      {u"yes", false, -1}, {u"YES", false, -1}, {u"Ye", false, -1}, {u"Ano", false, -1},
      {u"", false, -1}, {nullptr, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) : "null");
    int index = -1;
    EXPECT_EQ(list.match(c.text, index), c.found);
    EXPECT_EQ(index, c.index);
  }
}

TEST(KeywordList, DefaultIndexIsTheFirstDefault) {
  keywordListW list;
  int index = -1;
  EXPECT_FALSE(list.defaultIndex(index));
  list.entries = {entry(V, u"A", u"A", u"A"), entry(D, u"B", u"B", u"B"), entry(V | D, u"C", u"C", u"C")};
  EXPECT_TRUE(list.defaultIndex(index));
  EXPECT_EQ(index, 1);
  list.entries[1].flags = V;
  EXPECT_TRUE(list.defaultIndex(index));
  EXPECT_EQ(index, 2);
}

TEST(KeywordList, NarrowListBecomesWide) {
  keywordList narrow;
  narrow.flags = keywordListW::kShowDefault;
  keywordEntry e;
  e.flags = V | D;
  e.localKeyword = "Zp\xECt";            // "Zpět" in code page 1250
  e.globalKeyword = "Back\\U+2116";      // an escaped character the code page lacks
  narrow.entries.push_back(e);
  narrow.entries.push_back(keywordEntry{});
  keywordListW wide = toWide(narrow);
  ASSERT_EQ(wide.entries.size(), 2u);
  EXPECT_EQ(wide.flags, keywordListW::kShowDefault);
  EXPECT_EQ(wide.entries[0].flags, V | D);
  EXPECT_EQ(wide.entries[0].localKeyword, std::u16string(u"Zpět"));
  EXPECT_EQ(wide.entries[0].globalKeyword, std::u16string(u"Back\u2116"));
  EXPECT_FALSE(wide.entries[0].promptText.has_value());
  EXPECT_FALSE(wide.entries[1].localKeyword.has_value());
  EXPECT_FALSE(wide.entries[1].globalKeyword.has_value());
}

}  // namespace
