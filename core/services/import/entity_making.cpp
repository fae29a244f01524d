// Making one import record in the drawing: a copy of its list cleaned of
// what the host gives itself (handle, owner, reactors, dictionary), made
// with the host's entity make, and the new object paired with its source.
#include <cstring>

#include "gcdb/GcDbEntities.h"
#include "gcdb/GcString.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "services/import/list_sections.h"
#include "services/import/make_id_map.h"
#include "dispatch/wrappers/input_wrappers.h"

namespace {

ImportEntityMake g_make = nullptr;

int hostMake(const gds_resbuf* list, gds_name result) {
  return g_make ? g_make(list, result) : sds_entmakex(list, result);
}

void freeRecord(resbuf_16* rb) {
  rb->rbnext = nullptr;
  freeResbufA(rb, true);
}

bool setText(resbuf_16* rb, const char* text) {
  std::size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(std::malloc(n));
  if (!copy) return false;
  std::memcpy(copy, text, n);
  std::free(rb->resval.rstring);
  rb->resval.rstring = copy;
  return true;
}

// The copy's object-id groups hold entity names here.
class listCleaner {
 public:
  listCleaner(const importEntity& record, const importBlock* block, const GcDbIdMapping& mapping,
              const blockRenameList& renames)
      : record_(record), block_(block), mapping_(mapping), renames_(renames) {}

  void clean(resbuf_16* head) {
    ListSection section = firstSection(head->resval.rstring, true);
    resbuf_16* prev = head;
    while (resbuf_16* rb = prev->rbnext) {
      const int code = rb->restype;
      if (code == 100) {
        section = sectionOfMarker(rb->resval.rstring);
        prev = rb;
        continue;
      }
      if (code == -3 && !rb->rbnext) {
        prev->rbnext = nullptr;
        freeRecord(rb);
        break;
      }
      if (section == ListSection::Common && code == 102) {
        removeBrace(prev);
        continue;
      }
      bool drop = false;
      switch (section) {
      case ListSection::Common:
        drop = code == 5 || code == 330;
        break;
      case ListSection::Entity:
        drop = code == 284 || code == 347;
        break;
      case ListSection::Hatch:
        if (code == 330 && record_.kind == 1) repointBoundary(rb);
        break;
      case ListSection::Dimension:
        drop = code == 2;
        break;
      case ListSection::BlockBegin:
        if ((code == 2 || code == 3) && block_ && block_->otherContent && block_->inDrawing &&
            block_->anonymous)
          setText(rb, "*U");
        break;
      case ListSection::BlockReference:
        if (code == 2) followRename(rb);
        break;
      default:
        break;
      }
      if (drop) {
        prev->rbnext = rb->rbnext;
        freeRecord(rb);
      } else {
        prev = rb;
      }
    }
  }

 private:
  // The brace after `prev` with its content, up to its closing 102.
  static void removeBrace(resbuf_16* prev) {
    resbuf_16* open = prev->rbnext;
    resbuf_16* end = open->rbnext;
    while (end && end->restype != 102) end = end->rbnext;
    resbuf_16* after = end ? end->rbnext : nullptr;
    if (end) end->rbnext = nullptr;
    prev->rbnext = after;
    freeResbufA(open, true);
  }

  void repointBoundary(resbuf_16* rb) const {
    gds_name name = {rb->resval.rlname[0], rb->resval.rlname[1]};
    GcDbObjectId id;
    if (gcdbGetObjectId(id, name) != Gcad::eOk) return;
    GcDbIdPair pair;
    pair.setKey(id);
    if (!mapping_.compute(pair) || !pair.value().isValid()) return;
    gds_name made;
    if (gcdbGetAdsName(made, pair.value()) != Gcad::eOk) return;
    rb->resval.rlname[0] = static_cast<std::int32_t>(made[0]);
    rb->resval.rlname[1] = static_cast<std::int32_t>(made[1]);
  }

  void followRename(resbuf_16* rb) const {
    for (const blockRename& r : renames_)
      if (sameText(r.oldName, rb->resval.rstring)) {
        setText(rb, r.newName);
        return;
      }
  }

  const importEntity& record_;
  const importBlock* block_;
  const GcDbIdMapping& mapping_;
  const blockRenameList& renames_;
};

}  // namespace

void setImportEntityMake(ImportEntityMake make) { g_make = make; }

int MakeIdMap::makeEntity(importEntity& record, importBlock* block) {
  const char* type = record.list ? record.list->resval.rstring : nullptr;
  if (!type || !type[0]) return RTNONE;
  resbuf_16* copy = copyResbufA(record.list, false, false);
  if (!copy) return RTERROR;
  if (!convertIdGroups(copy, IdGroupsTo::Names)) {
    freeResbufA(copy, false);
    return RTERROR;
  }
  listCleaner(record, block, mapping_, renames_).clean(copy);
  gds_resbuf* wide = widenChainStrings(copy, true);
  if (!wide) {
    freeResbufA(copy, true);
    return RTERROR;
  }

  gds_name made = {0, 0};
  int noted = activeTransactions();
  int rc;
  try {
    rc = hostMake(wide, made);
  } catch (const OdError& error) {
    ++errorCount_;
    if (error.code() != Gcad::eOk) abortTransactionsAbove(noted);
    rc = RTERROR;
  } catch (...) {
    ++errorCount_;
    rc = RTERROR;
  }
  freeResbufA(wide, true);

  if (block && block->anonymous && rc == RTKWORD && sameText(type, "ENDBLK")) {
    blockRename entry{};
    std::strncpy(entry.oldName, block->name.c_str(), kBlockNameBytes - 1);
    if (util_acedGetInput(entry.newName, kBlockNameBytes) == RTNORM) renames_.push_back(entry);
  } else if (rc == RTNORM) {
    GcDbObjectId id;
    if (gcdbGetObjectId(id, made) == Gcad::eOk) recordCreated(record, id);
  }
  return rc;
}

void MakeIdMap::recordCreated(importEntity& record, GcDbObjectId newId) {
  record.source.newId = newId;
  if (record.source.sourceId.isValid() && newId.isValid())
    mapping_.assign(GcDbIdPair(record.source.sourceId, newId, true, false, true));
  if (!sameText(record.list->resval.rstring, "ATTRIB")) return;
  GcDbAttribute* attribute = nullptr;
  if (gcdbOpenObject(attribute, newId, GcDb::kForRead) != Gcad::eOk) return;
  const GcChar* tag = attribute->tagConst();
  record.newTag = tag ? tag : u"";
  record.tagFix = !record.listedTag.empty() && GcString(record.listedTag).compare(record.newTag.c_str()) != 0;
  attribute->close();
}
