// Block insertion of vlcore.irx in the headless host, called by a tool
// module built apart (INSPROBE.VMX) through the export InsertBlock: a
// block with an attribute inserted with unequal scales, the saved drawing
// read back with ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

TEST(InsertInHost, UnequalScalesReachTheReferenceAndItsAttributes) {
  if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  vl::testing::ProductLayout layout;
  layout.addModule("INSPROBE.VMX");
  // The block file, made by ezdxf: a line and an attribute 0.5 high at (1, 2),
  // in millimetres as the drawing the first command sets up.
  std::filesystem::create_directories(layout.folder() / "drives/c/lib");
  std::string made = vl::testing::runPythonScript(
      layout.folder().string(),
      "import sys, ezdxf\n"
      "doc = ezdxf.new('R2010')\n"
      "doc.header['$INSUNITS'] = 4\n"
      "msp = doc.modelspace()\n"
      "msp.add_line((0, 0), (4, 0))\n"
      "msp.add_attdef('TYP', (1, 2), dxfattribs={'height': 0.5, 'prompt': 'Typ?'})\n"
      "doc.saveas(sys.argv[1])\n"
      "print('made')\n",
      {(layout.folder() / "drives/c/lib/DV.dxf").string()});
  ASSERT_EQ(made, "made\n");
  std::string error;
  // The block file as the command's first argument (a colon in an argument
  // is escaped), then the X and Y scales.
  ASSERT_TRUE(layout.setCommandTable("INSPROBE.VMX ::\n"
                                     " : PROBEINS : _PROBEINS : VARLEK2D : vl_probe_insert : : C\\:\\\\lib\\\\DV.dxf : 2 : 1\n",
                                     error))
      << error;
  // The position, then Enter at the rotation prompt.
  auto r = layout.run("PROBEINS\n10,10\n\n");
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  ASSERT_NE(r.log.find("probe: insert 5100"), std::string::npos) << r.log;
  std::string shown = vl::testing::runPythonScript(
      layout.folder().string(),
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for e in doc.modelspace().query('INSERT'):\n"
      "    print(e.dxf.name, float(e.dxf.xscale), float(e.dxf.yscale), float(e.dxf.zscale), float(e.dxf.rotation),\n"
      "          round(e.dxf.insert.x, 6), round(e.dxf.insert.y, 6))\n"
      "    for a in e.attribs:\n"
      "        print(a.dxf.tag, round(a.dxf.height, 6), round(a.dxf.width, 6),\n"
      "              round(a.dxf.insert.x, 6), round(a.dxf.insert.y, 6))\n",
      {(layout.folder() / "drawing.dxf").string()});
  EXPECT_EQ(shown, "DV 2.0 1.0 1.0 0.0 10.0 10.0\nTYP 0.5 2.0 12.0 12.0\n") << r.log;
}

}  // namespace
