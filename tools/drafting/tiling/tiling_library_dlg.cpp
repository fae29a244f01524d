#include "drafting/tiling/tiling_library_dlg.h"

#include <algorithm>
#include <vector>

#include "app/vmx_app.h"
#include "drafting/tiling/tiling_record_dlgs.h"
#include "shared/controls/message_box_res.h"
#include "shared/picture/picture_loader.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr UINT kDialogIcon = 103;
constexpr UINT kContextMenu = 122;
constexpr int kContextSubMenu = 5;
constexpr UINT kQueryMessage = 0x7101;

constexpr char kPlacementSection[] = "TILING_LIB_DLG";
constexpr char kPlacementKey[] = "PLACEMENT";

// Strings of the resource module.
constexpr UINT kTitleItem = 412;
constexpr UINT kCaption = 413;
constexpr UINT kLibraryUnusable = 414;
constexpr UINT kNewFolderTitle = 415;
constexpr UINT kNewSubfolderTitle = 416;
constexpr UINT kNewTypeTitle = 417;
constexpr UINT kPictureFilter = 421;
constexpr UINT kRemovePicture = 422;
constexpr UINT kDeleteType = 423;
constexpr UINT kDeleteFolder = 424;

// Tree depths: ten levels at most.
constexpr int kDeepest = 9;

CString loadString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

bool isType(const tilingItem* record) { return record && record->isType != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(tilingLibDlg, CDialog)
  ON_NOTIFY(TVN_SELCHANGED, tilingLibDlg::treeId, &tilingLibDlg::onSelectionChanged)
  ON_WM_CONTEXTMENU()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_WM_DESTROY()
  ON_MESSAGE(kQueryMessage, &tilingLibDlg::onQuery)
  ON_BN_CLICKED(tilingLibDlg::unusedButtonId, &tilingLibDlg::onUnusedButton)
  ON_COMMAND(tilingLibDlg::newFolderCommand, &tilingLibDlg::onNewFolder)
  ON_COMMAND(tilingLibDlg::newSubfolderCommand, &tilingLibDlg::onNewSubfolder)
  ON_COMMAND(tilingLibDlg::newTypeCommand, &tilingLibDlg::onNewType)
  ON_COMMAND(tilingLibDlg::editCommand, &tilingLibDlg::onEdit)
  ON_COMMAND(tilingLibDlg::deleteCommand, &tilingLibDlg::onDelete)
  ON_COMMAND(tilingLibDlg::pictureCommand, &tilingLibDlg::onPicture)
  ON_COMMAND(tilingLibDlg::picturePathCommand, &tilingLibDlg::onPicturePath)
END_MESSAGE_MAP()

tilingLibDlg::tilingLibDlg(CWnd* parent, int selected)
    : CDialog(IDD, parent), selectedType(selected), library_(std::make_unique<tilingDb>(false)) {
  settingsFile_ = CVMXApp::getUserFile("DAT\\TILING.INI").GetString();
}

tilingLibDlg::~tilingLibDlg() {
  if (preview_) DeleteObject(preview_);
}

void tilingLibDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, treeId, tree_);
  DDX_Control(dx, pictureId, picture_);
  DDX_Control(dx, IDOK, ok_);
  DDX_Control(dx, IDCANCEL, cancel_);
  DDX_Control(dx, unusedButtonId, unused_);
}

tilingItem* tilingLibDlg::recordOf(HTREEITEM item) const {
  return item ? reinterpret_cast<tilingItem*>(tree_.GetItemData(item)) : nullptr;
}

BOOL tilingLibDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  layout_.addControl(&tree_, 15);
  layout_.addControl(&picture_, 7);
  layout_.addControl(&ok_, 12);
  layout_.addControl(&cancel_, 12);
  layout_.addControl(&unused_, 12);
  layout_.addSplitter(&picture_, 4, &tree_);
  layout_.captureInitialSize(this);
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  prf_store store;
  if (!settingsFile_.empty() && store.open(settingsFile_.c_str(), kPlacementSection))
    layout_.restoreWindowSize(this, store, kPlacementKey);

  fillTree();
  selectStartItem();
  return TRUE;
}

void tilingLibDlg::fillTree() {
  tree_.DeleteAllItems();
  tree_.InsertItem(loadString(kTitleItem).GetString(), TVI_ROOT, TVI_LAST);
  // The most recent item of every depth; a record's depth follows its
  // level but goes at most one deeper than the record before it.
  std::vector<HTREEITEM> lastAt(kDeepest + 1, nullptr);
  int previous = -1;
  for (int position = 0; position < library_->count(); ++position) {
    tilingItem* record = library_->at(position);
    long long wanted = static_cast<long long>(record->level) - 1;
    int depth = int(std::max(0LL, std::min<long long>({wanted, previous + 1LL, kDeepest})));
    HTREEITEM parent = depth == 0 ? TVI_ROOT : lastAt[std::size_t(depth - 1)];
    HTREEITEM item = tree_.InsertItem(record->name, parent, TVI_LAST);
    tree_.SetItemData(item, reinterpret_cast<DWORD_PTR>(record));
    if (depth == 1) tree_.Expand(parent, TVE_EXPAND);
    lastAt[std::size_t(depth)] = item;
    previous = depth;
  }
}

void tilingLibDlg::selectStartItem() {
  // Depth first, the children of an item before the item itself.
  HTREEITEM found = nullptr;
  std::vector<HTREEITEM> stack;
  auto search = [&](auto&& self, HTREEITEM first) -> void {
    for (HTREEITEM item = first; item && !found; item = tree_.GetNextSiblingItem(item)) {
      self(self, tree_.GetChildItem(item));
      if (found) return;
      const tilingItem* record = recordOf(item);
      if (record && record->typeId == selectedType) found = item;
    }
  };
  // Folders carry the number 0 too: no type asked selects the title item.
  if (selectedType != 0) search(search, tree_.GetRootItem());
  if (!found) {
    found = tree_.GetRootItem();
    selectedType = 0;
  }
  for (HTREEITEM parent = tree_.GetParentItem(found); parent; parent = tree_.GetParentItem(parent))
    tree_.Expand(parent, TVE_EXPAND);
  tree_.SelectItem(found);
  tree_.EnsureVisible(found);
}

void tilingLibDlg::onSelectionChanged(NMHDR*, LRESULT* result) {
  if (timer_ != UINT_PTR(-1)) KillTimer(timer_);
  timer_ = SetTimer(previewTimer, previewDelay, nullptr) ? UINT_PTR(previewTimer) : UINT_PTR(-1);
  if (result) *result = 0;
}

void tilingLibDlg::OnTimer(UINT_PTR id) {
  if (id == previewTimer) updatePreview();
}

void tilingLibDlg::updatePreview() {
  if (timer_ != UINT_PTR(-1)) {
    KillTimer(timer_);
    timer_ = UINT_PTR(-1);
  }
  if (!picture_.m_hWnd) return;
  HBITMAP shown = nullptr;
  const tilingItem* record = recordOf(selected());
  if (record) {
    std::string path = library_->picturePath(record->typeId);
    if (!path.empty()) {
      RECT box{};
      picture_.GetClientRect(&box);
      shown = loadImageFile(path.c_str(), &box);
    }
  }
  picture_.setBitmap(shown);
  if (preview_) DeleteObject(preview_);
  preview_ = shown;
}

void tilingLibDlg::OnContextMenu(CWnd* window, CPoint point) {
  if (!window || window->m_hWnd != tree_.m_hWnd) return;
  CMenu menu;
  if (!menu.LoadMenu(kContextMenu)) return;
  CMenu* popup = menu.GetSubMenu(kContextSubMenu);
  if (!popup) return;
  const tilingItem* record = recordOf(selected());
  const bool readOnly = library_->readOnly();
  const bool hasPicture = isType(record) && !library_->picturePath(record->typeId).empty();
  auto enable = [popup](UINT command, bool enabled) {
    popup->EnableMenuItem(command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  enable(newFolderCommand, !readOnly);
  enable(newSubfolderCommand, record && !readOnly && !isType(record));
  enable(newTypeCommand, record && !readOnly && !isType(record));
  enable(editCommand, record && !readOnly);
  enable(deleteCommand, record && !readOnly);
  enable(pictureCommand, record && !readOnly && isType(record));
  enable(picturePathCommand, isType(record) && hasPicture);
  popup->CheckMenuItem(pictureCommand, MF_BYCOMMAND | (hasPicture ? MF_CHECKED : MF_UNCHECKED));
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void tilingLibDlg::addRecord(bool asType, tilingItem* parent, UINT title) {
  if (library_->readOnly() || library_->unusable()) return;
  HTREEITEM parentItem = parent ? selected() : TVI_ROOT;
  std::unique_ptr<tilingItem> record = library_->newItem(asType);
  HTREEITEM item = tree_.InsertItem(parent ? "NEW" : "new item", parentItem, TVI_LAST);
  if (!editTilingRecord(this, *record, MAKEINTRESOURCEA(title), settingsFile_)) {
    // The numbers the record took stay used.
    tree_.DeleteItem(item);
    return;
  }
  tilingItem* kept = record.get();
  if (!library_->insertUnder(std::move(record), parent)) {
    tree_.DeleteItem(item);
    return;
  }
  tree_.SetItemData(item, reinterpret_cast<DWORD_PTR>(kept));
  tree_.SetItemText(item, kept->name);
  tree_.SelectItem(item);
  tree_.EnsureVisible(item);
}

void tilingLibDlg::onNewFolder() { addRecord(false, nullptr, kNewFolderTitle); }

void tilingLibDlg::onNewSubfolder() {
  tilingItem* parent = recordOf(selected());
  if (parent && !isType(parent)) addRecord(false, parent, kNewSubfolderTitle);
}

void tilingLibDlg::onNewType() {
  tilingItem* parent = recordOf(selected());
  if (parent && !isType(parent)) addRecord(true, parent, kNewTypeTitle);
}

void tilingLibDlg::onEdit() {
  HTREEITEM item = selected();
  tilingItem* record = recordOf(item);
  if (!record || library_->readOnly()) return;
  if (editTilingRecord(this, *record, nullptr, settingsFile_)) tree_.SetItemText(item, record->name);
}

void tilingLibDlg::onDelete() { deleteSelected(); }

void tilingLibDlg::deleteSelected() {
  HTREEITEM item = selected();
  tilingItem* record = recordOf(item);
  if (!record || library_->readOnly()) return;
  CString question;
  question.Format(loadString(isType(record) ? kDeleteType : kDeleteFolder).GetString(), record->name);
  if (messageBoxRes(m_hWnd, question.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  // The records removeItem takes: this one and the deeper ones after it.
  // Records below the tenth level are shown beside each other at the
  // tenth, so some of them may be the item's siblings: their items go too.
  std::vector<const tilingItem*> removed;
  for (int position = library_->positionOf(record); position >= 0 && position < library_->count(); ++position) {
    const tilingItem* next = library_->at(position);
    if (next != record && next->level <= record->level) break;
    removed.push_back(next);
  }
  const int id = record->id;
  tree_.DeleteItem(item);
  std::vector<HTREEITEM> stale;
  auto collect = [&](auto&& self, HTREEITEM first) -> void {
    for (HTREEITEM at = first; at; at = tree_.GetNextSiblingItem(at)) {
      const tilingItem* shown = recordOf(at);
      if (shown && std::find(removed.begin(), removed.end(), shown) != removed.end())
        stale.push_back(at);
      else
        self(self, tree_.GetChildItem(at));
    }
  };
  collect(collect, tree_.GetRootItem());
  for (HTREEITEM at : stale) tree_.DeleteItem(at);
  library_->removeItem(id);
  updatePreview();
}

void tilingLibDlg::onPicture() {
  const tilingItem* record = recordOf(selected());
  if (!isType(record) || library_->readOnly()) return;
  const int typeId = record->typeId;
  if (library_->picturePath(typeId).empty()) {
    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, loadString(kPictureFilter).GetString(),
                     this);
    std::string start = library_->pictureFolder();
    open.m_ofn.lpstrInitialDir = start.c_str();
    if (open.DoModal() != IDOK) return;
    CString path = open.GetPathName();
    library_->set_image_path(m_hWnd, typeId, path.GetString());
  } else if (messageBoxRes(m_hWnd, kRemovePicture, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    library_->set_image_path(m_hWnd, typeId, nullptr);
  }
  updatePreview();
}

void tilingLibDlg::onPicturePath() {
  const tilingItem* record = recordOf(selected());
  if (!isType(record)) return;
  std::string path = library_->picturePath(record->typeId);
  if (path.empty()) return;
  tilingImagePathDlg shown(this, path.c_str());
  shown.DoModal();
}

BOOL tilingLibDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && tree_.m_hWnd) {
    CWnd* focus = CWnd::GetFocus();
    if (focus && focus->m_hWnd == tree_.m_hWnd) {
      deleteSelected();
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(msg);
}

LRESULT tilingLibDlg::onQuery(WPARAM, LPARAM) { return 1; }

void tilingLibDlg::savePlacement() {
  prf_store store;
  if (!settingsFile_.empty() && store.open(settingsFile_.c_str(), kPlacementSection))
    layout_.saveWindowSize(this, store, kPlacementKey);
}

void tilingLibDlg::OnOK() {
  savePlacement();
  selectedType = tilingDb::typeIdOf(recordOf(selected()));
  EndDialog(IDOK);
}

void tilingLibDlg::OnCancel() {
  savePlacement();
  EndDialog(IDCANCEL);
}

void tilingLibDlg::OnDestroy() {
  if (timer_ != UINT_PTR(-1)) KillTimer(timer_);
  timer_ = UINT_PTR(-1);
  CDialog::OnDestroy();
}

void tilingLibDlg::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
  layout_.onSize(this, width, height);
  if (type != 1 && tree_.m_hWnd) updatePreview();  // not when minimised (SIZE_MINIMIZED)
}

void tilingLibDlg::OnGetMinMaxInfo(MINMAXINFO* info) { layout_.applyMinTrackSize(info); }

// ---------------------------------------------------------------------------

bool chooseTilingType(CWnd* parent, int& typeId, tilingItem& record) {
  CWnd* owner = parent ? parent : CWnd::FromHandle(export2d::getMainWindow(findExport2D()));
  tilingLibDlg dialog(owner, typeId);
  if (dialog.library().unusable()) {
    messageBoxRes(owner ? owner->m_hWnd : nullptr, kLibraryUnusable, MB_OK | MB_ICONERROR, kCaption);
    return false;
  }
  if (dialog.DoModal() != IDOK) return false;
  typeId = dialog.selectedType;
  // A folder, the title item or a number no type has copies nothing.
  const tilingItem* chosen = typeId != 0 ? dialog.library().findByTypeId(typeId) : nullptr;
  if (!chosen) {
    typeId = 0;
    return true;
  }
  record = *chosen;
  return true;
}
