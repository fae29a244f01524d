#include "services/layers/layer_map.h"

#include "platform/afx/cstring.h"

namespace {

bool sameText(std::string_view a, std::string_view b) { return vl::afx::compareNoCase(a, b) == 0; }

}  // namespace

std::uint32_t layerMap::hashText(std::string_view text) {
  std::string lower(text);
  vl::afx::makeLower(lower);
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < lower.size(); ++i)
    hash ^= std::uint32_t(static_cast<unsigned char>(lower[i])) << (8 * (i % 4));
  return hash;
}

std::ptrdiff_t layerMap::indexOfKey(std::string_view key) const {
  std::uint32_t hash = hashText(key);
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keyHashes_[i] == hash && sameText(keys_[i], key)) return std::ptrdiff_t(i);
  return -1;
}

bool layerMap::find(std::string_view key, layerInfo* record) const {
  std::ptrdiff_t index = indexOfKey(key);
  if (index < 0) return false;
  if (record) *record = records_[std::size_t(index)];
  return true;
}

bool layerMap::findKey(std::string_view name, std::string* key) const {
  std::uint32_t hash = hashText(name);
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (nameHashes_[i] != hash || !sameText(records_[i].name, name)) continue;
    if (key) *key = keys_[i];
    return true;
  }
  return false;
}

void layerMap::set(std::string_view key, const layerInfo& record) {
  std::ptrdiff_t index = indexOfKey(key);
  if (index >= 0) {
    std::size_t i = std::size_t(index);
    keys_[i] = key;
    records_[i] = record;
    nameHashes_[i] = hashText(record.name);
    return;
  }
  keys_.emplace_back(key);
  records_.push_back(record);
  keyHashes_.push_back(hashText(key));
  nameHashes_.push_back(hashText(record.name));
}

bool layerMap::getAt(std::size_t index, std::string* key, layerInfo* record) const {
  if (index >= keys_.size()) return false;
  if (key) *key = keys_[index];
  if (record) *record = records_[index];
  return true;
}

std::vector<layerKeyItem> layerMap::toItems() const {
  std::vector<layerKeyItem> items;
  items.reserve(keys_.size() * 9);
  auto text = [&](const std::string& value) { items.push_back({kLayerKeyText, value, 0}); };
  auto number = [&](int value) { items.push_back({kLayerKeyNumber, std::string(), value}); };
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const layerInfo& record = records_[i];
    text(keys_[i]);
    text(record.name);
    text(record.linetype);
    text(record.description);
    number(record.flags);
    number(record.colour);
    number(record.plot);
    number(record.lineWeight);
    number(record.internal);
  }
  return items;
}

void layerMap::fromItems(const std::vector<layerKeyItem>& items) {
  tag_.reset();
  tagNumber_ = 0;
  if (items.size() > 0 && items[0].group == kLayerKeyText) tag_ = items[0].text;
  if (items.size() > 1 && items[1].group == kLayerKeyNumber) tagNumber_ = items[1].number;
  static constexpr short kRecordGroups[9] = {kLayerKeyText,   kLayerKeyText,   kLayerKeyText,
                                             kLayerKeyText,   kLayerKeyNumber, kLayerKeyNumber,
                                             kLayerKeyNumber, kLayerKeyNumber, kLayerKeyNumber};
  for (std::size_t at = 2; at + 9 <= items.size(); at += 9) {
    const layerKeyItem* item = &items[at];
    for (int k = 0; k < 9; ++k)
      if (item[k].group != kRecordGroups[k]) return;
    layerInfo record;
    record.name = item[1].text;
    record.linetype = item[2].text;
    record.description = item[3].text;
    record.flags = item[4].number;
    record.colour = item[5].number;
    record.plot = item[6].number;
    record.lineWeight = item[7].number;
    record.internal = item[8].number;
    set(item[0].text, record);
  }
}
