// The bubble manager's rows and the renumbering arithmetic, with the
// module's own no-mask and texts; the results worked out by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bubble/bubble_masks.h"
#include "bubble/manager_command.h"
#include "bubble/manager_item.h"
#include "bubble/manager_renumber.h"
#include "bubble/manager_small_dlgs.h"
#include "bubble_fixture.h"
#include "shared/items/db_item_base.h"
#include "shared/items/prop_edit_list.h"

namespace {

class ManagerRows : public bubbletest::BubbleTest {
 protected:
  ManagerRows() {
    columns.add("Maska", kManagerMaskColumn);
    columns.add("Text", kManagerTextColumn);
    columns.add("Typ", kManagerDataColumn);
    columns.add("Popis", kManagerMultiLineColumn);
  }
  // A row under the root with the mask, the text and the data values.
  bubbleManagerListItem* row(const char* mask, const char* text, const char* type = "", const char* notes = "") {
    auto* item = new bubbleManagerListItem;
    item->columns = &columns;
    item->setValue(0, mask);
    item->setValue(1, text);
    item->setValue(2, type);
    item->setValue(3, notes);
    root.appendChildren(item);
    return item;
  }
  static std::string text(const dbItem& item, int p) {
    dbValue value;
    if (!item.getProperty(p, value)) return "<none>";
    return value.text();
  }
  static bool set(dbItem& item, int p, const char* s) {
    dbValue value;
    value.setString(s);
    return item.setProperty(p, value);
  }
  static bool setInt(dbItem& item, int p, int v, int type = dbValue::typeIntRange) {
    dbValue value;
    value.setInt(v, type);
    return item.setProperty(p, value);
  }
  static std::vector<std::string> choices(const dbItem& item, int p) {
    int count = 0;
    char** entries = item.propertyChoices(p, &count);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(entries[i]);
      std::free(entries[i]);
    }
    std::free(entries);
    return out;
  }
  static std::string resource(unsigned id) {
    CString text;
    text.LoadString(id);
    return text.str();
  }

  bubbleManagerColumns columns;
  dbItemBase root;
};

TEST_F(ManagerRows, PropertiesAndWhatCanBeEditedInPlace) {
  bubbleManagerListItem& r = *row("D&N", "D12", "M", "first\r\nsecond");
  r.bubbles = {0, 3, 4};
  EXPECT_EQ(r.propertyCount(), 6);
  EXPECT_EQ(text(r, 1), "D12");
  EXPECT_EQ(text(r, 3), "first") << "a multi-line value shows its first line";
  EXPECT_EQ(text(r, 4), "3");
  EXPECT_EQ(text(r, 5), "0");
  EXPECT_EQ(text(r, 6), "<none>");
  std::string caption;
  EXPECT_TRUE(r.valueCaption(5, 1, &caption));
  EXPECT_EQ(caption, resource(195));
  EXPECT_TRUE(r.valueCaption(5, 0, &caption));
  EXPECT_EQ(caption, resource(196));
  EXPECT_FALSE(r.valueCaption(5, 2, &caption));
  EXPECT_FALSE(r.valueCaption(2, 0, &caption));

  propEditList list;
  list.showChildren(&root);
  EXPECT_TRUE(list.isCellEditable(0, 1));
  EXPECT_TRUE(list.isCellEditable(0, 2));
  EXPECT_EQ(r.previousValue, "M") << "the probe keeps the current value as the previous one";
  EXPECT_FALSE(list.isCellEditable(0, 3)) << "multi-line";
  EXPECT_FALSE(list.isCellEditable(0, 4)) << "count";
  EXPECT_TRUE(list.isCellEditable(0, 5));
  r.setValue(1, "X12");
  EXPECT_FALSE(list.isCellEditable(0, 1)) << "a text that does not fit its mask";
}

TEST_F(ManagerRows, SettingValues) {
  bubbleManagerListItem& r = *row("D&N", "D12", "M");
  // Texts are stored in display form; one that does not fit is refused.
  EXPECT_TRUE(set(r, 1, "13"));
  EXPECT_EQ(r.value(1), "D13");
  EXPECT_FALSE(set(r, 1, "X"));
  EXPECT_EQ(r.value(1), "D13");
  // A data value keeps the one before it.
  EXPECT_TRUE(set(r, 2, "N"));
  EXPECT_EQ(r.value(2), "N");
  EXPECT_EQ(r.previousValue, "M");
  EXPECT_FALSE(set(r, 3, "x")) << "multi-line";
  EXPECT_FALSE(set(r, 4, "2")) << "count";

  // A new mask formats the text under it; a text that fits neither is
  // refused; the no-mask leaves the text as it is.
  EXPECT_TRUE(set(r, 0, "P&N"));
  EXPECT_EQ(r.value(0), "P&N");
  EXPECT_EQ(r.value(1), "P13");
  bubbleManagerListItem& odd = *row("&N", "AB");
  EXPECT_FALSE(set(odd, 0, "D&N"));
  EXPECT_EQ(odd.value(0), "&N");
  EXPECT_TRUE(set(odd, 0, "&L")) << "fits only the new mask";
  EXPECT_EQ(odd.value(1), "AB");
  EXPECT_TRUE(set(odd, 0, maskNoMask()));
  EXPECT_EQ(odd.value(1), "AB");

  // Has schema: 1 keeps a schema or sets the placeholder, 0 clears it;
  // anything but 0 or 1 (or a text) is refused.
  EXPECT_TRUE(setInt(r, 5, 1));
  EXPECT_EQ(r.schemaId, kSelectNewSchemaId);
  r.schemaId = "ABC123";
  EXPECT_TRUE(setInt(r, 5, 1, dbValue::typeInt));
  EXPECT_EQ(r.schemaId, "ABC123");
  EXPECT_FALSE(setInt(r, 5, 2));
  EXPECT_FALSE(set(r, 5, "1"));
  EXPECT_EQ(r.schemaId, "ABC123");
  EXPECT_TRUE(setInt(r, 5, 0));
  EXPECT_EQ(r.schemaId, "");
}

TEST_F(ManagerRows, ChoicesOfTheInPlaceEditor) {
  bubbleManagerListItem& a = *row("&N", "1", "M");
  row("D&N", "D2", "");
  row("&N (dveře)", "3", "M");
  const std::string noMask = maskNoMask().str(), fromList = resource(bubbleManagerListItem::kFromListText);
  EXPECT_EQ(choices(a, 0), (std::vector<std::string>{"&N", "D&N", "&N (dveře)", noMask}));
  EXPECT_EQ(choices(a, 1), (std::vector<std::string>{"1", "D2", "3"}));
  EXPECT_EQ(choices(a, 2), (std::vector<std::string>{"M", "", fromList}));
  EXPECT_TRUE(choices(a, 4).empty());
  row(noMask.c_str(), "7", fromList.c_str());
  EXPECT_EQ(choices(a, 0).back(), noMask) << "listed once";
  EXPECT_EQ(choices(a, 0).size(), 4u);
  EXPECT_EQ(choices(a, 2), (std::vector<std::string>{"M", "", fromList}));
}

TEST_F(ManagerRows, SortingByTextPutsPlainThenNumbersThenLetters) {
  row("&L", "B");
  row("&N", "10");
  row(maskNoMask(), "zz");
  row("&N", "9");
  row("&L", "A");
  row("D&N", "X");  // does not fit: no number
  row("&N", "100");
  propEditList list;
  list.showChildren(&root);
  auto order = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < list.rowCount(); ++i) out.push_back(text(*list.getItem(i), 1));
    return out;
  };
  list.sortBy(1, true);
  EXPECT_EQ(order(), (std::vector<std::string>{"X", "zz", "9", "10", "100", "A", "B"}));
  // Descending is the reverse: the comparison is negated.
  list.sortBy(1, false);
  EXPECT_EQ(order(), (std::vector<std::string>{"B", "A", "100", "10", "9", "zz", "X"}));
  EXPECT_EQ(managerSortKey("&L", "A"), 1 << 27);
  EXPECT_EQ(managerSortKey("D&N", "D012"), 12);
}

TEST_F(ManagerRows, CloneAndKeyString) {
  bubbleManagerListItem& r = *row("&N", "5", "M", "a\r\nb");
  r.bubbles = {2, 7};
  r.schemaId = "S1";
  r.previousValue = "old";
  r.textBeforeRenumbering = "4";
  r.sortKey = 77;
  std::unique_ptr<dbItem> copy(r.newCopy());
  for (int p = 0; p < r.propertyCount() + 1; ++p) EXPECT_EQ(text(*copy, p), text(r, p)) << p;
  auto& c = static_cast<bubbleManagerListItem&>(*copy);
  EXPECT_EQ(c.bubbles, r.bubbles);
  EXPECT_EQ(c.previousValue, "old");
  EXPECT_EQ(c.textBeforeRenumbering, "4");
  EXPECT_EQ(c.sortKey, 77);
  EXPECT_EQ(c.columns, &columns);
  EXPECT_STREQ(copy->typeName(), "bubbleManagerListItem");

  // Every value with "\r\n" (32 of them), the schema id, trailing line
  // ends cut.
  std::string key = "&N\r\n5\r\nM\r\na\r\nb";
  for (int i = 3; i < 32; ++i) key += "\r\n";
  EXPECT_EQ(r.keyString().str(), key + "S1");
  r.schemaId.Empty();
  EXPECT_EQ(r.keyString().str(), "&N\r\n5\r\nM\r\na\r\nb");
  // The hash: (h XOR byte) rotated left by 8, worked by hand for "ab".
  EXPECT_EQ(bubbleManagerKeyHash("ab"), 0x6162u << 8);
  EXPECT_EQ(bubbleManagerKeyHash(""), 0u);
}

// ---- renumbering ----

struct renumberCase {
  const char* what;
  std::vector<std::pair<const char*, const char*>> rows;  // mask, text
  const char* given;
  bool startMode;
  bool shift;
  std::vector<std::string> texts;  // every row's text afterwards, in the order given
};

TEST_F(ManagerRows, RenumberingTable) {
  const renumberCase cases[] = {
      {"consecutive", {{"&N", "1"}, {"&N", "5"}, {"&N", "9"}}, "007", true, false, {"007", "008", "009"}},
      {"shift", {{"&N", "1"}, {"&N", "5"}, {"&N", "9"}}, "007", true, true, {"007", "011", "015"}},
      {"letters", {{"&L", "A"}, {"&L", "C"}}, "B", true, false, {"B", "C"}},
      {"letter shift", {{"&L", "A"}, {"&L", "C"}}, "B", true, true, {"B", "D"}},
      {"sorted first", {{"D&N", "D9"}, {"D&N", "D1"}, {"D&N", "D5"}}, "1", true, false, {"D3", "D1", "D2"}},
      {"empty start: 0, width 0", {{"&N", "3"}, {"&N", "4"}}, "", true, false, {"0", "1"}},
      {"empty start: A", {{"&L", "C"}, {"&L", "D"}}, "", true, false, {"A", "B"}},
      {"end mode: last gets v", {{"&N", "1"}, {"&N", "5"}, {"&N", "9"}}, "20", false, false, {"18", "19", "20"}},
      {"end mode never below 0", {{"&N", "1"}, {"&N", "5"}, {"&N", "9"}}, "1", false, false, {"0", "1", "2"}},
      {"end shift", {{"&N", "1"}, {"&N", "5"}, {"&N", "9"}}, "20", false, true, {"12", "16", "20"}},
      {"end shift never below 0", {{"&N", "1"}, {"&N", "5"}, {"&N", "9"}}, "3", false, true, {"0", "4", "8"}},
      {"equal numbers", {{"&N", "4"}, {"&N", "4"}}, "1", true, false, {"1", "2"}},
      {"equal numbers shifted", {{"&N", "4"}, {"&N", "4"}, {"&N", "6"}}, "1", true, true, {"1", "1", "3"}},
  };
  for (const renumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    dbItemBase rowsRoot;
    std::vector<bubbleManagerListItem*> rows;
    for (const auto& [mask, text] : c.rows) {
      auto* item = new bubbleManagerListItem;
      item->columns = &columns;
      item->setValue(0, mask);
      item->setValue(1, text);
      rowsRoot.appendChildren(item);
      rows.push_back(item);
    }
    bubbleManagerRenumbering numbers;
    numbers.setup(rows);
    ASSERT_EQ(numbers.rows().size(), rows.size());
    if (c.shift) numbers.shift(c.given, c.startMode);
    else numbers.consecutive(c.given, c.startMode);
    std::vector<std::string> texts;
    for (const bubbleManagerListItem* row : rows) texts.push_back(row->value(1).str());
    EXPECT_EQ(texts, c.texts);
  }
}

TEST_F(ManagerRows, RenumberingTakesOneKindAndRestores) {
  // The first row that can be renumbered decides; the no-mask, a text that
  // does not fit and rows of the other kind are left out.
  std::vector<bubbleManagerListItem*> rows = {row(maskNoMask(), "4"), row("&L", "B"), row("&N", "2"),
                                              row("D&N", "X"), row("&L", "A")};
  bubbleManagerRenumbering numbers;
  numbers.setup(rows);
  ASSERT_EQ(numbers.rows().size(), 2u);
  EXPECT_TRUE(numbers.letters());
  EXPECT_EQ(numbers.rows()[0], rows[4]) << "sorted by number";
  EXPECT_EQ(numbers.firstNumber(), "A");
  EXPECT_EQ(numbers.lastNumber(), "B");
  EXPECT_EQ(numbers.distinct(), 2u);
  EXPECT_TRUE(numbers.validNumberText("AZ"));
  EXPECT_FALSE(numbers.validNumberText("A1"));
  numbers.consecutive("K", true);
  numbers.shift("C", true);
  EXPECT_EQ(rows[4]->value(1), "C");
  EXPECT_EQ(rows[1]->value(1), "D");
  numbers.restore();
  EXPECT_EQ(rows[4]->value(1), "A");
  EXPECT_EQ(rows[1]->value(1), "B");
  EXPECT_EQ(rows[2]->value(1), "2") << "not taken part";

  bubbleManagerRenumbering decimal;
  decimal.setup({rows[2], rows[1]});
  EXPECT_FALSE(decimal.letters());
  EXPECT_EQ(decimal.width(), 1);
  EXPECT_EQ(decimal.rows().size(), 1u);
  EXPECT_TRUE(decimal.validNumberText("0123"));
  EXPECT_FALSE(decimal.validNumberText("1A"));
}

TEST_F(ManagerRows, FilterRowsSplitMaskAndDescription) {
  struct {
    const char* mask;
    const char* name;
    const char* description;
  } cases[] = {{"&N (door)", "&N", "(door)"}, {"D&N", "D&N", ""}, {"&N  \t(a (b))", "&N", "(a (b))"}};
  for (const auto& c : cases) {
    CString name, description;
    bubbleManagerFilterDlg::splitMask(c.mask, name, description);
    EXPECT_EQ(name, c.name) << c.mask;
    EXPECT_EQ(description, c.description) << c.mask;
  }
}

}  // namespace
