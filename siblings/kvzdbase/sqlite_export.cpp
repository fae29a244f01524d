// Copying one library into another (ExportItem): folders are merged by
// caption, items of the same caption replaced, and the callback is asked
// wherever the copy could change or lose something (the codes of
// kvzDatabase::exportCodes).
//
// The whole copy is one transaction of the target that is committed also
// when it stops early, so that what was copied stays.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "sqlite_database.h"
#include "sqlite_query.h"

namespace kvzdbase {

namespace codes = kvzDatabase::exportCodes;
using query = sqliteDatabase::query;
using eCode = kvzDatabase::Database::eCode;

namespace {

constexpr char kExport[] = "export";

// The leading capitals of a text id ("QMS" of "QMS-0001"), for its
// replacement; "QMS" when it has none.
std::string idPrefix(const std::string& id) {
  std::string prefix;
  for (char c : id) {
    if (c < 'A' || c > 'Z')
      break;
    prefix += c;
  }
  return prefix.empty() ? "QMS" : prefix;
}

class libraryCopy {
 public:
  libraryCopy(sqliteDatabase& source, sqliteDatabase& target, kvzDatabase::ExportItemProc callback,
              void* user)
      : source_(source), target_(target), callback_(callback), user_(user) {}

  // The answer to a code: the callback's, or without one yes to the start,
  // the merge and the replacement, no to every other question and go on
  // after a notice.
  bool ask(int code, const std::string& first, const std::string& second, std::int64_t entry) {
    if (!callback_)
      return code == codes::kStart || code == codes::kFolderExists ||
             code == codes::kItemExists || code == codes::kCopied;
    kvzDatabase::TItemInfo info{first.c_str(), second.c_str(), user_, unsigned(entry), code};
    return callback_(info) != 0;
  }

  // Copies the source folder's entries into the target folder; the path
  // names the target folder for the questions. False when it stopped or
  // failed (code_ tells which).
  bool merge(std::int64_t from, std::int64_t into, const std::string& path, bool merged) {
    std::vector<sqliteDatabase::child> sources, targets;
    if (!source_.children(from, false, sources) || !target_.children(into, false, targets))
      return fail(eCode::eSqlError);
    std::vector<std::int64_t> matched;  // target entries that a source entry went into
    std::vector<std::int64_t> placed;   // the target entries in the source's order
    for (const sqliteDatabase::child& entry : sources) {
      auto same = std::find_if(targets.begin(), targets.end(), [&](const auto& t) {
        return t.text == entry.text && t.folder == entry.folder &&
               std::find(matched.begin(), matched.end(), t.id) == matched.end();
      });
      auto other = std::find_if(targets.begin(), targets.end(), [&](const auto& t) {
        return t.text == entry.text && t.folder != entry.folder &&
               std::find(matched.begin(), matched.end(), t.id) == matched.end();
      });
      std::int64_t result = 0;
      if (same != targets.end()) {
        matched.push_back(same->id);
        if (entry.folder) {
          if (!ask(codes::kFolderExists, entry.text, path, entry.id))
            continue;
          if (!merge(entry.id, same->id, path + entry.text + "\\", true))
            return false;
        } else {
          if (!ask(codes::kItemExists, entry.text, path, entry.id))
            continue;
          if (!replaceItem(entry.id, same->id, path))
            return false;
          if (!notice(entry, path))
            return false;
        }
        result = same->id;
      } else {
        if (other != targets.end()) {
          matched.push_back(other->id);
          if (ask(codes::kOtherKind, entry.text, path, entry.id) && !target_.removeTree(other->id))
            return fail(eCode::eSqlError);
        }
        result = copyTree(entry.id, into, path);
        if (!result)
          return false;
      }
      placed.push_back(result);
    }
    if (!merged)
      return true;
    // Entries of the target folder the source folder lacks.
    for (const auto& t : targets) {
      if (std::find(matched.begin(), matched.end(), t.id) != matched.end())
        continue;
      if (ask(codes::kRemoveMissing, t.text, path, 0)) {
        if (!target_.removeTree(t.id))
          return fail(eCode::eSqlError);
      }
    }
    if (!placed.empty() && ask(codes::kSourceOrder, path, path, from)) {
      for (std::size_t i = 0; i < placed.size(); ++i)
        if (!target_.moveToPlace(placed[i], i))
          return fail(eCode::eSqlError);
    }
    return true;
  }

  eCode code() const { return code_; }

 private:
  bool fail(eCode code) {
    code_ = code;
    return false;
  }

  bool notice(const sqliteDatabase::child& entry, const std::string& path) {
    return ask(codes::kCopied, entry.text, path, entry.id) || fail(eCode::eStopped);
  }

  // The text id of a copy: the source's when the target does not have it;
  // when another entry holds it, moved over or a new one, as answered.
  bool textIdFor(const sqliteDatabase::record& values, std::optional<std::string>& out) {
    out.reset();
    if (!values.textId || values.textId->empty())
      return true;
    const std::string& id = *values.textId;
    std::int64_t holder = target_.entryOfTextId(id);
    if (holder == 0) {
      out = id;
      return true;
    }
    sqliteDatabase::record other;
    if (!target_.readRecord(holder, other))
      return fail(eCode::eSqlError);
    if (ask(codes::kIdTaken, id, other.text, values.id)) {
      query q(target_.connection(), "UPDATE entries SET text_id = ?2 WHERE id = ?1");
      if (!q.ok())
        return fail(eCode::eSqlError);
      q.bind(1, sqlite3_int64(holder));
      q.bind(2, target_.newTextId(idPrefix(id), '-').c_str());
      if (q.step() != SQLITE_DONE)
        return fail(eCode::eSqlError);
      out = id;
    } else {
      out = target_.newTextId(idPrefix(id), '-');
    }
    return true;
  }

  // A new target entry of the source entry, with everything it holds.
  std::int64_t copyTree(std::int64_t from, std::int64_t into, const std::string& path) {
    sqliteDatabase::record values;
    if (!source_.readRecord(from, values))
      {
      fail(eCode::eSqlError);
      return 0;
    }
    std::optional<std::string> textId;
    if (!textIdFor(values, textId))
      return 0;
    std::int64_t made = target_.insertRecord(values, into, textId);
    if (!made)
      {
      fail(eCode::eSqlError);
      return 0;
    }
    sqliteDatabase::child self{from, values.text, (values.status & 0x80000000) != 0, false};
    if (!notice(self, path))
      return 0;
    std::vector<sqliteDatabase::child> inside;
    if (!source_.children(from, false, inside))
      {
      fail(eCode::eSqlError);
      return 0;
    }
    for (const auto& c : inside)
      if (!copyTree(c.id, made, path + values.text + "\\"))
        return 0;
    return made;
  }

  // The target item takes the source item's records; it keeps its ids, its
  // place and its caption.
  bool replaceItem(std::int64_t from, std::int64_t into, const std::string& path) {
    sqliteDatabase::record values, old;
    if (!source_.readRecord(from, values) || !target_.readRecord(into, old))
      return fail(eCode::eSqlError);
    bool keepDrawing = false;
    if ((!values.dxf || values.dxf->empty()) && old.dxf && !old.dxf->empty())
      keepDrawing = !ask(codes::kDropDrawing, values.text, path, from);
    sqlite3* db = target_.connection();
    query e(db, "UPDATE entries SET status = ?2, layer = ?3, icon = ?4, type = ?5 WHERE id = ?1");
    if (!e.ok())
      return fail(eCode::eSqlError);
    e.bind(1, sqlite3_int64(into));
    e.bind(2, values.status);
    e.bind(3, values.layer.c_str());
    e.bind(4, values.icon);
    e.bind(5, values.type);
    if (e.step() != SQLITE_DONE)
      return fail(eCode::eSqlError);
    query i(db,
            "INSERT INTO items (entry, status, part_type, params, points, properties, dxf) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (entry) DO UPDATE SET "
            "status = excluded.status, part_type = excluded.part_type, params = excluded.params, "
            "points = excluded.points, properties = excluded.properties, dxf = excluded.dxf");
    if (!i.ok())
      return fail(eCode::eSqlError);
    i.bind(1, sqlite3_int64(into));
    i.bind(2, values.itemStatus);
    if (values.partType)
      i.bind(3, *values.partType);
    else
      i.bindNull(3);
    i.bind(4, values.params.c_str());
    i.bind(5, values.points.c_str());
    i.bind(6, values.properties.c_str());
    const std::optional<std::string>& drawing = keepDrawing ? old.dxf : values.dxf;
    if (drawing && !drawing->empty())
      i.bindBlob(7, drawing->data(), drawing->size());
    else
      i.bindNull(7);
    if (i.step() != SQLITE_DONE)
      return fail(eCode::eSqlError);
    return true;
  }

  sqliteDatabase& source_;
  sqliteDatabase& target_;
  kvzDatabase::ExportItemProc callback_;
  void* user_;
  eCode code_ = eCode::eOk;
};

}  // namespace

eCode sqliteDatabase::ExportItem(Database* target, int /*reserved*/,
                                 kvzDatabase::ExportItemProc callback, void* user) {
  auto* into = dynamic_cast<sqliteDatabase*>(target);
  if (!into || into == this)
    return eInvalid;
  if (!connection_ || !into->connection_)
    return eNotOpen;
  dropPending();
  into->dropPending();
  libraryCopy copy(*this, *into, callback, user);
  if (!copy.ask(kvzDatabase::exportCodes::kStart, path_, into->path_, 0))
    return eStopped;
  if (!into->begin(kExport))
    return eSqlError;
  bool finished = copy.merge(0, 0, "\\", true);
  // What was copied stays, also after a stop or a failure.
  if (!into->commit(kExport)) {
    into->rollback(kExport);
    return eSqlError;
  }
  return finished ? eOk : copy.code();
}

}  // namespace kvzdbase
