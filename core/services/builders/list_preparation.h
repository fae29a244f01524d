// What makes built lists fit the drawing before they are made, and the
// reverse when entities are loaded: layer keys to layer names (their
// layers and linetypes created), XData applications registered, missing
// text styles created, the linetype scale times CELTSCALE.
#pragma once

#include <string>
#include <vector>

#include "resbuf/resbuf16.h"
#include "services/layers/layer_map.h"

class dxfBuilder;
class selectionBuffer;

// One list: every group 8 and 1003 read as a layer key of `map` (null: no
// key is known) becomes its layer name; the entity's key is kept in the
// XData pair (1001 "VL_KEY") (1000 key). `used` gains the map records met
// (one per layer name), `unknown` the texts that are no keys.
void layerKeysToNames(const layerMap* map, resbuf_16* list, std::vector<layerInfo>& used,
                      std::vector<std::string>& unknown);
// The reverse: layer names become keys, the one the VL_KEY pair names when
// it maps to that layer, else the first key of the layer.
void layerNamesToKeys(const layerMap* map, resbuf_16* list);

namespace dxfBuilderPreparation {
// Keys to names in every block list, then every entity list; the linetypes
// the lists and the used records name, the layers of the used records and
// of the unknown names created; the layer changes applied once.
void applyLayerKeys(selectionBuffer& builder, layerMap* map);
void registerApplications(selectionBuffer& builder);
void createTextStyles(selectionBuffer& builder);
}  // namespace dxfBuilderPreparation

// layerNamesToKeys over the selection buffer's block lists, then its entity
// lists, while the layer-key mapping switch is on and a buffer exists.
void applyKeyMappingToBuffer(const layerMap* map);
// Creates each text style the working drawing lacks (font IC-SIMPLEX.SHX,
// height 0, width factor 0.8, no oblique angle); 0.
int createMissingTextStyles(int count, const char* const* names);
// Group 48 of every entity list, then block list, times factor; a list with
// none gets (48 factor) after its first 100 record and the 67, 410, 8 and
// 370 records that follow it; a list without a 100 record is left alone.
void applyLinetypeScale(selectionBuffer& lists, double factor);

// Finishing's preparations in their order, with the drawing's layer map (or
// the global one) and CELTSCALE.
void prepareBuiltLists(dxfBuilder& builder);
