// The common controls over the headless window records.
//
// Each class only reads and changes its window's state; none holds data of
// its own (see wnd.h). Changes made by code send what they send at home:
// SetWindowText on an edit sends EN_CHANGE, list view state changes send
// LVN_ITEMCHANGED, SelectItem on a tree sends TVN_SELCHANGED; selecting in
// combo and list boxes, checking buttons and choosing tabs by code sends
// nothing. The user's actions and their notifications come from the dialog
// driver (dialog_driver.h).
#pragma once

#include <string>

#include "platform/afx/collections.h"
#include "platform/afx/image_list.h"
#include "platform/afx/wnd.h"

// The owner-drawn control classes draw their items in DrawItem (and size
// them in MeasureItem), reached through OnChildNotify when the parent does
// not handle WM_DRAWITEM and WM_MEASUREITEM itself; the base versions draw
// nothing.
class CStatic : public CWnd {
 public:
  BOOL Create(vl::afx::TextArg text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;
  // The picture of an SS_BITMAP static; answers the previous one.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CButton : public CWnd {
 public:
  BOOL Create(vl::afx::TextArg text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetCheck() const;
  void SetCheck(int check);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  HICON SetIcon(HICON icon);
  // The picture of a BS_BITMAP button; answers the previous one.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const;
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CEdit : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetLimitText(UINT limit);
  void LimitText(int limit = 0) { SetLimitText(UINT(limit)); }
  UINT GetLimitText() const;
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  // Replaces the selection (all of it after SetSel(0, -1)).
  void ReplaceSel(vl::afx::TextArg text, BOOL canUndo = FALSE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  int GetLineCount() const;
};

class CComboBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Answer the new entry's index (CBS_SORT keeps the entries sorted).
  int AddString(vl::afx::TextArg text);
  int InsertString(int index, vl::afx::TextArg text);
  // Answers the count left, CB_ERR for a bad index.
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  // CB_ERR (and no selection) for -1 or a bad index; the edit shows the
  // selected entry.
  int SetCurSel(int index);
  int GetLBText(int index, CStringA& text) const;
  int GetLBText(int index, CStringW& text) const;
  int GetLBTextLen(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, DWORD_PTR(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  // The first entry after `after` (-1: from the start) that starts with the
  // text (FindString) or equals it (FindStringExact), without case.
  int FindString(int after, vl::afx::TextArg text) const;
  int FindStringExact(int after, vl::afx::TextArg text) const;
  int SelectString(int after, vl::afx::TextArg text);
  BOOL LimitText(int limit);
  BOOL SetEditSel(int start, int end);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  // Owner-drawn boxes: the height of an entry (-1: the selection field).
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int SetDroppedWidth(UINT) { return 0; }
};

class CListBox : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(vl::afx::TextArg text);
  int InsertString(int index, vl::afx::TextArg text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetText(int index, CStringA& text) const;
  int GetText(int index, CStringW& text) const;
  int GetTextLen(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  int SetItemDataPtr(int index, void* data) { return SetItemData(index, DWORD_PTR(data)); }
  void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
  int FindString(int after, vl::afx::TextArg text) const;
  int FindStringExact(int after, vl::afx::TextArg text) const;
  int SelectString(int after, vl::afx::TextArg text);
  // Multiple-selection list boxes; index -1 means every entry.
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int maxItems, int* items) const;
  int GetTopIndex() const;
  int SetTopIndex(int index);
  // Owner-drawn boxes: the height of an entry.
  int SetItemHeight(int index, UINT height);
  int GetItemHeight(int index) const;
  // The entry's rectangle in client coordinates (the entries lie from the
  // top entry down, each its own height, as wide as the client area);
  // LB_ERR for an index outside the entries.
  int GetItemRect(int index, LPRECT rect) const;
  // Multi-column list boxes: the width of a column in pixels.
  void SetColumnWidth(int width);
  // The headless stand-in's record of the last SetColumnWidth (0 before).
  int columnWidth() const;
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CCheckListBox : public CListBox {
 public:
  void SetCheckStyle(UINT) {}
  void SetCheck(int index, int check);
  int GetCheck(int index) const;
  void Enable(int index, BOOL enable = TRUE);
  BOOL IsEnabled(int index) const;
};

class CTabCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  LONG InsertItem(int index, vl::afx::TextArg text);
  LONG InsertItem(int index, vl::afx::TextArg text, int image) { return (void)image, InsertItem(index, std::move(text)); }
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  template <typename Char = TCHAR>
  CStringT<Char> itemText(int index) const {
    return vl::afx::fromWide<Char>(itemTextW(index));
  }
  std::u16string itemTextW(int index) const;
  CImageList* SetImageList(CImageList* images);
};

class CHeaderCtrl : public CWnd {
 public:
  int GetItemCount() const;
};

class CListCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  DWORD SetExtendedStyle(DWORD style);
  DWORD GetExtendedStyle() const;
  int InsertColumn(int index, vl::afx::TextArg heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int index);
  int GetColumnWidth(int index) const;
  BOOL SetColumnWidth(int index, int width);
  // The header: its item count is the column count.
  CHeaderCtrl* GetHeaderCtrl() const;
  int columnCount() const;

  // Rows. A text of LPSTR_TEXTCALLBACK (and a sub-item never set of such
  // a row) is asked from the parent with
  // LVN_GETDISPINFO when shown (vl::afx::displayedItemText).
  int InsertItem(int index, vl::afx::TextArg text);
  int InsertItem(int index, vl::afx::TextArg text, int image);
  int InsertItem(const LVITEMA* item);
  int InsertItem(const LVITEMW* item);
  int InsertItem(UINT mask, int index, vl::afx::TextArg text, UINT state, UINT stateMask, int image, LPARAM data);
  BOOL SetItemText(int row, int column, vl::afx::TextArg text);
  template <typename Char = TCHAR>
  CStringT<Char> GetItemText(int row, int column) const {
    return vl::afx::fromWide<Char>(itemTextW(row, column));
  }
  std::u16string itemTextW(int row, int column) const;
  bool isCallbackText(int row, int column) const;
  BOOL SetItemData(int row, DWORD_PTR data);
  DWORD_PTR GetItemData(int row) const;
  // State changes send LVN_ITEMCHANGED for each row whose state changed
  // (row -1: every row).
  BOOL SetItemState(int row, UINT state, UINT mask);
  UINT GetItemState(int row, UINT mask) const;
  BOOL SetCheck(int row, BOOL check = TRUE);
  BOOL GetCheck(int row) const;
  int GetItemCount() const;
  BOOL SetItemCount(int) { return TRUE; }
  BOOL DeleteItem(int row);
  BOOL DeleteAllItems();
  // Rows after `start` (-1: from the first) with the LVNI_ flags' states.
  int GetNextItem(int start, int flags) const;
  UINT GetSelectedCount() const;
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& position) const;
  int GetSelectionMark() const;
  BOOL EnsureVisible(int, BOOL) { return TRUE; }
  int GetTopIndex() const { return 0; }
  // Rows and cells lie on a notional grid, nothing being shown: a report
  // header of kHeaderHeight pixels, rows of kRowHeight pixels from the top,
  // columns side by side by their widths. The hit tests read the same grid.
  static constexpr int kHeaderHeight = 20;
  static constexpr int kRowHeight = 16;
  BOOL GetItemRect(int row, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int row, int column, int code, CRect& rect) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int SubItemHitTest(LVHITTESTINFO* info) const;
  // Sorts the rows by their data with compare(data1, data2, sortData).
  using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData);
  // The row whose data is `data`, else -1.
  int findRowByData(LPARAM data) const;
  CImageList* SetImageList(CImageList* images, int which);
  // A new image list (the caller deletes it) with a picture of the row:
  // its small image and its text over the window colour, the row's size;
  // upperLeft gets the row's top-left corner. Null for a bad row.
  CImageList* CreateDragImage(int row, LPPOINT upperLeft);
};

class CTreeCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  HTREEITEM InsertItem(vl::afx::TextArg text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(vl::afx::TextArg text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(const TVINSERTSTRUCTT<char>* insert);
  HTREEITEM InsertItem(const TVINSERTSTRUCTT<char16_t>* insert);
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  HTREEITEM GetSelectedItem() const;
  BOOL ItemHasChildren(HTREEITEM item) const;
  UINT GetCount() const;
  template <typename Char = TCHAR>
  CStringT<Char> GetItemText(HTREEITEM item) const {
    return vl::afx::fromWide<Char>(itemTextW(item));
  }
  std::u16string itemTextW(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, vl::afx::TextArg text);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  UINT GetItemState(HTREEITEM item, UINT mask) const;
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask);
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);
  BOOL GetCheck(HTREEITEM item) const;
  BOOL SetCheck(HTREEITEM item, BOOL check = TRUE);
  // Sends TVN_SELCHANGING (which may refuse) and TVN_SELCHANGED.
  BOOL SelectItem(HTREEITEM item);
  // By code, as at home, only the first expansion of an item that has or
  // may have children sends TVN_ITEMEXPANDING (which may refuse it) and
  // TVN_ITEMEXPANDED, and marks it TVIS_EXPANDEDONCE; later ones change the
  // state silently.
  BOOL Expand(HTREEITEM item, UINT code);
  // The item on the first shown line (WM_VSCROLL moves it line by line).
  HTREEITEM GetFirstVisibleItem() const;
  BOOL EnsureVisible(HTREEITEM) { return TRUE; }
  // Items lie on a notional grid: the shown items (those whose parents are
  // all expanded) one under another, kItemHeight pixels each, indented by
  // kIndent per level; the label is kLabelWidth wide. The hit test reads
  // the same grid.
  static constexpr int kItemHeight = 16;
  static constexpr int kIndent = 19;
  static constexpr int kLabelWidth = 100;
  BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const;
  HTREEITEM HitTest(CPoint point, UINT* flags = nullptr) const;
  BOOL SelectDropTarget(HTREEITEM item);
  HTREEITEM GetDropHilightItem() const;
  BOOL SortChildren(HTREEITEM item);
  CImageList* SetImageList(CImageList* images, int which);
  // A new image list (the caller deletes it) with a picture of the item's
  // label, as CListCtrl::CreateDragImage.
  CImageList* CreateDragImage(HTREEITEM item);
  // The item at a path of child indexes ("0/2/1"), null when none.
  HTREEITEM itemAtPath(std::u16string_view path) const;
};

class CSliderCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void SetRangeMin(int minimum, BOOL redraw = FALSE);
  void SetRangeMax(int maximum, BOOL redraw = FALSE);
  int GetRangeMin() const;
  int GetRangeMax() const;
  // Clamped to the range.
  void SetPos(int position);
  int GetPos() const;
  void SetTicFreq(int) {}
  int SetPageSize(int) { return 0; }
  int SetLineSize(int) { return 0; }
};

class CSpinButtonCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  // Clamped to the range; the buddy window shows the position.
  int SetPos(int position);
  int GetPos() const;
  int SetPos32(int position) { return SetPos(position); }
  int GetPos32() const { return GetPos(); }
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  int SetBase(int) { return 10; }
};

class CProgressCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int position);
  int GetPos() const;
  int OffsetPos(int delta) { return SetPos(GetPos() + delta); }
};

// Tool tips keep the tool texts they are given; nothing pops up.
class CToolTipCtrl : public CWnd {
 public:
  BOOL Create(CWnd* parent, DWORD style = 0);
  BOOL AddTool(CWnd* tool, vl::afx::TextArg text);
  BOOL AddTool(CWnd* tool, UINT textId);
  void UpdateTipText(vl::afx::TextArg text, CWnd* tool);
  void DelTool(CWnd* tool);
  void Activate(BOOL activate);
  void RelayEvent(MSG*) {}
  int GetToolCount() const;
  std::u16string toolTextW(CWnd* tool) const;
  int SetMaxTipWidth(int) { return 0; }
};
