// Reading a library file: the current entry and part type, the item
// records, the naming tables and the enumerations.
//
// Every statement is fixed text; every value that comes from a caller (ids,
// table names, materials, filter lists) is bound as a parameter, so no text
// of a drawing or a settings file ever becomes part of the SQL.
//
// The file keeps its texts in UTF-8, as SQLite and every tool that writes
// such a file do; the library's callers speak code page 1250, so texts are
// converted on the way in and out.
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/text.h"
#include "sqlite_database.h"
#include "sqlite_query.h"

namespace kvzdbase {

using kvzDatabase::vlString;
using eCode = kvzDatabase::Database::eCode;


eCode sqliteDatabase::selectEntry(const char* sql, bool bindText, const char* textId, unsigned id) {
  dropPending();
  hasEntry_ = false;
  if (!connection_)
    return eNotOpen;
  query q(connection_, sql);
  if (!q.ok())
    return eSqlError;
  if (bindText)
    q.bind(1, textId);
  else
    q.bind(1, sqlite3_int64(id));
  int rc = q.step();
  if (rc == SQLITE_DONE)
    return eNotFound;
  if (rc != SQLITE_ROW)
    return eSqlError;
  entry_ = q.integer(0);
  hasEntry_ = true;
  return eOk;
}

eCode sqliteDatabase::GoIndexID(const char* textId) {
  if (!textId) {
    dropPending();
    hasEntry_ = false;
    return connection_ ? eNotFound : eNotOpen;
  }
  return selectEntry("SELECT id FROM entries WHERE text_id = ?1", true, textId, 0);
}

eCode sqliteDatabase::GoIndexIDI(unsigned id) {
  return selectEntry("SELECT id FROM entries WHERE id = ?1", false, nullptr, id);
}

eCode sqliteDatabase::selectedRow(const char* sql, bool selected, std::int64_t key,
                                  const std::function<void(query&)>& read) {
  if (!connection_)
    return eNotOpen;
  if (!selected)
    return eNotFound;
  query q(connection_, sql);
  if (!q.ok())
    return eSqlError;
  q.bind(1, key);
  int rc = q.step();
  if (rc == SQLITE_DONE)
    return eNotFound;
  if (rc != SQLITE_ROW)
    return eSqlError;
  read(q);
  return eOk;
}

eCode sqliteDatabase::currentText(const char* sql, vlString& out) {
  return selectedRow(sql, hasEntry_, entry_, [&](query& q) { setText(out, q.text(0)); });
}

eCode sqliteDatabase::GetIndexID(vlString& textId) {
  return currentText("SELECT text_id FROM entries WHERE id = ?1", textId);
}

eCode sqliteDatabase::GetIndexIDI(unsigned& id) {
  if (!connection_)
    return eNotOpen;
  if (!hasEntry_)
    return eNotFound;
  id = unsigned(entry_);
  return eOk;
}

eCode sqliteDatabase::GetIndexStatus(unsigned& status) {
  return selectedRow("SELECT status FROM entries WHERE id = ?1", hasEntry_, entry_,
                     [&](query& q) { status = asStatus(q.integer(0)); });
}

eCode sqliteDatabase::GetIndexLayer(vlString& layer) {
  return currentText("SELECT layer FROM entries WHERE id = ?1", layer);
}

eCode sqliteDatabase::GetParmsParams(vlString& params) {
  return currentText("SELECT params FROM items WHERE entry = ?1", params);
}

eCode sqliteDatabase::GetItemsPoints(vlString& points) {
  return currentText("SELECT points FROM items WHERE entry = ?1", points);
}

eCode sqliteDatabase::GoPartypeIDI(unsigned id) {
  hasPartType_ = false;
  if (!connection_)
    return eNotOpen;
  query q(connection_, "SELECT id FROM part_types WHERE id = ?1");
  if (!q.ok())
    return eSqlError;
  q.bind(1, sqlite3_int64(id));
  int rc = q.step();
  if (rc != SQLITE_ROW)
    return rc == SQLITE_DONE ? eNotFound : eSqlError;
  partType_ = q.integer(0);
  hasPartType_ = true;
  return eOk;
}

eCode sqliteDatabase::GetPartypeStatus(unsigned& status) {
  return selectedRow("SELECT status FROM part_types WHERE id = ?1", hasPartType_, partType_,
                     [&](query& q) { status = asStatus(q.integer(0)); });
}

eCode sqliteDatabase::GetNamesNameing(const char* table, int index, vlString& name) {
  if (!connection_)
    return eNotOpen;
  query q(connection_, "SELECT name FROM names WHERE table_name = ?1 AND idx = ?2");
  if (!q.ok())
    return eSqlError;
  q.bind(1, table);
  q.bind(2, sqlite3_int64(index));
  int rc = q.step();
  if (rc != SQLITE_ROW)
    return rc == SQLITE_DONE ? eNotFound : eSqlError;
  setText(name, q.text(0));
  return eOk;
}

eCode sqliteDatabase::EnumNames(const char* table, kvzDatabase::EnumNamesProc callback, void* user,
                                bool /*reserved*/) {
  if (!connection_)
    return eNotOpen;
  query q(connection_, "SELECT name, idx FROM names WHERE table_name = ?1 ORDER BY idx");
  if (!q.ok())
    return eSqlError;
  q.bind(1, table);
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    std::string name = q.text(0);
    kvzDatabase::TNameStruct item{name.c_str(), int(q.integer(1))};
    if (callback && callback(&item, user) == 0)
      return eStopped;
  }
  return rc == SQLITE_DONE ? eOk : eSqlError;
}

eCode sqliteDatabase::EnumProducersMaterials(kvzDatabase::EnumProducersMaterialsProc callback,
                                             void* user) {
  if (!connection_)
    return eNotOpen;
  query q(connection_,
          "SELECT p.id, p.name, m.material FROM producer_materials m "
          "JOIN producers p ON p.id = m.producer ORDER BY p.id, m.sort_order, m.rowid");
  if (!q.ok())
    return eSqlError;
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    std::string producer = q.text(1);
    std::string material = q.text(2);
    kvzDatabase::TProducerMaterial pair{user, unsigned(q.integer(0)), producer.c_str(),
                                        material.c_str()};
    if (callback && callback(&pair) == 0)
      return eStopped;
  }
  return rc == SQLITE_DONE ? eOk : eSqlError;
}

eCode sqliteDatabase::EnumDimensionsForPM(unsigned producerId, const char* material,
                                          kvzDatabase::EnumDimensionsProc callback, void* user,
                                          bool /*reserved*/) {
  if (!connection_)
    return eNotOpen;
  const bool allProducers = producerId == 0;
  query q(connection_,
          allProducers ? "SELECT dimension FROM dimensions WHERE material = ?1 "
                         "ORDER BY producer, sort_order, rowid"
                       : "SELECT dimension FROM dimensions WHERE material = ?1 AND producer = ?2 "
                         "ORDER BY sort_order, rowid");
  if (!q.ok())
    return eSqlError;
  q.bind(1, material);
  if (!allProducers)
    q.bind(2, sqlite3_int64(producerId));
  std::set<std::string> seen;
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    std::string dimension = q.text(0);
    if (allProducers && !seen.insert(dimension).second)
      continue;
    if (callback && callback(dimension.c_str(), user) == 0)
      return eStopped;
  }
  return rc == SQLITE_DONE ? eOk : eSqlError;
}

namespace {

// The record texts of the first point set of a connection point text: per
// point its four fields (name, two numbers, letter), each ended by LF. The
// text's fields are separated by LF, a CR before it dropped.
std::vector<std::string> pointRecordTexts(const std::string& points) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  while (from <= points.size()) {
    std::size_t end = points.find('\n', from);
    if (end == std::string::npos)
      end = points.size();
    std::string field = points.substr(from, end - from);
    if (!field.empty() && field.back() == '\r')
      field.pop_back();
    fields.push_back(std::move(field));
    from = end + 1;
  }
  std::vector<std::string> records;
  if (fields.empty())
    return records;
  long count = std::strtol(fields[0].c_str(), nullptr, 10);
  for (long i = 0; i < count && std::size_t(1 + 4 * (i + 1)) <= fields.size(); ++i) {
    std::string record;
    for (int k = 1; k <= 4; ++k)
      record += fields[std::size_t(4 * i + k)] + "\n";
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

eCode sqliteDatabase::EnumRouteItems(const unsigned* producers, unsigned producerCount,
                                     const char* const* materials, unsigned materialCount,
                                     const char* const* dimensions, unsigned dimensionCount,
                                     const unsigned* types, unsigned typeCount,
                                     kvzDatabase::EnumRouteItemsProc callback, void* user,
                                     bool /*reserved1*/, bool /*reserved2*/) {
  if (!connection_)
    return eNotOpen;
  if ((producerCount && !producers) || (materialCount && !materials) ||
      (dimensionCount && !dimensions) || (typeCount && !types))
    return eNotFound;
  // Producer id 0 stands for all producers, as in EnumDimensionsForPM.
  for (unsigned i = 0; i < producerCount; ++i)
    if (producers[i] == 0)
      producerCount = 0;
  // The statement's text depends only on the four counts: one placeholder
  // per listed value, never the values themselves.
  std::string sql =
      "SELECT r.entry, r.type, COALESCE(e.text, ''), COALESCE(i.status, 0),"
      " COALESCE(i.points, '') FROM route_items r LEFT JOIN entries e ON e.id = r.entry"
      " LEFT JOIN items i ON i.entry = r.entry WHERE 1";
  auto filter = [&sql](const char* column, unsigned count) {
    if (!count)
      return;
    sql += std::string(" AND ") + column + " IN (";
    for (unsigned i = 0; i < count; ++i)
      sql += i ? ",?" : "?";
    sql += ")";
  };
  filter("r.producer", producerCount);
  filter("r.material", materialCount);
  filter("r.dimension", dimensionCount);
  filter("r.type", typeCount);
  sql += " ORDER BY r.entry";
  query q(connection_, sql.c_str());
  query pointsQuery(connection_,
                    "SELECT idx, x, y, z, x2, y2, z2 FROM route_item_points WHERE entry = ?1"
                    " ORDER BY idx");
  if (!q.ok() || !pointsQuery.ok())
    return eSqlError;
  int n = 1;
  for (unsigned i = 0; i < producerCount; ++i)
    q.bind(n++, sqlite3_int64(producers[i]));
  for (unsigned i = 0; i < materialCount; ++i)
    q.bind(n++, materials[i]);
  for (unsigned i = 0; i < dimensionCount; ++i)
    q.bind(n++, dimensions[i]);
  for (unsigned i = 0; i < typeCount; ++i)
    q.bind(n++, sqlite3_int64(types[i]));
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    std::string name = q.text(2);
    std::vector<std::string> texts = pointRecordTexts(q.text(4));
    std::vector<kvzDatabase::TPointRecord> records;
    pointsQuery.reset();
    pointsQuery.bind(1, q.integer(0));
    int pointRc;
    while ((pointRc = pointsQuery.step()) == SQLITE_ROW) {
      kvzDatabase::TPointRecord record{};
      for (int k = 0; k < 3; ++k) {
        record.point[k] = pointsQuery.real(1 + k);
        record.second[k] = pointsQuery.real(4 + k);
      }
      sqlite3_int64 index = pointsQuery.integer(0);
      if (index >= 0 && std::size_t(index) < texts.size())
        std::strncpy(record.text, texts[std::size_t(index)].c_str(), sizeof record.text - 1);
      records.push_back(record);
    }
    if (pointRc != SQLITE_DONE)
      return eSqlError;
    kvzDatabase::TRouteItem item{user,
                                 unsigned(q.integer(0)),
                                 name.c_str(),
                                 records.empty() ? nullptr : records.data(),
                                 unsigned(records.size()),
                                 unsigned(q.integer(1)),
                                 asStatus(q.integer(3))};
    if (callback && callback(&item) == 0)
      return eStopped;
  }
  return rc == SQLITE_DONE ? eOk : eSqlError;
}

}  // namespace kvzdbase
