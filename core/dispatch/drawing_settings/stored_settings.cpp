#include "dispatch/drawing_settings/stored_settings.h"

#include <cstdlib>
#include <cstring>

#include "dispatch/drawing_settings/settings_list.h"
#include "resbuf/chain.h"
#include "table/export2d.h"

namespace {

// The list of the last call; what GetStoredSetting hands out lives here.
std::vector<storedEntry> settings;

void reload() {
  int count = 0;
  resbuf_16** chains = readStoredChains(&count);
  std::vector<storedEntry> parts;
  for (int i = 0; i < count; ++i) {
    storedEntry entry;
    if (parseStoredChain(chains[i], &entry))
      parts.push_back(std::move(entry));
    freeResbufA(chains[i], true);
  }
  std::free(chains);
  settings = joinStoredParts(std::move(parts));
}

storedEntry* find(const char* name) {
  for (storedEntry& entry : settings)
    if (entry.name == name)
      return &entry;
  return nullptr;
}

}  // namespace

bool GetStoredSetting(const char* name, void** data, int* size) {
  reload();
  storedEntry* entry = name ? find(name) : nullptr;
  if (data)
    *data = entry && !entry->value.empty() ? entry->value.data() : nullptr;
  if (size)
    *size = entry ? int(entry->value.size()) : 0;
  return entry != nullptr;
}

bool SetStoredSetting(const char* name, const void* data, int size) {
  reload();
  if (!name)
    return true;
  if (!data || size < 0)
    size = 0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (storedEntry* entry = find(name)) {
    entry->value.assign(bytes, bytes + size);
  } else {
    settings.insert(settings.begin(), storedEntry{name, {bytes, bytes + size}, -1});
  }
  std::vector<resbuf_16*> chains = buildStoredChains(settings);
  writeStoredChains(chains.data(), int(chains.size()));
  for (resbuf_16* chain : chains)
    freeResbufA(chain, true);
  for (storedEntry& entry : settings)
    entry.state = 0;
  return true;
}

void fillStoredSettingSlots(Export2D& t) {
  t.GetStoredSetting = GetStoredSetting;
  t.SetStoredSetting = SetStoredSetting;
}
