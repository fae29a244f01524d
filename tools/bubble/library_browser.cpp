// The state shared by the bubble library's tree and list (see
// library_browser.h).
#include "bubble/library_browser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kvzdbase/kvz_database.h"
#include "platform/system.h"
#include "shared/controls/assert_failed.h"
#include "shared/preview/preview_scene.h"

using kvzDatabase::Database;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

void bubbleDbSharedData::itemCacheData::parseProperties(const char* text) {
  std::string all = text ? text : "";
  std::string unified;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == '\r') {
      unified += '\n';
      if (i + 1 < all.size() && all[i + 1] == '\n') ++i;
    } else {
      unified += all[i];
    }
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = unified.find('\n', start)) != std::string::npos; start = at + 1)
    lines.push_back(unified.substr(start, at - start));
  lines.push_back(unified.substr(start));
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  while (lines.size() < 4) lines.emplace_back();
  properties.RemoveAll();
  for (const std::string& line : lines) properties.Add(line.c_str());
}

CString bubbleDbSharedData::itemCacheData::joinProperties() const {
  CString text;
  for (const CString& line : properties) text += line + "\n";
  return text;
}

bubbleDbSharedData::bubbleDbSharedData(Database* database, CTreeCtrl* tree, CListCtrl* list)
    : database_(database), tree_(tree), list_(list) {
  if (database_) database_->SetControlsMode(1);
  images64_.Create(64, 64, ILC_COLOR24 | ILC_MASK, 128, 128);
  images32_.Create(32, 32, ILC_COLOR24 | ILC_MASK, 128, 128);
  images16_.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
  for (CImageList* images : {&images64_, &images32_, &images16_}) images->SetBkColor(CLR_NONE);
  scene_ = std::make_unique<previewScene>();
  scene_->colorMap.setMode(1, kWhite);
  scene_->setBackground(-1, kWhite);
  HDC screen = GetDC(nullptr);
  pictureDc_ = CreateCompatibleDC(screen);
  maskDc_ = CreateCompatibleDC(screen);
  SetBkColor(pictureDc_, kWhite);
  SetBkColor(maskDc_, kWhite);
  picture64_ = CreateCompatibleBitmap(screen, 64, 64);
  mask64_ = CreateBitmap(64, 64, 1, 1, nullptr);
  picture32_ = CreateCompatibleBitmap(screen, 32, 32);
  mask32_ = CreateBitmap(32, 32, 1, 1, nullptr);
  ReleaseDC(nullptr, screen);
}

bubbleDbSharedData::~bubbleDbSharedData() {
  clearCache();
  images64_.DeleteImageList();
  images32_.DeleteImageList();
  images16_.DeleteImageList();
  for (HBITMAP bitmap : {picture64_, mask64_, picture32_, mask32_})
    if (bitmap) DeleteObject(bitmap);
  if (pictureDc_) DeleteDC(pictureDc_);
  if (maskDc_) DeleteDC(maskDc_);
  scene_.reset();
}

// ---- the controls ----

void bubbleDbSharedData::initControls() {
  if (!noDropCursor) noDropCursor = LoadCursor(nullptr, IDC_NO);
  images64_.Add(folderIcon64);
  images64_.Add(placeholderIcon64);
  images64_.Add(errorIcon64);
  images32_.Add(folderIcon32);
  images32_.Add(placeholderIcon32);
  images32_.Add(errorIcon32);
  if (list_) {
    list_->SetImageList(&images64_, LVSIL_NORMAL);
    list_->ModifyStyle(LVS_TYPEMASK, LVS_ICON);
    viewMode_ = kModeLargeIcons;
    reloadList(-1);
    for (int i = 0; i < columnCaptions.GetSize(); ++i)
      list_->InsertColumn(i, columnCaptions[i].GetString(), LVCFMT_LEFT,
                          i < columnWidths.GetSize() ? columnWidths[i] : 100, i);
  }
  images16_.Add(closedFolderIcon16);
  images16_.Add(openFolderIcon16);
  images16_.Add(itemIcon16);
  if (tree_) tree_->SetImageList(&images16_, TVSIL_NORMAL);
  reloadAll();
}

void bubbleDbSharedData::reloadAll() {
  if (tree_) {
    tree_->DeleteAllItems();
    reloadTreeBranch(TVI_ROOT, 0);
  }
  if (list_) {
    list_->DeleteAllItems();
    reloadList(0);
  }
}

void bubbleDbSharedData::beginTreeUpdate() {
  if (treeRedrawLock_++ == 0 && tree_) tree_->SendMessage(WM_SETREDRAW, FALSE, 0);
}

void bubbleDbSharedData::endTreeUpdate() {
  if (treeRedrawLock_ <= 0) return;
  if (--treeRedrawLock_ == 0 && tree_) tree_->SendMessage(WM_SETREDRAW, TRUE, 0);
}

void bubbleDbSharedData::reloadTreeBranch(HTREEITEM item, int folder) {
  if (!tree_ || !database_) return;
  beginTreeUpdate();
  database_->setUpdateCtrlFilter(filterText.GetString(), 1);
  if (database_->UpdateTreeEx2(tree_->GetSafeHwnd(), folder, item) != Database::eOk)
    VL_ASSERT_REPORT_NARROW("bubbleDbSharedData::reloadTreeBranch");
  endTreeUpdate();
}

void bubbleDbSharedData::onTreeItemExpanding(NMTREEVIEW& change) {
  if (!tree_ || !database_ || (change.itemNew.state & TVIS_EXPANDED)) return;
  HTREEITEM item = change.itemNew.hItem;
  DWORD_PTR data = tree_->GetItemData(item);
  tree_->SetItemData(item, data | kFolderBit);
  beginTreeUpdate();
  database_->setUpdateCtrlFilter(filterText.GetString(), 1);
  database_->UpdateTreeEx2(tree_->GetSafeHwnd(), idOfTreeData(data), item);
  endTreeUpdate();
}

void bubbleDbSharedData::reloadList(int folder) {
  if (!list_ || !database_) return;
  if (folder == -1) folder = listFolder_;
  list_->SetRedraw(FALSE);
  list_->DeleteAllItems();
  database_->setUpdateCtrlFilter(filterText.GetString(), 1);
  if (database_->UpdateListEx2(list_->GetSafeHwnd(), folder) != Database::eOk)
    VL_ASSERT_REPORT_NARROW("bubbleDbSharedData::reloadList");
  listFolder_ = folder;
  list_->SetRedraw(TRUE);
}

void bubbleDbSharedData::setViewMode(int mode) {
  if (!list_ || mode < kModeLargeIcons || mode > kModeDetails) return;
  static const DWORD styles[] = {LVS_ICON, LVS_ICON, LVS_SMALLICON, LVS_REPORT};
  if (mode == kModeLargeIcons) list_->SetImageList(&images64_, LVSIL_NORMAL);
  else if (mode == kModeIcons) list_->SetImageList(&images32_, LVSIL_NORMAL);
  else list_->SetImageList(&images16_, LVSIL_SMALL);
  list_->ModifyStyle(LVS_TYPEMASK, styles[mode]);
  viewMode_ = mode;
  reloadList(-1);
}

// ---- what the controls show ----

CString bubbleDbSharedData::listText(int id, int column) {
  itemCacheData* record = getEntry(id);
  if (!record) return "-";
  int kind = column >= 0 && column < columnKinds.GetSize() ? columnKinds[column] : 0;
  if (record->isFolder()) return kind == 0 ? record->name : CString();
  auto line = [&](int index) { return index < record->properties.GetSize() ? record->properties[index] : CString(); };
  double width = std::atof(line(0).GetString()) * 1000.0;
  double height = std::atof(line(1).GetString()) * 1000.0;
  char text[512];
  switch (kind) {
    case 0:
      if (viewMode_ != kModeLargeIcons) return record->name;
      std::snprintf(text, sizeof text, "%s\n%.0f x %.0f", record->name.GetString(), width, height);
      return text;
    case 1:
      std::snprintf(text, sizeof text, "%.0f", width);
      return text;
    case 2:
      std::snprintf(text, sizeof text, "%.0f", height);
      return text;
    case 3:
      std::snprintf(text, sizeof text, "%.0f x %.0f", width, height);
      return text;
    case 4:
      return line(2);
    case 5:
      return record->idText;
    case 6:
      return line(3);
    default:
      return CString();
  }
}

int bubbleDbSharedData::listImage(int id) {
  itemCacheData* record = getEntry(id);
  if (!record) return -1;
  if (viewMode_ == kModeSmallIcons || viewMode_ == kModeDetails)
    return record->isFolder() ? kClosedFolderImage : kItemImage;
  ensureThumbnail(record);
  return record->image < 0 ? -1 : record->image;
}

// ---- the selection ----

void bubbleDbSharedData::onTreeSelectionChanged(const NMTREEVIEW& change) {
  if (!tree_ || !change.itemNew.hItem) return;
  selectItem(true, idOfTreeData(tree_->GetItemData(change.itemNew.hItem)));
}

void bubbleDbSharedData::onListItemChanged(const NMLISTVIEW& change) {
  if (!list_ || !(change.uChanged & LVIF_STATE)) return;
  if (!(change.uNewState & LVIS_SELECTED) || (change.uOldState & LVIS_SELECTED)) return;
  selectItem(false, int(list_->GetItemData(change.iItem)));
}

void bubbleDbSharedData::selectItem(bool openFolder, int id) {
  if (id == selectingId_) return;
  currentValid_ = false;
  itemCacheData* record = getEntry(id);
  if (!record) return;
  bool folder = record->isFolder();
  selectingId_ = id;
  lastSelected_ = -1;
  if (openFolder && folder) {
    reloadList(id);
  } else {
    selectItemList(id);
    lastSelected_ = id;
  }
  selectItemTree(id);
  setCurrentItem(id);
  selectingId_ = -1;
}

int bubbleDbSharedData::findListIndex(int id) const {
  if (!list_) return -1;
  for (int row = 0, count = list_->GetItemCount(); row < count; ++row)
    if (int(list_->GetItemData(row)) == id) return row;
  return -1;
}

int bubbleDbSharedData::selectItemList(int id) {
  itemCacheData* record = getEntry(id);
  if (!record || !list_) return -1;
  if (record->parent != listFolder_) reloadList(record->parent);
  int first = list_->GetNextItem(-1, LVNI_SELECTED);
  if (first >= 0 && int(list_->GetItemData(first)) == id) return 0;
  for (int row = list_->GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list_->GetNextItem(row, LVNI_SELECTED))
    list_->SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
  int index = findListIndex(id);
  if (index < 0) return 1;
  list_->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list_->EnsureVisible(index, FALSE);
  return 0;
}

int bubbleDbSharedData::selectItemTree(int id) {
  if (!tree_) return 1;
  HTREEITEM item = tree_->GetSelectedItem();
  if (!item) item = tree_->GetRootItem();
  if (item && idOfTreeData(tree_->GetItemData(item)) == id) return 0;
  int result = findTreeItem(&item, id, false);
  if (result != 0) {
    VL_ASSERT_REPORT_NARROW("bubbleDbSharedData::selectItemTree");
    return result;
  }
  tree_->SelectItem(item);
  tree_->EnsureVisible(item);
  return 0;
}

int bubbleDbSharedData::findTreeItem(HTREEITEM* item, int id, bool noExpand) {
  itemCacheData* record = getEntry(id);
  if (!record || !tree_) return -1;
  int parent = record->parent;
  HTREEITEM child = nullptr;
  if (parent != 0) {
    HTREEITEM parentItem = nullptr;
    if (int result = findTreeItem(&parentItem, parent, false)) return result;
    child = tree_->GetChildItem(parentItem);
  } else {
    child = tree_->GetRootItem();
  }
  for (; child; child = tree_->GetNextSiblingItem(child))
    if (idOfTreeData(tree_->GetItemData(child)) == id) break;
  if (!child) return 1;
  if (!noExpand) tree_->Expand(child, TVE_EXPAND);
  *item = child;
  return 0;
}

bubbleDbSharedData::itemCacheData* bubbleDbSharedData::find(int id) const {
  for (const auto& record : cache_)
    if (record->id == id) return record.get();
  return nullptr;
}

bool bubbleDbSharedData::restoreCursor(int readId) {
  if (readId == 0 || readId == currentId_ || !currentValid_) return true;
  return database_->GoIndexIDI(unsigned(currentId_)) == Database::eOk;
}

int bubbleDbSharedData::loadEntry(int id) {
  if (!database_ || database_->GoIndexIDI(unsigned(id)) != Database::eOk) return 1;
  itemCacheData* record = find(id);
  if (!record) {
    cache_.push_back(std::make_unique<itemCacheData>());
    record = cache_.back().get();
    record->id = id;
  }
  kvzDatabase::vlString text, name, properties;
  unsigned parent = 0;
  bool read = database_->GetIndexID(text) == Database::eOk &&
              database_->GetIndexStatus(record->indexStatus) == Database::eOk &&
              (record->isFolder() || database_->GetItemsStatus(record->itemsStatus) == Database::eOk) &&
              database_->GetIndexText(name) == Database::eOk && database_->GetIndexParent(parent) == Database::eOk &&
              (record->isFolder() || database_->GetItemsProperties(properties) == Database::eOk);
  int result = 0;
  if (read) {
    record->idText = text.c_str();
    record->name = name.c_str();
    record->parent = int(parent);
    if (record->isFolder()) record->properties.RemoveAll();
    else record->parseProperties(properties.c_str());
  } else {
    dropEntry(id);
    record = nullptr;
    result = -1;
  }
  if (!restoreCursor(id)) return result == 0 ? 1 : result;
  if (record) record->image = record->isFolder() ? kFolderImage : kPlaceholderImage;
  return result;
}

bubbleDbSharedData::itemCacheData* bubbleDbSharedData::getEntry(int id) {
  if (id == -1) return nullptr;
  if (itemCacheData* record = find(id)) return record;
  return loadEntry(id) == 0 ? find(id) : nullptr;
}

void bubbleDbSharedData::dropEntry(int id) {
  for (auto at = cache_.begin(); at != cache_.end(); ++at)
    if ((*at)->id == id) {
      cache_.erase(at);
      return;
    }
}

void bubbleDbSharedData::clearCache() { cache_.clear(); }

void bubbleDbSharedData::clearCurrent() {
  currentValid_ = false;
  currentIdText_.Empty();
  currentId_ = -1;
}

void bubbleDbSharedData::setCurrentItem(int id) {
  if (database_ && database_->GoIndexIDI(unsigned(id)) == Database::eOk) {
    readCurrentItem();
    return;
  }
  clearCurrent();
}

void bubbleDbSharedData::readCurrentItem() {
  kvzDatabase::vlString text;
  unsigned id = 0;
  if (database_ && database_->GetIndexID(text) == Database::eOk && database_->GetIndexIDI(id) == Database::eOk) {
    currentIdText_ = text.c_str();
    currentId_ = int(id);
    // The library has no record 0 (its root is folder 0), so an item whose
    // id text and id were read is always the valid current item.
    currentValid_ = true;
  } else {
    clearCurrent();
  }
  if (selectionNotice) selectionNotice(callbackUser, currentId_);
}

int bubbleDbSharedData::readItemGeometry(int id, kvzDatabase::resultResbuf& out) {
  if (!database_ || database_->GoIndexIDI(unsigned(id)) != Database::eOk) return 1;
  int result = database_->GetItemsDxfA(out) == Database::eOk ? 0 : -1;
  if (!restoreCursor(id)) return result == 0 ? 1 : result;
  return result;
}

// ---- text ids of new items ----

CString bubbleDbSharedData::idLettersOf(const char* computer, const char* user) {
  unsigned char accumulator[3] = {0, 0, 0};
  std::string text = std::string(computer ? computer : "") + (user ? user : "");
  for (std::size_t i = 0; i < text.size(); ++i) accumulator[i % 3] ^= static_cast<unsigned char>(text[i]);
  unsigned v = (accumulator[0] + 256u * accumulator[1] + 65536u * accumulator[2]) % 17576u;
  char letters[4] = {char('A' + v % 26), char('A' + (v / 26) % 26), char('A' + (v / 676) % 26), 0};
  return letters;
}

CString bubbleDbSharedData::idLetters() {
  static const CString letters = [] {
    char computer[128] = {}, user[128] = {};
    DWORD computerSize = sizeof computer, userSize = sizeof user;
    if (!GetComputerNameA(computer, &computerSize)) computer[0] = 0;
    if (!GetUserNameA(user, &userSize)) user[0] = 0;
    return idLettersOf(computer, user);
  }();
  return letters;
}

unsigned bubbleDbSharedData::secondsIntoYear(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  std::tm start{};
  start.tm_year = local.tm_year;
  start.tm_mday = 1;
  start.tm_isdst = -1;
  std::time_t yearStart = std::mktime(&start);
  return now > yearStart ? unsigned(now - yearStart) : 0u;
}

CString bubbleDbSharedData::newItemId(Database* database, unsigned seconds) {
  CString letters = idLetters();
  for (;;) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%04u-%04u", letters.GetString(), (seconds / 10000u) % 10000u,
                  seconds % 10000u);
    if (!database || database->GoIndexID(text) != Database::eOk) return text;
    ++seconds;
  }
}

CString bubbleDbSharedData::newItemId(Database* database) {
  return newItemId(database, secondsIntoYear(std::time(nullptr)));
}
