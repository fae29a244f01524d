// What the layer-map services take from the rest of vlcore: the user data
// root, the configuration's versions, the document lock and the layer keys
// stored in the working drawing. Start-up installs them; until then there is
// no profile file, the versions are 0 and there is no drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/layers/layer_map.h"

struct layerMapHost {
  // The user data root, narrow (code page 1250); empty when unknown.
  std::function<std::string()> profileFolder;
  // Version2D and VersionKVZ of the configuration (made when missing).
  std::function<void(std::uint32_t& version2D, std::uint32_t& versionKvz)> versions;
  // The counted document lock around loading and saving the drawing's keys.
  std::function<void()> lockDocument;
  std::function<void()> unlockDocument;
  // The stored sequence of the working drawing with its runs joined, or none
  // when the drawing stores no keys (or there is no working drawing).
  std::function<std::optional<std::vector<layerKeyItem>>()> readStoredLayerKeys;
  // Stores the sequence in the working drawing, one point per run of
  // kLayerKeyRun items; false when nothing or not all could be written.
  std::function<bool(const std::vector<layerKeyItem>& sequence)> writeStoredLayerKeys;
};

// Items per point of the stored sequence.
constexpr std::size_t kLayerKeyRun = 101;

void setLayerMapHost(layerMapHost host);
const layerMapHost& currentLayerMapHost();

// The sequence a drawing stores: the tag (empty text when none), the tag
// number, then the map's records.
std::vector<layerKeyItem> storedLayerKeys(const layerMap& map, const std::optional<std::string>& tag,
                                          int tagNumber);
// The sequence cut into consecutive runs of kLayerKeyRun items (the last
// shorter), one per point.
std::vector<std::vector<layerKeyItem>> storedLayerKeyRuns(const std::vector<layerKeyItem>& sequence);
