// A row of the bubble manager: the shared content of one or more drawn
// bubbles whose values are identical, shown and edited by the manager's
// item list through the dbItem operations.
//
// Properties (n = the number of columns of the column set):
//   0 .. n-1  the column values (strings); a multi-line data column shows
//             its first line and is edited only in the manager's edit box
//   n         the number of the row's bubbles (not editable)
//   n + 1     has a schema (0 or 1, shown as strings 196 and 195)
// A cell is editable in place when setProperty takes its current value: a
// text that does not fit its mask and a multi-line value are not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"
#include "shared/items/db_item.h"

// The kinds of the manager's columns.
inline constexpr int kManagerMaskColumn = 0;
inline constexpr int kManagerTextColumn = 1;
inline constexpr int kManagerDataColumn = 2;
inline constexpr int kManagerMultiLineColumn = 3;

// The schema id of a row whose schema is yet to be chosen.
inline constexpr const char* kSelectNewSchemaId = "SELECT_NEW_SCHEMA_ID";

// The manager's column set, referenced by every row: a caption and a kind
// per column; the mask column and the text column are always 0 and 1.
struct bubbleManagerColumns {
  CStringArray captions;
  std::vector<int> kinds;
  int maskColumn = 0;
  int textColumn = 1;

  int count() const { return int(kinds.size()); }
  int add(const char* caption, int kind) {
    captions.Add(caption);
    kinds.push_back(kind);
    return count() - 1;
  }
  // The data column (index 2 on) of that caption, exact comparison; -1.
  int findData(const char* caption) const;
};

class bubbleManagerListItem : public dbItem {
 public:
  // Strings of the has-schema values and the item-list choice.
  static constexpr unsigned kHasSchemaText = 195;
  static constexpr unsigned kNoSchemaText = 196;
  static constexpr unsigned kFromListText = 541;

  bubbleManagerListItem();

  // The value of column p ("" past the end of the list).
  CString value(int p) const { return p >= 0 && p < values.GetSize() ? values[p] : CString(); }
  void setValue(int p, const char* text) { values.SetAtGrow(p, text); }
  int columnCount() const { return columns ? columns->count() : 0; }

  // Every value followed by "\r\n", then the schema id, trailing carriage
  // returns and line feeds cut: rows of equal key strings merge.
  CString keyString() const;

  int propertyCount() const override { return columnCount() + 2; }
  bool getProperty(int index, dbValue& value) const override;
  bool setProperty(int index, const dbValue& value) override;
  bool valueCaption(int index, int value, std::string* caption) const override;
  char** propertyChoices(int index, int* count) const override;
  bool compareForSort(int index, const dbItem* other, int* result) const override;
  void prepareSort(int index) override;
  dbItem* newCopy() const override;
  const char* typeName() const override { return "bubbleManagerListItem"; }

  CStringArray values;
  // Indices into the manager's drawn bubbles, in reading order.
  std::vector<int> bubbles;
  // A data column's value before its last change in place.
  CString previousValue;
  // The text column's value from before the renumbering dialog opened.
  CString textBeforeRenumbering;
  const bubbleManagerColumns* columns = nullptr;
  CString schemaId;
  // While the rows are built the hash of the key string, later the number
  // sorted by (-1: none).
  std::int32_t sortKey = 0;
};

// The number the text column sorts by: -1 without one (no-mask, no number
// code, a text that does not fit), the "&N" number, or the "&L" letters'
// value with bit 27 set.
std::int32_t managerSortKey(const char* mask, const char* text);
// The number part of a text under its mask (display form tried first);
// false when it does not fit.
bool managerNumberPart(const char* mask, const char* text, CString& number);
