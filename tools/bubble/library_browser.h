// The state shared by the bubble library's tree and list: the cache of the
// library's records (read lazily, as the controls ask for them), the image
// lists with the items' thumbnails, the fills of both controls, the
// selection kept in step between them, the current item on which the
// database cursor rests, and the editing of entries (library_editing.cpp)
// with the text ids of new items.
//
// The library is a tree of folders and items in the schema library
// (kvzDBase, numeric ids, bit 31 of the index status marks a folder). An
// item's properties text holds four lines: width and height in metres
// ("%.16g"), the description and the creation time.
#pragma once

#include <ctime>
#include <memory>
#include <vector>

#include "gcge/GcArray.h"
#include "platform/afx/afx.h"
#include "platform/afx/controls.h"
#include "platform/gdi.h"

namespace kvzDatabase {
class Database;
class resultResbuf;
}  // namespace kvzDatabase
class previewScene;
class T_rb_container;

class bubbleDbSharedData {
 public:
  struct itemCacheData {
    int id = 0;               // numeric id, the key of the cache
    int parent = 0;           // the folder holding it, 0 the root
    unsigned indexStatus = 0;  // bit 31: a folder
    unsigned itemsStatus = 0;  // items only, written back unchanged
    CString idText;
    CString name;
    CStringArray properties;  // at least 4 lines for an item, none for a folder
    int image = -1;           // picture in the large image lists

    bool isFolder() const { return (indexStatus & 0x80000000u) != 0; }
    // Line breaks CR LF, CR or LF; empty lines at the end dropped (never the
    // first), then filled up to four lines.
    void parseProperties(const char* text);
    // Every line followed by LF.
    CString joinProperties() const;
  };

  // Picture indexes in the large lists, in the order they are added.
  static constexpr int kFolderImage = 0;
  static constexpr int kPlaceholderImage = 1;
  static constexpr int kErrorImage = 2;

  // Pictures of the 16-pixel list, in the order they are added.
  static constexpr int kClosedFolderImage = 0;
  static constexpr int kOpenFolderImage = 1;
  static constexpr int kItemImage = 2;

  // List view modes: 64- and 32-pixel icons, small icons, details.
  static constexpr int kModeLargeIcons = 0;
  static constexpr int kModeIcons = 1;
  static constexpr int kModeSmallIcons = 2;
  static constexpr int kModeDetails = 3;
  // The sort state: the column in bits 0-7, bit 8 descending.
  static constexpr int kSortDescending = 0x100;

  // Bit 31 of a tree item's data marks a folder.
  static constexpr DWORD_PTR kFolderBit = 0x80000000u;
  static int idOfTreeData(DWORD_PTR data) { return int(data & ~kFolderBit); }

  // The controls are the owner's; they may be null while nothing is shown.
  explicit bubbleDbSharedData(kvzDatabase::Database* database, CTreeCtrl* tree = nullptr,
                              CListCtrl* list = nullptr);
  ~bubbleDbSharedData();
  bubbleDbSharedData(const bubbleDbSharedData&) = delete;
  bubbleDbSharedData& operator=(const bubbleDbSharedData&) = delete;

  // The cached record, read on first request; null for -1 and for ids the
  // library cannot read.
  itemCacheData* getEntry(int id);
  // Reads the record again into the cache: 0 on success, 1 when there is no
  // such entry, -1 when a field cannot be read (the record is then not
  // cached). The cursor goes back to the current item.
  int loadEntry(int id);
  void dropEntry(int id);
  void clearCache();
  int cacheSize() const { return int(cache_.size()); }

  kvzDatabase::Database* database() const { return database_; }
  CTreeCtrl* tree() const { return tree_; }
  CListCtrl* list() const { return list_; }

  // ---- the controls ----
  // Once the controls exist and the icons, cursors and columns are set:
  // pictures into the image lists, the list's columns and view mode 0, the
  // first fills.
  void initControls();
  // The tree from its root and the list from folder 0.
  void reloadAll();
  // The folder's entries as the children of the tree item (TVI_ROOT for
  // the top), filtered.
  void reloadTreeBranch(HTREEITEM item, int folder);
  // The folder's entries in the list (-1: the folder shown now), filtered.
  void reloadList(int folder);
  void setViewMode(int mode);
  int viewMode() const { return viewMode_; }
  int listFolder() const { return listFolder_; }
  // The nested redraw lock of the tree.
  void beginTreeUpdate();
  void endTreeUpdate();
  int treeUpdateDepth() const { return treeRedrawLock_; }

  // The notifications of the two controls that lead into the shared state.
  // A tree item about to open: its branch is filled again.
  void onTreeItemExpanding(NMTREEVIEW& change);
  void onTreeSelectionChanged(const NMTREEVIEW& change);
  void onListItemChanged(const NMLISTVIEW& change);

  // ---- the selection ----
  // The one entry for selection changes: with openFolder a folder opens in
  // the list, anything else is selected there; the tree follows, then the
  // current item. Notifications the change causes itself return at once.
  void selectItem(bool openFolder, int id);
  // 0 when the entry is selected in the list (its folder shown first).
  int selectItemList(int id);
  // 0 when the entry is the tree's caret (every folder on its path opened).
  int selectItemTree(int id);
  // 0 found, 1 not in the tree, -1 no record; unless noExpand the found
  // item is expanded, and its ancestors always are (which fills them).
  int findTreeItem(HTREEITEM* item, int id, bool noExpand);
  int findListIndex(int id) const;
  int lastSelectedItem() const { return lastSelected_; }
  int selectionGuard() const { return selectingId_; }

  // ---- what the controls show ----
  // The text of a list cell (column kinds 0-6): "-" without a record.
  CString listText(int id, int column);
  // The image of a list row in the current view mode: thumbnails in modes
  // 0 and 1 (drawn on first request), -1 without a record.
  int listImage(int id);

  // ---- thumbnails ----
  // 0 when the record's picture is ready or needs none; -1 when its drawing
  // cannot be read (it then shows the error picture, never retried).
  int ensureThumbnail(itemCacheData* record);
  // Paints the drawing into the 64- and 32-pixel lists at `index` (-1:
  // appended to both); the index used goes to *outIndex.
  int drawThumbnail(kvzDatabase::resultResbuf& geometry, int index, int* outIndex);
  CImageList& largeImages() { return images64_; }
  CImageList& mediumImages() { return images32_; }
  CImageList& smallImages() { return images16_; }

  // ---- editing (library_editing.cpp) ----
  // Creates the entry (record id -1) or updates it; a new one goes right
  // after the reference entry, in its folder, else into `parent` (-1: the
  // list's folder). Geometry: one entity chain per element, or null.
  int saveItem(itemCacheData* record, int referenceId, const GcArray<T_rb_container>* geometry, int parent);
  // True when the entry was deleted (after the confirmation callback).
  bool deleteItem(int id);
  // Moves the entry among its siblings: steps < 0 up, > 0 down.
  void moveItem(HTREEITEM item, int id, int steps);

  // The current item: the entry under the cursor after a selection.
  void setCurrentItem(int id);
  void readCurrentItem();
  bool currentValid() const { return currentValid_; }
  const CString& currentIdText() const { return currentIdText_; }
  int currentId() const { return currentId_; }

  // The item's drawing: 0 when read; the cursor goes back to the current
  // item.
  int readItemGeometry(int id, kvzDatabase::resultResbuf& out);

  // A text id no entry of the library has: the three letters of the
  // computer and the user, then the seconds since the start of the year
  // (local time) as "%04u-%04u"; taken ids are passed by counting on.
  static CString newItemId(kvzDatabase::Database* database);
  static CString newItemId(kvzDatabase::Database* database, unsigned secondsIntoYear);
  // The letters (computed once for the process).
  static CString idLetters();
  // The letters made from a computer and a user name.
  static CString idLettersOf(const char* computer, const char* user);
  static unsigned secondsIntoYear(std::time_t now);

  // Told of every change of the current item (its id, -1 when none).
  void (*selectionNotice)(void* user, int id) = nullptr;
  // Asked before an entry is deleted; false keeps it.
  bool (*deleteConfirmation)(void* user, int id) = nullptr;
  void* callbackUser = nullptr;

  // Set by the owner before initControls: the pictures of the image lists
  // (icons of 64, 32 and 16 pixels) and the drag cursors.
  HICON folderIcon64 = nullptr, placeholderIcon64 = nullptr, errorIcon64 = nullptr;
  HICON folderIcon32 = nullptr, placeholderIcon32 = nullptr, errorIcon32 = nullptr;
  HICON closedFolderIcon16 = nullptr, openFolderIcon16 = nullptr, itemIcon16 = nullptr;
  HCURSOR copyCursor = nullptr;
  HCURSOR noDropCursor = nullptr;  // the system's IDC_NO when left empty
  // The list's columns: captions, widths and kinds (0-6).
  CStringArray columnCaptions;
  CArray<int, const int&> columnWidths;
  CArray<int, const int&> columnKinds;

  // The filter handed to the library before every fill.
  CString filterText;
  // The sort state of the list (kSortDescending with the column); -1 until
  // a header is clicked.
  int sortState = -1;
  // The schema the data page shows (-1 none).
  int shownSchema = -1;

 private:
  itemCacheData* find(int id) const;
  // Back to the current item after reading another record; false when that
  // fails.
  bool restoreCursor(int readId);
  void clearCurrent();

  void attachImages();
  HTREEITEM insertTreeItem(HTREEITEM parent, HTREEITEM after, int id, bool folder);

  kvzDatabase::Database* database_;
  CTreeCtrl* tree_;
  CListCtrl* list_;
  std::vector<std::unique_ptr<itemCacheData>> cache_;
  int selectingId_ = -1;
  int lastSelected_ = -1;
  int listFolder_ = -1;
  int treeRedrawLock_ = 0;
  int viewMode_ = kModeLargeIcons;

  CImageList images64_, images32_, images16_;
  // The thumbnail renderer: a scene on white, two memory DCs and the
  // picture and mask bitmaps of both sizes.
  std::unique_ptr<previewScene> scene_;
  HDC pictureDc_ = nullptr, maskDc_ = nullptr;
  HBITMAP picture64_ = nullptr, mask64_ = nullptr, picture32_ = nullptr, mask32_ = nullptr;
  bool currentValid_ = false;
  CString currentIdText_;
  int currentId_ = -1;
};
