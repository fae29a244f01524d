// Loading a host selection into the selection buffer: every selected
// entity with its attributes or vertices as entity lists, and the block
// definitions its inserts and dimensions use, nested ones included, as
// block lists (BLOCK record first, ENDBLK last, each block before the blocks
// it inserts, each once per load).
//
// Lists come from the drawing with the XData of all applications and with
// their object-id groups as entity-name text. Architectural objects,
// viewports, their clipping boundaries and annotative entities are left
// out; when an annotative one was, the help topic on them is shown.
#pragma once

#include <string>
#include <vector>

#include "gcdb/gds.h"
#include "services/builders/selection_buffer.h"

class layerMap;

// Loads the set (none for null) into the buffer: without append into a new
// empty buffer, with append into the buffer there is (made when none).
// The drawing's layer map is reloaded first; afterwards the linetype scales
// are divided by CELTSCALE and, unless keepLayerNames, layer names become
// layer keys.
void loadSelectionBuffer(const gds_name set, bool append, bool keepLayerNames);

// The members of the set in order; 5100, or the code of reading the set's
// length. annotativeSkipped (may be null) is set when an annotative member
// was left out.
int loadSelectionSet(selectionBuffer& buffer, const gds_name set, bool* annotativeSkipped);

// Adds the definition of the named block and then those of the blocks it
// inserts, unless `collected` names it already (case ignored); the name is
// added to `collected`. A name the block table lacks adds nothing.
void collectBlock(selectionBuffer& buffer, const char* name, std::vector<std::string>& collected);

// The preparations of loaded lists that belong to the build preparations:
// the linetype scale factor over every list, and layer names turned into
// the map's keys while the layer-key mapping is on. By default those of the
// builders (list_preparation.h); null puts the default back.
using BufferLinetypeScaleStep = void (*)(selectionBuffer& buffer, double factor);
using BufferKeyMappingStep = void (*)(const layerMap* map);
void setBufferLoadSteps(BufferLinetypeScaleStep linetypeScale, BufferKeyMappingStep keyMapping);

// The help topic shown after a load that left annotative entities out.
inline constexpr unsigned kAnnotativeHelpCommand = 11;
inline constexpr unsigned kAnnotativeHelpTopic = 147;
