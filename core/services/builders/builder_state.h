// The process-wide state behind the builder entries (builders.h).
#pragma once

#include <memory>
#include <string>

#include "services/builders/builders.h"

namespace builders {

using EntityMaker = int (*)(const resbuf_16* entity, int unused);

struct builderState {
  std::unique_ptr<selectionBuffer> buffer;
  std::unique_ptr<dxfBuilder> text;
  std::unique_ptr<dxfBuilder> binary;
  std::unique_ptr<dxfBuilder> blockDefinition;
  EntityMaker maker = nullptr;
  // The name given with part 0, one per block-definition entry.
  std::string textBlockName;
  std::string binaryBlockName;
  std::string wideBlockName;
  std::string bufferBlockName;
  std::string createdBlockName;
  BuilderPreparation prepare = nullptr;
  BuilderCreation binaryCreation = nullptr;
};

builderState& state();

// The builder held in `slot`, made when there is none.
dxfBuilder& builderIn(std::unique_ptr<dxfBuilder>& slot);

// The ADS result of queueing one entity list.
int entityResult(QueueResult result);

}  // namespace builders
