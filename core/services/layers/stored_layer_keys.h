// The layer keys a drawing stores: point entities of the block definition
// "VARLEK_LAYER_KEYS" whose XData of "VARLEK_LAYER_KEYS_APP" carry the
// stored sequence, kLayerKeyRun items a point.
#pragma once

#include <optional>
#include <vector>

#include "services/layers/layer_map.h"

inline constexpr char16_t kLayerKeysBlock[] = u"VARLEK_LAYER_KEYS";

// The working drawing's sequence with its runs joined; none when the block
// is missing or holds nothing (or there is no working drawing).
std::optional<std::vector<layerKeyItem>> readStoredLayerKeys();
// Replaces what the block holds by the sequence; true when the last point
// was appended.
bool writeStoredLayerKeys(const std::vector<layerKeyItem>& sequence);
