// A panel ceiling end to end: CEILINGMAKEPANELS of vltools.vmx run by
// vlcore.irx in the headless host over a copy of the product layout, with
// panel libraries written by the test; the script takes the room as the
// boundary, answers the panels page (automatic source, the fill) and OK,
// and ezdxf with shapely reads the saved drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ceiling/library/library_files.h"
#include "ceiling/library/panel_items.h"
#include "shared/items/db_value.h"
#include "shared/items/item_registry.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderKeys[] = {"CEILING_PREFA", "CEILING_STEEL", "CEILING_FILLING", "CEILING_PANELS",
                                       "CEILING_ACTION_PANELS"};

dbItem* addNamed(dbItem& parent, const char* type, const char* name) {
  dbItem* item = createItem(type);
  dbValue value;
  value.setString(name);
  item->setProperty(1, value);
  parent.appendChildren(item);
  return item;
}

class PanelCeilingInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    registerAllCeilingLibraryClasses();
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    dir_ = layout_->folder();
    fs::path profile = layout_->profileFolder();
    fs::create_directories(profile / "DAT");
    fs::create_directories(profile / "STROPY");
    std::string ini = "[LIBRARY_PATHS]\r\n";
    for (const char* key : kFolderKeys)
      ini += std::string(key) + "=C:\\Users\\varlek\\AppData\\Roaming\\QM House\\VARLEK2D\\STROPY\\\r\n";
    std::ofstream(profile / "DAT" / "Library.ini", std::ios::binary) << ini;
  }

  // The panel library with one group, and an action library whose one
  // action holds one panel of the size.
  void libraries(double width, double length) {
    std::unique_ptr<dbItemBase> panels(newCeilingLibraryRoot(19));
    auto* panel = static_cast<panelsItem*>(
        addNamed(*addNamed(*panels, panelsTypeItem::className, "SPIROLL"), panelsItem::className, "SP 200"));
    panel->setWidth(1200);
    panel->setThickness(200);
    ASSERT_EQ(writeCeilingLibraryFile(*panels, path(19)), libraryFileStatus::ok);

    std::unique_ptr<dbItemBase> actions(newCeilingLibraryRoot(20));
    auto* action = static_cast<panelsItem*>(
        addNamed(*addNamed(*actions, panelsTypeItem::className, "BYT"), panelsItem::className, "P 1200"));
    action->setMark("P01");
    action->setWidth(width);
    action->setLength(length);
    action->setThickness(200);
    action->setArea(width * length);
    ASSERT_EQ(writeCeilingLibraryFile(*actions, path(20)), libraryFileStatus::ok);
  }

  std::string path(int kind) const {
    return (layout_->profileFolder() / "STROPY" / ceilingLibrary(kind)->fileName).string();
  }

  // A millimetre drawing holding the room 3600 x 6000.
  void room() {
    const std::string script =
        "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
        "doc.header['$USERI1'] = 50\ndoc.header['$USERR5'] = 1000\n"
        "msp.add_lwpolyline([(0, 0), (3600, 0), (3600, 6000), (0, 6000)], close=True)\n"
        "doc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    EXPECT_EQ(ran.log.find("error: "), std::string::npos) << ran.log;
    return ran.log;
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

// The automatic source fills the room with three rows of 1200 x 6000
// panels matched to the action's one panel: every panel outline is a
// rectangle, their union is the room, none overlaps another, and each
// carries its mark.
TEST_F(PanelCeilingInHost, TheAutomaticFillDesignsTheWholeRoom) {
  libraries(1200, 6000);
  room();
  std::string log = run(
      "dialog 118: select 1086 #1; check 1218; expect 1120 disabled; press 1105; ok\n"
      "_CEILINGMAKEPANELS\n\npick 0,3000\n\n");
  std::string result = vl::testing::runPythonScript(dir_.string(), R"(import sys, ezdxf
from shapely.geometry import Polygon
from shapely.ops import unary_union
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
room = Polygon([(0, 0), (3600, 0), (3600, 6000), (0, 6000)])
panels = []
for e in msp.query('LWPOLYLINE'):
    if e.dxf.layer == '0':
        continue
    points = [(p[0], p[1]) for p in e.get_points()]
    if len(points) >= 4 and e.closed:
        panels.append(Polygon(points))
marks = []
for insert in msp.query('INSERT'):
    for attrib in insert.attribs:
        marks.append(attrib.dxf.text)
union = unary_union(panels)
overlap = sum(a.intersection(b).area for i, a in enumerate(panels) for b in panels[i + 1:])
print(len(panels), round(union.symmetric_difference(room).area, 3), round(overlap, 3), sorted(marks))
)", {(dir_ / "drawing.dxf").string()});
  EXPECT_EQ(result, "3 0.0 0.0 ['P01', 'P01', 'P01']\n") << log;
}

// The page's dialogs from the host: the panel library editor opens on the
// panel groups, the action library editor on the actions, a new action
// joins the action combo selected, and the description dialog opens.
TEST_F(PanelCeilingInHost, ThePageOpensItsEditorsAndDialogs) {
  libraries(1200, 6000);
  room();
  std::string log = run(
      "dialog 121: expect 1114 count 1; ok\n"
      "dialog 121: expect 1114 count 1; expect 1115 count 1; ok\n"
      "dialog 182: set 1223 \"NOVA\"; ok\n"
      "dialog 149: expect 1188 text \"P\"; cancel\n"
      "dialog 118: select 1086 #1; press 1182; press 1179; press 1224; expect 1180 text \"NOVA\"; "
      "expect 1180 count 2; press 1109; cancel\n"
      "_CEILINGMAKEPANELS\n\npick 0,3000\n\n");
  for (const char* shown : {"dialog 121", "dialog 182", "dialog 149"})
    EXPECT_NE(log.find(shown), std::string::npos) << shown << log;
}

}  // namespace
