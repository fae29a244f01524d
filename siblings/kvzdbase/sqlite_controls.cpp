// Filling the dialog framework's tree, list and combo controls with the
// library's folders and items, and moving or copying entries dragged in a
// tree.
//
// The controls are reached by their windows (CWnd::FromHandle gives the
// control object of the window's kind). In mode 1 the items carry the text
// and image callbacks, so the owner answers the display requests from its
// own cache; the item data is the numeric id, with bit 31 for folders in a
// tree.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/afx/controls.h"
#include "sqlite_database.h"
#include "sqlite_query.h"

namespace kvzdbase {

using eCode = kvzDatabase::Database::eCode;

namespace {

constexpr DWORD_PTR kFolderData = 0x80000000u;
constexpr char kMove[] = "move";

template <class Control>
Control* controlOf(HWND window) {
  return window ? static_cast<Control*>(CWnd::FromHandle(window)) : nullptr;
}

std::int64_t idOfData(DWORD_PTR data) { return std::int64_t(data & ~kFolderData); }

}  // namespace

eCode sqliteDatabase::SetControlsMode(int mode) {
  if (mode != 0 && mode != 1)
    return eInvalid;
  controlsMode_ = mode;
  return eOk;
}

eCode sqliteDatabase::setUpdateCtrlFilter(const char* text, int /*mode*/) {
  filter_ = text ? text : "";
  return eOk;
}

eCode sqliteDatabase::UpdateTreeEx2(HWND tree, int folder, HTREEITEM item) {
  auto* control = controlOf<CTreeCtrl>(tree);
  if (!control)
    return eInvalid;
  if (!connection_)
    return eNotOpen;
  HTREEITEM parent = item ? item : TVI_ROOT;
  std::vector<child> entries;
  if (folder != -1) {
    if (folder < -1 || (folder != 0 && !entryExists(folder)))
      return eNotFound;
    if (!children(folder, true, entries))
      return eSqlError;
  }
  // The branch is filled anew.
  for (HTREEITEM old = control->GetChildItem(parent); old;) {
    HTREEITEM next = control->GetNextSiblingItem(old);
    control->DeleteItem(old);
    old = next;
  }
  for (const child& c : entries) {
    TVINSERTSTRUCTT<char> insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.lParam = LPARAM(DWORD_PTR(c.id) | (c.folder ? kFolderData : 0));
    insert.item.cChildren = c.folder && c.hasEntries ? 1 : 0;
    if (controlsMode_ == 1) {
      insert.item.pszText = LPSTR_TEXTCALLBACKA;
      insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
      insert.item.iImage = insert.item.iSelectedImage = I_IMAGECALLBACK;
    } else {
      insert.item.pszText = const_cast<char*>(c.text.c_str());
    }
    if (!control->InsertItem(&insert))
      return eInvalid;
  }
  return eOk;
}

eCode sqliteDatabase::UpdateListEx2(HWND list, int folder) {
  auto* control = controlOf<CListCtrl>(list);
  if (!control)
    return eInvalid;
  if (!connection_)
    return eNotOpen;
  if (folder == -1)
    return eOk;
  if (folder < -1 || (folder != 0 && !entryExists(folder)))
    return eNotFound;
  std::vector<child> entries;
  if (!children(folder, true, entries))
    return eSqlError;
  for (const child& c : entries) {
    LVITEMA row{};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = control->GetItemCount();
    row.lParam = LPARAM(c.id);
    if (controlsMode_ == 1) {
      row.pszText = LPSTR_TEXTCALLBACKA;
      row.mask |= LVIF_IMAGE;
      row.iImage = I_IMAGECALLBACK;
    } else {
      row.pszText = const_cast<char*>(c.text.c_str());
    }
    if (control->InsertItem(&row) < 0)
      return eInvalid;
  }
  return eOk;
}

eCode sqliteDatabase::UpdateTreeCombo(HWND combo) {
  auto* control = controlOf<CComboBox>(combo);
  if (!control)
    return eInvalid;
  if (!connection_)
    return eNotOpen;
  // Every folder at once, then the tree walked depth first.
  query q(connection_,
          "SELECT id, parent, text FROM entries WHERE (status & 2147483648) != 0 "
          "ORDER BY sort_order, id");
  if (!q.ok())
    return eSqlError;
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, std::string>>> byParent;
  int rc;
  while ((rc = q.step()) == SQLITE_ROW)
    byParent[q.integer(1)].emplace_back(q.integer(0), q.text(2));
  if (rc != SQLITE_DONE)
    return eSqlError;
  control->ResetContent();
  control->SetItemData(control->AddString("\\"), 0);
  std::set<std::int64_t> seen;  // a circle in a damaged file is walked once
  std::function<void(std::int64_t, int)> walk = [&](std::int64_t parent, int level) {
    auto found = byParent.find(parent);
    if (found == byParent.end())
      return;
    for (const auto& [id, text] : found->second) {
      if (!seen.insert(id).second)
        continue;
      int at = control->AddString((std::string(std::size_t(2 * level), ' ') + text).c_str());
      control->SetItemData(at, DWORD_PTR(id));
      walk(id, level + 1);
    }
  };
  walk(0, 1);
  return eOk;
}

namespace {

// Where a dropped entry goes: the folder, and the entry it follows (0: last).
struct dropPlace {
  std::int64_t folder = 0;
  std::int64_t after = 0;
  HTREEITEM branch = nullptr;  // the tree item of the folder (null: the top)
};

}  // namespace

// The common part of DragDrop2 and DragDropCopy2.
static eCode dropEntry(sqliteDatabase& db, HWND tree, HTREEITEM dragged, HTREEITEM target, bool copy) {
  auto* control = controlOf<CTreeCtrl>(tree);
  if (!control || !dragged)
    return kvzDatabase::Database::eInvalid;
  if (!db.connection())
    return kvzDatabase::Database::eNotOpen;
  db.dropPending();
  const std::int64_t id = idOfData(control->GetItemData(dragged));
  if (!db.entryExists(id))
    return kvzDatabase::Database::eNotFound;
  dropPlace place;
  if (target && target != TVI_ROOT) {
    std::int64_t targetId = idOfData(control->GetItemData(target));
    if (!db.entryExists(targetId))
      return kvzDatabase::Database::eNotFound;
    if (db.isFolder(targetId)) {
      place.folder = targetId;
      place.branch = target;
    } else {
      sqliteDatabase::record targetRecord;
      if (!db.readRecord(targetId, targetRecord))
        return kvzDatabase::Database::eSqlError;
      place.folder = targetRecord.parent;
      place.after = targetId;
      place.branch = control->GetParentItem(target);
    }
  }
  if (!copy && (place.after == id || db.isWithin(place.folder, id)))
    return kvzDatabase::Database::eInvalid;
  if (copy && db.isWithin(place.folder, id))
    return kvzDatabase::Database::eInvalid;
  if (!db.begin(kMove))
    return kvzDatabase::Database::eSqlError;
  std::int64_t moved = id;
  bool done = true;
  if (copy) {
    // The entry and everything it holds, with new text ids.
    std::function<std::int64_t(std::int64_t, std::int64_t)> copyTree = [&](std::int64_t from,
                                                                           std::int64_t into) {
      sqliteDatabase::record values;
      if (!db.readRecord(from, values))
        return std::int64_t(0);
      std::optional<std::string> textId;
      if (values.textId && !values.textId->empty()) {
        std::string prefix;
        for (char c : *values.textId) {
          if (c < 'A' || c > 'Z')
            break;
          prefix += c;
        }
        textId = db.newTextId(prefix.empty() ? "QMS" : prefix, '-');
      }
      std::int64_t made = db.insertRecord(values, into, textId);
      if (!made)
        return std::int64_t(0);
      std::vector<sqliteDatabase::child> inside;
      if (!db.children(from, false, inside))
        return std::int64_t(0);
      for (const auto& c : inside)
        if (!copyTree(c.id, made))
          return std::int64_t(0);
      return made;
    };
    moved = copyTree(id, place.folder);
    done = moved != 0;
  } else {
    done = db.moveInto(id, place.folder);
  }
  if (done && place.after) {
    std::optional<std::size_t> order = db.placeOf(place.after);
    done = order && db.moveToPlace(moved, *order + 1);
  }
  if (!done || !db.commit(kMove)) {
    db.rollback(kMove);
    return kvzDatabase::Database::eSqlError;
  }
  // The tree: the moved item goes, the folder's branch is filled again.
  if (!copy)
    control->DeleteItem(dragged);
  return db.UpdateTreeEx2(tree, int(place.folder), place.branch);
}

eCode sqliteDatabase::DragDrop2(HWND tree, HTREEITEM dragged, HTREEITEM target, int /*reserved*/) {
  return dropEntry(*this, tree, dragged, target, false);
}

eCode sqliteDatabase::DragDropCopy2(HWND tree, HTREEITEM dragged, HTREEITEM target, int /*reserved1*/,
                                    int /*reserved2*/) {
  return dropEntry(*this, tree, dragged, target, true);
}

}  // namespace kvzdbase
