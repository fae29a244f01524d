// The bubble manager command (see manager_command.h).
#include "bubble/manager_command.h"


#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "app/ucs_matrices.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_draw.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_reader.h"
#include "bubble/bubble_strings.h"
#include "bubble/manager_dlg.h"
#include "bubble/manager_small_dlgs.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr unsigned kSelectPrompt = 533;
constexpr unsigned kMaskCaption = 534;
constexpr unsigned kTextCaption = 535;

// Selection modes and actions of SelectEntities.
constexpr int kUserSelects = 2;
constexpr int kNoNewSet = 0;
constexpr int kReplaceKept = 0;
constexpr int kCopyErasing = 4;

const resbuf_16* const kBlockReferencesOnly = reinterpret_cast<const resbuf_16*>(std::intptr_t(1));

void setFilter(const Export2D* table, const resbuf_16* filter) {
  if (table && table->SetSelectionFilter) table->SetSelectionFilter(filter);
}

// The selection put back unchanged: the one DXF_EOF_BIN of a way out.
int putBack(const Export2D* table) {
  export2d::DXF_HEADER_BIN(table);
  export2d::DXF_EOF_BIN(table, -1);
  return -1;
}

void addUnique(CStringArray& list, const CString& text, bool masks) {
  for (const CString& have : list)
    if (masks ? maskEqual(have, text) : have == text) return;
  list.Add(text);
}

}  // namespace

void bubbleManagerBuildRows(bubbleManagerDlg& dialog) {
  bubbleManagerColumns& columns = dialog.columns;
  columns.maskColumn = columns.add(bubbleStrings::load(kMaskCaption), kManagerMaskColumn);
  columns.textColumn = columns.add(bubbleStrings::load(kTextCaption), kManagerTextColumn);
  std::vector<bubbleManagerListItem*> rows;
  for (INT_PTR i = 0; i < dialog.bubbles.GetSize(); ++i) {
    const bubbleMaskData& c = *dialog.bubbles[i]->content;
    auto* row = new bubbleManagerListItem;
    row->bubbles.push_back(int(i));
    row->columns = &columns;
    row->setValue(columns.maskColumn, c.mask);
    CString shown = c.desc;
    maskConvert(c.mask, shown, false);
    row->setValue(columns.textColumn, shown);
    if (c.enableSchema) row->schemaId = c.schemaId;
    addUnique(dialog.actionNames, c.action, false);
    addUnique(dialog.masks, c.mask, true);
    for (int j = 0; j < c.names.GetSize(); ++j) {
      int column = columns.findData(c.names[j]);
      if (column < 0) column = columns.add(c.names[j], kManagerDataColumn);
      const CString value = j < c.values.GetSize() ? c.values[j] : CString();
      row->setValue(column, value);
      if (columns.kinds[std::size_t(column)] != kManagerMultiLineColumn && value.Find("\r\n") >= 0)
        columns.kinds[std::size_t(column)] = kManagerMultiLineColumn;
    }
    dialog.root.appendChildren(row);
    rows.push_back(row);
  }
  std::vector<CString> keys;
  keys.reserve(rows.size());
  for (bubbleManagerListItem* row : rows) {
    keys.push_back(row->keyString());
    row->sortKey = std::int32_t(bubbleManagerKeyHash(keys.back()));
  }
  std::vector<bool> gone(rows.size(), false);
  for (std::size_t m = 0; m < rows.size(); ++m) {
    if (gone[m]) continue;
    for (std::size_t k = m + 1; k < rows.size(); ++k) {
      if (gone[k] || rows[m]->sortKey != rows[k]->sortKey || keys[m] != keys[k]) continue;
      rows[m]->bubbles.insert(rows[m]->bubbles.end(), rows[k]->bubbles.begin(), rows[k]->bubbles.end());
      rows[k]->unlink(true);
      gone[k] = true;
    }
  }
}

namespace {

// The row's values into the content of each of its bubbles.
void writeBack(const bubbleManagerListItem& row, bubbleManagerDlg& dialog, bubbleData* store, bool intoLibrary) {
  const bubbleManagerColumns& columns = dialog.columns;
  for (int k : row.bubbles) {
    bubbleMaskData& c = *dialog.bubbles[k]->content;
    c.mask = row.value(columns.maskColumn);
    CString text = row.value(columns.textColumn);
    maskConvert(c.mask, text, true);
    c.desc = text;
    c.enableSchema = !row.schemaId.IsEmpty();
    c.schemaId = row.schemaId;
    for (int i = 2; i < columns.count(); ++i) {
      const CString value = row.value(i);
      bool had = false;
      c.padValues();
      for (int j = 0; j < c.names.GetSize(); ++j) {
        if (c.names[j] != columns.captions[i]) continue;
        c.values[j] = value;
        had = true;
      }
      if (!had && !value.IsEmpty()) {
        c.names.Add(columns.captions[i]);
        c.values.SetAtGrow(c.names.GetSize() - 1, value);
      }
    }
    if (intoLibrary && store) {
      const CString saved = c.desc;
      CString description = c.desc;
      store->libMasksSetData(c.action, c.mask, description, c, false);
      c.desc = saved;
    }
  }
}

}  // namespace

void bubbleManagerWriteBack(bubbleManagerDlg& dialog, bubbleData* store, bool intoLibrary) {
  for (dbItem* item = dialog.root.firstChild(); item; item = item->next())
    if (const auto* row = dynamic_cast<const bubbleManagerListItem*>(item)) writeBack(*row, dialog, store, intoLibrary);
}

unsigned bubbleManagerKeyHash(const char* key) {
  return unsigned(bubbleMasksFile::stringHash(key, std::char_traits<char>::length(key)));
}

int bubbleManagerCommand(const Export2D* table) {
  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);

  const CString prompt = bubbleStrings::load(kSelectPrompt);
  setFilter(table, kBlockReferencesOnly);
  const bool selected = export2d::selectEntities(table, prompt, kUserSelects, kReplaceKept) == RTNORM &&
                        export2d::selectEntities(table, prompt, kNoNewSet, kCopyErasing) == RTNORM;
  setFilter(table, nullptr);
  if (!selected) return -1;

  bubbleData store;
  if (!store.load(false)) return putBack(table);
  store.kind = 1;
  store.editing = true;
  bubbleManagerDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)));

  GcArray<T_rb_container> lists, kept;
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0)) {
    T_rb_container copy;
    if (copy.assign(list)) lists.append(copy);
  }
  bubbleGroupArray groups;
  groupBubbleEntities(lists, kept, groups);
  int flags = 0;
  // The entities each bubble was read from, for a bubble that cannot be
  // drawn again.
  std::vector<GcArray<T_rb_container>> originals;
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
    const bubbleGroup& group = *groups[i];
    auto bubble = std::make_unique<bubbleDrawData>();
    if (group.read(*bubble, store.schemaDatabase, flags, table) > 0 && bubble->content) {
      dialog.bubbles.Add(std::move(bubble));
      originals.push_back(group.entities);
      continue;
    }
    kept.append(group.parts);
    kept.append(group.entities);
  }
  reportMaskMismatch(flags);
  freeBubbleGroups(groups);
  if (dialog.bubbles.IsEmpty()) return putBack(table);

  // The contents as read: the library entries to replace.
  std::vector<bubbleMaskData> asRead;
  asRead.reserve(std::size_t(dialog.bubbles.GetSize()));
  for (INT_PTR i = 0; i < dialog.bubbles.GetSize(); ++i) asRead.push_back(*dialog.bubbles[i]->content);

  bubbleManagerBuildRows(dialog);
  store.loadSettings();
  dialog.store = &store;
  dialog.hideEmptyColumns = store.enableFilterColumns;
  if (dialog.DoModal() != IDOK) return putBack(table);

  bubbleManagerLibSave question(CWnd::FromHandle(export2d::getMainWindow(table)));
  question.removeOld = store.managerUpdateDeleteData;
  const bool intoLibrary = question.DoModal() == IDOK;
  if (intoLibrary) {
    if (question.removeOld)
      for (const bubbleMaskData& entry : asRead) store.libMasksRemove(entry);
    store.managerUpdateDeleteData = question.removeOld;
  }
  store.enableFilterColumns = dialog.hideEmptyColumns;
  store.saveSettings();

  bubbleManagerWriteBack(dialog, &store, intoLibrary);

  export2d::DXF_HEADER_BIN(table);
  for (const T_rb_container& list : kept) export2d::alt_entmake_bin(table, list.head());
  for (INT_PTR i = 0; i < dialog.bubbles.GetSize(); ++i) {
    bubbleDrawData& bubble = *dialog.bubbles[i];
    if (bubbleDraw(bubble, table) != 0) {
      // Not drawable: it stays as it was rather than being lost.
      for (const T_rb_container& list : originals[std::size_t(i)]) export2d::alt_entmake_bin(table, list.head());
    }
    for (const T_rb_container& list : bubble.keptEntities) export2d::alt_entmake_bin(table, list.head());
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 1;
}
