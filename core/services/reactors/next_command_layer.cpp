#include "services/reactors/next_command_layer.h"

namespace {
nextCommandLayer& state() {
  static nextCommandLayer armed;
  return armed;
}
}  // namespace

void armNextCommandLayer(GcDbObjectId layer, const char16_t* dimensionStyle) {
  state().armed = true;
  state().layer = layer;
  state().dimensionStyle = dimensionStyle ? dimensionStyle : u"";
}

const nextCommandLayer& armedNextCommandLayer() { return state(); }

void disarmNextCommandLayer() { state() = nextCommandLayer(); }
