// Writing the tree: new entries and edits of the current one (Append, Edit,
// the Set members, Update), removal, order, new text ids.
//
// An edit collects the values set and Update writes them in one
// transaction. A new entry's rows are made at Append inside the savepoint
// "append", so that its numeric id can be read at once; Update keeps them,
// anything else that leaves the entry drops them again.
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "sqlite_database.h"
#include "sqlite_query.h"

namespace kvzdbase {

using kvzDatabase::vlString;
using eCode = kvzDatabase::Database::eCode;

namespace {

constexpr char kAppend[] = "append";
constexpr char kEdit[] = "edit";
constexpr char kTree[] = "tree";

bool validAccess(int access) { return access >= 1 && access <= 3; }

}  // namespace

void sqliteDatabase::dropPending() {
  if (pending_.active && pending_.isNew && connection_) {
    rollback(kAppend);
    if (hasEntry_ && entry_ == pending_.entry)
      hasEntry_ = false;
  }
  pending_ = pendingEdit{};
}

eCode sqliteDatabase::Append(unsigned parent, int access) {
  dropPending();
  if (!connection_)
    return eNotOpen;
  if (!validAccess(access))
    return eInvalid;
  if (parent != 0 && !isFolder(parent))
    return eNotFound;
  if (!begin(kAppend))
    return eSqlError;
  record values;
  values.hasItem = (access & kItemRecord) != 0;
  std::int64_t id = insertRecord(values, parent, std::nullopt);
  if (!id) {
    rollback(kAppend);
    return eSqlError;
  }
  entry_ = id;
  hasEntry_ = true;
  pending_.active = true;
  pending_.isNew = true;
  pending_.access = access;
  pending_.entry = id;
  return eOk;
}

eCode sqliteDatabase::Append(int access) {
  if (!connection_)
    return eNotOpen;
  if (access != kItemRecord)
    return eInvalid;
  if (!hasEntry_)
    return eNotFound;
  query q(connection_, "INSERT OR IGNORE INTO items (entry) VALUES (?1)");
  if (!q.ok())
    return eSqlError;
  q.bind(1, entry_);
  if (q.step() != SQLITE_DONE)
    return eSqlError;
  if (pending_.active && pending_.entry == entry_)
    pending_.access |= kItemRecord;
  return eOk;
}

eCode sqliteDatabase::Edit(int access) {
  if (!connection_)
    return eNotOpen;
  if (!validAccess(access))
    return eInvalid;
  if (!hasEntry_)
    return eNotFound;
  if ((access & kItemRecord) && hasItems() != eOk)
    return eNotFound;
  if (pending_.active && pending_.entry == entry_) {
    pending_.access |= access;
    return eOk;
  }
  dropPending();
  pending_.active = true;
  pending_.access = access;
  pending_.entry = entry_;
  return eOk;
}

eCode sqliteDatabase::setPending(int access, const std::function<void(pendingEdit&)>& change) {
  if (!connection_)
    return eNotOpen;
  if (!pending_.active || !hasEntry_ || entry_ != pending_.entry || !(pending_.access & access))
    return eNotEditing;
  change(pending_);
  return eOk;
}

eCode sqliteDatabase::SetIndexID(const char* textId) {
  std::string id = textId ? textId : "";
  if (connection_ && pending_.active && !id.empty()) {
    std::int64_t holder = entryOfTextId(id);
    if (holder != 0 && holder != pending_.entry)
      return eExists;
  }
  return setPending(kIndexRecord, [&](pendingEdit& p) {
    p.textId = id.empty() ? std::optional<std::string>() : std::optional<std::string>(id);
  });
}

eCode sqliteDatabase::SetIndexText(const char* text) {
  return setPending(kIndexRecord, [&](pendingEdit& p) { p.text = text ? text : ""; });
}

eCode sqliteDatabase::SetIndexIcon(int icon) {
  return setPending(kIndexRecord, [&](pendingEdit& p) { p.icon = icon; });
}

eCode sqliteDatabase::SetIndexStatus(unsigned status) {
  return setPending(kIndexRecord, [&](pendingEdit& p) { p.indexStatus = std::int64_t(status); });
}

eCode sqliteDatabase::SetIndexType(int type) {
  return setPending(kIndexRecord, [&](pendingEdit& p) { p.type = type; });
}

eCode sqliteDatabase::SetItemsProperties(const char* properties) {
  return setPending(kItemRecord, [&](pendingEdit& p) { p.properties = properties ? properties : ""; });
}

eCode sqliteDatabase::SetItemsStatus(unsigned status) {
  return setPending(kItemRecord, [&](pendingEdit& p) { p.itemsStatus = std::int64_t(status); });
}

eCode sqliteDatabase::SetItemsDxfA(const kvzDatabase::vlByteArray& bytes) {
  if (!bytes.empty() && !drawingBytesValid(bytes.data(), bytes.size()))
    return connection_ ? eBadFormat : eNotOpen;
  return setPending(kItemRecord, [&](pendingEdit& p) {
    p.dxf = std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  });
}

// The values of the access, in two fixed statements built of column names
// only; every value is bound.
eCode sqliteDatabase::writePending(int access) {
  const pendingEdit& p = pending_;
  auto run = [this](const char* table, const char* key,
                    const std::vector<std::pair<const char*, std::function<void(query&, int)>>>& sets) {
    if (sets.empty())
      return eOk;
    std::string sql = std::string("UPDATE ") + table + " SET ";
    for (std::size_t i = 0; i < sets.size(); ++i)
      sql += (i ? ", " : "") + std::string(sets[i].first) + " = ?" + std::to_string(i + 2);
    sql += std::string(" WHERE ") + key + " = ?1";
    query q(connection_, sql.c_str());
    if (!q.ok())
      return eSqlError;
    q.bind(1, pending_.entry);
    for (std::size_t i = 0; i < sets.size(); ++i)
      sets[i].second(q, int(i + 2));
    if (q.step() != SQLITE_DONE)
      return sqlite3_extended_errcode(connection_) == SQLITE_CONSTRAINT_UNIQUE ? eExists : eSqlError;
    return eOk;
  };
  using setter = std::pair<const char*, std::function<void(query&, int)>>;
  if (access & kIndexRecord) {
    std::vector<setter> sets;
    if (p.textId)
      sets.emplace_back("text_id", [&](query& q, int n) {
        if (*p.textId)
          q.bind(n, (*p.textId)->c_str());
        else
          q.bindNull(n);
      });
    if (p.text)
      sets.emplace_back("text", [&](query& q, int n) { q.bind(n, p.text->c_str()); });
    if (p.icon)
      sets.emplace_back("icon", [&](query& q, int n) { q.bind(n, *p.icon); });
    if (p.indexStatus)
      sets.emplace_back("status", [&](query& q, int n) { q.bind(n, *p.indexStatus); });
    if (p.type)
      sets.emplace_back("type", [&](query& q, int n) { q.bind(n, *p.type); });
    if (eCode code = run("entries", "id", sets); code != eOk)
      return code;
  }
  if (access & kItemRecord) {
    std::vector<setter> sets;
    if (p.properties)
      sets.emplace_back("properties", [&](query& q, int n) { q.bind(n, p.properties->c_str()); });
    if (p.itemsStatus)
      sets.emplace_back("status", [&](query& q, int n) { q.bind(n, *p.itemsStatus); });
    if (p.dxf)
      sets.emplace_back("dxf", [&](query& q, int n) {
        if (p.dxf->empty())
          q.bindNull(n);
        else
          q.bindBlob(n, p.dxf->data(), p.dxf->size());
      });
    if (eCode code = run("items", "entry", sets); code != eOk)
      return code;
  }
  return eOk;
}

eCode sqliteDatabase::Update(int access) {
  if (!connection_)
    return eNotOpen;
  if (!validAccess(access) || !pending_.active || !hasEntry_ || entry_ != pending_.entry ||
      (access & ~pending_.access))
    return eNotEditing;
  if (pending_.isNew) {
    // The whole new entry is written, whatever access the update names.
    eCode code = writePending(pending_.access);
    if (code == eOk && commit(kAppend)) {
      pending_ = pendingEdit{};
      return eOk;
    }
    dropPending();
    return code == eOk ? eSqlError : code;
  }
  if (!begin(kEdit))
    return eSqlError;
  eCode code = writePending(access);
  if (code == eOk && !commit(kEdit))
    code = eSqlError;
  if (code != eOk)
    rollback(kEdit);
  // The values of this access are done with, written or not.
  if (access & kIndexRecord) {
    pending_.textId.reset();
    pending_.text.reset();
    pending_.icon.reset();
    pending_.indexStatus.reset();
    pending_.type.reset();
  }
  if (access & kItemRecord) {
    pending_.properties.reset();
    pending_.itemsStatus.reset();
    pending_.dxf.reset();
  }
  pending_.access &= ~access;
  if (pending_.access == 0)
    pending_ = pendingEdit{};
  return code;
}

eCode sqliteDatabase::Delete(int access) {
  if (!connection_)
    return eNotOpen;
  if (!validAccess(access))
    return eInvalid;
  if (!hasEntry_)
    return eNotFound;
  if (pending_.active && pending_.isNew && pending_.entry == entry_) {
    dropPending();
    return eOk;
  }
  dropPending();
  if (access & kIndexRecord) {
    query held(connection_, "SELECT 1 FROM entries WHERE parent = ?1 LIMIT 1");
    if (!held.ok())
      return eSqlError;
    held.bind(1, entry_);
    if (held.step() == SQLITE_ROW)
      return eInvalid;
    if (!begin(kTree))
      return eSqlError;
    if (!removeTree(entry_) || !commit(kTree)) {
      rollback(kTree);
      return eSqlError;
    }
    hasEntry_ = false;
    return eOk;
  }
  query q(connection_, "DELETE FROM items WHERE entry = ?1");
  if (!q.ok())
    return eSqlError;
  q.bind(1, entry_);
  if (q.step() != SQLITE_DONE)
    return eSqlError;
  return sqlite3_changes(connection_) ? eOk : eNotFound;
}

eCode sqliteDatabase::DeleteItem(int /*reserved*/) {
  dropPending();
  if (!connection_)
    return eNotOpen;
  if (!hasEntry_)
    return eNotFound;
  if (!begin(kTree))
    return eSqlError;
  if (!removeTree(entry_) || !commit(kTree)) {
    rollback(kTree);
    return eSqlError;
  }
  hasEntry_ = false;
  return eOk;
}

eCode sqliteDatabase::ChangeItemOrder(unsigned order) {
  dropPending();
  if (!connection_)
    return eNotOpen;
  if (!hasEntry_)
    return eNotFound;
  if (!begin(kTree))
    return eSqlError;
  if (!moveToPlace(entry_, order) || !commit(kTree)) {
    rollback(kTree);
    return eSqlError;
  }
  return eOk;
}

std::string sqliteDatabase::newTextId(const std::string& prefix, char separator) {
  using namespace std::chrono;
  const std::uint64_t ms =
      std::uint64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  for (;;) {
    std::uint64_t value = ((ms << 8) + (idCounter_++ & 0xFF)) & 0xFFFFFFFFFFFFull;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%012llX", static_cast<unsigned long long>(value));
    std::string id = prefix;
    if (separator)
      id += separator;
    id += digits;
    if (entryOfTextId(id) == 0 && !(pending_.textId && *pending_.textId && **pending_.textId == id))
      return id;
  }
}

eCode sqliteDatabase::GenID(const char* prefix, vlString& textId, int /*reserved*/, char separator) {
  if (!connection_)
    return eNotOpen;
  setText(textId, newTextId(prefix ? prefix : "", separator));
  return eOk;
}

}  // namespace kvzdbase
