#include "services/layers/layer_map_host.h"

#include <algorithm>

namespace {

layerMapHost& installedHost() {
  static layerMapHost host;
  return host;
}

}  // namespace

void setLayerMapHost(layerMapHost host) { installedHost() = std::move(host); }

const layerMapHost& currentLayerMapHost() { return installedHost(); }

std::vector<layerKeyItem> storedLayerKeys(const layerMap& map, const std::optional<std::string>& tag,
                                          int tagNumber) {
  std::vector<layerKeyItem> sequence;
  sequence.push_back({kLayerKeyText, tag.value_or(std::string()), 0});
  sequence.push_back({kLayerKeyNumber, std::string(), tagNumber});
  std::vector<layerKeyItem> records = map.toItems();
  sequence.insert(sequence.end(), records.begin(), records.end());
  return sequence;
}

std::vector<std::vector<layerKeyItem>> storedLayerKeyRuns(const std::vector<layerKeyItem>& sequence) {
  std::vector<std::vector<layerKeyItem>> runs;
  for (std::size_t at = 0; at < sequence.size(); at += kLayerKeyRun) {
    std::size_t end = std::min(sequence.size(), at + kLayerKeyRun);
    runs.emplace_back(sequence.begin() + std::ptrdiff_t(at), sequence.begin() + std::ptrdiff_t(end));
  }
  return runs;
}
