// The fixture both pipe-joining commands' host tests share: the product
// layout with vltools.vmx, GUIDE.DLL and kvzDBase.dll, the heating database
// of make_connection_databases.py where the profile's settings look by
// default, drawings of database parts written by
// make_connection_drawing.py into input.dxf, and vlhost saving the
// drawing to drawing.dxf, read back with ezdxf.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace vltest {

class ConnectionInHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf())
      GTEST_SKIP() << "python3-ezdxf is not installed";
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    for (const char* module : {"GUIDE.DLL", "kvzDBase.dll"})
      layout_->addModule(module);
    dir = layout_->folder();
    python("'" MAKE_CONNECTION_DATABASES "' '" KVZ_SCHEMA "' '" + (dir / "drives/c").string() + "'");
  }

  void python(const std::string& arguments) {
    std::string line = std::string("'").append(vl::testing::kSystemPython) + "' " + arguments;
    vl::testing::CommandRun ran = vl::testing::runCommand(line);
    ASSERT_EQ(ran.exitCode, 0) << line << "\n" << ran.output;
  }
  // The drawing the command starts from: the parts as
  // make_connection_drawing.py takes them.
  void drawing(const std::vector<std::string>& parts) {
    std::string line = "'" MAKE_CONNECTION_DRAWING "' '" + (dir / "input.dxf").string() + "'";
    for (const std::string& part : parts)
      line += " " + part;
    python(line);
  }
  // The session log of the script run over input.dxf.
  std::string run(const std::string& script) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, "--drawing input.dxf");
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    return ran.log;
  }
  // What `script` prints of the saved drawing.
  std::string showDrawing(const char* script) {
    return vl::testing::runPythonScript(dir.string(), script, {(dir / "drawing.dxf").string()});
  }
  // Every entity of model space (all its group values but handle and owner,
  // and its XData) of the input and the saved drawing, in any order:
  // "same N", or "differ" with the entities only one of them has.
  std::string compared() {
    static const char kCompareDrawings[] = R"(
import sys, ezdxf
def value(v):
    return tuple(round(c, 9) for c in v) if not isinstance(v, (str, int, float)) else v
def entities(path):
    out = []
    for e in ezdxf.readfile(path).modelspace():
        attribs = sorted((k, value(v)) for k, v in e.dxf.all_existing_dxf_attribs().items()
                         if k not in ("handle", "owner"))
        xdata = sorted((app, [(c, value(v)) for c, v in e.get_xdata(app)]) for app in
                       (e.xdata.data if e.xdata else {}))
        out.append(repr((e.dxftype(), attribs, xdata)))
    return sorted(out)
before, after = entities(sys.argv[1]), entities(sys.argv[2])
print("same %d" % len(before) if before == after else "differ")
for x in before:
    if x not in after: print("-", x)
for x in after:
    if x not in before: print("+", x)
)";
    return vl::testing::runPythonScript(dir.string(), kCompareDrawings,
                                        {(dir / "input.dxf").string(), (dir / "drawing.dxf").string()});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
  std::filesystem::path dir;
};

}  // namespace vltest
