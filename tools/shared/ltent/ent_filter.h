// Which entities an editing command works on: a layer name and one bit
// per kind of entity.
#pragma once

#include "platform/afx/cstring.h"
#include "shared/entities/ent_props.h"

struct entFilter {
  enum : int {
    kLayer = 0x001,     // the layer is the filter's name (case ignored)
    kInsert = 0x002,    // block references, or entities flagged extra
    kAbscissa = 0x004,
    kArc = 0x008,
    kEllipse = 0x010,
    kPolyline = 0x020,
    kRay = 0x040,
    kLine = 0x080,
    kHatch = 0x100,
    kPoint = 0x200,
    kSolid = 0x400,
    kImage = 0x800,
    kAll = 0xFFF,
  };

  // The name is resource string 108 of the current module ("" when it has
  // none), the flags all twelve bits.
  entFilter();

  // True when any set bit matches the entity of the properties and kind
  // (ltKind); `extra` counts as a block reference.
  bool matches(const entProps& props, int kind, bool extra) const;

  CStringA name;
  int flags = kAll;
};
