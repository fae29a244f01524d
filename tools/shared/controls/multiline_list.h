// A list window of rows {name, value} over two string arrays of its owner
// (and, with check boxes, an array of check states), with an in-place
// editor, an optional empty row at the end for a new entry, and optional
// check boxes in front of the rows.
//
// Rows and cells lie on a grid, nothing being painted: a header of
// headerHeight pixels with the captions (strings 510 and 511 unless set),
// rows of rowHeight pixels, the name column nameWidth pixels wide and the
// value column the rest. With check boxes, a click in the 14 × 14 box at
// the left of a row toggles its state.
//
// A click on a cell makes it current; a click on the current cell, a
// double click, Enter or F2 edits it in place (an edit of the parent with
// the id editorId, over the cell). The edit commits when it loses the focus
// or takes Enter, Escape drops it. After an edit the parent gets 0x80C9
// with (column, row); a row whose name and value were both emptied is
// removed and the parent gets (-1, -1); Delete removes the current row and
// sends (-1, row). Typing into the empty row makes a new row.
//
// Rows whose name has value suggestions edit their value in a drop-down
// combo of the suggestions (the same editor id).
//
// The highlight option marks the rows named by string 270 (also with a
// trailing part in brackets, "Název (m)") or by strings 512 and 576.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/afx.h"

class multilineList : public CWnd {
 public:
  static constexpr int headerHeight = 20;
  static constexpr int rowHeight = 16;
  static constexpr int checkBoxSize = 14;
  static constexpr int editorId = 0x7FF1;
  static constexpr UINT WM_ROWS_CHANGED = 0x80C9;

  multilineList() = default;
  ~multilineList() override;

  // The owner's arrays (kept by the owner while the list lives); checks may
  // be null when the list shows no check boxes.
  void setArrays(CStringArray* names, CStringArray* values, CArray<int>* checks = nullptr);
  void setShowCheckBoxes(bool show) { checkBoxes_ = show; }
  void setEmptyRow(bool show) { emptyRow_ = show; }
  void setHighlight(bool on) { highlight_ = on; }
  void setNameWidth(int width) { nameWidth_ = width; }
  void setCaptions(const char* nameCaption, const char* valueCaption);
  // Values offered for the rows of a name: the value of such a row is
  // edited in a drop-down combo of them (a pick commits at once).
  struct valueSuggestion {
    CString name;
    std::vector<CString> values;
  };
  void setSuggestions(std::vector<valueSuggestion> suggestions) { suggestions_ = std::move(suggestions); }
  const valueSuggestion* suggestionFor(int row) const;
  CString caption(int column) const;

  // The rows again from the arrays (after the owner changed them).
  void reloadRows();
  // Removes the rows whose name and value are both empty.
  void removeEmptyLines();
  // Commits an open in-place edit.
  void endEdit();
  bool isEditing() const { return editColumn_ >= 0; }
  // The cell's text, " " when there is no such cell.
  CString getCellText(int column, int row) const;
  // The current cell (column, row); both -1 when none.
  void getCurrentCell(int& column, int& row) const;
  int getCurrentRow() const { return currentRow_; }
  void setCurrentRow(int row);
  // Starts an in-place edit of a cell (the empty row included).
  bool editCell(int column, int row);

  // Rows shown: the arrays' rows and, when set, the empty row.
  int rowCount() const;
  int dataRowCount() const;
  bool isHighlighted(int row) const;

  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  BOOL PreTranslateMessage(MSG* msg) override;

  // The editor's notifications.
  void editorDone(bool commit);

 protected:
  LRESULT onDestroyEditor(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  bool hitCell(CPoint point, int& column, int& row, bool& inCheckBox) const;
  void notify(int column, int row);
  void deleteRow(int row);
  void retireEditor(bool deferred);

  CStringArray* names_ = nullptr;
  CStringArray* values_ = nullptr;
  CArray<int>* checks_ = nullptr;
  bool checkBoxes_ = false;
  bool emptyRow_ = false;
  bool highlight_ = false;
  int nameWidth_ = 100;
  CString captions_[2];
  bool captionsSet_ = false;

  int currentRow_ = -1;
  int currentColumn_ = -1;
  int editColumn_ = -1;
  int editRow_ = -1;
  bool inEditor_ = false;
  std::vector<valueSuggestion> suggestions_;
  std::unique_ptr<CWnd> editor_;
  std::unique_ptr<CWnd> retired_;
};
