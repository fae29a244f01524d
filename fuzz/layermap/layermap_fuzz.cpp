// LayerMap.cfg and RemapKey.map. The first byte picks the reader (even: a
// layer map file, odd: a remap file); the other bytes are the file, and for
// a remap file the bytes after its first zero byte are a text to expand.
//   - every record read has a key without blanks and tabs, found again
//     under its own key; writing the map and reading the text back gives
//     the same records in the same order;
//   - an expansion ends within its cap, every entry holds at most 255
//     characters.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dispatch/remap/remap_keys.h"
#include "services/layers/layer_map.h"
#include "services/layers/layer_map_file.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

void layerMapFile(const std::string& text) {
  layerMap map;
  map.readText(text);
  std::string key;
  layerInfo record;
  for (std::size_t i = 0; map.getAt(i, &key, &record); ++i) {
    check(!key.empty() && key.find_first_of(" \t") == std::string::npos, "a key is one word");
    layerInfo found;
    check(map.find(key, &found) && found == record, "a key finds its own record");
  }
  SYSTEMTIME date{};
  layerMap back;
  back.readText(layerMapFileText(map, 0x10002, 0x30004, date));
  check(back.size() == map.size(), "the written map reads back whole");
  std::string backKey;
  layerInfo backRecord;
  for (std::size_t i = 0; map.getAt(i, &key, &record); ++i) {
    back.getAt(i, &backKey, &backRecord);
    check(backKey == key && backRecord == record, "the written map reads back unchanged");
  }
}

// A temporary profile folder with its DAT subfolder, removed at exit.
struct remapProfile {
  std::string path = "/tmp/fuzz_layermapXXXXXX";
  remapProfile() {
    check(mkdtemp(path.data()) != nullptr, "a temporary folder");
    std::string dat = path + "/DAT";
    check(mkdir(dat.c_str(), 0700) == 0, "the DAT folder");
  }
  ~remapProfile() { std::filesystem::remove_all(path); }
};

const std::string& remapFolder() {
  static remapProfile profile;
  return profile.path;
}

void remapFile(const std::string& data) {
  std::size_t split = data.find('\0');
  std::string file = data.substr(0, split);
  std::string text = split == std::string::npos ? "@REMAP_KEY_0@" : data.substr(split + 1);
  std::ofstream(remapFolder() + "/DAT/RemapKey.map", std::ios::binary) << file;
  remapKeyStore store([](std::string& folder) {
    folder = remapFolder();
    return true;
  });
  store.load();
  for (const std::string& entry : store.entries()) check(entry.size() <= 255, "entry length");
  std::size_t before = text.size();
  std::size_t replaced = expandRemapKeys(text, store.entries());
  check(replaced <= kMaxRemapExpansions, "expansions within the cap");
  check(text.size() <= before + replaced * 255, "growth within the cap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0)
    layerMapFile(rest);
  else
    remapFile(rest);
  return 0;
}
