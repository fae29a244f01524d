// The bubble library's tree of folders and items and its list of one
// folder's contents. Both answer the display requests of the items the
// database library fills them with from the shared state
// (library_browser.h) and keep the selection in step through it; the list
// sorts by a clicked header and opens folders, the tree moves or copies
// entries by drag and drop.
#pragma once

#include "bubble/library_browser.h"
#include "platform/afx/afx.h"

class bubbleDbTree : public CTreeCtrl {
 public:
  explicit bubbleDbTree(bubbleDbSharedData* shared) : shared_(shared) {}
  ~bubbleDbTree() override;

  // Ends a running drag; nothing when none runs.
  void endDrag();
  bool dragging() const { return dragged_ != nullptr; }
  HTREEITEM dropTarget() const { return target_; }

  BOOL PreTranslateMessage(MSG* msg) override;

  // The drag's timer and its counters (shared by every tree of the
  // process, as only one drag runs at a time).
  static constexpr UINT_PTR kDragTimer = 1;
  static constexpr int kScrollBand = 10;

  // Handlers of the message map.
  void onGetDispInfo(NMHDR* header, LRESULT* result);
  void onItemExpanding(NMHDR* header, LRESULT* result);
  void onSelChanged(NMHDR* header, LRESULT* result);
  void onBeginDrag(NMHDR* header, LRESULT* result);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // The mouse move at the cursor with Ctrl held or not.
  void repeatMove(bool control);

  bubbleDbSharedData* shared_;
  HTREEITEM dragged_ = nullptr;
  HTREEITEM target_ = nullptr;  // TVI_ROOT inside the tree on no item
  CImageList* dragImage_ = nullptr;
  HCURSOR cursor_ = nullptr;
  bool copy_ = false;
  bool copyAllowed_ = false;
};

class bubbleDbList : public CListCtrl {
 public:
  explicit bubbleDbList(bubbleDbSharedData* shared) : shared_(shared) {}
  ~bubbleDbList() override = default;

  BOOL PreTranslateMessage(MSG* msg) override;

  // The sort callback: the texts the list shows in the sort column,
  // compared by the column's kind.
  static int compareListItems(LPARAM id1, LPARAM id2, LPARAM shared);

  void onGetDispInfo(NMHDR* header, LRESULT* result);
  void onItemChanged(NMHDR* header, LRESULT* result);
  BOOL onDoubleClick(NMHDR* header, LRESULT* result);
  void onHeaderClick(NMHDR* header, LRESULT* result);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // The first selected row, else the focused one; -1 when none.
  int chosenRow() const;

  bubbleDbSharedData* shared_;
};
