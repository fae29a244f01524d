// Built-in commands of vlcore.irx in the headless host, over a copy of the
// product layout: the messages of a case whose module is missing, the
// regeneration after the flexible piping, and the parts placement that
// remembers its first run in the host's environment.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/host_run.h"
#include "testsupport/product_layout.h"

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The calls of the recording stand-ins after LAUNCH.VMX set the new drawing up.
std::string callsAfterSetUp(const vl::testing::ProductLayout& layout) {
  std::string calls = vl::testing::readFile(layout.folder() / "siblings.log");
  const std::string setUp = "Start ptr 0 0\n";
  return calls.rfind(setUp, 0) == 0 ? calls.substr(setUp.size()) : calls;
}

std::string siblingEnvironment(const vl::testing::ProductLayout& layout) {
  return "VL_SIBLING_LOG='" + (layout.folder() / "siblings.log").string() + "'";
}

TEST(BuiltinInHost, AMissingModuleShowsBothMessagesInOrder) {
  vl::testing::ProductLayout layout;  // without PIPECOLOR.VMX
  auto r = layout.run("VLB258\n");     // number 5038
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  std::size_t application = r.log.find("message box \"VARLEK 2D\": Cannot load VMX aplication");
  std::size_t function = r.log.find("message box \"VARLEK 2D\": Cannot load VMX function");
  ASSERT_NE(application, std::string::npos) << r.log;
  ASSERT_NE(function, std::string::npos) << r.log;
  EXPECT_LT(application, function) << r.log;
  EXPECT_FALSE(contains(r.log, "drawing regenerated")) << r.log;
}

TEST(BuiltinInHost, FlexiblePipingRegeneratesTheDrawingAfterItsCall) {
  vl::testing::ProductLayout layout;
  layout.addModule("PIPECOLOR.VMX");
  auto r = layout.run("VLB258\n", {}, siblingEnvironment(layout));
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  EXPECT_EQ(callsAfterSetUp(layout).rfind("KVZ_DrawFlexPiping ptr ", 0), 0u) << callsAfterSetUp(layout);
  std::size_t command = r.log.find("command: VLB258\n");
  ASSERT_NE(command, std::string::npos) << r.log;
  EXPECT_NE(r.log.find("redraw: drawing regenerated", command), std::string::npos) << r.log;
  EXPECT_FALSE(contains(r.log, "Cannot load VMX")) << r.log;
}

// "_UNDO\n_END\n" goes as two host commands: the second answers the UNDO
// the first left waiting, before the case's module is called.
TEST(BuiltinInHost, UndoEndClosesTheUndoGroupBeforeTheCall) {
  vl::testing::ProductLayout layout;
  layout.addModule("MEASURES.VMX");
  auto r = layout.run("VLB124\n", {}, siblingEnvironment(layout));  // number 148
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  std::size_t undo = r.log.find("command: UNDO\n");
  ASSERT_NE(undo, std::string::npos) << r.log;
  EXPECT_NE(r.log.find("note: undo END\n", undo), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("command: END"), std::string::npos) << r.log;
  EXPECT_EQ(callsAfterSetUp(layout).rfind("dim_openning_auto ", 0), 0u) << callsAfterSetUp(layout);
}

TEST(BuiltinInHost, PlacingPartsRemembersItsFirstRun) {
  vl::testing::ProductLayout layout;
  layout.addModule("KVZ_INS.VMX");
  // VLB216 runs number 10017: the first run only drags (nothing to drag in a
  // new drawing) and sets LAST_INSERT; the second calls insertItem.
  auto r = layout.run("VLB216\nVLB216\n", {}, siblingEnvironment(layout));
  ASSERT_EQ(r.exitCode, 0) << r.output << r.log;
  EXPECT_EQ(callsAfterSetUp(layout), "insertItem\n");
}

}  // namespace
