#include "services/variables/command_string.h"

#include "dispatch/remap/remap_keys.h"
#include "services/layerkeys/layer_key_mapping.h"
#include "services/layers/layer_map.h"
#include "services/layers/layer_map_services.h"
#include "services/variables/slot_host.h"
#include "services/variables/variable_slots.h"

namespace {

bool delimits(char c) { return c == ',' || static_cast<signed char>(c) <= 32; }

void lowerAscii(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z')
      c = char(c - 'A' + 'a');
}

// Replaces every whole-word occurrence of key by name; whether any was.
bool replaceKey(std::string& text, const std::string& key, const std::string& name) {
  bool found = false;
  std::size_t at = 0;
  while ((at = findWholeWord(text, key, at)) != std::string::npos) {
    text.replace(at, key.size(), name);
    at += name.size();
    found = true;
  }
  return found;
}

}  // namespace

std::size_t findWholeWord(std::string_view text, std::string_view word, std::size_t start) {
  if (word.empty())
    return std::string_view::npos;
  std::size_t at = text.find(word, start);
  if (at == std::string_view::npos)
    return at;
  bool before = at == 0 || delimits(text[at - 1]);
  std::size_t end = at + word.size();
  bool after = end == text.size() || delimits(text[end]);
  return before && after ? at : std::string_view::npos;
}

bool findLayerCommand(std::string_view text) {
  static constexpr std::string_view words[] = {"_change", "change", "_clayer", "clayer",
                                               "_-layer", "-layer", "_chprop", "chprop"};
  for (std::string_view word : words)
    if (findWholeWord(text, word) != std::string_view::npos)
      return true;
  return false;
}

std::string postCommandString(const char* command) {
  std::string text = command ? command : "";
  if (!layerKeyMapping())
    return text;
  applyRemapKeys(text);
  lowerAscii(text);
  if (!findLayerCommand(text))
    return text;
  layerMap* map = resolutionLayerMap();
  if (!map)
    return text;
  std::vector<std::string> found;
  std::string key;
  layerInfo record;
  for (std::size_t i = 0; map->getAt(i, &key, &record); ++i) {
    std::string lowered = key;
    lowerAscii(lowered);
    if (replaceKey(text, lowered, record.name))
      found.push_back(key);
  }
  if (!found.empty() && currentVariableSlotHost().createKeyLayers)
    currentVariableSlotHost().createKeyLayers(map, found);
  return text;
}

std::vector<std::string> commandTokens(std::string_view command) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] != '\n' && command[i] != '\\')
      continue;
    std::string_view token = command.substr(start, i - start);
    tokens.emplace_back(token.empty() && command[i] == '\\' ? "\\" : token);
    start = i + 1;
  }
  if (start < command.size())
    tokens.emplace_back(command.substr(start));
  return tokens;
}
