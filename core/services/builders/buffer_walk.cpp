// Walking the selection buffer from a tool module.
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "services/builders/builders.h"

namespace {

resbuf_16* walk(ListKind kind, int first) {
  selectionBuffer* buffer = currentSelectionBuffer();
  return buffer ? buffer->next(kind, first != 0) : nullptr;
}

// A new wide chain of a buffered list, its entity-name texts as entity names.
gds_resbuf* wideCopy(const resbuf_16* list) {
  if (!list) return nullptr;
  resbuf_16* copy = copyResbufA(list, false, false);
  if (!copy) return nullptr;
  gds_resbuf* wide = nullptr;
  if (convertIdGroups(copy, IdGroupsTo::Names)) {
    wide = rbNarrowToHost(copy);
    freeResbufA(copy, true);
  } else {
    freeResbufA(copy, false);
  }
  return wide;
}

}  // namespace

resbuf_16* alt_entnext(int first) { return walk(ListKind::Entity, first); }
resbuf_16* alt_blknext(int first) { return walk(ListKind::Block, first); }
gds_resbuf* alt_entnextW(int first) { return wideCopy(walk(ListKind::Entity, first)); }
gds_resbuf* alt_blknextW(int first) { return wideCopy(walk(ListKind::Block, first)); }

int GetBufferEntityCount() {
  selectionBuffer* buffer = currentSelectionBuffer();
  return buffer ? buffer->count(ListKind::Entity) : 0;
}

int GetBufferBlockCount() {
  selectionBuffer* buffer = currentSelectionBuffer();
  return buffer ? buffer->count(ListKind::Block) : 0;
}
