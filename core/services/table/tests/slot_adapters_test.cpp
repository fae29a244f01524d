// Slots whose argument lists differ from the operation behind them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "services/layers/layer_map_host.h"
#include "services/layers/layer_map_services.h"
#include "services/table/export2d_table.h"
#include "services/table/slot_adapters.h"

namespace {

TEST(SlotAdaptersTest, LayerMapTagSlotStopsAtAStoredStringsLength) {
  std::string folder = ::testing::TempDir() + "slottagXXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  ASSERT_EQ(mkdir((folder + "/DAT").c_str(), 0700), 0);
  const std::string longTag(300, 'T');
  layerMapHost host;
  host.profileFolder = [&] { return folder + "\\"; };
  host.readStoredLayerKeys = [&] { return storedLayerKeys(layerMap(), longTag, 9); };
  setLayerMapHost(host);
  releaseLayerMaps();
  ASSERT_TRUE(LoadLayerMap(1));

  Export2D* table = vlcoreExport2D();
  ASSERT_EQ(table->GetLayerMapTag, &GetLayerMapTagSlot);
  char buffer[400];
  std::memset(buffer, 'x', sizeof buffer);
  int number = 0;
  table->GetLayerMapTag(buffer, &number);
  EXPECT_EQ(std::strlen(buffer), std::size_t(kLayerMapTagSlotSize - 1));
  EXPECT_EQ(buffer[kLayerMapTagSlotSize], 'x') << "nothing written past the slot's buffer";
  EXPECT_EQ(number, 9);

  // No tag loaded: an empty text.
  releaseLayerMaps();
  setLayerMapHost(layerMapHost());
  std::memset(buffer, 'x', sizeof buffer);
  table->GetLayerMapTag(buffer, &number);
  EXPECT_STREQ(buffer, "");
}

}  // namespace
