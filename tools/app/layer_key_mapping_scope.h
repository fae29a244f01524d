// A scope that switches the layer-key mapping of vlcore's builders (the
// table's SetLayerKeyMapping) and switches it back to its previous state
// when it ends. Without the table or the slot it does nothing.
#pragma once

#include "table/export2d.h"

class layerKeyMappingScope {
 public:
  layerKeyMappingScope(const Export2D* table, bool on);
  ~layerKeyMappingScope();
  layerKeyMappingScope(const layerKeyMappingScope&) = delete;
  layerKeyMappingScope& operator=(const layerKeyMappingScope&) = delete;

 private:
  const Export2D* table_;
  bool previous_ = false;
};
