// The tree of folders and items: entries by name, the current entry's
// caption, parent and place, its item record and drawing, and the helpers
// the fills and copies share.
//
// Captions, ids and filters are bound as parameters; the statements are
// fixed text of this file.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "resbuf/chain.h"
#include "resbuf/saved_chain.h"
#include "sqlite_database.h"
#include "sqlite_query.h"

namespace kvzdbase {

using kvzDatabase::vlString;
using eCode = kvzDatabase::Database::eCode;

namespace {

constexpr sqlite3_int64 kFolderBit = 0x80000000;

}  // namespace

// ---- finding entries by name ----

// The searches by name go through the index of names and parents; the
// unary + keeps SQLite from walking the whole folder in its order instead
// (the order of the few entries of one name is sorted afterwards).
eCode sqliteDatabase::seekFirstNamed(const char* sql, const char* name, std::optional<unsigned> parent) {
  dropPending();
  hasEntry_ = false;
  if (!connection_)
    return eNotOpen;
  query q(connection_, sql);
  if (!q.ok())
    return eSqlError;
  q.bind(1, name);
  if (parent)
    q.bind(2, sqlite3_int64(*parent));
  int rc = q.step();
  if (rc != SQLITE_ROW)
    return rc == SQLITE_DONE ? eNotFound : eSqlError;
  entry_ = q.integer(0);
  hasEntry_ = true;
  return eOk;
}

eCode sqliteDatabase::seekNamedParent(const char* name, unsigned parent) {
  return seekFirstNamed(
      "SELECT id FROM entries WHERE text = ?1 AND parent = ?2 AND (status & 2147483648) != 0 "
      "ORDER BY +sort_order, id LIMIT 1",
      name, parent);
}

eCode sqliteDatabase::seekNamedChild(const char* name) {
  return seekFirstNamed(
      "SELECT id FROM entries WHERE text = ?1 AND (status & 2147483648) = 0 ORDER BY id LIMIT 1", name,
      std::nullopt);
}

eCode sqliteDatabase::seekNamedChild(const char* name, unsigned parent) {
  return seekFirstNamed(
      "SELECT id FROM entries WHERE text = ?1 AND parent = ?2 AND (status & 2147483648) = 0 "
      "ORDER BY +sort_order, id LIMIT 1",
      name, parent);
}

eCode sqliteDatabase::collectNamedParentsIDI(const char* name, kvzDatabase::vlUnsignedArray& ids) {
  if (!connection_)
    return eNotOpen;
  query q(connection_,
          "SELECT id FROM entries WHERE text = ?1 AND (status & 2147483648) != 0 ORDER BY id");
  if (!q.ok())
    return eSqlError;
  q.bind(1, name);
  std::vector<unsigned> found;
  int rc;
  while ((rc = q.step()) == SQLITE_ROW)
    found.push_back(unsigned(q.integer(0)));
  if (rc != SQLITE_DONE)
    return eSqlError;
  if (found.empty())
    return eNotFound;
  // The arrays are those of kvzConstructUnsignedArray (new[] of this module).
  delete[] ids.m_data;
  ids.m_data = new unsigned[found.size()];
  std::copy(found.begin(), found.end(), ids.m_data);
  ids.m_count = found.size();
  return eOk;
}

// ---- the current entry ----

eCode sqliteDatabase::GetIndexText(vlString& text) {
  return currentText("SELECT text FROM entries WHERE id = ?1", text);
}

eCode sqliteDatabase::GetIndexParent(unsigned& parent) {
  return selectedRow("SELECT parent FROM entries WHERE id = ?1", hasEntry_, entry_,
                     [&](query& q) { parent = unsigned(q.integer(0)); });
}

eCode sqliteDatabase::GetIndexOrder(unsigned& order) {
  if (!connection_)
    return eNotOpen;
  if (!hasEntry_)
    return eNotFound;
  std::optional<std::size_t> place = placeOf(entry_);
  if (!place)
    return eSqlError;
  order = unsigned(*place);
  return eOk;
}

eCode sqliteDatabase::GetItemsStatus(unsigned& status) {
  return selectedRow("SELECT status FROM items WHERE entry = ?1", hasEntry_, entry_,
                     [&](query& q) { status = asStatus(q.integer(0)); });
}

eCode sqliteDatabase::GetItemsProperties(vlString& properties) {
  return currentText("SELECT properties FROM items WHERE entry = ?1", properties);
}

eCode sqliteDatabase::hasItems() {
  if (!connection_)
    return eNotOpen;
  if (!hasEntry_)
    return eNotFound;
  query q(connection_, "SELECT 1 FROM items WHERE entry = ?1");
  if (!q.ok())
    return eSqlError;
  q.bind(1, entry_);
  int rc = q.step();
  if (rc != SQLITE_ROW)
    return rc == SQLITE_DONE ? eNotFound : eSqlError;
  return eOk;
}

namespace {

// The chains of saved drawing bytes linked into one; false (nothing made)
// for damaged bytes.
bool drawingChain(const std::string& bytes, resbuf_16** out) {
  *out = nullptr;
  resbuf_16** link = out;
  const auto* pos = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = pos + bytes.size();
  while (pos < end) {
    resbuf_16* chain = nullptr;
    if (loadChainA(&pos, end, &chain) < 0) {
      freeResbufA(*out, false);
      *out = nullptr;
      return false;
    }
    *link = chain;
    while (*link)
      link = &(*link)->rbnext;
  }
  return true;
}

}  // namespace

bool drawingBytesValid(const unsigned char* data, std::size_t size) {
  resbuf_16* chain = nullptr;
  bool valid = drawingChain(std::string(reinterpret_cast<const char*>(data), size), &chain);
  freeResbufA(chain, false);
  return valid;
}

eCode sqliteDatabase::GetItemsDxfA(kvzDatabase::resultResbuf& drawing) {
  if (!connection_)
    return eNotOpen;
  if (!hasEntry_)
    return eNotFound;
  query q(connection_, "SELECT dxf FROM items WHERE entry = ?1");
  if (!q.ok())
    return eSqlError;
  q.bind(1, entry_);
  int rc = q.step();
  if (rc != SQLITE_ROW)
    return rc == SQLITE_DONE ? eNotFound : eSqlError;
  resbuf_16* chain = nullptr;
  if (!drawingChain(q.blob(0), &chain))
    return eBadFormat;
  freeResbufA(drawing.m_chain, false);
  drawing.m_chain = chain;
  return eOk;
}

// ---- helpers ----

bool sqliteDatabase::children(std::int64_t folder, bool filtered, std::vector<child>& out) {
  out.clear();
  const bool filter = filtered && !filter_.empty();
  query q(connection_,
          filter ? "SELECT e.id, e.text, (e.status & 2147483648) != 0, "
                   "EXISTS (SELECT 1 FROM entries c WHERE c.parent = e.id) FROM entries e "
                   "WHERE e.parent = ?1 AND ((e.status & 2147483648) != 0 "
                   "OR e.text LIKE ?2 ESCAPE '\\') ORDER BY e.sort_order, e.id"
                 : "SELECT e.id, e.text, (e.status & 2147483648) != 0, "
                   "EXISTS (SELECT 1 FROM entries c WHERE c.parent = e.id) FROM entries e "
                   "WHERE e.parent = ?1 ORDER BY e.sort_order, e.id");
  if (!q.ok())
    return false;
  q.bind(1, sqlite3_int64(folder));
  if (filter) {
    // The filter's characters stand for themselves: the pattern's own
    // wildcards and the escape character are escaped.
    std::string pattern = "%";
    for (char c : vl::text::cp1250ToUtf8(filter_)) {
      if (c == '%' || c == '_' || c == '\\')
        pattern += '\\';
      pattern += c;
    }
    pattern += '%';
    q.bindUtf8(2, pattern);
  }
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    child c;
    c.id = q.integer(0);
    c.text = q.text(1);
    c.folder = q.integer(2) != 0;
    c.hasEntries = q.integer(3) != 0;
    out.push_back(std::move(c));
  }
  return rc == SQLITE_DONE;
}

bool sqliteDatabase::readRecord(std::int64_t id, record& out) {
  query e(connection_,
          "SELECT id, text_id, parent, status, text, layer, icon, type FROM entries WHERE id = ?1");
  if (!e.ok())
    return false;
  e.bind(1, sqlite3_int64(id));
  if (e.step() != SQLITE_ROW)
    return false;
  out = record{};
  out.id = e.integer(0);
  if (!e.isNull(1))
    out.textId = e.text(1);
  out.parent = e.integer(2);
  out.status = e.integer(3);
  out.text = e.text(4);
  out.layer = e.text(5);
  out.icon = e.integer(6);
  out.type = e.integer(7);
  query i(connection_,
          "SELECT status, part_type, params, points, properties, dxf FROM items WHERE entry = ?1");
  if (!i.ok())
    return false;
  i.bind(1, sqlite3_int64(id));
  int rc = i.step();
  if (rc == SQLITE_ROW) {
    out.hasItem = true;
    out.itemStatus = i.integer(0);
    if (!i.isNull(1))
      out.partType = i.integer(1);
    out.params = i.text(2);
    out.points = i.text(3);
    out.properties = i.text(4);
    if (!i.isNull(5))
      out.dxf = i.blob(5);
  } else if (rc != SQLITE_DONE) {
    return false;
  }
  return true;
}

std::int64_t sqliteDatabase::insertRecord(const record& values, std::int64_t parent,
                                          const std::optional<std::string>& textId) {
  query e(connection_,
          "INSERT INTO entries (text_id, parent, sort_order, status, text, layer, icon, type) "
          "VALUES (?1, ?2, (SELECT coalesce(max(sort_order) + 1, 0) FROM entries WHERE parent = ?2), "
          "?3, ?4, ?5, ?6, ?7)");
  if (!e.ok())
    return 0;
  if (textId && !textId->empty())
    e.bind(1, textId->c_str());
  else
    e.bindNull(1);
  e.bind(2, sqlite3_int64(parent));
  e.bind(3, values.status);
  e.bind(4, values.text.c_str());
  e.bind(5, values.layer.c_str());
  e.bind(6, values.icon);
  e.bind(7, values.type);
  if (e.step() != SQLITE_DONE)
    return 0;
  std::int64_t id = sqlite3_last_insert_rowid(connection_);
  if (values.hasItem) {
    query i(connection_,
            "INSERT INTO items (entry, status, part_type, params, points, properties, dxf) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    if (!i.ok())
      return 0;
    i.bind(1, sqlite3_int64(id));
    i.bind(2, values.itemStatus);
    if (values.partType)
      i.bind(3, *values.partType);
    else
      i.bindNull(3);
    i.bind(4, values.params.c_str());
    i.bind(5, values.points.c_str());
    i.bind(6, values.properties.c_str());
    if (values.dxf && !values.dxf->empty())
      i.bindBlob(7, values.dxf->data(), values.dxf->size());
    else
      i.bindNull(7);
    if (i.step() != SQLITE_DONE)
      return 0;
  }
  return id;
}

bool sqliteDatabase::removeTree(std::int64_t id) {
  // UNION (not UNION ALL) also ends on a damaged file whose parents run in
  // a circle.
  static constexpr const char* kStatements[] = {
      "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION SELECT e.id FROM entries e JOIN tree "
      "ON e.parent = tree.id) DELETE FROM items WHERE entry IN tree",
      "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION SELECT e.id FROM entries e JOIN tree "
      "ON e.parent = tree.id) DELETE FROM route_items WHERE entry IN tree",
      "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION SELECT e.id FROM entries e JOIN tree "
      "ON e.parent = tree.id) DELETE FROM entries WHERE id IN tree",
  };
  for (const char* sql : kStatements) {
    query q(connection_, sql);
    if (!q.ok())
      return false;
    q.bind(1, sqlite3_int64(id));
    if (q.step() != SQLITE_DONE)
      return false;
  }
  return true;
}

bool sqliteDatabase::moveInto(std::int64_t id, std::int64_t parent) {
  query q(connection_,
          "UPDATE entries SET parent = ?2, sort_order = (SELECT coalesce(max(sort_order) + 1, 0) "
          "FROM entries WHERE parent = ?2 AND id != ?1) WHERE id = ?1");
  if (!q.ok())
    return false;
  q.bind(1, sqlite3_int64(id));
  q.bind(2, sqlite3_int64(parent));
  return q.step() == SQLITE_DONE;
}

bool sqliteDatabase::moveToPlace(std::int64_t id, std::size_t place) {
  query parentOf(connection_, "SELECT parent FROM entries WHERE id = ?1");
  if (!parentOf.ok())
    return false;
  parentOf.bind(1, sqlite3_int64(id));
  if (parentOf.step() != SQLITE_ROW)
    return false;
  const std::int64_t parent = parentOf.integer(0);
  query list(connection_, "SELECT id, sort_order FROM entries WHERE parent = ?1 ORDER BY sort_order, id");
  if (!list.ok())
    return false;
  list.bind(1, sqlite3_int64(parent));
  std::vector<std::pair<std::int64_t, std::int64_t>> entries;  // id, sort_order
  int rc;
  while ((rc = list.step()) == SQLITE_ROW)
    entries.emplace_back(list.integer(0), list.integer(1));
  if (rc != SQLITE_DONE)
    return false;
  auto at = std::find_if(entries.begin(), entries.end(), [id](auto& e) { return e.first == id; });
  if (at == entries.end())
    return false;
  auto moved = *at;
  entries.erase(at);
  place = std::min(place, entries.size());
  entries.insert(entries.begin() + std::ptrdiff_t(place), moved);
  // Orders become the places; only the entries whose order changes are
  // written.
  query set(connection_, "UPDATE entries SET sort_order = ?2 WHERE id = ?1");
  if (!set.ok())
    return false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].second == std::int64_t(i))
      continue;
    set.reset();
    set.bind(1, entries[i].first);
    set.bind(2, sqlite3_int64(i));
    if (set.step() != SQLITE_DONE)
      return false;
  }
  return true;
}

bool sqliteDatabase::isWithin(std::int64_t folder, std::int64_t id) {
  // Walks up from the folder; a circle in a damaged file ends the walk.
  std::set<std::int64_t> seen;
  query q(connection_, "SELECT parent FROM entries WHERE id = ?1");
  if (!q.ok())
    return true;
  while (folder != 0 && seen.insert(folder).second) {
    if (folder == id)
      return true;
    q.reset();
    q.bind(1, sqlite3_int64(folder));
    if (q.step() != SQLITE_ROW)
      return false;
    folder = q.integer(0);
  }
  return false;
}

std::optional<std::size_t> sqliteDatabase::placeOf(std::int64_t id) {
  // The place among the folder's entries, ordered as the fills show them.
  query q(connection_,
          "SELECT count(*) FROM entries AS o, entries AS e WHERE e.id = ?1 AND o.parent = e.parent "
          "AND (o.sort_order < e.sort_order OR (o.sort_order = e.sort_order AND o.id < e.id))");
  if (!q.ok())
    return std::nullopt;
  q.bind(1, sqlite3_int64(id));
  if (q.step() != SQLITE_ROW)
    return std::nullopt;
  return std::size_t(q.integer(0));
}

bool sqliteDatabase::entryExists(std::int64_t id) {
  query q(connection_, "SELECT 1 FROM entries WHERE id = ?1");
  if (!q.ok())
    return false;
  q.bind(1, sqlite3_int64(id));
  return q.step() == SQLITE_ROW;
}

bool sqliteDatabase::isFolder(std::int64_t id) {
  query q(connection_, "SELECT status FROM entries WHERE id = ?1");
  if (!q.ok())
    return false;
  q.bind(1, sqlite3_int64(id));
  return q.step() == SQLITE_ROW && (q.integer(0) & kFolderBit) != 0;
}

std::int64_t sqliteDatabase::entryOfTextId(const std::string& textId) {
  query q(connection_, "SELECT id FROM entries WHERE text_id = ?1");
  if (!q.ok())
    return 0;
  q.bind(1, textId.c_str());
  return q.step() == SQLITE_ROW ? q.integer(0) : 0;
}

bool sqliteDatabase::begin(const char* name) {
  std::string sql = std::string("SAVEPOINT ") + name;
  return sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool sqliteDatabase::commit(const char* name) {
  std::string sql = std::string("RELEASE ") + name;
  return sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void sqliteDatabase::rollback(const char* name) {
  std::string sql = std::string("ROLLBACK TO ") + name + "; RELEASE " + name;
  sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace kvzdbase
