// The layout of a resizable dialog: each recorded control keeps its place
// relative to the dialog's edges by its anchor bits.
//
//   1  the top edge stays           4  the bottom edge follows the height
//   2  the left edge stays          8  the right edge follows the width
//
// An edge whose "stays" bit is missing moves with the size change, and so
// does the opposite edge unless its "follows" bit says so already: 0 moves
// the control with the bottom right corner, 3 keeps it in place, 15
// stretches it with the dialog, 5 stretches it down, 12 moves it.
//
// Splitters: a control recorded with addSplitter can be dragged along its
// axis; the linked control's edge on the splitter's side (1 top, 2 left,
// 3 bottom, 4 right) follows it.
#pragma once

#include <vector>

#include "platform/afx/afx.h"
#include "stores/narrow_stores.h"

class resizeLayout {
 public:
  enum anchor { keepTop = 1, keepLeft = 2, followBottom = 4, followRight = 8 };

  // Records the control's current rectangle (in its parent's client area);
  // with replace an earlier record of the same window is dropped first.
  void addControl(CWnd* control, int anchors, bool replace = false);
  // Records every child window of the dialog by its place to the pivot:
  // the pivot 15; a child below it 6 on the left half of the pivot, 12 on
  // the right; above it 3 or 9; beside it 9 to the right, 15 overlapping,
  // 3 to the left.
  void addChildWindows(CWnd* dialog, CWnd* pivot);
  void addSplitter(CWnd* splitter, int side, CWnd* linked);
  // The dialog's current size is the size the records refer to and the
  // smallest it may take.
  void captureInitialSize(CWnd* dialog);

  // Moves and sizes every recorded control by the change from the captured
  // size (nothing before captureInitialSize). With a deferred-move handle
  // the moves join it; otherwise they are made at once, repainted when
  // moveNow is set.
  void onSize(CWnd* dialog, int width, int height, bool moveNow = true, HDWP moves = nullptr);
  void applyMinTrackSize(MINMAXINFO* info) const;
  // Re-records a control as if it had the rectangle at the current size.
  void setAnchors(CWnd* control, const RECT& rect);

  // Splitter dragging, in the dialog's client coordinates; each answers
  // whether it took the mouse message.
  bool onSetCursor(CWnd* window) const;
  bool beginDrag(CWnd* dialog, CPoint point);
  bool drag(CWnd* dialog, CPoint point);
  bool endDrag(CWnd* dialog, CPoint point);

  // The dialog's rectangle under the key as "left,top,right,bottom".
  bool saveWindowSize(CWnd* dialog, ini_store& store, const char* key) const;
  // Reads it back and applies it when it is no smaller than the captured
  // size; flags bit 1 restores the position as well (else only the size).
  bool restoreWindowSize(CWnd* dialog, ini_store& store, const char* key, int flags = 1);

  // The rectangle a control takes at a size change (for tests and owners).
  static RECT anchoredRect(const RECT& original, int anchors, int dx, int dy);
  int recordCount() const { return int(records_.size()); }

 private:
  struct record {
    HWND window;
    RECT original;  // at the captured size
    int anchors;
  };
  struct splitter {
    HWND window;
    int side;
    HWND linked;
  };
  record* find(HWND window);
  RECT rectOf(CWnd* control) const;

  std::vector<record> records_;
  std::vector<splitter> splitters_;
  bool captured_ = false;
  int initialWidth_ = 0, initialHeight_ = 0;
  int currentDx_ = 0, currentDy_ = 0;
  int dragging_ = -1;
  CPoint dragFrom_;
};
