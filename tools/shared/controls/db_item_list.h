// The list window of an item tree: rows are the children of one item,
// columns its properties (propEditList holds the data side), with in-place
// editing, sorting by a column click and a header state kept in a settings
// section.
//
// Options: 1 multiple selection (several rows selected; an edit goes to
// all of them and columnSummary shows what they share), 2 in-place editing
// (a click on the selected and focused row's cell, Enter on the list, or
// editCell), 4 dragging (kept; rows are not dragged headless).
//
// An in-place editor is a window of the list's parent with the id
// editorId, over the cell: an edit for texts and numbers, a drop-down list
// for enumerated values and texts with choices. It commits when it loses
// the focus or takes Enter, or at once when an entry of a list is picked,
// and cancels on Escape. The edit goes to every selected row when the
// edited row is one of them (else to that row alone) through setProperty;
// then the parent gets message 0x80C9 (wParam the property, lParam the
// item), sent for one changed row and posted once per row for several. A
// click on the selected, focused cell that cannot be edited sends 0x80CA
// (wParam the property, lParam the item) instead.
//
// Header state keys (section of a settings file): "HEADER_NAME",
// "HEADER_POSITION", "HEADER_SIZES", "SORT_ITEM" and "SORT_ASCENDING",
// each followed by "_" and the type name of the shown parent. The sizes
// are applied only when the stored column names are the list's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/afx.h"
#include "shared/items/prop_edit_list.h"

inline constexpr UINT WM_DBITEM_CHANGED = 0x80C9;
inline constexpr UINT WM_DBITEM_CLICKED = 0x80CA;

class dbItemList : public CListCtrl {
 public:
  enum { optMultiSelection = 1, optInPlaceEdit = 2, optDragging = 4 };
  static constexpr int editorId = 0x7FF0;

  explicit dbItemList(int options = optInPlaceEdit);
  ~dbItemList() override;

  void setOptions(int options) { options_ = options; }
  int options() const { return options_; }

  // A column showing a property; answers its index.
  int addColumn(int property, const char* caption, int width = 100, int format = LVCFMT_LEFT);
  // A column at that place (-1 or past the end: the last) and the removal
  // of one; the cells are filled again.
  int insertColumn(int column, int property, const char* caption, int width = 100, int format = LVCFMT_LEFT);
  bool deleteColumn(int column);
  int columnCount() const { return data_.columnCount(); }
  int getColumnSubItem(int column) const { return data_.getColumnSubItem(column); }
  int findColumn(int property) const { return data_.findColumn(property); }

  void showChildren(dbItem* parent, propEditList::rowFilter filter = {});
  dbItem* shownParent() const { return data_.shownParent(); }
  dbItem* getItem(int row) const { return data_.getItem(row); }
  int findRow(const dbItem* item) const { return data_.findRow(item); }
  int insertItem(dbItem* item, int index = -1);
  bool addIfShown(dbItem* item);
  // Selects and focuses the row, or the first row when it is not shown.
  void selectRowOrFirst(int row);
  void refreshRow(int row);
  // Deletes the selected rows' items that allow it (dbItem::canDelete)
  // from the tree; answers how many went.
  int deleteSelectedRows();

  // In-place editing.
  bool editCell(dbItem* item, int property);
  bool isEditing() const { return editRow_ >= 0; }
  bool commitEdit();
  void cancelEdit();
  // An entry offered in the in-place list of the property (-1: of every
  // property) that commits its text at once.
  void addSpecialChoice(const char* text, int property = -1);

  // Multiple selection: the column's text shared by the selected rows, or
  // the prompt string (setMultiPrompt) when they differ.
  void setMultiPrompt(UINT stringId) { multiPromptId_ = stringId; }
  CString columnSummary(int column) const;
  void updateMultiSelection();
  const std::vector<CString>& summaries() const { return summaries_; }

  void sortBy(int property, bool ascending);
  int sortProperty() const { return sortProperty_; }
  bool sortAscending() const { return sortAscending_; }

  void loadHeaderState(const char* file, const char* section);
  bool headerState(bool load);
  bool headerStateAt(const char* file, const char* section, bool load, int flags = 1);

  propEditList& data() { return data_; }
  BOOL PreTranslateMessage(MSG* msg) override;

  // The editor's notifications (it is a window of the parent).
  void editorKilled();
  void editorPicked();
  void editorKey(UINT key);

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  BOOL onColumnClick(NMHDR* header, LRESULT* result);
  LRESULT onDestroyEditor(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void fillRows();
  void notifyChanged(const std::vector<dbItem*>& items, int property);
  bool valueFromText(const CString& text, const dbValue& current, int row, dbValue& out) const;
  std::vector<int> selectedRows() const;
  void closeEditor();
  void destroyEditorWindows();

  propEditList data_;
  int options_;
  int sortProperty_ = -1;
  bool sortAscending_ = true;
  UINT multiPromptId_ = 0;
  std::vector<CString> summaries_;
  std::vector<std::pair<std::string, int>> specialChoices_;
  std::string stateFile_, stateSection_;

  int editRow_ = -1;
  int editProperty_ = -1;
  int currentColumn_ = 0;
  bool committing_ = false;
  bool inEditorNotification_ = false;
  CString editStartText_;
  std::unique_ptr<CWnd> editor_;
  std::vector<std::unique_ptr<CWnd>> retired_;
};
