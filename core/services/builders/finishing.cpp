// Finishing a build: the queued lists made in the drawing in one pass, or,
// for a cancelled command, the buffered lists made again in their place.
#include "resbuf/chain.h"
#include "services/builders/builder_state.h"
#include "services/builders/text_path.h"
#include "services/layers/layer_map_services.h"
#include "dispatch/wrappers/command_wrappers.h"

using builders::state;

namespace {

enum class BuildPath { Text, Binary };

void makeThroughTextPath(dxfBuilder& builder) { makeEntities(builder, nullptr); }

void finish(BuildPath path, int mode) {
  bool binary = path == BuildPath::Binary;
  if (mode <= 0) {
    binary ? DXF_HEADER_BIN() : DXF_HEADER();
    if (selectionBuffer* buffer = currentSelectionBuffer()) {
      for (resbuf_16* list = buffer->next(ListKind::Entity, true); list;
           list = buffer->next(ListKind::Entity, false))
        binary ? alt_entmake_bin(list->rbnext, 0) : alt_entmake_txt(list->rbnext, 0);
    }
  }
  std::unique_ptr<dxfBuilder>& slot = binary ? state().binary : state().text;
  if (slot) {
    lockDocument(true);
    LoadLayerMap(1);
    if (state().prepare) state().prepare(*slot);
    if (binary && state().binaryCreation)
      state().binaryCreation(*slot);
    else
      makeThroughTextPath(*slot);
    slot.reset();
    lockDocument(false);
  }
  state().maker = nullptr;
}

}  // namespace

void DXF_EOF(int mode) { finish(BuildPath::Text, mode); }
void DXF_EOF_BIN(int mode) { finish(BuildPath::Binary, mode); }
