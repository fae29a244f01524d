#include "services/builders/text_path.h"

#include <cstring>

#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "resbuf/id_text.h"
#include "services/builders/list_records.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

NarrowEntMake g_entMake = nullptr;

int entMake(const resbuf_16* list) { return g_entMake ? g_entMake(list) : util_acdbEntMake(list); }

constexpr const char* kSimpleTypes[] = {
    "LINE",   "CIRCLE", "ARC",    "ELLIPSE",   "SPLINE", "SOLID",    "TEXT",
    "MTEXT",  "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "DIMENSION", "BLOCK",
    "BLOCK_RECORD", "ENDBLK", "ATTDEF", "INSERT", "TABLE",  "ATTRIB"};

const char* firstText(const resbuf_16* list, int code) {
  const resbuf_16* rb = builders::findCode(list, code);
  return rb ? rb->resval.rstring : nullptr;
}

// The INSERT's block name replaced by the new name of its first rename.
void followRename(resbuf_16* insert, const blockRenameList& renames) {
  resbuf_16* name = builders::findCode(insert, 2);
  if (!name) return;
  for (const blockRename& r : renames)
    if (builders::equalsNoCase(r.oldName, name->resval.rstring)) {
      builders::setRecordText(name, r.newName);
      return;
    }
}

// Makes one list: its entity-name texts as entity names for the host, then
// back. A list whose names cannot be converted is not made.
int makeList(resbuf_16* list) {
  if (!convertIdGroups(list, IdGroupsTo::Names)) return RTERROR;
  int rc = entMake(list);
  convertIdGroups(list, IdGroupsTo::Text);
  return rc;
}

// The first group 2 after the group 0 removed.
void dropBlockName(resbuf_16* list) {
  resbuf_16* type = builders::findCode(list, 0);
  if (!type) return;
  for (resbuf_16* rb = type; rb->rbnext; rb = rb->rbnext)
    if (rb->rbnext->restype == 2) {
      resbuf_16* name = rb->rbnext;
      rb->rbnext = name->rbnext;
      name->rbnext = nullptr;
      freeResbufA(name, false);
      return;
    }
}

void makeGroup(blockGroup& group, blockRenameList& renames) {
  for (resbuf_16* list : group.lists) {
    const char* type = builders::entityType(list);
    bool isBlock = builders::equalsNoCase(type, "BLOCK");
    bool isEnd = builders::equalsNoCase(type, "ENDBLK");
    if (isBlock && group.otherContent && group.anonymous && group.inDrawing) {
      if (resbuf_16* rb = builders::findCode(list, 2)) builders::setRecordText(rb, "*");
      if (resbuf_16* rb = builders::findCode(list, 3)) builders::setRecordText(rb, "*");
    }
    if (builders::equalsNoCase(type, "INSERT")) followRename(list, renames);
    int rc = makeList(list);
    if (isEnd && rc == RTKWORD && group.anonymous) {
      blockRename entry{};
      builders::copyBounded(entry.oldName, kBlockNameBytes, group.name.c_str());
      if (util_acedGetInput(entry.newName, kBlockNameBytes) == RTNORM) renames.push_back(entry);
    }
  }
}

}  // namespace

bool isSimpleEntityType(const char* type) {
  for (const char* simple : kSimpleTypes)
    if (builders::equalsNoCase(type, simple)) return true;
  return false;
}

std::vector<blockGroup> collectBlockGroups(const std::vector<resbuf_16*>& blockLists) {
  std::vector<blockGroup> kept;
  blockGroup open;
  bool isOpen = false;
  for (resbuf_16* list : blockLists) {
    const char* type = builders::entityType(list);
    if (!type) continue;
    if (builders::equalsNoCase(type, "BLOCK")) {
      open = blockGroup();
      isOpen = true;
      const resbuf_16* flags = builders::findCode(list, 70);
      open.anonymous = flags && (flags->resval.rint & 1);
      const char* name = firstText(list, 2);
      open.name = name ? name : "";
      open.lists.push_back(list);
    } else if (!isOpen) {
      continue;
    } else if (builders::equalsNoCase(type, "ENDBLK")) {
      open.lists.push_back(list);
      kept.push_back(std::move(open));
      isOpen = false;
    } else {
      if (!isSimpleEntityType(type)) open.otherContent = true;
      open.lists.push_back(list);
    }
  }
  return kept;
}

void markDimensionBlock(std::vector<blockGroup>& groups, const char* name) {
  for (blockGroup& g : groups)
    if (builders::equalsNoCase(g.name.c_str(), name)) g.usedByDimension = true;
}

void testBlockExists(blockGroup& group) {
  HostCallGuard guard;
  GcDbBlockTable* table = nullptr;
  util_getBlockTable(table);
  gds_name found;
  group.inDrawing = table && util_blockTableGetAt(group.name.c_str(), table, found) == 0;
  if (table) table->close();
}

bool makeEntities(dxfBuilder& builder, blockRenameList* renamesOut) {
  std::vector<blockGroup> groups = collectBlockGroups(builder.lists(ListKind::Block));
  for (resbuf_16* list : builder.lists(ListKind::Entity))
    if (builders::isType(list, "DIMENSION")) markDimensionBlock(groups, firstText(list, 2));

  blockRenameList renames;
  for (blockGroup& group : groups) {
    if (group.usedByDimension) continue;
    if (group.otherContent) {
      testBlockExists(group);
      if (!group.anonymous && group.inDrawing) continue;
    }
    makeGroup(group, renames);
  }

  bool all = true;
  for (resbuf_16* list : builder.lists(ListKind::Entity)) {
    const char* type = builders::entityType(list);
    if (builders::equalsNoCase(type, "DIMENSION")) dropBlockName(list);
    if (builders::equalsNoCase(type, "INSERT")) followRename(list, renames);
    if (makeList(list) != RTNORM) {
      all = false;
      break;
    }
  }
  if (renamesOut) renamesOut->insert(renamesOut->end(), renames.begin(), renames.end());
  return all;
}

void setTextPathEntMake(NarrowEntMake make) { g_entMake = make; }
