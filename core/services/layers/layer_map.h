// The layer map: layer keys, the symbolic names tool modules use for the
// roles of layers, each with the definition of the layer made for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One layer definition. Narrow strings are code page 1250.
struct layerInfo {
  std::string name = "0";
  std::string linetype = "Continuous";
  std::string description;  // kept and returned only
  int flags = 0;            // 1: locked, 4: frozen; other bits kept
  int colour = 7;           // below 0: layer off, colour is the absolute value
  int plot = 1;             // 1: plotted
  int lineWeight = -3;      // -3 default, -2 by block, -1 by layer, else 1/100 mm
  int internal = 0;         // kept and returned only

  bool operator==(const layerInfo&) const = default;
};

// One item of the sequence a drawing stores its layer keys in: a text
// (group 1000) or a 32-bit number (group 1071).
constexpr short kLayerKeyText = 1000;
constexpr short kLayerKeyNumber = 1071;

struct layerKeyItem {
  short group = kLayerKeyText;
  std::string text;
  int number = 0;
};

class layerMap {
 public:
  virtual ~layerMap() = default;

  // Hash of the lower-cased text: byte i shifted left by 8 * (i mod 4),
  // all exclusive-or'ed; 0 for an empty text.
  static std::uint32_t hashText(std::string_view text);

  // The record of `key` (case ignored), copied into `record` when not null.
  bool find(std::string_view key, layerInfo* record) const;
  // The key of the first record whose layer name equals `name` (case ignored).
  bool findKey(std::string_view name, std::string* key) const;
  // Replaces the record of `key` in its place (the key text too), or appends.
  void set(std::string_view key, const layerInfo& record);
  // Key and record at `index`; false when the index is outside the map.
  bool getAt(std::size_t index, std::string* key, layerInfo* record) const;

  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

  // Reads a LayerMap.cfg text (see layer_map_file.h) and adds its records.
  void readText(std::string_view text);
  // Reads the file at `path` (narrow); false when it cannot be opened.
  bool readFile(const char* path);
  // Writes the map as a LayerMap.cfg file, creating or truncating it; false
  // when the file cannot be created or written in full.
  bool writeFile(const char* path, std::uint32_t version2D, std::uint32_t versionKvz) const;

  // The records as stored items, nine per record: key, layer name,
  // linetype, description, flags, colour, plot, line weight, internal.
  std::vector<layerKeyItem> toItems() const;
  // Reads a stored sequence: tag, tag number, then records of nine items.
  // Stops at the end, at an item of another group where a record should
  // begin, or at an incomplete record; the records read before stay.
  void fromItems(const std::vector<layerKeyItem>& items);

  // Filled by fromItems.
  const std::optional<std::string>& tag() const { return tag_; }
  int tagNumber() const { return tagNumber_; }

 private:
  std::ptrdiff_t indexOfKey(std::string_view key) const;

  std::vector<std::string> keys_;
  std::vector<layerInfo> records_;
  std::vector<std::uint32_t> keyHashes_;
  std::vector<std::uint32_t> nameHashes_;
  std::optional<std::string> tag_;
  int tagNumber_ = 0;
};
