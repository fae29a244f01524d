// Switching the layers of selected entities (or of all other entities) off,
// locked or frozen through host LAYER and VPLAYER commands, after saving
// the layer state that vlcore keeps for isolation; saving and restoring
// that state on request (layer_state_control).
#pragma once

#include <string>
#include <vector>

#include "table/export2d.h"

// The one option of the command: SEL_OFF, SEL_LOCK, SEL_FREEZE,
// SEL_UNLOCK, OTHER_OFF, OTHER_LOCK, OTHER_FREEZE, OTHER_UNLOCK, SAVE or
// LOAD (exact case). 1 after SAVE or LOAD; 0 after a layer operation that
// ran a command for the layers; -1 for a wrong argument count or an
// unknown option, a failed selection or no layer left to switch. Layer
// names holding a newline or a comma are left out: the host's command
// input would end or split at them.
int layerStateControl(const Export2D* table, int argc, const char* const* argv);

// The commands that name the layers, the last name first: prefix + a name
// and, taken from the end of the list towards its start, "," + every
// further name while the command's length plus the name's stays below 100;
// names that do not fit go to a later command; each command ends with the
// suffix.
std::vector<std::string> layerListCommands(std::vector<std::string> names,
                                           const std::string& prefix,
                                           const std::string& suffix);
