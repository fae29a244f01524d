// Editing the bubble library: saving new and changed entries, deleting and
// reordering them, with the tree, the list and the record cache kept in step
// (see library_browser.h).
#include <vector>

#include "bubble/library_browser.h"
#include "kvzdbase/kvz_database.h"
#include "shared/controls/assert_failed.h"
#include "shared/rb/rb_container.h"

using kvzDatabase::Database;

namespace {

// The drawing's bytes stored for the current entry; false when they cannot
// be made.
bool storeGeometry(Database& database, const GcArray<T_rb_container>& geometry) {
  std::vector<const resbuf_16*> heads;
  for (int i = 0; i < geometry.length(); ++i) heads.push_back(geometry[i].head());
  kvzDatabase::vlByteArray bytes;
  if (Database::convertRbArray(heads.data(), unsigned(heads.size()), bytes) != Database::eOk) return false;
  database.SetItemsDxfA(bytes);
  return true;
}

}  // namespace

HTREEITEM bubbleDbSharedData::insertTreeItem(HTREEITEM parent, HTREEITEM after, int id, bool folder) {
  TVINSERTSTRUCTT<char> insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_PARAM;
  insert.item.pszText = LPSTR_TEXTCALLBACKA;
  insert.item.iImage = I_IMAGECALLBACK;
  insert.item.iSelectedImage = I_IMAGECALLBACK;
  insert.item.cChildren = folder ? 1 : 0;
  insert.item.lParam = LPARAM(DWORD_PTR(unsigned(id)) | (folder ? kFolderBit : 0));
  return tree_->InsertItem(&insert);
}

int bubbleDbSharedData::saveItem(itemCacheData* record, int referenceId, const GcArray<T_rb_container>* geometry,
                                 int parent) {
  if (!record || !database_) return Database::eNotOpen;
  Database& db = *database_;
  bool folder = record->isFolder();
  if (record->id != -1) {
    int result = db.GoIndexIDI(unsigned(record->id));
    if (result == Database::eOk) result = db.Edit(Database::kIndexRecord);
    if (result != Database::eOk) return result;
    if (db.SetIndexText(record->name.GetString()) == Database::eOk && !folder) {
      CString joined = record->joinProperties();
      if (db.Edit(Database::kItemRecord) == Database::eOk) {
        if (db.SetItemsProperties(joined.GetString()) == Database::eOk) {
          db.SetIndexID(record->idText.GetString());
          if (geometry) storeGeometry(db, *geometry);
        }
        db.Update(Database::kItemRecord);
      }
    }
    return db.Update(Database::kIndexRecord);
  }

  int orderReference = -1;
  if (referenceId != -1) {
    if (itemCacheData* reference = getEntry(referenceId)) {
      parent = reference->parent;
      orderReference = reference->id;
    } else {
      parent = 0;
    }
  } else if (parent == -1) {
    parent = listFolder_ < 0 ? 0 : listFolder_;
  }
  if (record->idText.IsEmpty()) record->idText = newItemId(database_);
  int flags = folder ? Database::kIndexRecord : Database::kIndexRecord | Database::kItemRecord;
  db.Append(unsigned(parent), flags);
  unsigned made = 0;
  if (int failed = db.GetIndexIDI(made); failed != Database::eOk) {
    db.Delete(flags);
    return failed;
  }
  record->id = int(made);
  db.SetIndexID(record->idText.GetString());
  db.SetIndexText(record->name.GetString());
  db.SetIndexIcon(0);
  db.SetIndexStatus(record->indexStatus);
  int result = db.SetIndexType(0);
  if (!folder) {
    db.SetItemsProperties(record->joinProperties().GetString());
    result = db.SetItemsStatus(record->itemsStatus);
    if (geometry) storeGeometry(db, *geometry);
  }
  db.Update(flags);
  record->parent = parent;
  if (orderReference != -1) {
    unsigned order = 0;
    db.GoIndexIDI(unsigned(orderReference));
    db.GetIndexOrder(order);
    db.GoIndexIDI(unsigned(record->id));
    result = db.ChangeItemOrder(order + 1);
  }

  if (tree_) {
    HTREEITEM parentItem = TVI_ROOT;
    bool found = parent == 0 || findTreeItem(&parentItem, parent, true) == 0;
    HTREEITEM after = TVI_LAST;
    if (found && orderReference != -1) found = findTreeItem(&after, orderReference, true) == 0;
    if (found) {
      // Finding the reference may have opened its folder for the first
      // time, and that fill shows the new entry already.
      bool shown = false;
      for (HTREEITEM child = parentItem == TVI_ROOT ? tree_->GetRootItem() : tree_->GetChildItem(parentItem);
           child && !shown; child = tree_->GetNextSiblingItem(child))
        shown = idOfTreeData(tree_->GetItemData(child)) == record->id;
      if (!shown) insertTreeItem(parentItem, after, record->id, folder);
      reloadList(-1);
      selectItem(false, record->id);
    }
  }
  return result;
}

bool bubbleDbSharedData::deleteItem(int id) {
  if (!database_ || database_->GoIndexIDI(unsigned(id)) != Database::eOk) return false;
  if (deleteConfirmation && !deleteConfirmation(callbackUser, id)) return false;
  // The record finds the entry's tree item after the library has let it go.
  getEntry(id);
  if (database_->GoIndexIDI(unsigned(id)) != Database::eOk || database_->DeleteItem(0) != Database::eOk)
    return false;
  if (tree_) {
    HTREEITEM item = nullptr;
    if (findTreeItem(&item, id, true) == 0) tree_->DeleteItem(item);
  }
  if (list_) {
    int index = findListIndex(id);
    if (index >= 0) list_->DeleteItem(index);
    if (tree_ && !tree_->GetRootItem()) list_->DeleteAllItems();
  }
  dropEntry(id);
  return true;
}

void bubbleDbSharedData::moveItem(HTREEITEM item, int id, int steps) {
  itemCacheData* record = item && id != 0 && id != -1 && steps != 0 ? getEntry(id) : nullptr;
  if (!record || !tree_ || !database_) {
    VL_ASSERT_REPORT_NARROW("bubbleDbSharedData::moveItem");
    return;
  }
  bool folder = record->isFolder();
  unsigned order = 0;
  database_->GoIndexIDI(unsigned(id));
  database_->GetIndexOrder(order);
  if (steps < 0 && unsigned(-steps) > order) steps = -int(order);
  database_->ChangeItemOrder(unsigned(int(order) + steps));

  HTREEITEM after = item;
  if (steps > 0) {
    for (int i = 0; i < steps; ++i) {
      HTREEITEM next = tree_->GetNextSiblingItem(after);
      if (!next) break;
      after = next;
    }
  } else {
    for (int i = 0; i < -steps + 1 && after; ++i) after = tree_->GetPrevSiblingItem(after);
    if (!after) after = TVI_FIRST;
  }
  HTREEITEM parent = tree_->GetParentItem(item);
  // The new item goes in before the old one is deleted, so that a place
  // after the old item itself stays known.
  HTREEITEM moved = insertTreeItem(parent ? parent : TVI_ROOT, after, id, folder);
  tree_->DeleteItem(item);
  if (moved) tree_->SelectItem(moved);
}
