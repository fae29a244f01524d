// Keyword lists: the record's layout, building it, the host's keyword
// string, the prompt text, matching, the default entry and the wide form of
// a narrow list.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "table/keyword_list.h"

namespace {

struct entrySpec {
  std::uint32_t flags;
  const char16_t* local;
  const char16_t* global;
  const char16_t* prompt;
};

keywordListW listOf(std::uint32_t flags, const std::vector<entrySpec>& entries) {
  keywordListW list;
  list.flags = flags;
  for (const entrySpec& e : entries) EXPECT_TRUE(list.add(e.flags, e.local, e.global, e.prompt));
  return list;
}

constexpr std::uint32_t V = keywordEntryW::kVisible;
constexpr std::uint32_t D = keywordEntryW::kDefault;

// The fields in the order of the home system's record; 32-bit values, the
// pointers as wide as the platform's.
TEST(KeywordList, RecordsKeepTheirFieldsInOrder) {
  constexpr std::size_t p = sizeof(void*);
  static_assert(std::is_standard_layout_v<keywordList> && std::is_standard_layout_v<keywordEntry>);
  EXPECT_EQ(offsetof(keywordEntry, recordSize), 0u);
  EXPECT_EQ(offsetof(keywordEntry, flags), 4u);
  EXPECT_EQ(offsetof(keywordEntry, localKeyword), 8u);
  EXPECT_EQ(offsetof(keywordEntry, globalKeyword), 8u + p);
  EXPECT_EQ(offsetof(keywordEntry, promptText), 8u + 2 * p);
  EXPECT_EQ(sizeof(keywordEntry), 8u + 3 * p);
  EXPECT_EQ(offsetof(keywordList, recordSize), 0u);
  EXPECT_EQ(offsetof(keywordList, flags), 4u);
  EXPECT_EQ(offsetof(keywordList, entries), 8u);
  EXPECT_EQ(offsetof(keywordList, capacity), 8u + p);
  EXPECT_EQ(offsetof(keywordList, count), 12u + p);
  EXPECT_EQ(offsetof(keywordList, growStep), 16u + p);
  EXPECT_EQ(sizeof(keywordListW), sizeof(keywordList));
  EXPECT_EQ(sizeof(keywordEntryW), sizeof(keywordEntry));
}

TEST(KeywordList, GrowsByItsStepAndOwnsCopiesOfTheTexts) {
  keywordList list;
  EXPECT_EQ(list.recordSize, 24);
  EXPECT_EQ(list.growStep, 8);
  std::string text = "Ano";
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(list.add(V, text.c_str(), nullptr, "Ano"));
  text = "Ne";  // the list keeps its own copy
  EXPECT_EQ(list.count, 9);
  EXPECT_EQ(list.capacity, 16);
  EXPECT_STREQ(list.entries[8].localKeyword, "Ano");
  EXPECT_EQ(list.entries[8].globalKeyword, nullptr);
  EXPECT_EQ(list.entries[8].recordSize, 20);
  keywordList moved = std::move(list);
  EXPECT_EQ(moved.count, 9);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.entries, nullptr);
  moved.clear();
  EXPECT_EQ(moved.count, 0);
  EXPECT_EQ(moved.capacity, 0);
}

TEST(KeywordList, KeywordStringAndPromptText) {
  struct Case {
    const char* name;
    std::uint32_t listFlags;
    std::vector<entrySpec> entries;
    std::u16string keywords;
    std::u16string prompt;
  };
  const Case cases[] = {
      {"hidden second entry", 0, {{V, u"Ano", u"Yes", u"Ano"}, {0, u"Ne", u"No", u"Ne"}},
       u"Ano ~Ne  ~_Yes ~_No", u"[Ano]"},
      {"default shown", keywordListW::kShowDefault,
       {{V, u"First", u"First", u"First"}, {V | D, u"Second", u"Second", u"Second"}},
       u"First Second  ~_First ~_Second", u"[First/Second]<Second>"},
      {"default not shown", 0,
       {{V, u"First", u"First", u"First"}, {V | D, u"Second", u"Second", u"Second"}},
       u"First Second  ~_First ~_Second", u"[First]"},
      {"only the default visible, not shown", 0, {{V | D, u"Konec", u"Exit", u"Konec"}}, u"Konec  ~_Exit",
       u"[]"},
      {"nothing visible", 0, {{0, u"A", u"A", u"A"}}, u"~A  ~_A", u""},
      {"absent strings", 0, {{V, nullptr, nullptr, nullptr}, {V, u"Zpět", nullptr, u"Zpět"}},
       u" Zpět  ~_ ~_", u"[/Zpět]"},
      {"empty list", keywordListW::kShowDefault, {}, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keywordListW list = listOf(c.listFlags, c.entries);
    EXPECT_EQ(list.keywordString(), c.keywords);
    EXPECT_EQ(list.promptText(), c.prompt);
  }
}

TEST(KeywordList, MatchIsExactOnGlobalKeywords) {
  keywordListW list = listOf(0, {{V, u"Ano", nullptr, u"Ano"},
                                 {V, u"Ano", u"Yes", u"Ano"},
                                 {V, u"Ne", u"No", u"Ne"},
                                 {V, u"Ne2", u"No", u"Ne2"}});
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
  list = listOf(0, {{V, u"A", u"A", u"A"}, {D, u"B", u"B", u"B"}, {V | D, u"C", u"C", u"C"}});
  EXPECT_TRUE(list.defaultIndex(index));
  EXPECT_EQ(index, 1);
  list.entries[1].flags = V;
  EXPECT_TRUE(list.defaultIndex(index));
  EXPECT_EQ(index, 2);
}

TEST(KeywordList, NarrowListBecomesWide) {
  keywordList narrow;
  narrow.flags = keywordListW::kShowDefault;
  // "Zpět" in code page 1250, and an escaped character the code page lacks.
  ASSERT_TRUE(narrow.add(V | D, "Zp\xECt", "Back\\U+2116", nullptr));
  ASSERT_TRUE(narrow.add(0, nullptr, nullptr, ""));
  keywordListW wide;
  ASSERT_TRUE(keywordListFromNarrow(narrow, wide));
  ASSERT_EQ(wide.count, 2);
  EXPECT_EQ(wide.flags, keywordListW::kShowDefault);
  EXPECT_EQ(wide.entries[0].flags, V | D);
  EXPECT_EQ(std::u16string(wide.entries[0].localKeyword), u"Zpět");
  EXPECT_EQ(std::u16string(wide.entries[0].globalKeyword), u"Back\u2116");
  EXPECT_EQ(wide.entries[0].promptText, nullptr);
  EXPECT_EQ(wide.entries[1].localKeyword, nullptr);
  EXPECT_EQ(wide.entries[1].globalKeyword, nullptr);
  EXPECT_EQ(std::u16string(wide.entries[1].promptText), u"");
}

}  // namespace
