#include "bubble/bubble_update.h"

#include <cstdint>
#include <memory>

#include "bubble/bubble_draw.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_reader.h"
#include "bubble/bubble_strings.h"
#include "platform/afx/dialog.h"
#include "shared/controls/assert_failed.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr unsigned kWaitDialog = 362;
constexpr unsigned kPickModelPrompt = 545;
constexpr unsigned kSelectPrompt = 546;

// Selection modes and actions of SelectEntities.
constexpr int kPickOne = 1;
constexpr int kUserSelects = 2;
constexpr int kWholeDrawing = 3;
constexpr int kNoNewSet = 0;
constexpr int kReplaceKept = 0;
constexpr int kCopyKeeping = 3;
constexpr int kCopyErasing = 4;

// SetSelectionFilter's value for block references only.
const resbuf_16* const kBlockReferencesOnly = reinterpret_cast<const resbuf_16*>(std::intptr_t(1));

bool selected(const Export2D* table, const char* prompt, int mode, int action) {
  return export2d::selectEntities(table, prompt, mode, action) == RTNORM;
}

// A copy of every list of the selection buffer.
void copyBuffer(const Export2D* table, GcArray<T_rb_container>& lists) {
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0)) {
    T_rb_container copy;
    if (copy.assign(list)) lists.append(copy);
  }
}

// The builder started and finished with nothing in it: the one
// DXF_EOF_BIN of a way out that changed nothing.
void finishUnchanged(const Export2D* table) {
  export2d::DXF_HEADER_BIN(table);
  export2d::DXF_EOF_BIN(table, 1);
}

void queueAgain(const Export2D* table, const GcArray<T_rb_container>& lists) {
  for (const T_rb_container& list : lists) export2d::alt_entmake_bin(table, list.head());
}

// The modeless wait window of a whole-drawing update.
class waitWindow {
 public:
  explicit waitWindow(const Export2D* table) {
    if (dialog_.Create(kWaitDialog, CWnd::FromHandle(export2d::getMainWindow(table))))
      dialog_.ShowWindow(SW_SHOW);
  }
  ~waitWindow() {
    if (dialog_.GetSafeHwnd()) dialog_.DestroyWindow();
  }

 private:
  CDialog dialog_;
};

}  // namespace

int bubbleUpdateBy(const bubbleUpdateByArgs& args, const Export2D* table) {
  CString keptColumn = bubbleStrings::load(kKeptColumn);
  if (keptColumn.IsEmpty()) VL_ASSERT_REPORT_NARROW("bubbleUpdateBy");
  if (!args.content || !args.parameters) {
    VL_ASSERT_REPORT_NARROW("bubbleUpdateBy");
    if (args.finish) finishUnchanged(table);
    return -1;
  }

  std::unique_ptr<waitWindow> wait;
  bool ok;
  if (args.wholeDrawing) {
    wait = std::make_unique<waitWindow>(table);
    if (table && table->SetSelectionFilter) table->SetSelectionFilter(kBlockReferencesOnly);
    ok = selected(table, "", kWholeDrawing, kReplaceKept) && selected(table, "", kNoNewSet, kCopyErasing);
    if (table && table->SetSelectionFilter) table->SetSelectionFilter(nullptr);
  } else {
    const CString prompt = bubbleStrings::load(kSelectPrompt);
    ok = selected(table, prompt, kUserSelects, kReplaceKept) && selected(table, "", kNoNewSet, kCopyErasing);
  }
  if (!ok) {
    if (args.finish) finishUnchanged(table);
    return -1;
  }

  export2d::DXF_HEADER_BIN(table);
  GcArray<T_rb_container> lists, kept;
  copyBuffer(table, lists);
  bubbleGroupArray groups;
  groupBubbleEntities(lists, kept, groups);

  int flags = 0;
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
    const bubbleGroup& group = *groups[i];
    bubbleDrawData bubble;
    if (group.read(bubble, args.store ? args.store->schemaDatabase : nullptr, flags, table) != 1) {
      kept.append(group.entities);
      kept.append(group.parts);
      continue;
    }
    if (args.oldText) {
      CString shown = bubble.content->desc;
      if (!maskConvert(bubble.content->mask, shown, false) || shown != args.oldText) {
        kept.append(group.entities);
        kept.append(group.parts);
        continue;
      }
    }
    // Its connecting lines and leaders stay as they are.
    kept.append(bubble.keptEntities);
    bubbleMaskData content = *args.content;
    CString own;
    if (!keptColumn.IsEmpty() && bubble.content->getValue(keptColumn, own)) content.setValue(keptColumn, own);
    bubbleTemplate parameters = *args.parameters;
    // Drawn at its own centre: no anchor moves it.
    parameters.point = 0;
    *bubble.content = content;
    *bubble.parameters = parameters;
    if (bubbleDraw(bubble, table) != 0) kept.append(group.entities);  // not drawn: kept as it was
  }
  reportMaskMismatch(flags);
  freeBubbleGroups(groups);
  queueAgain(table, kept);
  if (args.finish) export2d::DXF_EOF_BIN(table, 1);
  return 1;
}

int bubbleChangeBy(bubbleData& store, const Export2D* table) {
  const CString prompt = bubbleStrings::load(kPickModelPrompt);
  for (;;) {
    if (!selected(table, prompt, kPickOne, kReplaceKept) || !selected(table, prompt, kNoNewSet, kCopyKeeping)) {
      finishUnchanged(table);
      return -1;
    }
    GcArray<T_rb_container> lists, leftOver;
    copyBuffer(table, lists);
    bubbleGroupArray groups;
    groupBubbleEntities(lists, leftOver, groups);
    int flags = 0;
    bubbleDrawData model;
    bool read = false;
    for (INT_PTR i = 0; i < groups.GetSize() && !read; ++i) read = groups[i]->read(model, store.schemaDatabase, flags, table) > 0;
    reportMaskMismatch(flags);
    freeBubbleGroups(groups);
    if (!read) continue;  // no bubble picked: asked again
    bubbleUpdateByArgs args;
    args.store = &store;
    args.content = model.content.get();
    args.parameters = model.parameters.get();
    args.wholeDrawing = false;
    args.finish = true;
    return bubbleUpdateBy(args, table);
  }
}
