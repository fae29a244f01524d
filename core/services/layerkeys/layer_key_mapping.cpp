#include "services/layerkeys/layer_key_mapping.h"

namespace {
bool mappingOn = true;
}

bool layerKeyMapping() { return mappingOn; }

bool setLayerKeyMappingSwitch(bool on) {
  bool previous = mappingOn;
  mappingOn = on;
  return previous;
}
