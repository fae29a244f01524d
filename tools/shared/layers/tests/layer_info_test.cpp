// The layer lock cache starts empty with the table of the module that
// serves it, or with none when no such module is loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resbuf/resbuf16.h"
#include "shared/layers/layer_info.h"
#include "testsupport/stand_in_host.h"

TEST(LayerInfo, StartsEmptyWithoutAHost) {
  layerInfo cache;
  EXPECT_EQ(cache.table, nullptr);
  EXPECT_EQ(cache.entries.GetSize(), 0);
}

TEST(LayerInfo, TakesTheServedTableAndReadsNothing) {
  vltest::standInHost host;
  int lookups = 0;
  static int* counter = nullptr;
  counter = &lookups;
  host.table()->TableSearch = [](const char*, const char*) -> resbuf_16* {
    ++*counter;
    return nullptr;
  };
  {
    layerInfo cache;
    EXPECT_EQ(cache.table, host.table());
    EXPECT_EQ(cache.entries.GetSize(), 0);
    cache.entries.Add({"ZDI", true});
    cache.entries.Add({"OKNA", false});
    EXPECT_EQ(cache.entries[1].name, CStringA("OKNA"));
  }
  EXPECT_EQ(lookups, 0);
}

namespace {

// The drawing's layer table as the stand-in table serves it: a record per
// name (group 70 as given; no 70 when -1), each lookup counted.
struct layerRecord {
  const char* name;
  int flags;
};
std::vector<layerRecord> g_layers;
std::vector<std::string> g_lookups;
resbuf_16 g_record[2];

resbuf_16* searchLayer(const char* table, const char* name) {
  g_lookups.push_back(std::string(table) + " " + name);
  for (const layerRecord& layer : g_layers) {
    if (std::string(layer.name) != name) continue;
    g_record[0] = {};
    g_record[0].restype = 2;
    g_record[0].resval.rstring = const_cast<char*>(layer.name);
    g_record[1] = {};
    g_record[1].restype = 70;
    g_record[1].resval.rint = short(layer.flags);
    g_record[0].rbnext = layer.flags < 0 ? nullptr : &g_record[1];
    return g_record;
  }
  return nullptr;
}

}  // namespace

TEST(LayerInfo, LockedLayersAreAskedOnceAndMissesAreNotKept) {
  vltest::standInHost host;
  host.table()->TableSearch = searchLayer;
  g_layers = {{"ZAMCENA", 4 | 1}, {"VOLNA", 1}, {"BEZ70", -1}};
  g_lookups.clear();
  layerInfo cache;
  struct lookup {
    const char* layer;
    bool fallback;
    bool locked;
  } cases[] = {
      {"ZAMCENA", false, true}, {"zamcena", false, true},  // cached, any case
      {"VOLNA", true, false},   {"BEZ70", true, false},
      {"CHYBI", true, true},    {"CHYBI", false, false},    // no record: the fallback, asked again
      {nullptr, true, true},
  };
  for (const lookup& c : cases)
    EXPECT_EQ(cache.isLayerLocked(c.layer, c.fallback), c.locked) << (c.layer ? c.layer : "(null)");
  EXPECT_EQ(g_lookups, (std::vector<std::string>{"LAYER ZAMCENA", "LAYER VOLNA", "LAYER BEZ70",
                                                 "LAYER CHYBI", "LAYER CHYBI"}));
  EXPECT_EQ(cache.entries.GetSize(), 3);
}

TEST(LayerInfo, WithoutATableEveryAnswerIsTheFallback) {
  layerInfo cache;
  EXPECT_TRUE(cache.isLayerLocked("ZDI", true));
  EXPECT_FALSE(cache.isLayerLocked("ZDI", false));
  EXPECT_EQ(cache.entries.GetSize(), 0);
}
