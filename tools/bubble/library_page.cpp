// The library tab of the bubble dialog (see library_page.h).
#include "bubble/library_page.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "bubble/bubble_collect.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_paint.h"
#include "bubble/new_item_dialogs.h"
#include "kvzdbase/kvz_database.h"
#include "shared/controls/message_box_res.h"
#include "stores/narrow_stores.h"

using kvzDatabase::Database;

namespace {

constexpr DWORD kAlwaysTip = 0x01;  // TTS_ALWAYSTIP
// The gap between the list, the preview and the info pane.
constexpr int kPaneGap = 5;

// Titles of the item dialog: edit, new folder, new item.
constexpr UINT kEditTitle = 484, kNewFolderTitle = 485, kNewItemTitle = 486;
// Delete questions (a folder, an item) and the info lines (size, description, time).
constexpr UINT kDeleteFolder = 489, kDeleteItem = 490;
constexpr UINT kSizeLine = 491, kDescriptionLine = 492, kTimeLine = 493;

CString loadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CRect rectIn(CWnd& parent, CWnd& control) {
  CRect rect;
  control.GetWindowRect(&rect);
  parent.ScreenToClient(&rect);
  return rect;
}

}  // namespace

BEGIN_MESSAGE_MAP(bubbleLibraryPage, CPropertyPage)
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_WM_CAPTURECHANGED()
  ON_MESSAGE(bubbleLibraryPage::kQuietMessage, &bubbleLibraryPage::onQuietMessage)
  ON_BN_CLICKED(bubbleLibraryPage::showPreviewId, &bubbleLibraryPage::onShowPreview)
  ON_BN_CLICKED(bubbleLibraryPage::showInfoId, &bubbleLibraryPage::onShowInfo)
  ON_BN_CLICKED(bubbleLibraryPage::viewMenuId, &bubbleLibraryPage::onViewMenu)
  ON_BN_CLICKED(bubbleLibraryPage::editId, &bubbleLibraryPage::onEditButton)
  ON_BN_CLICKED(bubbleLibraryPage::newItemId, &bubbleLibraryPage::onNewItemButton)
  ON_BN_CLICKED(bubbleLibraryPage::newFolderId, &bubbleLibraryPage::onNewFolderButton)
  ON_BN_CLICKED(bubbleLibraryPage::importId, &bubbleLibraryPage::onImport)
  ON_BN_CLICKED(bubbleLibraryPage::deleteId, &bubbleLibraryPage::onDeleteButton)
  ON_BN_CLICKED(bubbleLibraryPage::filterOnId, &bubbleLibraryPage::onFilter)
  ON_CBN_SELCHANGE(bubbleLibraryPage::filterId, &bubbleLibraryPage::onFilter)
  ON_CBN_EDITCHANGE(bubbleLibraryPage::filterId, &bubbleLibraryPage::onFilter)
  ON_CBN_SELENDOK(bubbleLibraryPage::filterId, &bubbleLibraryPage::onFilter)
  ON_CBN_KILLFOCUS(bubbleLibraryPage::filterId, &bubbleLibraryPage::onFilter)
  ON_NOTIFY(NM_DBLCLK, bubbleLibraryPage::treeId, &bubbleLibraryPage::onTreeDoubleClick)
  ON_NOTIFY(NM_DBLCLK, bubbleLibraryPage::listId, &bubbleLibraryPage::onListDoubleClick)
  ON_NOTIFY(NM_RCLICK, bubbleLibraryPage::treeId, &bubbleLibraryPage::onTreeRightClick)
  ON_NOTIFY(NM_RCLICK, bubbleLibraryPage::listId, &bubbleLibraryPage::onListRightClick)
  ON_COMMAND(bubbleLibraryPage::cmdNewItem, &bubbleLibraryPage::newItem)
  ON_COMMAND(bubbleLibraryPage::cmdNewFolder, &bubbleLibraryPage::newFolder)
  ON_COMMAND(bubbleLibraryPage::cmdEdit, &bubbleLibraryPage::editEntry)
  ON_COMMAND(bubbleLibraryPage::cmdDelete, &bubbleLibraryPage::deleteEntry)
  ON_COMMAND(bubbleLibraryPage::cmdUse, &bubbleLibraryPage::useEntry)
  ON_COMMAND(bubbleLibraryPage::cmdTakeGeometry, &bubbleLibraryPage::takeGeometry)
  ON_COMMAND(bubbleLibraryPage::cmdMoveUp, &bubbleLibraryPage::moveUp)
  ON_COMMAND(bubbleLibraryPage::cmdMoveDown, &bubbleLibraryPage::moveDown)
  ON_COMMAND(bubbleLibraryPage::cmdLargeIcons, &bubbleLibraryPage::viewLarge)
  ON_COMMAND(bubbleLibraryPage::cmdMediumIcons, &bubbleLibraryPage::viewMedium)
  ON_COMMAND(bubbleLibraryPage::cmdDetails, &bubbleLibraryPage::viewDetails)
END_MESSAGE_MAP()

bubbleLibraryPage::bubbleLibraryPage(Database* database, bubbleData* store)
    : CPropertyPage(IDD),
      shared_(database, &tree_, &list_),
      tree_(&shared_),
      list_(&shared_),
      store_(store) {
  filter_.setValueKind(comboEditBox::kindText);
  filter_.setLengthRange(0, kFilterLength);
  if (store_ && !store_->profileIni.IsEmpty()) filter_.setStoreKey(store_->profileIni, kStateSection);
}

bubbleLibraryPage::~bubbleLibraryPage() = default;

void bubbleLibraryPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, treeId, tree_);
  DDX_Control(dx, listId, list_);
  DDX_Control(dx, previewId, preview_);
  DDX_Control(dx, infoId, info_);
  DDX_Control(dx, showPreviewId, showPreview_);
  DDX_Control(dx, showInfoId, showInfo_);
  DDX_Control(dx, viewMenuId, viewMenu_);
  DDX_Control(dx, editId, edit_);
  DDX_Control(dx, newItemId, newItem_);
  DDX_Control(dx, newFolderId, newFolder_);
  DDX_Control(dx, importId, import_);
  DDX_Control(dx, deleteId, delete_);
  DDX_Control(dx, filterId, filter_);
  DDX_Control(dx, filterOnId, filterOn_);
}

BOOL bubbleLibraryPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  HINSTANCE module = AfxGetResourceHandle();
  auto sized = [module](int id, int width, int height) {
    return static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_ICON, width, height, 0));
  };
  auto standard = [module](int id) { return LoadIconA(module, MAKEINTRESOURCEA(id)); };
  shared_.placeholderIcon64 = shared_.errorIcon64 = sized(126, 64, 64);
  shared_.placeholderIcon32 = shared_.errorIcon32 = sized(126, 32, 32);
  shared_.folderIcon64 = sized(336, 64, 64);
  shared_.folderIcon32 = sized(335, 32, 32);
  shared_.closedFolderIcon16 = sized(334, 16, 16);
  shared_.openFolderIcon16 = sized(337, 16, 16);
  shared_.itemIcon16 = sized(338, 16, 16);
  shared_.copyCursor = LoadCursorA(module, MAKEINTRESOURCEA(340));
  shared_.noDropCursor = LoadCursor(nullptr, IDC_NO);

  const int columns[][3] = {{477, 0, 100}, {478, 1, 40}, {479, 2, 40}, {480, 4, 120}, {562, 6, 110}, {481, 5, 90}};
  for (const auto& column : columns) {
    shared_.columnCaptions.Add(loadText(UINT(column[0])));
    shared_.columnKinds.Add(column[1]);
    shared_.columnWidths.Add(column[2]);
  }
  shared_.callbackUser = this;
  shared_.selectionNotice = &bubbleLibraryPage::selectionChanged;
  shared_.deleteConfirmation = &bubbleLibraryPage::confirmDelete;

  showPreview_.SetIcon(sized(346, 20, 20));
  showInfo_.SetIcon(sized(345, 20, 20));
  viewMenu_.SetIcon(sized(344, 34, 20));
  filterOn_.SetIcon(sized(347, 20, 20));
  edit_.SetIcon(standard(328));
  newItem_.SetIcon(standard(332));
  newFolder_.SetIcon(standard(331));
  import_.SetIcon(standard(329));
  delete_.SetIcon(standard(333));
  tooltip_.Create(this, kAlwaysTip);
  tooltip_.Activate(TRUE);
  const std::pair<CWnd*, UINT> tips[] = {{&showPreview_, 573}, {&showInfo_, 574}, {&viewMenu_, 575},
                                         {&edit_, 558},        {&newItem_, 559},  {&newFolder_, 560},
                                         {&import_, 557},      {&delete_, 561}};
  for (const auto& [tool, text] : tips) tooltip_.AddTool(tool, text);

  shared_.initControls();

  layout_.addControl(&filter_, 3);
  layout_.addControl(&tree_, 7);
  layout_.addControl(&list_, 15);
  layout_.addControl(&preview_, 14);
  layout_.addControl(&info_, 14);
  layout_.addSplitter(&preview_, 1, &list_);
  layout_.addSplitter(&preview_, 2, &tree_);
  layout_.addSplitter(&list_, 2, &tree_);
  layout_.addSplitter(&info_, 2, &tree_);
  layout_.captureInitialSize(this);

  info_.SetWindowText("");
  if (store_) {
    showPreview_.SetCheck(store_->showPreview ? BST_CHECKED : BST_UNCHECKED);
    showInfo_.SetCheck(store_->showDesc ? BST_CHECKED : BST_UNCHECKED);
  }
  applyPreviewPane();
  applyInfoPane();
  if (store_ && store_->enableFilter) {
    filterOn_.SetCheck(BST_CHECKED);
    onFilter();
  }
  edit_.EnableWindow(FALSE);
  delete_.EnableWindow(FALSE);
  return TRUE;
}

void bubbleLibraryPage::startUp() {
  if (store_) {
    if (store_->lastDialogAction == 2) {
      takeGeometryFor(-1, true);
    } else if (store_->lastDialogAction == 1) {
      takeGeometryFor(store_->libraryItemId, false);
      shared_.selectItem(true, store_->libraryItemId);
    }
  }
  if (mode() == 1 || mode() == 2) {
    enableDialogOk(false);
    Database* db = shared_.database();
    const CString& chosen = dialog_->chosenSchema();
    if (db && !chosen.IsEmpty() && db->GoIndexID(chosen.GetString()) == Database::eOk) {
      unsigned id = 0;
      if (db->GetIndexIDI(id) == Database::eOk) shared_.selectItemTree(int(id));
    }
  }
  // The layout is kept with both panes shown.
  int preview = showPreview_.GetCheck(), info = showInfo_.GetCheck();
  showPreview_.SetCheck(BST_CHECKED);
  showInfo_.SetCheck(BST_CHECKED);
  applyPreviewPane();
  applyInfoPane();
  if (store_ && !store_->profileIni.IsEmpty()) {
    prf_store settings;
    if (settings.open(store_->profileIni.GetString(), kStateSection)) {
      CRect placed;
      GetWindowRect(&placed);
      if (CWnd* parent = GetParent()) parent->ScreenToClient(&placed);
      layout_.restoreWindowSize(this, settings, kLayoutKey);
      MoveWindow(&placed);
    }
  }
  showPreview_.SetCheck(preview);
  showInfo_.SetCheck(info);
  applyPreviewPane();
  applyInfoPane();
}

BOOL bubbleLibraryPage::OnApply() {
  if (store_ && store_->dialogAction == 3) return TRUE;
  if (shared_.lastSelectedItem() != -1 && shared_.lastSelectedItem() != shared_.shownSchema) shared_.shownSchema = -1;
  int preview = showPreview_.GetCheck(), info = showInfo_.GetCheck();
  showPreview_.SetCheck(BST_CHECKED);
  showInfo_.SetCheck(BST_CHECKED);
  applyPreviewPane();
  applyInfoPane();
  if (store_ && !store_->profileIni.IsEmpty()) {
    prf_store settings;
    if (settings.open(store_->profileIni.GetString(), kStateSection)) layout_.saveWindowSize(this, settings, kLayoutKey);
  }
  showPreview_.SetCheck(preview);
  showInfo_.SetCheck(info);
  applyPreviewPane();
  applyInfoPane();
  return TRUE;
}

BOOL bubbleLibraryPage::PreTranslateMessage(MSG* msg) {
  tooltip_.RelayEvent(msg);
  return CPropertyPage::PreTranslateMessage(msg);
}

int bubbleLibraryPage::selectByIdText(const char* idText) {
  Database* db = shared_.database();
  if (!db) return Database::eNotOpen;
  int result = db->GoIndexID(idText ? idText : "");
  if (result != Database::eOk) return result;
  unsigned id = 0;
  result = db->GetIndexIDI(id);
  if (result != Database::eOk) return result;
  return shared_.selectItemTree(int(id));
}

// ---- splitters and size ----

void bubbleLibraryPage::OnSize(UINT type, int width, int height) {
  CPropertyPage::OnSize(type, width, height);
  layout_.onSize(this, width, height);
}

void bubbleLibraryPage::OnMouseMove(UINT flags, CPoint point) {
  if (!layout_.drag(this, point)) CPropertyPage::OnMouseMove(flags, point);
}

void bubbleLibraryPage::OnLButtonDown(UINT flags, CPoint point) {
  if (!layout_.beginDrag(this, point)) CPropertyPage::OnLButtonDown(flags, point);
}

void bubbleLibraryPage::OnLButtonUp(UINT flags, CPoint point) {
  if (!layout_.endDrag(this, point)) CPropertyPage::OnLButtonUp(flags, point);
}

BOOL bubbleLibraryPage::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (layout_.onSetCursor(window)) return TRUE;
  return CPropertyPage::OnSetCursor(window, hitTest, message);
}

void bubbleLibraryPage::OnCaptureChanged(CWnd* window) {
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  if (!layout_.endDrag(this, point)) CPropertyPage::OnCaptureChanged(window);
}

// ---- panes ----

void bubbleLibraryPage::settle(CPoint point) {
  layout_.beginDrag(this, point);
  layout_.drag(this, point);
  layout_.endDrag(this, point);
}

void bubbleLibraryPage::applyPreviewPane() {
  bool shown = showPreview_.GetCheck() == BST_CHECKED;
  if (store_) store_->showPreview = shown;
  if ((preview_.IsWindowEnabled() != FALSE) == shown) return;
  CRect list = rectIn(*this, list_), pane = rectIn(*this, preview_);
  if (shown) {
    int height = pane.Height();
    int bottom = list.bottom;
    pane.top = bottom - height;
    pane.bottom = bottom;
    list.bottom = pane.top - kPaneGap;
    list_.MoveWindow(&list);
    preview_.MoveWindow(&pane);
    preview_.EnableWindow(TRUE);
    preview_.ShowWindow(SW_SHOW);
    layout_.setAnchors(&list_, list);
    layout_.setAnchors(&preview_, pane);
    settle(CPoint(list.CenterPoint().x, list.bottom + 1));
  } else {
    preview_.ShowWindow(SW_HIDE);
    preview_.EnableWindow(FALSE);
    list.bottom = pane.bottom;
    list_.MoveWindow(&list);
    layout_.setAnchors(&list_, list);
  }
}

void bubbleLibraryPage::applyInfoPane() {
  bool shown = showInfo_.GetCheck() == BST_CHECKED;
  if (store_) store_->showDesc = shown;
  if ((info_.IsWindowEnabled() != FALSE) == shown) return;
  bool abovePreview = preview_.IsWindowEnabled() != FALSE;
  CWnd& upper = abovePreview ? static_cast<CWnd&>(preview_) : static_cast<CWnd&>(list_);
  CRect above = rectIn(*this, upper), pane = rectIn(*this, info_);
  if (shown) {
    int height = pane.Height();
    int bottom = above.bottom;
    pane.top = bottom - height;
    pane.bottom = bottom;
    above.bottom = pane.top - kPaneGap;
    upper.MoveWindow(&above);
    info_.MoveWindow(&pane);
    info_.EnableWindow(TRUE);
    info_.ShowWindow(SW_SHOW);
    layout_.setAnchors(&upper, above);
    layout_.setAnchors(&info_, pane);
    settle(CPoint(above.CenterPoint().x, abovePreview ? above.top - 1 : above.bottom + 1));
  } else {
    info_.ShowWindow(SW_HIDE);
    info_.EnableWindow(FALSE);
    above.bottom = pane.bottom;
    upper.MoveWindow(&above);
    layout_.setAnchors(&upper, above);
  }
}

void bubbleLibraryPage::onShowPreview() { applyPreviewPane(); }
void bubbleLibraryPage::onShowInfo() { applyInfoPane(); }

// ---- the filter ----

void bubbleLibraryPage::onFilter() {
  CString text;
  if (!filter_.getText(text)) filterOn_.SetCheck(BST_UNCHECKED);
  bool on = filterOn_.GetCheck() == BST_CHECKED;
  if (store_) store_->enableFilter = on;
  if (!on) text.Empty();
  if (text != shared_.filterText) {
    shared_.filterText = text;
    shared_.reloadAll();
  }
}

// ---- the browser's callbacks ----

bool bubbleLibraryPage::confirmDelete(void* user, int id) {
  auto* page = static_cast<bubbleLibraryPage*>(user);
  bubbleDbSharedData::itemCacheData* record = page->shared_.getEntry(id);
  if (!record) return false;
  CString question;
  question.Format(loadText(record->isFolder() ? kDeleteFolder : kDeleteItem).GetString(), record->name.GetString());
  if (messageBoxRes(page->m_hWnd, question.GetString(), MB_ICONQUESTION | MB_YESNO) != IDYES) return false;
  return !page->dataPage_ || page->dataPage_->agreeToDelete(id);
}

void bubbleLibraryPage::selectionChanged(void* user, int id) { static_cast<bubbleLibraryPage*>(user)->showInfo(id); }

void bubbleLibraryPage::showInfo(int id) {
  preview_.scene.clear(false);
  bubbleDbSharedData::itemCacheData* record = shared_.getEntry(id);
  bool choosing = mode() == 1 || mode() == 2;
  kvzDatabase::resultResbuf geometry;
  bool drawn = record && !record->isFolder() && shared_.readItemGeometry(id, geometry) == 0;
  if (!drawn) {
    if (choosing) enableDialogOk(false);
  } else {
    GcArray<T_rb_container> none;
    paintBubbleEntities(preview_.scene, geometry.chain(), none, true, store_, GetSysColor(COLOR_WINDOW));
    preview_.zoomExtents(0.05);
    if (choosing) {
      kvzDatabase::vlString idText;
      Database* db = shared_.database();
      if (db && db->GetIndexID(idText) == Database::eOk) {
        dialog_->chosenSchema() = idText.c_str();
        enableDialogOk(true);
      } else {
        enableDialogOk(false);
      }
    }
  }
  if (record) {
    CString text;
    if (!record->isFolder()) {
      auto line = [record](int index) {
        return index < record->properties.GetSize() ? record->properties[index] : CString();
      };
      auto join = [&text](const CString& part) {
        if (!text.IsEmpty()) text += "\n";
        text += part;
      };
      double width = std::atof(line(0).GetString()), height = std::atof(line(1).GetString());
      CString part;
      if (width != 0.0 && height != 0.0) {
        part.Format(loadText(kSizeLine).GetString(), width * 1000.0, height * 1000.0);
        join(part);
      }
      if (!line(2).IsEmpty()) {
        part.Format(loadText(kDescriptionLine).GetString(), line(2).GetString());
        join(part);
      }
      if (!line(3).IsEmpty()) {
        part.Format(loadText(kTimeLine).GetString(), line(3).GetString());
        join(part);
      }
    }
    info_.SetWindowText(text);
  }
  if (m_hWnd && IsWindowVisible()) Invalidate(TRUE);
  edit_.EnableWindow(id != -1);
  delete_.EnableWindow(id != -1);
}

// ---- menus ----

void bubbleLibraryPage::onTreeRightClick(NMHDR*, LRESULT* result) {
  *result = 0;
  CPoint point;
  GetCursorPos(&point);
  tree_.ScreenToClient(&point);
  UINT flags = 0;
  contextItem_ = tree_.HitTest(point, &flags);
  contextId_ = contextItem_ ? bubbleDbSharedData::idOfTreeData(tree_.GetItemData(contextItem_)) : -1;
  contextIndex_ = -1;
  contextSource_ = 0;
  contextMenu();
}

void bubbleLibraryPage::onListRightClick(NMHDR*, LRESULT* result) {
  *result = 0;
  CPoint point;
  GetCursorPos(&point);
  list_.ScreenToClient(&point);
  contextItem_ = nullptr;
  UINT flags = 0;
  contextIndex_ = list_.HitTest(point, &flags);
  contextId_ = contextIndex_ >= 0 ? int(list_.GetItemData(contextIndex_)) : -1;
  contextSource_ = 1;
  contextMenu();
}

void bubbleLibraryPage::contextMenu() {
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* popup = menu.GetSubMenu(kContextMenu);
  if (!popup) return;
  if (contextId_ == -1) {
    for (UINT command : {UINT(cmdEdit), UINT(cmdDelete), UINT(cmdTakeGeometry), UINT(cmdUse)})
      popup->EnableMenuItem(command, MF_GRAYED);
  } else {
    if (store_ && store_->holeSequence) popup->EnableMenuItem(cmdTakeGeometry, MF_GRAYED);
    bubbleDbSharedData::itemCacheData* record = shared_.getEntry(contextId_);
    if (!record || record->isFolder()) {
      popup->EnableMenuItem(cmdTakeGeometry, MF_GRAYED);
      popup->EnableMenuItem(cmdUse, MF_GRAYED);
    }
  }
  popup->SetDefaultItem(cmdUse);
  if (!dataPage_) popup->EnableMenuItem(cmdTakeGeometry, MF_GRAYED);
  if (contextSource_ == 1 || contextId_ == -1 || !contextItem_) {
    popup->EnableMenuItem(cmdMoveUp, MF_GRAYED);
    popup->EnableMenuItem(cmdMoveDown, MF_GRAYED);
  } else {
    if (!tree_.GetNextSiblingItem(contextItem_)) popup->EnableMenuItem(cmdMoveDown, MF_GRAYED);
    if (!tree_.GetPrevSiblingItem(contextItem_)) popup->EnableMenuItem(cmdMoveUp, MF_GRAYED);
  }
  CPoint point;
  GetCursorPos(&point);
  popup->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

void bubbleLibraryPage::onViewMenu() {
  CMenu menu;
  if (!menu.LoadMenu(kMenu)) return;
  CMenu* popup = menu.GetSubMenu(kViewMenu);
  if (!popup) return;
  CRect button;
  viewMenu_.GetWindowRect(&button);
  popup->TrackPopupMenu(TPM_LEFTBUTTON, button.left, button.top, this);
}

void bubbleLibraryPage::setViewSetting(int setting) {
  if (store_) store_->listViewMode = setting;
  static constexpr int kModes[] = {bubbleDbSharedData::kModeIcons, bubbleDbSharedData::kModeLargeIcons,
                                   bubbleDbSharedData::kModeDetails};
  shared_.setViewMode(kModes[setting]);
}

void bubbleLibraryPage::viewLarge() { setViewSetting(1); }
void bubbleLibraryPage::viewMedium() { setViewSetting(0); }
void bubbleLibraryPage::viewDetails() { setViewSetting(2); }

// ---- commands ----

bool bubbleLibraryPage::contextFromCaret() {
  HTREEITEM caret = tree_.GetSelectedItem();
  if (!caret) return false;
  contextItem_ = caret;
  contextId_ = bubbleDbSharedData::idOfTreeData(tree_.GetItemData(caret));
  contextIndex_ = -1;
  contextSource_ = 0;
  return true;
}

void bubbleLibraryPage::onEditButton() {
  if (contextFromCaret()) editEntry();
}
void bubbleLibraryPage::onNewItemButton() {
  if (contextFromCaret()) newItem();
}
void bubbleLibraryPage::onNewFolderButton() {
  if (contextFromCaret()) newFolder();
}
void bubbleLibraryPage::onDeleteButton() {
  if (contextFromCaret() && contextId_ != 0) shared_.deleteItem(contextId_);
}

void bubbleLibraryPage::newItem() {
  Database* db = shared_.database();
  if (!db) return;
  bubbleNewSchemaItemDlg dialog(*db, this);
  dialog.title = loadText(kNewItemTitle);
  dialog.idText = bubbleDbSharedData::newItemId(db);
  if (dialog.DoModal() != IDOK) return;
  bubbleDbSharedData::itemCacheData record;
  record.id = -1;
  record.name = dialog.name;
  record.idText = dialog.idText;
  record.indexStatus &= ~unsigned(bubbleDbSharedData::kFolderBit);
  char stamp[32] = "";
  std::time_t now = std::time(nullptr);
  if (std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M", local);
  record.properties.RemoveAll();
  record.properties.Add("");
  record.properties.Add("");
  record.properties.Add(dialog.description);
  record.properties.Add(stamp);
  shared_.saveItem(&record, contextId_, nullptr, -1);
  tree_.Invalidate(FALSE);
  list_.Invalidate(FALSE);
}

void bubbleLibraryPage::newFolder() {
  Database* db = shared_.database();
  if (!db) return;
  bubbleNewSchemaItemDlg dialog(*db, this);
  dialog.title = loadText(kNewFolderTitle);
  dialog.editing = true;
  if (dialog.DoModal() != IDOK) return;
  bubbleDbSharedData::itemCacheData record;
  record.id = -1;
  record.name = dialog.name;
  record.indexStatus |= unsigned(bubbleDbSharedData::kFolderBit);
  record.properties.RemoveAll();
  shared_.saveItem(&record, contextId_, nullptr, -1);
  tree_.Invalidate(FALSE);
  list_.Invalidate(FALSE);
}

void bubbleLibraryPage::editEntry() {
  Database* db = shared_.database();
  bubbleDbSharedData::itemCacheData* record = shared_.getEntry(contextId_);
  if (!db || !record) return;
  bool hasProperties = record->properties.GetSize() > 2;
  bubbleNewSchemaItemDlg dialog(*db, this);
  if (hasProperties) dialog.description = record->properties[2];
  dialog.name = record->name;
  dialog.idText = record->idText;
  dialog.title = loadText(kEditTitle);
  dialog.editing = record->isFolder();
  if (dialog.DoModal() != IDOK) return;
  // The dialog may have read other records: the cache entry is read again.
  record = shared_.getEntry(contextId_);
  if (!record) return;
  if (hasProperties && record->properties.GetSize() > 2) record->properties[2] = dialog.description;
  record->name = dialog.name;
  record->idText = dialog.idText;
  shared_.saveItem(record, -1, nullptr, -1);
  tree_.Invalidate(FALSE);
  list_.Invalidate(FALSE);
}

void bubbleLibraryPage::deleteEntry() {
  if (contextId_ != 0) shared_.deleteItem(contextId_);
}

void bubbleLibraryPage::useEntry() {
  bubbleDbSharedData::itemCacheData* record = shared_.getEntry(contextId_);
  if (!record || record->isFolder()) return;
  if (dataPage_) {
    dataPage_->selectSchema(record->id);
  } else if (mode() == 1 || mode() == 2) {
    dialog_->chosenSchema() = record->idText;
    dialog_->closeWithOk();
  }
}

void bubbleLibraryPage::takeGeometry() {
  if (contextId_ == -1 || !store_) return;
  store_->dialogAction = 1;
  store_->libraryItemId = contextId_;
  store_->startTab = 1;
  if (dialog_) dialog_->closeWithOk();
}

void bubbleLibraryPage::moveUp() { shared_.moveItem(contextItem_, contextId_, -1); }
void bubbleLibraryPage::moveDown() { shared_.moveItem(contextItem_, contextId_, 1); }

void bubbleLibraryPage::onTreeDoubleClick(NMHDR*, LRESULT* result) {
  *result = 0;
  if (contextFromCaret()) useEntry();
}

void bubbleLibraryPage::onListDoubleClick(NMHDR*, LRESULT* result) {
  *result = 0;
  int row = list_.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) row = list_.GetNextItem(-1, LVNI_FOCUSED);
  if (row < 0) return;
  CRect bounds;
  CPoint point;
  GetCursorPos(&point);
  list_.ScreenToClient(&point);
  if (!list_.GetItemRect(row, &bounds, LVIR_BOUNDS) || !bounds.PtInRect(point)) return;
  contextItem_ = nullptr;
  contextIndex_ = row;
  contextId_ = int(list_.GetItemData(row));
  contextSource_ = 1;
  useEntry();
}

// ---- geometry from the drawing ----

void bubbleLibraryPage::takeGeometryFor(int id, bool toStore) {
  GcArray<T_rb_container> geometry;
  double width = 0.0, height = 0.0;
  if (!collectLibraryEntities(geometry, width, height)) return;
  if (toStore) {
    if (!store_) return;
    store_->ownGeometry = geometry;
    store_->ownGeometryWidth = width;
    store_->ownGeometryHeight = height;
    if (dataPage_) {
      dataPage_->clearSchemaId();
      dataPage_->refreshSchema();
    }
    return;
  }
  bubbleDbSharedData::itemCacheData* record = shared_.getEntry(id);
  if (!record) return;
  while (record->properties.GetSize() < 2) record->properties.Add("");
  record->properties[0].Format("%.16g", std::fabs(width));
  record->properties[1].Format("%.16g", std::fabs(height));
  shared_.saveItem(record, -1, &geometry, -1);
  shared_.dropEntry(id);
}
