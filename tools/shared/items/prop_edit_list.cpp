#include "shared/items/prop_edit_list.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

namespace {

// Enumerations longer than this are not shown as a list of captions.
constexpr int maxCaptions = 1000;

int sign(double difference) {
  return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

// Two values of one family compared by value; others by their texts.
int compareValues(const dbValue& a, const dbValue& b) {
  if (a.family() == b.family()) {
    if (a.family() == dbValueFamily::integer) {
      int x = 0, y = 0;
      a.getInt(&x);
      b.getInt(&y);
      return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.family() == dbValueFamily::real) {
      double x = 0, y = 0;
      a.getReal(&x);
      b.getReal(&y);
      return sign(x - y);
    }
  }
  int result = strcasecmp(a.text().c_str(), b.text().c_str());
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

}  // namespace

void propEditList::showChildren(dbItem* parent, rowFilter filter) {
  rows_.clear();
  parent_ = parent;
  filter_ = std::move(filter);
  if (!parent)
    return;
  for (dbItem* child = parent->firstChild(); child; child = child->next())
    if (!filter_ || filter_(child))
      rows_.push_back(child);
}

dbItem* propEditList::getItem(int row) const {
  if (row < 0 || row >= rowCount())
    return nullptr;
  return rows_[std::size_t(row)];
}

int propEditList::findRow(const dbItem* item) const {
  auto found = std::find(rows_.begin(), rows_.end(), item);
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int propEditList::insertItem(dbItem* item, int index) {
  if (!item)
    return -1;
  if (index < 0 || index > rowCount())
    index = rowCount();
  rows_.insert(rows_.begin() + index, item);
  return index;
}

bool propEditList::addIfShown(dbItem* item) {
  if (!item || !parent_ || item->parent() != parent_ || findRow(item) >= 0)
    return false;
  if (filter_ && !filter_(item))
    return false;
  insertItem(item);
  return true;
}

bool propEditList::removeRow(int row) {
  if (!getItem(row))
    return false;
  rows_.erase(rows_.begin() + row);
  return true;
}

int propEditList::addColumn(int property, std::string caption, int width) {
  columns_.push_back({property, std::move(caption), width});
  return columnCount() - 1;
}

int propEditList::insertColumn(int column, int property, std::string caption, int width) {
  if (column < 0 || column > columnCount())
    column = columnCount();
  columns_.insert(columns_.begin() + column, {property, std::move(caption), width});
  return column;
}

bool propEditList::removeColumn(int column) {
  if (column < 0 || column >= columnCount())
    return false;
  columns_.erase(columns_.begin() + column);
  return true;
}

bool propEditList::removeLastColumn() {
  if (columns_.empty())
    return false;
  columns_.pop_back();
  return true;
}

int propEditList::getColumnSubItem(int column) const {
  if (column < 0 || column >= columnCount())
    return -1;
  return columns_[std::size_t(column)].property;
}

int propEditList::findColumn(int property) const {
  for (int i = 0; i < columnCount(); ++i)
    if (columns_[std::size_t(i)].property == property)
      return i;
  return -1;
}

const std::string& propEditList::columnCaption(int column) const {
  static const std::string none;
  if (column < 0 || column >= columnCount())
    return none;
  return columns_[std::size_t(column)].caption;
}

int propEditList::columnWidth(int column) const {
  if (column < 0 || column >= columnCount())
    return 0;
  return columns_[std::size_t(column)].width;
}

void propEditList::setColumnWidth(int column, int width) {
  if (column >= 0 && column < columnCount())
    columns_[std::size_t(column)].width = width;
}

std::string propEditList::cellText(int row, int property) const {
  const dbItem* item = getItem(row);
  dbValue value;
  if (!item || !item->getProperty(property, value))
    return std::string();
  int number = 0;
  std::string caption;
  if (value.type() == dbValue::typeIntRange && value.getInt(&number) &&
      item->valueCaption(property, number, &caption))
    return caption;
  return value.text();
}

bool propEditList::isCellEditable(int row, int property) const {
  dbItem* item = getItem(row);
  dbValue value;
  return item && item->getProperty(property, value) && item->setProperty(property, value);
}

std::vector<std::string> propEditList::valueCaptions(int row, int property) const {
  std::vector<std::string> captions;
  const dbItem* item = getItem(row);
  if (!item)
    return captions;
  std::string caption;
  for (int value = 0; value < maxCaptions && item->valueCaption(property, value, &caption);
       ++value) {
    captions.push_back(caption);
    caption.clear();
  }
  return captions;
}

std::vector<std::string> propEditList::choices(int row, int property) const {
  std::vector<std::string> texts;
  const dbItem* item = getItem(row);
  if (!item)
    return texts;
  int count = 0;
  char** array = item->propertyChoices(property, &count);
  if (!array)
    return texts;
  for (int i = 0; i < count; ++i) {
    texts.emplace_back(array[i] ? array[i] : "");
    std::free(array[i]);
  }
  std::free(array);
  return texts;
}

std::vector<dbItem*> propEditList::applyEdit(const std::vector<int>& rows, int property,
                                             const dbValue& value) {
  backups_.clear();
  std::vector<dbItem*> changed;
  for (int row : rows) {
    dbItem* item = getItem(row);
    if (!item)
      continue;
    backups_.emplace_back(item->newCopy());
    if (item->setProperty(property, value))
      changed.push_back(item);
  }
  return changed;
}

int propEditList::compareRows(const dbItem* a, const dbItem* b, int property) const {
  int result = 0;
  if (a->compareForSort(property, b, &result))
    return result < 0 ? -1 : result > 0 ? 1 : 0;
  dbValue x, y;
  bool hasX = a->getProperty(property, x);
  bool hasY = b->getProperty(property, y);
  if (!hasX || !hasY)
    return int(hasX) - int(hasY);
  return compareValues(x, y);
}

void propEditList::sortBy(int property, bool ascending) {
  for (dbItem* item : rows_)
    item->prepareSort(property);
  std::stable_sort(rows_.begin(), rows_.end(), [&](const dbItem* a, const dbItem* b) {
    int result = compareRows(a, b, property);
    return ascending ? result < 0 : result > 0;
  });
}
