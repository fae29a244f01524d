// The layer-key mapping switch: while it is on (as it starts), the layer
// slots, the command-string preparation and the selection buffer take the
// texts they get as layer keys of the layer map; while it is off, as layer
// names. It lives for the process.
#pragma once

bool layerKeyMapping();
// Sets the switch and gives its previous state.
bool setLayerKeyMappingSwitch(bool on);
