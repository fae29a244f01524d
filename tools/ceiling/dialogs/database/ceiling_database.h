// The type library editor: one ceiling library (precast or steel beams,
// fillings, panels or panel actions) as a list of groups and a list of the
// current group's items with their properties as columns, with in-place
// editing, the group and item menus, the preview of the selected item's
// shape (stretched to its width and height) and the status line.
//
// Mode bits: 1 no new items and no shape pick in the item menu and no
// in-place editing of items, 2 Cancel shown, 4 Pick shown. Results: 1 OK,
// 2 Cancel, 3 a root of no known class, 1000 a new shape for the selected
// items, 1001 for the current group, 1002 Pick with an item selected. The
// current group and the selected items are kept across runs.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/afx.h"
#include "shared/controls/db_item_list.h"
#include "shared/controls/resize_layout.h"
#include "shared/preview/preview_button.h"

class ceilingData;
struct Export2D;

class ceilingDatabase : public CDialog {
 public:
  enum {
    IDD = 121,
    helpId = 3,
    pickId = 1028,
    previewId = 1053,
    groupListId = 1114,
    itemListId = 1115,
    statusId = 1207,
    copyGroupCommand = 172,
    newGroupCommand = 40001,
    deleteGroupsCommand = 40002,
    newItemCommand = 40003,
    deleteItemsCommand = 40004,
    newShapeCommand = 40005,
  };
  enum { modeNoNewItems = 1, modeCancel = 2, modePick = 4 };
  enum { resultUnknownRoot = 3, resultItemShape = 1000, resultGroupShape = 1001, resultPick = 1002 };

  ceilingDatabase(ceilingData* data, dbItem* root, bool readOnly, int mode, CWnd* parent);
  ~ceilingDatabase() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Makes the item the only selected one (none for null).
  void setSelectedItem(dbItem* item);
  void setCurrentGroup(dbItem* group) { currentGroup_ = group; }
  dbItem* currentGroup() const { return currentGroup_; }
  const std::vector<dbItem*>& selectedItems() const { return selected_; }
  dbItem* firstSelected() const { return selected_.empty() ? nullptr : selected_.front(); }
  bool readOnly() const { return readOnly_; }

  // After the opener loaded the picked entities into the selection buffer:
  // they become the shape of the selected items (resultItemShape) or of
  // the current group and its items (resultGroupShape). Inserts are
  // skipped, and so are entities without extents; the extents are the box
  // of those taken. False, nothing changed, when none is taken, without a
  // current group or selected item, or for another code. The table is
  // vlcore's (found when null).
  bool applyPickedShape(int code, const Export2D* table = nullptr);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnContextMenu(CWnd* window, CPoint point);
  void OnDestroy();
  void OnSize(UINT type, int width, int height);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnMouseMove(UINT keys, CPoint point);
  void OnLButtonDown(UINT keys, CPoint point);
  void OnLButtonUp(UINT keys, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hit, UINT message);
  void onGroupChanged(NMHDR* header, LRESULT* result);
  void onItemChanged(NMHDR* header, LRESULT* result);
  LRESULT onPropertyChanged(WPARAM property, LPARAM item);
  LRESULT onQuery(WPARAM, LPARAM) { return 1; }
  void onPick();
  void onHelp();
  void onCopyGroup();
  void onNewGroup();
  void onDeleteGroups();
  void onNewItem();
  void onDeleteItems();
  void onNewShape();
  DECLARE_MESSAGE_MAP()

 private:
  // The library by the root's class: 0 precast, 1 steel, 2 fillings,
  // 3 panels, 4 panel actions, -1 none.
  int library() const;
  bool isActions() const { return library() == 4; }
  void setColumns();
  void fillGroups();
  void fillItems();
  void updatePanelColumns();
  void updateStatus();
  void refreshPreview();
  void collectSelection();
  void addGroup(dbItem* group);
  const char* groupClass() const;
  const char* elementClass() const;
  std::string settingsSection() const;
  void saveState();

  ceilingData* data_;
  dbItem* root_;
  bool readOnly_;
  int mode_;
  dbItem* currentGroup_ = nullptr;
  std::vector<dbItem*> selected_;
  bool filling_ = false;
  bool stateSaved_ = false;
  // The menu whose new shape command comes: the group list's, else the
  // item list's (both use one command id).
  bool groupMenu_ = false;
  dbItemList groups_, items_;
  CButton ok_, cancel_, pick_, help_;
  CStatic status_;
  previewBtn preview_;
  CImageList images_;
  resizeLayout layout_;
};
