// vlcore's function table: its layout as built, the slots filled so far, and
// the one address every caller gets, through VARLEK2D.ARX too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "dispatch/config/config_access.h"
#include "dispatch/partdb/db_pointer_store.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "services/hatch/hatch_patterns.h"
#include "services/layers/layer_map_services.h"
#include "services/linetypes/linetype_services.h"
#include "services/shapes/linetype_shapes.h"
#include "services/table/export2d_table.h"
#include "services/table/slot_adapters.h"
#include "services/textstyles/text_styles.h"
#include "services/layerkeys/layer_keys.h"
#include "services/layerslots/layer_slots.h"
#include "services/reactors/editor_reactor.h"
#include "shared/base/export_cast.h"
#include "shared/host/find_export2d.h"

namespace {

namespace fs = std::filesystem;
using export2d::kSlotCount;
using export2d::slotOffset;

const unsigned char* bytesOf(const Export2D* table) {
  return reinterpret_cast<const unsigned char*>(table);
}

// Slot n read at its byte offset, not through the member's name.
void* slotValue(const Export2D* table, int slot) {
  void* value;
  std::memcpy(&value, bytesOf(table) + slotOffset(slot), sizeof value);
  return value;
}

template <class Function>
void* address(Function* function) {
  return reinterpret_cast<void*>(function);
}

// The slots whose operations exist so far, by number.
const std::map<int, void*>& wiredSlots() {
  static const std::map<int, void*> slots = {
      {2, address(GetLayerRecordAt)},   {3, address(SetLayerRecord)},
      {4, address(SaveLayerMap)},       {5, address(LoadLayerMap)},
      {6, address(GetStdLinetypeAt)},   {10, address(ResetLayerMap)},
      {11, address(SetLayerMapPath)},   {30, address(SetLayerMapTag)},
      {31, address(GetLayerMapTagSlot)},
      {51, address(GetDatabase)},       {52, address(GetStdLinetypePattern)},
      {59, address(GetTextStyles)},     {62, address(ChooseTextStyle)},
      {79, address(GetSuperscriptText)},
      {7, address(GetLayerName)},       {8, address(GetLayerKey)},
      {9, address(CreateUsedLayers)},   {27, address(CreateLayersByKeys)},
      {71, address(SetPurgeAllowed)},
      {45, address(alt_layerfind)},     {110, address(alt_layerfindW)},
      {95, address(SetCurrentLayer)},   {96, address(SetCurrentLayerW)},
      {98, address(SetLayerState)},     {99, address(SetLayerStateW)},
      {100, address(SetLayerStates)},   {101, address(SetLayerStatesW)},
      {103, address(SetNextCommandLayer)}, {104, address(SetNextCommandLayerW)},
      {60, address(GetLayerRecord)},    {73, address(getAcadVersion)},
      {77, address(GetHatchPatterns)},  {83, address(GetLinetypeShapes)},
      {84, address(GetLinetypeAt)},     {85, address(FreeLinetypeFile)},
  };
  return slots;
}

// What every table vlcore hands out shows whoever built it.
void expectFixedParts(const Export2D* table) {
  EXPECT_EQ(table->isLtHost, 0) << "vlcore is not the stand-alone host program";
  for (std::size_t i = 1; i < slotOffset(1); ++i)
    EXPECT_EQ(bytesOf(table)[i], 0) << "padding byte " << i;
  for (int slot : {58, 68, 69, 78})
    EXPECT_EQ(slotValue(table, slot), nullptr) << "slot " << slot;
  const unsigned char* tail = bytesOf(table) + slotOffset(kSlotCount + 1);
  std::size_t nonZero = 0;
  for (std::size_t i = 0; i < export2d::kReservedSize; ++i)
    nonZero += tail[i] != 0;
  EXPECT_EQ(nonZero, 0u) << "reserved tail";
}

TEST(Export2DTableTest, IsBuiltOnceWithItsFixedParts) {
  EXPECT_EQ(sizeof(Export2D), 134 * sizeof(void*) + 4096);
  Export2D* table = vlcoreExport2D();
  ASSERT_NE(table, nullptr);
  std::string before(reinterpret_cast<const char*>(table), sizeof(Export2D));
  EXPECT_EQ(vlcoreExport2D(), table);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table), sizeof(Export2D)), before)
      << "a second call writes nothing";
  expectFixedParts(table);
}

TEST(Export2DTableTest, SlotsHoldTheirOperationsAtTheirOffsets) {
  const Export2D* table = vlcoreExport2D();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    auto wired = wiredSlots().find(slot);
    if (wired != wiredSlots().end())
      EXPECT_EQ(slotValue(table, slot), wired->second) << "slot " << slot;
    else
      EXPECT_EQ(slotValue(table, slot), nullptr) << "slot " << slot << " has no operation yet";
  }
}

// Loads a copy of a module under another file name.
HMODULE loadAs(const fs::path& module, const fs::path& folder, const char* name) {
  fs::copy_file(module, folder / name, fs::copy_options::overwrite_existing);
  return LoadLibraryW(vl::text::fromUtf8((folder / name).string()).c_str());
}

Export2D* exportedTable(HMODULE module) {
  auto proc = vl::exportAs<GetExport2DProc>(GetProcAddress(module, "GetExport2D"));
  return proc ? proc() : nullptr;
}

TEST(Export2DTableTest, EveryCallerGetsTheTableOfTheLoadedCore) {
  std::string pattern = (fs::path(::testing::TempDir()) / "export2d-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path folder = pattern;

  HMODULE arx = loadAs(COMPANION_MODULE, folder, "VARLEK2D.ARX");
  ASSERT_NE(arx, nullptr);
  EXPECT_EQ(exportedTable(arx), nullptr) << "no vlcore.irx loaded";
  EXPECT_EQ(findExport2D(), nullptr);

  HMODULE core = loadAs(CORE_TABLE_FIXTURE, folder, "vlcore.irx");
  ASSERT_NE(core, nullptr);
  Export2D* table = exportedTable(core);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(exportedTable(core), table);
  EXPECT_EQ(exportedTable(arx), table);
  EXPECT_EQ(exportedTable(arx), table);
  EXPECT_EQ(findExport2D(), table);
  EXPECT_EQ(findExport2D(), table);

  expectFixedParts(table);
  for (int slot = 1; slot <= kSlotCount; ++slot)
    EXPECT_EQ(slotValue(table, slot) != nullptr, slotValue(vlcoreExport2D(), slot) != nullptr)
        << "slot " << slot;

  FreeLibrary(core);
  EXPECT_EQ(findExport2D(), nullptr) << "the companion keeps no table of its own";
  FreeLibrary(arx);
  EXPECT_EQ(findExport2D(), nullptr);
}

}  // namespace
