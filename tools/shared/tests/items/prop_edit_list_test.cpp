// The data side of the property list.
#include <gtest/gtest.h>

#include "sample_items.h"
#include "shared/items/prop_edit_list.h"

namespace {

struct Rows {
  Rows() {
    for (auto [name, count, size] : {std::tuple{"beta", 3, 2.5}, {"Alfa", 1, 10.0},
                                     {"gama", 2, 0.125}, {"delta", 5, 7.0}}) {
      auto* p = new sample::part;
      p->name = name;
      p->count = count;
      p->size = size;
      root.appendChildren(p);
    }
    root.appendChildren(new sample::group);
    list.showChildren(&root, [](const dbItem* item) {
      return std::string(item->typeName()) == sample::part::className;
    });
  }
  sample::part* part(int row) { return static_cast<sample::part*>(list.getItem(row)); }
  std::string column(int property) {
    std::string out;
    for (int row = 0; row < list.rowCount(); ++row)
      out += list.cellText(row, property) + " ";
    return out;
  }
  dbItemBase root;
  propEditList list;
};

TEST(PropEditListTest, RowsCellsAndEditability) {
  Rows r;
  EXPECT_EQ(r.list.rowCount(), 4) << "the group is filtered out";
  EXPECT_EQ(r.list.getItem(-1), nullptr);
  EXPECT_EQ(r.list.getItem(4), nullptr);
  EXPECT_EQ(r.list.findRow(r.root.lastChild()), -1);
  EXPECT_EQ(r.column(2), "2,5 10 0,125 7 ");
  r.part(0)->mode = 1;
  EXPECT_EQ(r.list.cellText(0, 4), "on") << "an enumerated value by its caption";
  EXPECT_EQ(r.list.valueCaptions(0, 4), (std::vector<std::string>{"off", "on", "auto"}));
  EXPECT_EQ(r.list.choices(0, 0), (std::vector<std::string>{"beam", "slab"}));
  EXPECT_TRUE(r.list.choices(0, 1).empty());

  EXPECT_TRUE(r.list.isCellEditable(0, 1));
  EXPECT_FALSE(r.list.isCellEditable(0, 9));
  r.part(0)->frozen = true;
  EXPECT_FALSE(r.list.isCellEditable(0, 1));
  EXPECT_TRUE(r.list.isCellEditable(0, 3)) << "the shape of an item in use";

  auto* extra = new sample::part;
  r.root.appendChildren(extra);
  EXPECT_TRUE(r.list.addIfShown(extra));
  EXPECT_FALSE(r.list.addIfShown(extra));
  EXPECT_FALSE(r.list.addIfShown(r.root.lastChild()->prev())) << "filtered";
  EXPECT_EQ(r.list.rowCount(), 5);
  EXPECT_TRUE(r.list.removeRow(4));
  r.list.showChildren(nullptr);
  EXPECT_EQ(r.list.rowCount(), 0);
}

TEST(PropEditListTest, ColumnsMapToProperties) {
  propEditList list;
  EXPECT_EQ(list.addColumn(1, "Počet", 80), 0);
  EXPECT_EQ(list.addColumn(0), 1);
  EXPECT_EQ(list.addColumn(4), 2);
  EXPECT_EQ(list.getColumnSubItem(1), 0);
  EXPECT_EQ(list.getColumnSubItem(3), -1);
  EXPECT_EQ(list.getColumnSubItem(-1), -1);
  EXPECT_EQ(list.findColumn(4), 2);
  EXPECT_EQ(list.findColumn(7), -1);
  EXPECT_EQ(list.columnCaption(0), "Počet");
  list.setColumnWidth(1, 150);
  EXPECT_EQ(list.columnWidth(1), 150);
  EXPECT_TRUE(list.removeLastColumn());
  EXPECT_EQ(list.findColumn(4), -1);
}

TEST(PropEditListTest, EditAppliesToEveryChosenRowThatTakesIt) {
  Rows r;
  r.part(1)->frozen = true;
  dbValue v;
  v.setInt(2, dbValue::typeIntRange);
  std::vector<dbItem*> changed = r.list.applyEdit({0, 1, 3, 17}, 4, v);
  EXPECT_EQ(changed, (std::vector<dbItem*>{r.list.getItem(0), r.list.getItem(3)}));
  EXPECT_EQ(r.column(4), "auto off off auto ");
  ASSERT_EQ(r.list.backups().size(), 3u);
  EXPECT_EQ(static_cast<sample::part*>(r.list.backups()[2].get())->mode, 0)
      << "the copy kept before the edit";
  v.setInt(3, dbValue::typeIntRange);
  EXPECT_TRUE(r.list.applyEdit({2}, 4, v).empty()) << "out of range";
}

TEST(PropEditListTest, SortingByValuesTextsAndTheItemsOwnComparison) {
  Rows r;
  r.list.sortBy(1, true);
  EXPECT_EQ(r.column(0), "Alfa gama beta delta ");
  r.list.sortBy(2, false);
  EXPECT_EQ(r.column(0), "Alfa delta beta gama ");
  r.list.sortBy(0, true);
  EXPECT_EQ(r.column(0), "Alfa beta delta gama ") << "texts without regard to case";
  r.part(0)->name = "beta";
  r.list.sortBy(0, false);
  EXPECT_EQ(r.column(1), "2 5 1 3 ") << "equal names keep their order";
}

}  // namespace
