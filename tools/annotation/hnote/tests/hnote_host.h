// Height notes in the headless host: the product's vlcore.irx runs over a
// copy of the product layout in a temporary folder with the test build of
// the tool module (host/hnote_test_module.cpp) and the product's
// vltools.vmx, under a command table signed with the build's key
// (host/hnote_test_commands.txt). The saved drawing is described by
// python3-ezdxf (host/describe_hnotes.py). The drawing is in millimetres at
// 1:100 (f = 100).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace hnotetest {

namespace fs = std::filesystem;

class HnoteDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!vl::testing::haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    dir_ = vltest::newTempFolder();
    const fs::path run = VL_RUN_DIR;
    fs::create_directories(dir_ / "program");
    for (const char* module : {"vlcore.irx", "VARLEK2D.ARX", "GATE.VMX", "LAUNCH.VMX", "kvzDBase.dll"})
      fs::create_symlink(run / module, dir_ / "program" / module);
    fs::copy_file(run / "hnotetest.vmx", dir_ / "program" / "hnotetest.vmx");
    fs::copy_file(run / "vltools.vlr", dir_ / "program" / "hnotetest.vlr");
    fs::copy_file(run / "vltools.vmx", dir_ / "program" / "vltools.vmx");
    fs::copy_file(run / "vltools.vlr", dir_ / "program" / "vltools.vlr");
    for (const char* file : {"config.ini", "VARLEK2D.RES"}) fs::copy_file(run / file, dir_ / "program" / file);
    fs::copy(run / "drives", dir_ / "drives", fs::copy_options::recursive);
    fs::copy_file(run / "registry.txt", dir_ / "registry.txt");
    fs::copy_file(VL_HNOTE_TEST_TABLE, dir_ / "drives/c/ProgramData/QM House/VARLEK2D/regCmds.dat",
                  fs::copy_options::overwrite_existing);
    fs::create_directories(dir_ / "drives/c/cases");
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  // Draws the case's notes in a new drawing; the description of the saved
  // drawing, empty when the host failed or the audit found errors (the
  // reason in failure_).
  std::string draw(const std::string& caseText, const std::string& environment = {},
                   const std::string& before = {}, const std::string& after = {}) {
    writeCase(caseText);
    return run(before + "HNOTETEST\nC:\\cases\\case.ini\n" + after, environment);
  }
  void writeCase(const std::string& caseText) {
    std::ofstream(dir_ / "drives/c/cases/case.ini", std::ios::binary) << caseText;
  }
  // Runs the script (on a copy of the drawing file when one is given) and
  // describes the drawing it saves as `output`.
  std::string run(const std::string& script, const std::string& environment = {}, const std::string& drawing = {},
                  const std::string& output = "drawing.dxf") {
    std::ofstream(dir_ / "session.scr", std::ios::binary) << script;
    std::string options =
        "--plugin program/vlcore.irx --data-root drives --registry registry.txt --script session.scr --log "
        "session.log --output " + output;
    if (!drawing.empty()) options += " --drawing '" + drawing + "'";
    const std::string env = "VL_REGISTRY_FILE='" + (dir_ / "registry.txt").string() + "' VL_SIBLING_ANSWER=1 " +
                            "VL_SIBLING_LOG='" + (dir_ / "siblings.log").string() +
                            "' VL_LAUNCH_UNITS=1000 VL_LAUNCH_SCALE=100 " + environment;
    vl::testing::CommandRun ran = vl::testing::runHost(options, dir_, env);
    if (ran.exitCode != 0) {
      failure_ = ran.output + vl::testing::readFile(dir_ / "session.log");
      return {};
    }
    vl::testing::CommandRun described = vl::testing::runPython(
        dir_.string(),
        vl::testing::readFile(fs::path(VL_SOURCE_DIR) / "tools/annotation/hnote/tests/host/describe_hnotes.py"),
        {(dir_ / output).string()});
    if (const char* keep = std::getenv("HNOTE_KEEP_DRAWING")) fs::copy_file(dir_ / output, keep, fs::copy_options::overwrite_existing);
    if (described.exitCode != 0 || described.output.rfind("audit 0\n", 0) != 0) {
      failure_ = "the drawing does not read cleanly:\n" + described.output;
      return {};
    }
    return described.output;
  }
  // A key the command wrote back into the case file.
  std::string result(const char* section, const char* key) {
    std::ifstream in(dir_ / "drives/c/cases/case.ini");
    std::string line, current;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] == '[') current = line.substr(1, line.size() - 2);
      else if (current == section && line.rfind(std::string(key) + "=", 0) == 0) return line.substr(std::strlen(key) + 1);
    }
    return "<none>";
  }

  std::string log() const { return vl::testing::readFile(dir_ / "session.log"); }

  fs::path dir_;
  std::string failure_;
};

// The description without its last line, the ids (given back apart).
inline std::string withoutIds(const std::string& description, std::string& ids) {
  const std::size_t at = description.rfind("ids ");
  ids = at == std::string::npos ? std::string() : description.substr(at + 4);
  return at == std::string::npos ? description : description.substr(0, at);
}

}  // namespace hnotetest
