// The general drafting commands end to end: vlcore.irx in the headless
// host over a copy of the product layout runs the commands of vltools.vmx
// on drawings that ezdxf builds, and ezdxf reads the saved drawing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/entity_prelude.h"
#include "testsupport/python_script.h"

namespace draftingTest {

namespace fs = std::filesystem;

class draftingHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    std::string pattern = (fs::path(::testing::TempDir()) / "vldrafting-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::path run = VL_RUN_DIR;
    fs::create_directories(dir_ / "program");
    for (const char* module :
         {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX", "vltools.vmx", "vltools.vlr", "vlhelp.dll"})
      fs::create_symlink(run / module, dir_ / "program" / module);
    for (const char* file : {"config.ini", "VARLEK2D.RES"}) fs::copy_file(run / file, dir_ / "program" / file);
    fs::copy(run / "drives", dir_ / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir_ / "registry.txt");
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The profile's DAT folder.
  fs::path dat() const { return dir_ / "drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D/DAT"; }

  void writeDat(const std::string& name, const std::string& text) {
    std::ofstream(dat() / name, std::ios::binary) << text;
  }
  std::string readDat(const std::string& name) const { return vl::testing::readFile(dat() / name); }

  // The drawing in.dxf at 1:100 with the drawing units per metre (1000, a
  // millimetre drawing, unless told) and what `body` adds through doc and
  // msp.
  void drawing(const std::string& body, double unitsPerMetre = 1000.0) {
    std::string script = "import sys, ezdxf\ndoc = ezdxf.new('R2010')\n";
    script += "doc.header['$USERI1'] = 100\ndoc.header['$USERR5'] = " + std::to_string(unitsPerMetre) + "\n";
    script += "msp = doc.modelspace()\n" + body + "\ndoc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), script, {(dir_ / "in.dxf").string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
  }

  // Runs the script over in.dxf; the session log. The drawing is saved to
  // out.dxf.
  std::string run(const std::string& script) {
    std::ofstream(dir_ / "session.scr", std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --drawing in.dxf"
        " --script session.scr --log session.log --output out.dxf",
        dir_, "VL_REGISTRY_FILE='" + (dir_ / "registry.txt").string() + "'");
    exitCode_ = ran.exitCode;
    output_ = ran.output;
    return vl::testing::readFile(dir_ / "session.log");
  }

  // What `body` prints about a drawing (doc, msp and the helpers of the
  // prelude at hand): out.dxf unless told.
  std::string query(const std::string& body, const std::string& file = "out.dxf") {
    std::string script = std::string(vl::testing::kEntityPrelude) + body;
    return vl::testing::runPythonScript(dir_.string(), script, {(dir_ / file).string()});
  }

  fs::path dir_;
  int exitCode_ = 0;
  std::string output_;
};

}  // namespace draftingTest
