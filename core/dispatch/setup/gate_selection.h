// The GATE pre-selection: GATE.VMX picks the entities a built-in command
// works on into a selection set; they go into the selection buffer and are
// erased from the drawing, to be made again when a builder is finished
// without new entities.
#pragma once

// True lets the command go on. A drawing not set up is set up first; a
// missing GATE function, a cancel (-1) or, with warnLocked, a selection
// whose every entity lay on a locked layer (message 10012) gives false.
bool callGate(const char* name, bool append, bool keepLayerNames, bool warnLocked);

// The resource string shown when every selected entity lay on a locked
// layer.
inline constexpr unsigned kStrAllOnLockedLayers = 10012;
