// A row of the bubble manager (see manager_item.h).
#include "bubble/manager_item.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "bubble/bubble_masks.h"
#include "bubble/bubble_strings.h"

namespace {

const CString& loadedOnce(unsigned id) {
  static const CString has = bubbleStrings::load(bubbleManagerListItem::kHasSchemaText);
  static const CString none = bubbleStrings::load(bubbleManagerListItem::kNoSchemaText);
  return id == bubbleManagerListItem::kHasSchemaText ? has : none;
}

// Splits the text by the first mask (by the second when it does not fit
// the first) and formats its parts again in display form under the target
// mask; false when no parse fits or the formatting fails.
bool reformat(const char* parseMask, const char* fallbackMask, const char* targetMask, const char* text,
              CString& out) {
  CString number, side;
  CStringArray integers, characters;
  if (!maskParse(parseMask, text, number, side, true, true, integers, characters) &&
      (!fallbackMask || !maskParse(fallbackMask, text, number, side, true, true, integers, characters)))
    return false;
  CString formatted;
  if (!maskFormat(targetMask, number, side, formatted, false, integers, characters)) return false;
  out = formatted;
  return true;
}

char* copyOf(const CString& text) {
  char* copy = static_cast<char*>(std::malloc(std::size_t(text.GetLength()) + 1));
  if (copy) std::memcpy(copy, text.GetString(), std::size_t(text.GetLength()) + 1);
  return copy;
}

}  // namespace

int bubbleManagerColumns::findData(const char* caption) const {
  for (int i = 2; i < count(); ++i)
    if (captions[i] == caption) return i;
  return -1;
}

bool managerNumberPart(const char* mask, const char* text, CString& number) {
  CString side;
  CStringArray integers, characters;
  return maskParse(mask, text, number, side, true, false, integers, characters);
}

std::int32_t managerSortKey(const char* mask, const char* text) {
  if (maskIsNone(mask)) return -1;
  CString number;
  if (bubbleMasks::hasNumberCode(mask, 'N')) {
    if (!managerNumberPart(mask, text, number)) return -1;
    return std::int32_t(std::strtoul(number.GetString(), nullptr, 10));
  }
  if (bubbleMasks::hasNumberCode(mask, 'L')) {
    if (!managerNumberPart(mask, text, number)) return -1;
    int letters = lettersToNumber(number);
    if (letters < 0) return -1;
    return std::int32_t(std::uint32_t(letters) | (1u << 27));
  }
  return -1;
}

bubbleManagerListItem::bubbleManagerListItem() { values.SetSize(32, 32); }

CString bubbleManagerListItem::keyString() const {
  std::string key;
  for (const CString& entry : values) {
    key += entry.str();
    key += "\r\n";
  }
  key += schemaId.str();
  while (!key.empty() && (key.back() == '\r' || key.back() == '\n')) key.pop_back();
  return CString(key.c_str());
}

bool bubbleManagerListItem::getProperty(int index, dbValue& out) const {
  int n = columnCount();
  if (index < 0 || index > n + 1) return false;
  if (index == n) {
    out.setInt(int(bubbles.size()), dbValue::typeInt);
  } else if (index == n + 1) {
    out.setInt(schemaId.IsEmpty() ? 0 : 1, dbValue::typeIntRange);
    out.setIntRange(INT_MIN, INT_MAX);
  } else if (columns->kinds[std::size_t(index)] == kManagerMultiLineColumn) {
    CString text = value(index);
    int end = text.Find("\r\n");
    out.setString(end < 0 ? text.GetString() : text.Left(end).GetString());
  } else {
    out.setString(value(index).GetString());
  }
  return true;
}

bool bubbleManagerListItem::setProperty(int index, const dbValue& in) {
  int n = columnCount();
  if (index == n + 1) {
    int flag = 0;
    if (in.family() != dbValueFamily::integer || !in.getInt(&flag) || (flag != 0 && flag != 1)) return false;
    if (flag == 0) schemaId.Empty();
    else if (schemaId.IsEmpty()) schemaId = kSelectNewSchemaId;
    return true;
  }
  if (index < 0 || index >= n || in.family() != dbValueFamily::text) return false;
  const char* text = in.string();
  const int maskColumn = columns->maskColumn, textColumn = columns->textColumn;
  const CString mask = value(maskColumn);
  switch (columns->kinds[std::size_t(index)]) {
    case kManagerMaskColumn: {
      CString shown = value(textColumn);
      if (!maskIsNone(text)) {
        // The text may fit only the new mask (read with the no-mask, say).
        if (!reformat(mask, text, text, shown, shown)) return false;
      }
      setValue(index, text);
      setValue(textColumn, shown);
      return true;
    }
    case kManagerTextColumn: {
      CString shown = text;
      if (!maskIsNone(mask) && !reformat(mask, nullptr, mask, text, shown)) return false;
      setValue(index, shown);
      return true;
    }
    case kManagerDataColumn:
      previousValue = value(index);
      setValue(index, text);
      return true;
    default:
      return false;
  }
}

bool bubbleManagerListItem::valueCaption(int index, int value, std::string* caption) const {
  if (index != columnCount() + 1 || (value != 0 && value != 1)) return false;
  if (caption) *caption = loadedOnce(value ? kHasSchemaText : kNoSchemaText).str();
  return true;
}

char** bubbleManagerListItem::propertyChoices(int index, int* count) const {
  if (count) *count = 0;
  int n = columnCount();
  if (index < 0 || index >= n) return nullptr;
  CStringArray found;
  auto listed = [&](const CString& text) {
    for (const CString& have : found)
      if (have == text) return true;
    return false;
  };
  for (const dbItem* sibling = firstSibling(); sibling; sibling = sibling->next()) {
    const auto* row = dynamic_cast<const bubbleManagerListItem*>(sibling);
    if (!row) continue;
    CString text = row->value(index);
    if (!listed(text)) found.Add(text);
  }
  if (index == columns->maskColumn) {
    bool hasNoMask = false;
    for (const CString& have : found) hasNoMask = hasNoMask || maskIsNone(have);
    if (!hasNoMask) found.Add(maskNoMask());
  } else if (index != columns->textColumn) {
    CString fromList = bubbleStrings::load(kFromListText);
    if (!listed(fromList)) found.Add(fromList);
  }
  char** out = static_cast<char**>(std::malloc(sizeof(char*) * std::size_t(found.GetSize() ? found.GetSize() : 1)));
  if (!out) return nullptr;
  for (int i = 0; i < found.GetSize(); ++i) out[i] = copyOf(found[i]);
  if (count) *count = int(found.GetSize());
  return out;
}

void bubbleManagerListItem::prepareSort(int index) {
  if (!columns || index != columns->textColumn) return;
  sortKey = managerSortKey(value(columns->maskColumn), value(columns->textColumn));
}

bool bubbleManagerListItem::compareForSort(int index, const dbItem* other, int* result) const {
  const auto* row = dynamic_cast<const bubbleManagerListItem*>(other);
  if (!columns || index != columns->textColumn || !row || !result) return false;
  if (sortKey == -1 && row->sortKey == -1) {
    int order = std::strcmp(value(index).GetString(), row->value(index).GetString());
    *result = order < 0 ? -1 : order > 0 ? 1 : 0;
  } else if (sortKey == -1) {
    *result = -1;
  } else if (row->sortKey == -1) {
    *result = 1;
  } else {
    std::uint32_t a = std::uint32_t(sortKey), b = std::uint32_t(row->sortKey);
    *result = a < b ? -1 : a > b ? 1 : 0;
  }
  return true;
}

dbItem* bubbleManagerListItem::newCopy() const {
  auto* copy = new bubbleManagerListItem;
  copy->values.Copy(values);
  copy->bubbles = bubbles;
  copy->previousValue = previousValue;
  copy->textBeforeRenumbering = textBeforeRenumbering;
  copy->columns = columns;
  copy->sortKey = sortKey;
  copy->schemaId = schemaId;
  return copy;
}
