#include "services/builders/builder_state.h"

#include <cstdio>

#include "gcdb/gds.h"
#include "resbuf/chain.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "services/builders/list_records.h"

namespace builders {

builderState& state() {
  static builderState s;
  return s;
}

dxfBuilder& builderIn(std::unique_ptr<dxfBuilder>& slot) {
  if (!slot) slot = std::make_unique<dxfBuilder>();
  return *slot;
}

int entityResult(QueueResult result) {
  switch (result) {
    case QueueResult::Queued: return RTNORM;
    case QueueResult::Refused: return RTREJ;
    case QueueResult::Failed: return RTERROR;
  }
  return RTERROR;
}

}  // namespace builders

using builders::state;

namespace {

// A wide list as a narrow one in the form of the module interface (entity
// names of object-id groups as text); null when the conversion gives none.
resbuf_16* narrowFromWide(const gds_resbuf* entity) {
  resbuf_16* narrow = rbHostToNarrow(entity);
  if (!narrow) return nullptr;
  if (!convertIdGroups(narrow, IdGroupsTo::Text)) {
    freeResbufA(narrow, true);
    return nullptr;
  }
  return narrow;
}

}  // namespace

void DXF_HEADER() {
  state().text.reset();
  state().maker = alt_entmake_txt;
}

void DXF_header() { DXF_HEADER(); }

void DXF_HEADER_BIN() {
  state().binary.reset();
  state().maker = alt_entmake_bin;
}

int alt_entmake_txt(const resbuf_16* entity, int) {
  if (!entity) return RTREJ;
  return builders::entityResult(
      builders::builderIn(state().text).queue(entity, ListKind::Entity, true));
}

int alt_entmake_bin(const resbuf_16* entity, int) {
  if (!entity) return RTREJ;
  return builders::entityResult(
      builders::builderIn(state().binary).queue(entity, ListKind::Entity, true));
}

int alt_entmake_binW(const gds_resbuf* entity, const WCHAR*) {
  if (!entity) return RTREJ;
  resbuf_16* narrow = narrowFromWide(entity);
  if (!narrow) return RTREJ;
  int rc = alt_entmake_bin(narrow, 0);
  freeResbufA(narrow, false);
  return rc;
}

int alt_entmake(const resbuf_16* entity, int a) {
  return state().maker == alt_entmake_bin ? alt_entmake_bin(entity, a) : alt_entmake_txt(entity, a);
}

const char* GetLastHandle() {
  static std::uint32_t counter = 50000;
  static char text[12];
  std::snprintf(text, sizeof text, "%x", counter++);
  return text;
}

int NewSelectionBuffer() {
  replaceSelectionBuffer();
  return RTNORM;
}

int BufferAddEntity(const resbuf_16* entity) {
  if (!entity) return RTNORM;
  selectionBuffer* buffer = currentSelectionBuffer();
  if (!buffer || !builders::findCode(entity, 0)) return RTREJ;
  resbuf_16* copy = copyResbufA(entity, false, false);
  if (!copy) return RTERROR;
  return buffer->addList(ListKind::Entity, copy) ? RTNORM : RTERROR;
}

int BufferAddEntityW(const gds_resbuf* entity) {
  if (!entity) return RTNORM;
  resbuf_16* narrow = narrowFromWide(entity);
  if (!narrow) return RTREJ;
  int rc = BufferAddEntity(narrow);
  freeResbufA(narrow, false);
  return rc;
}

selectionBuffer* currentSelectionBuffer() { return state().buffer.get(); }

selectionBuffer* replaceSelectionBuffer() {
  state().buffer = std::make_unique<selectionBuffer>();
  return state().buffer.get();
}

selectionBuffer* ensureSelectionBuffer() {
  if (!state().buffer) state().buffer = std::make_unique<selectionBuffer>();
  return state().buffer.get();
}

void deleteSelectionBuffer() { state().buffer.reset(); }

void releaseBuilders() {
  state().buffer.reset();
  state().text.reset();
  state().binary.reset();
  state().blockDefinition.reset();
  state().maker = nullptr;
}

void setBuilderPreparation(BuilderPreparation prepare) { state().prepare = prepare; }
void setBinaryCreation(BuilderCreation create) { state().binaryCreation = create; }

dxfBuilder* textBuilder() { return state().text.get(); }
dxfBuilder* binaryBuilder() { return state().binary.get(); }
dxfBuilder* blockDefinitionBuilder() { return state().blockDefinition.get(); }
