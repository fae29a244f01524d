// The data side of a property list: its rows are the children of one item
// that a filter accepts, its columns the items' properties by index. The
// list window built over it shows the cells, edits them in place and sends
// its notifications; this part decides what a cell shows, whether it can be
// edited, how an edit is applied to the chosen rows, and the row order.
//
// The list does not own the items; the caller keeps the tree alive while it
// is shown and calls showChildren again after changing the tree itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/items/db_item.h"

class propEditList {
 public:
  using rowFilter = std::function<bool(const dbItem*)>;

  // Clears the rows and shows the parent's children that the filter accepts
  // (all without a filter; none for a null parent).
  void showChildren(dbItem* parent, rowFilter filter = {});
  dbItem* shownParent() const { return parent_; }

  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Null for -1 and out of range.
  dbItem* getItem(int row) const;
  int findRow(const dbItem* item) const;
  // Shows an item as row index (-1 or past the end: the last); returns the
  // row.
  int insertItem(dbItem* item, int index = -1);
  // Adds the item when it is a child of the shown parent that the filter
  // accepts and is not shown yet.
  bool addIfShown(dbItem* item);
  bool removeRow(int row);

  // Columns, each showing one property; a new column goes at the end.
  int addColumn(int property, std::string caption = {}, int width = 100);
  bool removeLastColumn();
  // A column at that place (-1 or past the end: the last); its index.
  int insertColumn(int column, int property, std::string caption = {}, int width = 100);
  bool removeColumn(int column);
  int columnCount() const { return static_cast<int>(columns_.size()); }
  // The property a column shows, -1 for no such column.
  int getColumnSubItem(int column) const;
  // The first column that shows a property, -1 when none does.
  int findColumn(int property) const;
  const std::string& columnCaption(int column) const;
  int columnWidth(int column) const;
  void setColumnWidth(int column, int width);

  // The cell's text: the value's text form, or for an enumerated (type 11)
  // property the item's caption of the value when it has one.
  std::string cellText(int row, int property) const;
  // A cell is editable when the item accepts its current value unchanged.
  bool isCellEditable(int row, int property) const;
  // The captions of an enumerated property's values 0, 1, 2 ... as long as
  // the item gives them.
  std::vector<std::string> valueCaptions(int row, int property) const;
  // The item's choices for a text cell.
  std::vector<std::string> choices(int row, int property) const;

  // Sets the value on every row given, each through setProperty, after
  // keeping a copy of the item (backups). Returns the items that took it;
  // the others stay as they were.
  std::vector<dbItem*> applyEdit(const std::vector<int>& rows, int property,
                                 const dbValue& value);
  // The copies taken by the last applyEdit, in the order of its rows.
  const std::vector<std::unique_ptr<dbItem>>& backups() const { return backups_; }

  // Orders the rows by a property: every item is told first (prepareSort),
  // then pairs are compared by the item (compareForSort) or else by their
  // values; descending negates the comparison. Equal rows keep their order.
  void sortBy(int property, bool ascending);

 private:
  int compareRows(const dbItem* a, const dbItem* b, int property) const;

  struct column {
    int property;
    std::string caption;
    int width;
  };

  dbItem* parent_ = nullptr;
  std::vector<column> columns_;
  rowFilter filter_;
  std::vector<dbItem*> rows_;
  std::vector<std::unique_ptr<dbItem>> backups_;
};
