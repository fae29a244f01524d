// The null-safe slot calls: each gives its stated default without a table
// or without its slot, and the slot's own answer and arguments otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "resbuf/resbuf16.h"
#include "table/export2d_calls.h"

namespace {

using std::intptr_t;

resbuf_16 g_record{};

struct SlotCall {
  int part = -100;
  const void* nameOrList = nullptr;
  intptr_t flags = -100;
  double x = 0, y = 0, z = 0;
};
SlotCall g_last;

int recordBlockPart(int part, void* nameOrList, intptr_t flags, double x, double y, double z) {
  g_last = {part, nameOrList, flags, x, y, z};
  return 5100;
}

struct Case {
  const char* name;
  std::function<intptr_t(const Export2D*)> call;
  intptr_t byDefault;
  intptr_t bySlot;
};

intptr_t asNumber(const void* p) { return reinterpret_cast<intptr_t>(p); }

std::vector<Case> cases() {
  static char name[32] = "BLK";
  static char out[32] = "";
  double centre[3] = {};
  return {
      {"getMainWindow", [](const Export2D* t) { return asNumber(export2d::getMainWindow(t)); }, 0,
       0x1234},
      {"getDrawingUnits", [](const Export2D* t) { return intptr_t(export2d::getDrawingUnits(t)); },
       0, 1000},
      {"selectEntities",
       [](const Export2D* t) { return intptr_t(export2d::selectEntities(t, "Vyber:", 2, 0)); }, -1,
       5100},
      {"alt_entnext", [](const Export2D* t) { return asNumber(export2d::alt_entnext(t, 1)); }, 0,
       asNumber(&g_record)},
      {"alt_entmake_bin",
       [](const Export2D* t) { return intptr_t(export2d::alt_entmake_bin(t, &g_record)); }, -1,
       5100},
      {"DXF_HEADER_BIN", [](const Export2D* t) { return intptr_t(export2d::DXF_HEADER_BIN(t)); },
       0, 1},
      {"DXF_EOF_BIN", [](const Export2D* t) { return intptr_t(export2d::DXF_EOF_BIN(t, 1)); }, 0,
       1},
      {"getBufferCenter",
       [centre](const Export2D* t) mutable {
         return intptr_t(export2d::getBufferCenter(t, centre));
       },
       0, 1},
      {"transformBuffer",
       [](const Export2D* t) {
         const double point[3] = {1, 2, 0};
         return intptr_t(export2d::transformBuffer(t, point, 0));
       },
       0, 1},
      {"getBufferEntityCount",
       [](const Export2D* t) { return intptr_t(export2d::getBufferEntityCount(t)); }, -1, 7},
      {"getBlockHandleByName",
       [](const Export2D* t) {
         char handle[32];
         return intptr_t(export2d::getBlockHandleByName(t, "BLK", handle));
       },
       0, 1},
      {"tableSearch",
       [](const Export2D* t) { return asNumber(export2d::tableSearch(t, "LAYER", "0")); }, 0,
       asNumber(&g_record)},
      {"blkmakeBinBegin",
       [](const Export2D* t) { return intptr_t(export2d::blkmakeBinBegin(t, name, 1, 0, 0, 0)); },
       -1, 5100},
      {"blkmakeBinEntity",
       [](const Export2D* t) { return intptr_t(export2d::blkmakeBinEntity(t, &g_record)); }, -1,
       5100},
      {"blkmakeBinEnd",
       [](const Export2D* t) { return intptr_t(export2d::blkmakeBinEnd(t, name)); }, -1, 5100},
      {"makeUniqueBlockBegin",
       [](const Export2D* t) {
         return intptr_t(export2d::makeUniqueBlockBegin(t, name, 1, 0, 0, 0));
       },
       -1, 5100},
      {"makeUniqueBlockAdd",
       [](const Export2D* t) { return intptr_t(export2d::makeUniqueBlockAdd(t, &g_record)); }, -1,
       5100},
      {"makeUniqueBlockEnd",
       [](const Export2D* t) { return intptr_t(export2d::makeUniqueBlockEnd(t, name, out)); }, -1,
       5100},
  };
}

// Every slot the calls reach, answering the values of the cases.
Export2D filledTable() {
  Export2D t{};
  t.GetMainWindow = [] { return reinterpret_cast<HWND>(0x1234); };
  t.GetDrawingUnits = [] { return 1000; };
  t.SelectEntities = [](const void*, int, int, double*) { return 5100; };
  t.alt_entnext = [](int) { return &g_record; };
  t.alt_entmake_bin = [](const resbuf_16*, int) { return 5100; };
  t.DXF_HEADER_BIN = [] {};
  t.DXF_EOF_BIN = [](int) {};
  t.GetBufferCenter = [](double*) { return true; };
  t.TransformBuffer = [](const double*, int) { return true; };
  t.GetBufferEntityCount = [] { return 7; };
  t.GetBlockHandleByName = [](const char*, char*) { return true; };
  t.TableSearch = [](const char*, const char*) { return &g_record; };
  t.alt_blkmake_bin = [](int part, void* list, int flags, double x, double y, double z) {
    return recordBlockPart(part, list, flags, x, y, z);
  };
  t.CreateBlockDef = [](int part, void* list, void* flags, double x, double y, double z) {
    return recordBlockPart(part, list, reinterpret_cast<intptr_t>(flags), x, y, z);
  };
  return t;
}

TEST(Export2DCallsTest, MissingTableOrSlotGivesTheDefault) {
  Export2D empty{};
  Export2D filled = filledTable();
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(nullptr), c.byDefault) << "no table";
    EXPECT_EQ(c.call(&empty), c.byDefault) << "no slot";
    EXPECT_EQ(c.call(&filled), c.bySlot) << "the slot's answer";
  }
}

TEST(Export2DCallsTest, BlockCallsPassTheirPartsAndArguments) {
  Export2D t = filledTable();
  char name[32] = "RAM";
  char out[32] = "";
  resbuf_16 entity{};

  export2d::makeUniqueBlockBegin(&t, name, 65, 1.5, -2.0, 3.0);
  EXPECT_EQ(g_last.part, 0);
  EXPECT_EQ(g_last.nameOrList, name);
  EXPECT_EQ(g_last.flags, 65) << "the flags travel in the pointer argument";
  EXPECT_EQ(g_last.x, 1.5);
  EXPECT_EQ(g_last.y, -2.0);
  EXPECT_EQ(g_last.z, 3.0);
  export2d::makeUniqueBlockAdd(&t, &entity);
  EXPECT_EQ(g_last.part, 1);
  EXPECT_EQ(g_last.nameOrList, &entity);
  export2d::makeUniqueBlockEnd(&t, name, out);
  EXPECT_EQ(g_last.part, 2);
  EXPECT_EQ(g_last.nameOrList, name);
  EXPECT_EQ(g_last.flags, reinterpret_cast<intptr_t>(out)) << "the text buffer";

  export2d::blkmakeBinBegin(&t, name, 1, 4.0, 5.0, 6.0);
  EXPECT_EQ(g_last.part, 0);
  EXPECT_EQ(g_last.flags, 1);
  EXPECT_EQ(g_last.z, 6.0);
  export2d::blkmakeBinEntity(&t, &entity);
  EXPECT_EQ(g_last.part, 1);
  EXPECT_EQ(g_last.nameOrList, &entity);
  export2d::blkmakeBinEnd(&t, name);
  EXPECT_EQ(g_last.part, 2);
  EXPECT_EQ(g_last.nameOrList, name);
}

}  // namespace
