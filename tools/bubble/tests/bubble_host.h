// Bubbles in the headless host: the product's vlcore.irx runs over a copy
// of the product layout in a temporary folder with the test build of the
// tool module (host/bubble_test_module.cpp: BUBBLETEST draws the bubbles of
// a case file, BUBBLEREAD reports what the reader makes of the drawing,
// BUBBLEUPDATE runs an update, BUBBLESTORE holds a store open) under a
// command table signed with the build's key, or with the product's own
// command table and vltools.vmx (productCommands). The saved drawing is
// described by python3-ezdxf (host/describe_bubbles.py).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace bubbletest {

// The drawing set up in millimetres at 1:100 unless told: w = 100.
struct setup {
  int units = 1000;
  int scale = 100;
};

class BubbleHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    namespace fs = std::filesystem;
    dir_ = vltest::newTempFolder();
    const fs::path run = VL_RUN_DIR;
    fs::create_directories(dir_ / "program");
    for (const char* module : {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX", "kvzDBase.dll"})
      fs::create_symlink(run / module, dir_ / "program" / module);
    fs::copy_file(run / "bubbletest.vmx", dir_ / "program" / "bubbletest.vmx");
    fs::copy_file(run / "vltools.vlr", dir_ / "program" / "bubbletest.vlr");
    fs::copy_file(run / "vltools.vmx", dir_ / "program" / "vltools.vmx");
    fs::copy_file(run / "vltools.vlr", dir_ / "program" / "vltools.vlr");
    for (const char* file : {"config.ini", "VARLEK2D.RES"})
      fs::copy_file(run / file, dir_ / "program" / file);
    fs::copy(run / "drives", dir_ / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir_ / "registry.txt");
    testCommands();
    fs::create_directories(dir_ / "drives/c/cases");
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }

  std::filesystem::path commandTable() const { return dir_ / "drives/c/ProgramData/QM House/VARLEK2D/regCmds.dat"; }
  // The command table names the test module's commands.
  void testCommands() {
    std::filesystem::copy_file(VL_BUBBLE_TEST_TABLE, commandTable(), std::filesystem::copy_options::overwrite_existing);
  }
  // The product's own command table (vltools.vmx and its commands).
  void productCommands() {
    std::filesystem::copy_file(std::filesystem::path(VL_RUN_DIR) / "drives/c/ProgramData/QM House/VARLEK2D/regCmds.dat",
                               commandTable(), std::filesystem::copy_options::overwrite_existing);
  }

  // Writes a case file; the path the command is answered with.
  std::string writeCase(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "drives/c/cases" / name, std::ios::binary) << text;
    return "C:\\cases\\" + name;
  }
  std::filesystem::path casePath(const std::string& name) const { return dir_ / "drives/c/cases" / name; }

  // The bubble library folders (types 24 to 27) in Library.ini of both
  // data roots: C:\lib, made empty.
  std::filesystem::path libraries() {
    namespace fs = std::filesystem;
    fs::path folder = dir_ / "drives/c/lib";
    fs::create_directories(folder);
    const std::string ini =
        "[LIBRARY_PATHS]\r\nBUBBLE_SCHEMA=C:\\lib\r\nBUBBLE_USED=C:\\lib\r\nBUBBLE_TEMPLATE=C:\\lib\r\n"
        "BUBBLE_ITEMS=C:\\lib\r\n";
    for (const char* root : {"drives/c/ProgramData/QM House/VARLEK2D/DAT",
                             "drives/c/Users/varlek/AppData/Roaming/QM House/VARLEK2D/DAT"}) {
      fs::create_directories(dir_ / root);
      std::ofstream(dir_ / root / "Library.ini", std::ios::binary) << ini;
    }
    return folder;
  }

  // The host's options and environment for a script file (name.scr, its log
  // name.log), on the drawing file when one is given.
  std::string hostOptions(const std::string& name, const std::string& drawing = {},
                          const std::string& output = "drawing.dxf") const {
    std::string options = "--plugin program/vlcore.irx --data-root drives --registry registry.txt --script " + name +
                          ".scr --log " + name + ".log --output " + output;
    if (!drawing.empty()) options += " --drawing '" + drawing + "'";
    return options;
  }
  std::string hostEnvironment(setup s = {}) const {
    return "VL_REGISTRY_FILE='" + (dir_ / "registry.txt").string() + "' VL_SIBLING_ANSWER=1 VL_SIBLING_LOG='" +
           (dir_ / "siblings.log").string() + "' VL_LAUNCH_UNITS=" + std::to_string(s.units) +
           " VL_LAUNCH_SCALE=" + std::to_string(s.scale);
  }

  // Runs the script (on a copy of `drawing` when one is given); the exit
  // code, the session log in log_.
  int runScript(const std::string& script, setup s = {}, const std::string& drawing = {},
                const std::string& name = "session") {
    std::ofstream(dir_ / (name + ".scr"), std::ios::binary) << script;
    vl::testing::CommandRun ran = vl::testing::runHost(hostOptions(name, drawing), dir_, hostEnvironment(s));
    log_ = vl::testing::readFile(dir_ / (name + ".log"));
    output_ = ran.output;
    return ran.exitCode;
  }

  // The description of a drawing file (empty when ezdxf's audit found
  // errors, the reason in failure_).
  std::string describe(const std::filesystem::path& drawing) {
    vl::testing::CommandRun described = vl::testing::runPython(
        dir_.string(), vl::testing::readFile(std::filesystem::path(VL_SOURCE_DIR) / "tools/bubble/tests/host/describe_bubbles.py"),
        {drawing.string()});
    if (described.exitCode != 0 || described.output.rfind("audit 0\n", 0) != 0) {
      failure_ = "the drawing does not read cleanly:\n" + described.output;
      return {};
    }
    return described.output;
  }

  // Runs the script; the description of the saved drawing (empty when the
  // host failed or ezdxf's audit found errors, the reason in failure_).
  std::string run(const std::string& script, setup s = {}, const std::string& drawing = {}) {
    if (runScript(script, s, drawing) != 0) {
      failure_ = output_ + log_;
      return {};
    }
    return describe(dir_ / "drawing.dxf");
  }

  // Draws the case's bubbles in a new drawing.
  std::string draw(const std::string& caseText, setup s = {}) {
    return run("BUBBLETEST\n" + writeCase("case.ini", caseText) + "\n", s);
  }

  std::filesystem::path dir_;
  std::string log_;
  std::string output_;
  std::string failure_;
};

}  // namespace bubbletest
