// The built-in commands from a host script: the host program loads a
// plug-in with them, the first command sets the new drawing up through
// LAUNCH.VMX, and the commands run their cases against the recording
// stand-ins of the run folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dispatch/builtin/builtin_cases.h"
#include "dispatch/builtin/builtin_commands.h"
#include "testsupport/host_run.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HostBuiltin : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "vlbuiltin-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::ofstream resources(dir / "VARLEK2D.RES");
    resources << readFile(fs::path(VL_SOURCE_DIR) / "core/dispatch/builtin/builtin_commands.res");
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string run(const std::string& script) {
    std::ofstream(dir / "session.scr") << script;
    vl::testing::CommandRun ran = vl::testing::runHost(
        "--plugin '" + std::string(VL_RUN_DIR) + "/VLBUILTIN.IRX' --data-root drives --registry registry.txt" +
            " --script session.scr --log session.log --output drawing.dxf",
        dir,
        "VL_BUILTIN_RES='" + (dir / "VARLEK2D.RES").string() + "' VL_SIBLING_LOG='" +
            (dir / "siblings.log").string() + "' VL_LAUNCH_UNITS=1000 VL_LAUNCH_SCALE=50 VL_REGISTRY_FILE='" +
            (dir / "registry.txt").string() + "'");
    output += ran.output;
    exitCode = ran.exitCode;
    return readFile(dir / "session.log");
  }

  fs::path dir;
  std::string output;
  int exitCode = 0;
};

TEST_F(HostBuiltin, CommandsRunTheirCasesFromAScript) {
  std::string log = run("VLB197\nVLB19\n_VLB216\nVLB216\nVLB140\n(VL_TOOLBAR)\n");
  std::string calls = readFile(dir / "siblings.log");
  ASSERT_EQ(exitCode, 0) << output << log << calls;
  // The new drawing was set up once, by the first command.
  EXPECT_EQ(calls.rfind("Start ptr 0 0\n", 0), 0u) << calls << log;
  EXPECT_NE(calls.find("KVZ_TABS ptr 1000 50 [0] 4\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("solid ptr 2 256\n"), std::string::npos) << calls;
  EXPECT_NE(calls.find("insertItem\n"), std::string::npos) << calls;
  EXPECT_EQ(log.find("Cannot load VMX"), std::string::npos) << log;
  std::string drawing = readFile(dir / "drawing.dxf");
  EXPECT_NE(drawing.find("$USERR1\n 40\n1511.2002"), std::string::npos);
}

// Every resource-named command once, by its local name (the ones that drag
// or insert wait for picks and are left out): each case that calls a
// module calls its stand-in, and nothing is missing.
TEST_F(HostBuiltin, EveryCommandRunsItsCase) {
  unsigned count = 0;
  const builtinEntry* entries = builtinEntries(count);
  std::string script;
  std::size_t expectedCalls = 0;
  std::string expectedNames;
  for (unsigned i = 0; i < count; ++i) {
    const builtinEntry& e = entries[i];
    const builtinCase* c = e.number == kHelpEntry ? nullptr : findBuiltinCase(e.number);
    if (c && (c->kind == caseKind::PlaceParts || c->kind == caseKind::LibraryBlock)) continue;
    // An empty line after each: a host command that a case sends as text
    // and that asks for more takes it.
    script += "VLB" + std::to_string(e.id) + "\n\n";
    // Without part databases in the host those cases end at once.
    if (c && (c->prepare & kPrepNeedsDatabase)) continue;
    if (c && (c->kind == caseKind::Call || c->kind == caseKind::DimensionScale ||
              c->kind == caseKind::WithSiblingFlag || c->kind == caseKind::CompanionEachRun)) {
      ++expectedCalls;
      expectedNames += std::to_string(c->number) + ":" + c->exportName + " ";
    }
  }
  std::string log = run(script);
  std::string calls = readFile(dir / "siblings.log");
  ASSERT_EQ(exitCode, 0) << output << log;
  std::size_t lines = 0;
  for (char ch : calls) lines += ch == '\n';
  EXPECT_EQ(lines, expectedCalls + 1) << calls << expectedNames;  // and LAUNCH.VMX's Start
  EXPECT_EQ(log.find("Cannot load VMX"), std::string::npos) << log;
}

}  // namespace
