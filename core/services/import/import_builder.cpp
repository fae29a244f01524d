#include "services/import/import_engine.h"

#include "services/builders/builders.h"
#include "services/import/make_id_map.h"
#include "dispatch/wrappers/host_context.h"

bool MakeIdMap::isMade(const importBlock& block) {
  return !block.usedByDimension && !block.dynamic &&
         (!block.otherContent || !block.inDrawing || block.anonymous);
}

bool importBuilder(dxfBuilder& builder) {
  HostCallGuard guard;
  MakeIdMap context;
  std::unique_ptr<importBlock> current;
  for (resbuf_16* list : builder.lists(ListKind::Block)) context.readList(current, list, true);
  current.reset();  // a block never closed is not made
  std::unique_ptr<importBlock> none;
  for (resbuf_16* list : builder.lists(ListKind::Entity)) context.readList(none, list, false);
  context.registerPatterns();
  for (const auto& block : context.blocks())
    if (MakeIdMap::isMade(*block))
      for (const auto& record : block->records) context.makeEntity(*record, block.get());
  for (const auto& record : context.entities()) context.makeEntity(*record, nullptr);
  context.repointAll();
  return true;
}

bool importBuilder() {
  dxfBuilder* builder = binaryBuilder();
  return builder ? importBuilder(*builder) : true;
}

void importBuilderLists(dxfBuilder& builder) { importBuilder(builder); }

void installImportEngine() { setBinaryCreation(importBuilderLists); }
