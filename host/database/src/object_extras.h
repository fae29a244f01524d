// What only some objects carry: extended data, persistent reactors, an
// extension dictionary, and the less common entity properties.
#pragma once

#include <vector>

#include "gcdb/GcDbGroups.h"

namespace vl::db {

struct ObjectExtras {
  GroupList xdata;             // from the first 1001 group on, applications in order
  std::vector<Stub*> reactors;
  Stub* xdictionary = nullptr;
  GroupList entityGroups;      // entity properties kept as groups (347, 390, 420, 430, 440 ...)
};

}  // namespace vl::db
