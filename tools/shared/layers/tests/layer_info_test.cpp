// The layer lock cache starts empty with the table of the module that
// serves it, or with none when no such module is loaded.
#include <gtest/gtest.h>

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
