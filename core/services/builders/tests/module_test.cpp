// A tool module finds the function table through the companion module,
// draws through the builders and cancels an edit, in this process's
// stand-in host drawing.
#include <array>
#include <filesystem>

#include "drawing_support.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "resbuf/chain.h"
#include "resbuf/id_text.h"
#include "table/export_cast.h"
#include "table/export2d.h"
#include "dispatch/wrappers/entity_wrappers.h"

namespace fs = std::filesystem;

namespace {

using ToolCommand = int (*)(int, char**);

class ToolModule : public BuilderDrawing {
 protected:
  void SetUp() override {
    BuilderDrawing::SetUp();
    arx = load(COMPANION_MODULE, "VARLEK2D.ARX");
    core = load(BUILDERS_CORE_FIXTURE, "vlcore.irx");
    tool = load(BUILDERS_TOOL_FIXTURE, "TOOLTEST.VMX");
    ASSERT_TRUE(arx && core && tool);
    auto getTable = vl::exportAs<GetExport2DProc>(GetProcAddress(core, "GetExport2D"));
    ASSERT_NE(getTable, nullptr);
    table = getTable();
  }
  void TearDown() override {
    if (tool) FreeLibrary(tool);
    if (core) FreeLibrary(core);
    if (arx) FreeLibrary(arx);
    BuilderDrawing::TearDown();
  }
  HMODULE load(const char* file, const char* name) {
    fs::copy_file(file, fs::path(folder) / name, fs::copy_options::overwrite_existing);
    return LoadLibraryW(vl::text::fromUtf8((fs::path(folder) / name).string()).c_str());
  }
  int run(const char* command) {
    auto f = vl::exportAs<ToolCommand>(GetProcAddress(tool, command));
    return f ? f(0, nullptr) : -100;
  }
  // What a selecting slot does: the drawing's entities into a new selection
  // buffer of the core, then erased.
  int selectAllAndEraseThroughTheCore() {
    table->NewSelectionBuffer();
    std::vector<std::array<std::int32_t, 2>> names;
    gds_name e, next;
    for (int rc = util_acdbEntNext(nullptr, e); rc == RTNORM;
         rc = util_acdbEntNext(e, next), gds_name_set(next, e)) {
      resbuf_16* list = util_acdbEntGetX(e, nullptr);
      if (!list) continue;
      convertIdGroups(list, IdGroupsTo::Text);
      table->BufferAddEntity(list);
      freeResbufA(list, false);
      names.push_back({e[0], e[1]});
    }
    for (auto& n : names) {
      gds_name name = {n[0], n[1]};
      util_acdbEntDel(name);
    }
    return static_cast<int>(names.size());
  }

  HMODULE arx = nullptr, core = nullptr, tool = nullptr;
  Export2D* table = nullptr;
};

TEST_F(ToolModule, DrawsThroughTheTableAndCancelPutsErasedEntitiesBack) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  ASSERT_EQ(run("DRAWPLAN"), 1);
  std::string drawn = describe("plan.dxf");
  EXPECT_EQ(drawn,
            "M ['LINE', 'WALL', (0.0, 0.0, 0.0), (6.0, 0.0, 0.0)]\n"
            "M ['LWPOLYLINE', 'OUTLINE', [(0.0, 0.0, 0.0), (6.0, 0.0, 0.0), (6.0, 4.0, 0.0)], True, 0.0, 0.0]\n"
            "M ['INSERT', 'DOORS', 'DOOR', (2.0, 0.0, 0.0)]\n"
            "M ['INSERT', 'DOORS', 'DOOR', (4.0, 4.0, 0.0)]\n"
            "B DOOR [['LINE', '0', (0.0, 0.0, 0.0), (0.9, 0.0, 0.0)]]\n");

  ASSERT_EQ(selectAllAndEraseThroughTheCore(), 4);
  EXPECT_EQ(describe("erased.dxf"), "B DOOR [['LINE', '0', (0.0, 0.0, 0.0), (0.9, 0.0, 0.0)]]\n");
  EXPECT_EQ(run("EDITCANCEL"), 4);
  EXPECT_EQ(describe("cancelled.dxf"), drawn);
}

}  // namespace
