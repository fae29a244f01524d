// The default operations of the GATE pre-selection over the host's
// selection sets and the entity wrappers.
#include <cstdint>

#include "dispatch/setup/gate_selection.h"
#include "gcdb/GcDbObject.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "resbuf/resbuf16.h"
#include "services/builders/builders.h"
#include "services/builders/selection_buffer.h"
#include "shared/host/export2d.h"
#include "shared/host/find_export2d.h"
#include "wrappers/entity_classes.h"
#include "wrappers/entity_wrappers.h"

namespace {

bool hostEmptySet(gds_name set) { return gcedSSAdd(nullptr, nullptr, set) == RTNORM; }

bool openableForWrite(const gds_name entity) {
  GcDbObjectId id;
  if (gcdbGetObjectId(id, entity) != Gcad::eOk) return false;
  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, id, GcDb::kForWrite) != Gcad::eOk || !object) return false;
  object->close();
  return true;
}

int removeUnwritable(gds_name set) {
  int removed = 0;
  for (std::int32_t i = selectionLength(set) - 1; i >= 0; --i) {
    gds_name entity;
    if (gcedSSName(set, i, entity) != RTNORM || openableForWrite(entity)) continue;
    if (gcedSSDel(entity, set) == RTNORM) ++removed;
  }
  return removed;
}

void bufferEntities(const gds_name set, bool append, bool) {
  selectionBuffer* buffer = append ? ensureSelectionBuffer() : replaceSelectionBuffer();
  resbuf_16 all{};
  all.restype = 1001;
  all.resval.rstring = const_cast<char*>("*");
  const int count = selectionLength(set);
  for (int i = 0; i < count; ++i) {
    gds_name entity;
    if (gcedSSName(set, i, entity) != RTNORM) continue;
    if (resbuf_16* list = util_acdbEntGetX(entity, &all)) buffer->addList(ListKind::Entity, list);
  }
}

void eraseNamed(const gds_name set, int code) {
  if (code == 2) {
    gds_name last;
    if (util_acdbEntLast(last) == RTNORM) util_acdbEntDel(last);
    return;
  }
  const int count = selectionLength(set);
  for (int i = 0; i < count; ++i) {
    gds_name entity;
    if (gcedSSName(set, i, entity) != RTNORM) continue;
    if (util_entityIsKindOf(util_viewportClass(), entity)) continue;
    util_acdbEntDel(entity);
  }
}

void hostFreeSet(const gds_name set) { gcedSSFree(set); }

const char* tableCaption() {
  Export2D* table = findExport2D();
  return table && table->GetCaption ? table->GetCaption() : "ERROR";
}

gateSelectionOps withDefaults(gateSelectionOps ops) {
  if (!ops.makeEmptySet) ops.makeEmptySet = hostEmptySet;
  if (!ops.removeLocked) ops.removeLocked = removeUnwritable;
  if (!ops.loadSelectionBuffer) ops.loadSelectionBuffer = bufferEntities;
  if (!ops.erase) ops.erase = eraseNamed;
  if (!ops.freeSet) ops.freeSet = hostFreeSet;
  if (!ops.caption) ops.caption = tableCaption;
  return ops;
}

gateSelectionOps& ops() {
  static gateSelectionOps o = withDefaults({});
  return o;
}

}  // namespace

void setGateSelectionOps(gateSelectionOps o) { ops() = withDefaults(std::move(o)); }
const gateSelectionOps& theGateSelectionOps() { return ops(); }

int selectionLength(const gds_name set) {
  std::int32_t length = 0;
  return gcedSSLength(set, &length) == RTNORM ? length : 0;
}
