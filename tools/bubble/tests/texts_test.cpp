// The texts library: its file, damaged files, the mask defaults, adding
// texts, the exchange with a list and the two older INI files.
#include <gtest/gtest.h>

#include <memory>

#include "bubble/bubble_data.h"
#include "bubble/bubble_strings.h"
#include "bubble_fixture.h"

namespace {

using bubbletest::cp1250;
using bubbletest::list;
using bubbletest::strings;
using Bytes = std::vector<unsigned char>;
using Texts = std::vector<std::string>;

class TextsLibrary : public bubbletest::BubbleTest {
 protected:
  void addItem(const char* name, std::initializer_list<const char*> items) {
    auto made = std::make_unique<bubbleData::item>();
    made->name = name;
    made->texts = strings(items);
    store_.texts.Add(std::move(made));
  }
  Texts names() const {
    Texts out;
    for (INT_PTR i = 0; i < store_.texts.GetSize(); ++i) out.push_back(store_.texts[i]->name.str());
    return out;
  }
  void save(const std::string& file) {
    CFile out;
    ASSERT_TRUE(out.Open(vl::text::utf8ToCp1250(file).c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(store_.libTextsSave(out));
  }
  bool load(const std::string& file, bubbleData& into) {
    CFile in;
    EXPECT_TRUE(in.Open(vl::text::utf8ToCp1250(file).c_str(), CFile::modeRead));
    return into.libTextsLoad(in);
  }
  static void put32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(value >> 8 * i));
  }
  static void putString(Bytes& bytes, const std::string& text) {
    put32(bytes, std::uint32_t(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  }

  bubbleData store_;
};

TEST_F(TextsLibrary, TheFileByteForByte) {
  const std::string file = path("vl_bubble_texts.dat");
  save(file);
  EXPECT_EQ(readBytes(file), (Bytes{0, 0, 0, 0}));
  addItem(cp1250("Materiál").c_str(), {cp1250("dřevo").c_str(), ""});
  addItem("<MASK>D&N", {});
  save(file);
  Bytes expected;
  put32(expected, 2);
  putString(expected, cp1250("Materiál"));
  put32(expected, 2);
  putString(expected, cp1250("dřevo"));
  putString(expected, "");
  putString(expected, "<MASK>D&N");
  put32(expected, 0);
  EXPECT_EQ(readBytes(file), expected);

  bubbleData back;
  EXPECT_TRUE(load(file, back));
  ASSERT_EQ(back.texts.GetSize(), 2);
  EXPECT_EQ(back.texts[0]->name.str(), cp1250("Materiál"));
  EXPECT_EQ(list(back.texts[0]->texts), (Texts{cp1250("dřevo"), ""}));
  EXPECT_EQ(reports(), 0);
}

TEST_F(TextsLibrary, ADamagedFileKeepsTheItemsBeforeTheDamage) {
  Bytes whole;
  put32(whole, 3);
  putString(whole, "first");
  put32(whole, 1);
  putString(whole, "one");
  putString(whole, "second");
  put32(whole, 2);
  putString(whole, "a");
  putString(whole, "b");
  putString(whole, "third");
  put32(whole, 0);
  const std::size_t secondItem = 4 + 9 + 4 + 7;
  Bytes huge(whole.begin(), whole.begin() + secondItem);
  put32(huge, 0xFFFFFFFFu);  // a name length far past the file
  huge.insert(huge.end(), 40, 'x');
  Bytes manyTexts(whole.begin(), whole.begin() + secondItem);
  putString(manyTexts, "second");
  put32(manyTexts, 0xFFFFFFFFu);  // a text count far past the file
  putString(manyTexts, "a");
  Bytes manyItems = whole;
  manyItems[0] = 0xFF, manyItems[1] = 0xFF, manyItems[2] = 0xFF, manyItems[3] = 0xFF;
  const struct {
    const char* what;
    Bytes bytes;
    bool ok;
    Texts kept;
  } cases[] = {
      {"whole", whole, true, {"first", "second", "third"}},
      {"cut inside the second item", Bytes(whole.begin(), whole.begin() + secondItem + 20), false, {"first"}},
      {"cut inside the count", Bytes(whole.begin(), whole.begin() + 2), false, {}},
      {"a length of 0xFFFFFFFF", huge, false, {"first"}},
      {"a text count of 0xFFFFFFFF", manyTexts, false, {"first"}},
      {"an item count past the items", manyItems, false, {"first", "second", "third"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    vl::platform::headlessUi().clear();
    const std::string file = path("texts.dat");
    writeBytes(file, c.bytes);
    bubbleData back;
    EXPECT_EQ(load(file, back), c.ok);
    Texts kept;
    for (INT_PTR i = 0; i < back.texts.GetSize(); ++i) kept.push_back(back.texts[i]->name.str());
    EXPECT_EQ(kept, c.kept);
    // A damaged item is reported; a file too short for its count is not.
    EXPECT_EQ(reports(), c.ok || c.bytes.size() < 4 ? 0 : 1);
  }
}

TEST_F(TextsLibrary, MaskDefaults) {
  addItem("Typ", {"x"});
  CStringArray columns, values;
  EXPECT_FALSE(store_.libTextsGetMaskColumns("D&N", columns, values));
  store_.libTextsSetMaskColumns("D&N", strings({"Šířka", "Typ", "Poznámka"}), strings({"900", "A"}));
  EXPECT_EQ(names(), (Texts{"<MASK>D&N", "Typ"}));
  EXPECT_EQ(list(store_.texts[0]->texts), (Texts{"Šířka\r\n900", "Typ\r\nA", "Poznámka\r\n"}));
  store_.libTextsSetMaskColumns("D&N", strings({"Výška"}), strings({"2100"}));
  EXPECT_EQ(names(), (Texts{"<MASK>D&N", "Typ"}));
  // Line ends made uniform; a text without one is a name without a value.
  store_.texts[0]->texts = strings({"Výška\n2100\nřádek", "Bez hodnoty", "Dvě\r\r\nřádky"});
  columns.Add("before");
  values.Add("before");
  EXPECT_TRUE(store_.libTextsGetMaskColumns("D&N", columns, values));
  EXPECT_EQ(list(columns), (Texts{"before", "Výška", "Bez hodnoty", "Dvě\r"}));
  EXPECT_EQ(list(values), (Texts{"before", "2100\r\nřádek", "", "řádky"}));
}

TEST_F(TextsLibrary, AddingTexts) {
  addItem("Typ", {"b", "c"});
  store_.libTextsAdd("Typ", strings({"a", "b"}));
  EXPECT_EQ(list(store_.texts[0]->texts), (Texts{"b", "c", "a"}));
  store_.libTextsAdd("Nový", strings({"a", "b"}));
  store_.libTextsAdd("Prázdný", CStringArray());
  EXPECT_EQ(names(), (Texts{"Typ", "Nový"}));
  CStringArray out = strings({"old"});
  store_.libTextsGet("Nový", out);
  EXPECT_EQ(list(out), (Texts{"a", "b"}));
  store_.libTextsGet("typ", out);  // names compare exactly
  EXPECT_TRUE(out.IsEmpty());

  bubbleData other;
  auto made = std::make_unique<bubbleData::item>();
  made->name = "Typ";
  made->texts = strings({"c", "d"});
  other.texts.Add(std::move(made));
  store_.libTextsMerge(other);
  EXPECT_EQ(list(store_.texts[0]->texts), (Texts{"b", "c", "a", "d"}));
}

TEST_F(TextsLibrary, ExchangeWithTheDataPagesList) {
  addItem("<MASK>A", {"x\r\n1"});
  addItem("Typ", {"b"});
  addItem("<MASK>B", {});
  addItem("Barva", {"modrá"});
  bubbleData::itemArray rows;
  rows.Add(new bubbleData::item);
  store_.libTextsFillList(rows);
  ASSERT_EQ(rows.GetSize(), 2);
  EXPECT_EQ(rows[0]->name, "Typ");
  EXPECT_EQ(rows[1]->name, "Barva");
  rows.RemoveAt(0);
  rows[0]->texts.Add("zelená");
  rows.Add(new bubbleData::item{"Nový", strings({"n"})});
  store_.libTextsSetFromList(rows);
  EXPECT_EQ(names(), (Texts{"<MASK>A", "<MASK>B", "Barva", "Nový"}));
  EXPECT_EQ(list(store_.texts[2]->texts), (Texts{"modrá", "zelená"}));
}

TEST_F(TextsLibrary, TheOlderIniFiles) {
  const std::string items = path("bub_item.lib");
  writeText(items, cp1250("[MASK]\nMASK0=D&N\nMASK1=&N\n"
                          "[MASK0]\nCLMN0=Šířka\nVALUE0=900\nCLMN1=Typ\nVALUE1=\n"
                          "[MASK0_CLMN0]\nHIST0=800\nHIST1=700\n"
                          "[MASK0_CLMN1]\nHIST0=A\n"
                          "[MASK1]\nCLMN0=Šířka\nVALUE0=800\n"));
  EXPECT_TRUE(store_.libTextsImportMasks(vl::text::utf8ToCp1250(items).c_str()));
  EXPECT_EQ(names(), (Texts{cp1250("Šířka"), "Typ"}));
  EXPECT_EQ(list(store_.texts[0]->texts), (Texts{"900", "800", "700"}));
  EXPECT_EQ(list(store_.texts[1]->texts), (Texts{"", "A"}));

  const std::string annotations = path("bub_annotation.lib");
  writeText(annotations, "[LIBRARY]\nVALUE0=x|y||z\nVALUE1=plain\nVALUE3=skipped\n");
  EXPECT_TRUE(store_.libTextsImportLibrary(vl::text::utf8ToCp1250(annotations).c_str()));
  CStringArray general;
  store_.libTextsGet(bubbleStrings::load(bubbleStrings::kGeneralTexts), general);
  EXPECT_EQ(list(general), (Texts{"x\r\ny|z", "plain"}));

  bubbleData empty;
  EXPECT_FALSE(empty.libTextsImportMasks(vl::text::utf8ToCp1250(annotations).c_str()));
  EXPECT_FALSE(empty.libTextsImportLibrary(vl::text::utf8ToCp1250(items).c_str()));
  EXPECT_EQ(empty.texts.GetSize(), 0);
}

}  // namespace
