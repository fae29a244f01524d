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

TEST(Export2DTableTest, SlotsHoldTheirOperationsAtTheirOffsets) {
  // Every slot comes from the table itself or from exactly one service.
  std::map<int, void*> expected = wiredSlots();
  for (std::size_t i = 0; i < export2dSlotFillers().size(); ++i) {
    std::map<int, void*> filled = slotsOf(export2dSlotFillers()[i]);
    EXPECT_FALSE(filled.empty()) << "service " << i << " fills nothing";
    for (auto [slot, value] : filled)
      EXPECT_TRUE(expected.emplace(slot, value).second) << "slot " << slot << " is filled twice (service " << i << ")";
  }
  const Export2D* table = vlcoreExport2D();
  int filledSlots = 0;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    auto wired = expected.find(slot);
    if (wired != expected.end()) {
      EXPECT_EQ(slotValue(table, slot), wired->second) << "slot " << slot;
      ++filledSlots;
    } else {
      EXPECT_EQ(slotValue(table, slot), nullptr) << "slot " << slot << " has no operation yet";
    }
  }
  for (int slot : {58, 68, 69, 78}) EXPECT_EQ(expected.count(slot), 0u);
  RecordProperty("filledSlots", filledSlots);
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
