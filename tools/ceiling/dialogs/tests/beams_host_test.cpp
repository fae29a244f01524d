// A beam ceiling end to end: CEILINGMAKEBEAMS of vltools.vmx run by
// vlcore.irx in the headless host over a copy of the product layout with
// beam and filling libraries written by the test; the script picks the
// boundary, chooses steel beams and a filling on the beams page, fills the
// ceiling automatically and confirms, and ezdxf counts what was drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ceiling/library/library_files.h"
#include "ceiling/library/library_item.h"
#include "shared/items/db_value.h"
#include "shared/items/item_registry.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderKeys[] = {"CEILING_PREFA", "CEILING_STEEL", "CEILING_FILLING", "CEILING_PANELS",
                                       "CEILING_ACTION_PANELS"};

dbItem* add(dbItem& parent, const char* type, const char* name, std::vector<std::pair<int, double>> reals = {}) {
  dbItem* item = createItem(type);
  dbValue value;
  value.setString(name);
  item->setProperty(1, value);
  for (auto [property, real] : reals) {
    value.setReal(real);
    item->setProperty(property, value);
  }
  parent.appendChildren(item);
  return item;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

class BeamCeilingInHost : public ::testing::Test {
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

    // Steel groups U and I (I 120: 120 wide, bearing 150), filling groups
    // BETON and MIAKO (MIAKO 500: 500 wide, 250 long, bearing 50).
    for (int kind = 16; kind <= 20; ++kind) {
      std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
      if (kind == 17) {
        add(*add(*root, "steelTypeBeam", "U"), "steelBeam", "U 100", {{2, 100}, {3, 100}, {5, 150}});
        dbItem* group = add(*root, "steelTypeBeam", "I");
        add(*group, "steelBeam", "I 100", {{2, 100}, {3, 100}, {5, 150}});
        add(*group, "steelBeam", "I 120", {{2, 120}, {3, 120}, {5, 150}});
      } else if (kind == 18) {
        add(*add(*root, "fillingTypeItem", "BETON"), "fillingItem", "B 400", {{2, 400}, {3, 500}, {4, 200}, {6, 40}});
        add(*add(*root, "fillingTypeItem", "MIAKO"), "fillingItem", "MIAKO 500",
            {{2, 500}, {3, 250}, {4, 190}, {6, 50}});
      }
      ASSERT_EQ(writeCeilingLibraryFile(*root, (profile / "STROPY" / ceilingLibrary(kind)->fileName).string()),
                libraryFileStatus::ok);
    }
    std::string script = "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                         "doc.header['$USERI1'] = 50\ndoc.header['$USERR5'] = 1000\n"
                         "msp.add_lwpolyline([(0, 0), (6000, 0), (6000, 4000), (0, 4000)], close=True)\n"
                         "msp.add_circle((8000, 8000), 50)\n"
                         "doc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing in.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    EXPECT_FALSE(contains(ran.log, "error: ")) << ran.log;
    return ran.log;
  }

  std::unique_ptr<dbItemBase> read(int kind) const {
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
    EXPECT_EQ(readCeilingLibraryFile(
                  *root, (layout_->profileFolder() / "STROPY" / ceilingLibrary(kind)->fileName).string()),
              libraryFileStatus::ok);
    return root;
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  fs::path dir_;
};

// In the 6000 x 4000 rectangle from the origin at its lower-left corner:
// beam row k (I 120) lies from -60 + 520k, filling row k from 10 + 520k to
// 510 + 520k (a filling rests 50 on each beam); filling row 11 would end at
// 6230, so the fill lays 12 beam rows and 11 filling rows. A filling row
// spans the 4000 in 4000 / 250 = 16 pieces: 176 pieces. Each steel beam is
// the 4000 and both bearings long: 4300. The page remembers the active
// group and items: the command run again shows them.
TEST_F(BeamCeilingInHost, AnAutomaticallyFilledSteelCeiling) {
  std::string log = run(
      "dialog 118: select 1086 #1; press 1094; select 1096 \"I\"; select 1114 #1; select 1100 \"MIAKO\"; "
      "expect 1114 count 2; press 1105; ok\n"
      "_CEILINGMAKEBEAMS\n\npick 0,2000\n\n"
      "dialog 118: select 1086 #1; expect 1094 check on; expect 1096 text \"I\"; expect 1114 selected #1; "
      "expect 1100 text \"MIAKO\"; expect 1101 selected #0; cancel\n"
      "_CEILINGMAKEBEAMS\n\npick 0,2000\n\n");
  const std::string counts = vl::testing::runPythonScript(dir_.string(), R"(import sys, ezdxf
from collections import Counter
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
ceiling = [e for e in msp if e.has_xdata("VL_CEILING")]
layers = Counter(e.dxftype() + ":" + e.dxf.layer for e in ceiling)
print(" ".join(f"{k}={v}" for k, v in sorted(layers.items())))
pieces = [e for e in ceiling if e.dxftype() == "LWPOLYLINE" and e.dxf.layer == "STROP_VLOZKY"]
xs = sorted({round(min(p[0] for p in e.get_points("xy")), 3) for e in pieces})
print(len(pieces), xs[0], xs[-1])
beams = [e for e in ceiling if e.dxftype() == "LWPOLYLINE" and e.dxf.layer.startswith("STROP_NOSNIKY")]
ys = [round(max(p[1] for p in e.get_points("xy")) - min(p[1] for p in e.get_points("xy")), 3) for e in beams]
print(len(beams), sorted(set(ys)))
)",
                                                             {(dir_ / "drawing.dxf").string()});
  EXPECT_TRUE(contains(counts, "\n176 10.0 5210.0\n12 [4300.0]\n")) << counts << log;
}

// The filling library editor of the page: the group menu's new shape
// closes the editor and the ceiling dialog, the objects are selected in the
// drawing, the dialog opens again on the page and the editor with it, the
// group (the active filling's) and its fillings take the picked circle as
// their shape; OK in the editor and the dialog saves the library.
TEST_F(BeamCeilingInHost, AFillingShapePickedFromThePage) {
  std::string log = run(
      "dialog 118: select 1086 #1; press 1102\n"
      "menu 40005\n"
      "dialog 121: mouse 1114 30 28 right\n"
      "dialog 121: expect 1114 selected #0; ok\n"
      "dialog 118: expect 1086 selected #1; expect 1100 text \"BETON\"; ok\n"
      "_CEILINGMAKEBEAMS\n\npick 0,2000\n\n"
      "window 7900,7900 8100,8100\n\n");
  EXPECT_EQ(count(log, "dialog 121"), 2) << log;
  EXPECT_EQ(count(log, "dialog 118"), 2) << log;
  std::unique_ptr<dbItemBase> root = read(18);
  dbItem* group = root->firstChild();
  ASSERT_NE(group, nullptr);
  for (const dbItem* item : {group, group->firstChild()}) {
    const auto* lib = static_cast<const ceilingLibItem*>(item);
    EXPECT_DOUBLE_EQ(lib->shapeMin().x, 7950) << log;
    EXPECT_DOUBLE_EQ(lib->shapeMax().y, 8050);
  }
  // The other group keeps no shape.
  const auto* other = static_cast<const ceilingLibItem*>(group->next()->firstChild());
  EXPECT_DOUBLE_EQ(other->shapeMax().x, 0);
}

}  // namespace
