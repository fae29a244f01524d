// The layer lock cache of the tool commands: which layers of the drawing
// are locked, each looked up in the drawing's layer table the first time a
// command asks and remembered for the rest of its run.
//
// Not to be confused with vlcore's layer-map record of the same name: this
// one lives in a namespace of its own, so the two never clash in one
// program, and a source file that sees both cannot use the bare name.
#pragma once

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"
#include "table/export2d.h"

inline namespace vltools_layers {

class layerInfo {
 public:
  // One layer looked up.
  struct Info {
    CStringA name;
    bool locked = false;
  };

  // An empty cache with the function table (null when no host serves one);
  // nothing is read from the drawing until the first lookup.
  layerInfo();
  ~layerInfo();
  layerInfo(const layerInfo&) = delete;
  layerInfo& operator=(const layerInfo&) = delete;

  // Whether the layer is locked: the cached answer (names compared without
  // regard to case), else bit 4 of group 70 of the drawing's layer record
  // (TableSearch "LAYER"), which is then cached. The fallback without a
  // name, table, slot or record; such a miss is not cached.
  bool isLayerLocked(const char* layer, bool fallback);

  // The layers looked up so far, in the order of their first lookup.
  CArray<Info> entries;
  const Export2D* table;
};

}  // namespace vltools_layers
