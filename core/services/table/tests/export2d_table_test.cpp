// vlcore's function table: its layout as built, the slots filled so far, and
// the one address every caller gets, through VARLEK2D.ARX too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dispatch/config/config_access.h"
#include "dispatch/partdb/db_pointer_store.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "services/hatch/hatch_patterns.h"
#include "services/layers/layer_map_services.h"
#include "services/linetypes/linetype_services.h"
#include "services/shapes/linetype_shapes.h"
#include "dispatch/drawing_settings/stored_settings.h"
#include "services/builders/builder_slots.h"
#include "services/input/input_slots.h"
#include "services/insert/insert_slots.h"
#include "services/layerkeys/layer_keys.h"
#include "services/layerslots/layer_slots.h"
#include "services/libraries/library_slots.h"
#include "services/reactors/editor_reactor.h"
#include "services/selection/selection_slots.h"
#include "services/settings/config_slots.h"
#include "services/table/export2d_table.h"
#include "services/table/slot_adapters.h"
#include "services/table/wrapper_slots.h"
#include "services/textstyles/text_styles.h"
#include "services/variables/variable_slots.h"
#include "table/export_cast.h"
#include "table/find_export2d.h"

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

// The slots the table fills itself, by number.
const std::map<int, void*>& wiredSlots() {
  static const std::map<int, void*> slots = {
      {2, address(GetLayerRecordAt)},   {3, address(SetLayerRecord)},
      {4, address(SaveLayerMap)},       {5, address(LoadLayerMap)},
      {6, address(GetStdLinetypeAt)},   {10, address(ResetLayerMap)},
      {11, address(SetLayerMapPath)},   {30, address(SetLayerMapTag)},
      {31, address(GetLayerMapTagSlot)},
      {51, address(GetDatabase)},       {52, address(GetStdLinetypePattern)},
      {60, address(GetLayerRecord)},    {73, address(getAcadVersion)},
      {77, address(GetHatchPatterns)},  {83, address(GetLinetypeShapes)},
      {84, address(GetLinetypeAt)},     {85, address(FreeLinetypeFile)},
  };
  return slots;
}

// The slots each service fills, read from a zeroed table by offset, with
// the operation it puts there.
std::map<int, void*> slotsOf(export2dSlotFiller fill) {
  Export2D local;
  std::memset(&local, 0, sizeof local);
  fill(local);
  std::map<int, void*> filled;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (void* value = slotValue(&local, slot)) filled[slot] = value;
  return filled;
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

// Every slot of the table by the service that fills it (null: the table
// itself, export2d_table.cpp). A slot that none fills, or that another
// service fills, fails here.
struct slotService {
  const char* name;
  export2dSlotFiller fill;
  std::vector<int> slots;
};
const std::vector<slotService>& slotServices() {
  static const std::vector<slotService> services = {
      {"the table", nullptr, {2, 3, 4, 5, 6, 10, 11, 30, 31, 51, 52, 60, 73, 77, 83, 84, 85}},
      {"library folders", fillLibrarySlots, {1, 44}},
      {"layer keys", fillLayerKeySlots, {7, 8, 9, 27}},
      {"selection", fillSelectionSlots, {12, 37, 50, 66, 80, 89, 90, 108}},
      {"selection walk", fillSelectionWalkSlots, {13, 22, 25, 26, 112, 113}},
      {"builders", fillBuilderSlots, {14, 15, 16, 17, 18, 19, 23, 24, 47, 48, 49, 54, 111, 114, 126}},
      {"host wrappers", fillWrapperSlots, {20, 70}},
      {"variables and commands", fillVariableSlots,
       {21, 28, 29, 32, 33, 40, 41, 43, 46, 55, 56, 57, 61, 63, 64, 65, 88, 93, 97, 105, 120, 121, 122, 123,
        124, 125, 131, 132}},
      {"input", fillInputSlots, {34, 35, 36, 38, 39, 67, 92, 102, 115, 116, 117, 118, 119, 127, 128}},
      {"configuration", fillConfigSlots, {42, 72, 74, 75, 76, 86, 87, 94, 106, 107, 109}},
      {"layers", fillLayerSlots, {45, 95, 96, 98, 99, 100, 101, 103, 104, 110}},
      {"block references", fillBlockReferenceSlots, {53, 91, 129, 130, 133}},
      {"text styles", fillTextStyleSlots, {59, 62, 79}},
      {"reactors", fillReactorSlots, {71}},
      {"stored settings", fillStoredSettingSlots, {81, 82}},
  };
  return services;
}

TEST(Export2DTableTest, EverySlotHoldsTheOperationOfItsService) {
  const Export2D* table = vlcoreExport2D();
  std::map<int, const char*> owner;
  for (const slotService& service : slotServices()) {
    SCOPED_TRACE(service.name);
    std::map<int, void*> filled = service.fill ? slotsOf(service.fill) : wiredSlots();
    std::vector<int> filledSlots;
    for (auto [slot, value] : filled) {
      filledSlots.push_back(slot);
      EXPECT_EQ(slotValue(table, slot), value) << "slot " << slot;
    }
    EXPECT_EQ(filledSlots, service.slots) << "the slots it fills";
    for (int slot : service.slots)
      EXPECT_TRUE(owner.emplace(slot, service.name).second) << "slot " << slot << " also " << owner[slot];
  }
  // Every filler the table runs is one of them.
  for (export2dSlotFiller fill : export2dSlotFillers()) {
    bool named = false;
    for (const slotService& service : slotServices()) named = named || service.fill == fill;
    EXPECT_TRUE(named) << "a filler no service names";
  }
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    bool unused = slot == 58 || slot == 68 || slot == 69 || slot == 78;
    EXPECT_EQ(owner.count(slot), unused ? 0u : 1u) << "slot " << slot;
    EXPECT_EQ(slotValue(table, slot) == nullptr, unused) << "slot " << slot;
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
