// The GATE pre-selection: GATE.VMX picks the entities a built-in command
// works on into a selection set; they go into the selection buffer and are
// erased from the drawing, to be made again when a builder is finished
// without new entities.
#pragma once

#include <functional>

#include "gcdb/gds.h"

// True lets the command go on. A drawing not set up is set up first; a
// missing GATE function, a cancel (-1) or, with warnLocked, a selection
// whose every entity lay on a locked layer (message 10012) gives false.
bool callGate(const char* name, bool append, bool keepLayerNames, bool warnLocked);

// The resource string shown when every selected entity lay on a locked
// layer.
inline constexpr unsigned kStrAllOnLockedLayers = 10012;

// What the pre-selection does with the selection set. Unset members fall
// back to their defaults (written beside each).
struct gateSelectionOps {
  // A new empty set. Default: the host's empty set.
  std::function<bool(gds_name set)> makeEmptySet;
  // Removes the entities that cannot be opened for writing; how many went.
  // Default: each entity opened for writing through the host.
  std::function<int(gds_name set)> removeLocked;
  // The set into the selection buffer. Default: each entity's list with all
  // its XData added to the buffer (made new unless append).
  std::function<void(const gds_name set, bool append, bool keepLayerNames)> loadSelectionBuffer;
  // Erases what the GATE code names: 1 the set's entities but viewports,
  // 2 the drawing's last entity. Default: through the entity wrappers.
  std::function<void(const gds_name set, int code)> erase;
  // Default: the host frees the set.
  std::function<void(const gds_name set)> freeSet;
  // The caption of the locked-layer message. Default: the function table's
  // caption, "ERROR" without it.
  std::function<const char*()> caption;
};
void setGateSelectionOps(gateSelectionOps ops);
const gateSelectionOps& theGateSelectionOps();

// The entity count of a set (0 for a bad set).
int selectionLength(const gds_name set);
