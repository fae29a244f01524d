// The entity data viewer fed from the selection buffer, and the arrow-head
// block handles, over a local function table with stand-in slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shared/controls/arrow_block_handle.h"
#include "shared/controls/dxf_entity_rows.h"
#include "shared/rb/rb_chain.h"

namespace {

Export2D zeroedTable() {
  Export2D table;
  std::memset(static_cast<void*>(&table), 0, sizeof table);
  return table;
}

std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;

resbuf_16* entnext(int first) {
  if (first)
    g_next = 0;
  return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
}

std::vector<std::string> rowTexts(const dxfEntityRows& entity) {
  std::vector<std::string> out;
  for (const dxfGroupRow& row : entity.groups)
    out.push_back(std::to_string(row.code) + " " + row.type + " " + row.data);
  return out;
}

TEST(SelectionBufferRows, EveryEntityOfTheBufferWithItsGroups) {
  const std::int32_t name[2] = {0x2A0, 0};
  const double point[3] = {1.5, -2, 1e-7};
  const double unit[3] = {0, 0, 1};
  g_buffer = {
      rbList(nullptr, -1, name, 0, "INSERT", 5, "1F", 2, "OKNO", 10, point, 41, 0.1, 50, 0.5, 66, 1, 90, 70000,
             210, unit, kRbEnd),
      rbList(nullptr, 0, "ATTRIB", 1, "Petr", kRbEnd),
      rbList(nullptr, 8, "0", kRbEnd),
  };
  Export2D table = zeroedTable();
  table.alt_entnext = entnext;
  std::vector<dxfEntityRows> entities = selectionBufferRows(&table);
  ASSERT_EQ(entities.size(), 3u) << "the attribute is an entity of its own";
  EXPECT_EQ(entities[0].typeName, "INSERT");
  EXPECT_EQ(rowTexts(entities[0]),
            (std::vector<std::string>{"-1 ename <2A0>", "0 text INSERT", "5 handle 1F", "2 text OKNO",
                                      "10 point 1.5,-2,1e-07", "41 real 0.1", "50 angle 0.5", "66 int 1",
                                      "90 long 70000", "210 point 0,0,1"}));
  EXPECT_EQ(entities[1].typeName, "ATTRIB");
  EXPECT_EQ(entities[2].typeName, "") << "the viewer lists it as ?";

  table.alt_entnext = nullptr;
  EXPECT_TRUE(selectionBufferRows(&table).empty());
  EXPECT_TRUE(selectionBufferRows(nullptr).empty());
  for (resbuf_16* chain : g_buffer)
    rbFree(chain);
  g_buffer.clear();
}

// The drawing's block table: "_DotSmall" and "_Oblique" exist.
bool blockHandle(const char* name, char* handle) {
  handle[0] = 0;
  if (std::strcmp(name, "_DotSmall") == 0)
    std::strcpy(handle, "1F");
  else if (std::strcmp(name, "_Oblique") == 0)
    std::strcpy(handle, "A3C");
  return handle[0] != 0;
}

TEST(ArrowBlockHandle, HandleOfTheBlockOrTheDefaultArrow) {
  Export2D table = zeroedTable();
  table.GetBlockHandleByName = blockHandle;
  struct {
    const Export2D* table;
    const char* name;
    bool found;
    const char* handle;
    const char* nameAfter;
    const char* handleText;  // the text-only form
  } cases[] = {
      {&table, "_DotSmall", true, "1F", "_DotSmall", "1F"},
      {&table, "_Oblique", true, "A3C", "_Oblique", "A3C"},
      {&table, "", true, "", "", ""},
      {&table, "_Open", false, "0", ".", ""},
      {nullptr, "_DotSmall", false, "0", ".", ""},
      {nullptr, "", true, "", "", ""},
  };
  for (const auto& c : cases) {
    CString name(c.name), handle("old");
    EXPECT_EQ(arrowBlockHandle(name, handle, c.table), c.found) << c.name;
    EXPECT_EQ(std::string(handle.GetString()), c.handle) << c.name;
    EXPECT_EQ(std::string(name.GetString()), c.nameAfter) << c.name;
    EXPECT_EQ(std::string(arrowBlockHandle(c.name, c.table).GetString()), c.handleText) << c.name;
  }
  EXPECT_TRUE(arrowBlockHandle(static_cast<const char*>(nullptr), &table).IsEmpty());

  Export2D withoutSlot = zeroedTable();
  CString name("_DotSmall"), handle;
  EXPECT_FALSE(arrowBlockHandle(name, handle, &withoutSlot));
  EXPECT_EQ(std::string(handle.GetString()), "0");
}

}  // namespace
