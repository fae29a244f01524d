// Nested block tags end to end in the headless host: the numbers offered,
// the XData written onto the selected entities, and Cancel.
#include <string>

#include "drafting_host.h"

namespace draftingTest {
namespace {

using NestedBlockHost = draftingHost;

// Each entity: type, start point, and its XData blocks in their order.
const char kTags[] = R"(for e in msp:
    blocks = [(a, [tuple(x) for x in e.get_xdata(a)]) for a in e.xdata.data] if e.xdata else []
    print(e.dxftype(), p(e.dxf.start), blocks)
)";

const char kTwoLines[] =
    "msp.add_line((0, 0), (100, 0))\n"
    "msp.add_line((0, 500), (100, 500))\n";

TEST_F(NestedBlockHost, DefinitionsTagTheSelectionWithCountingNumbers) {
  drawing(kTwoLines);
  std::string log = run(
      // n and n + 1 from the module's start.
      "dialog 201: expect 1325 text \"0\"; ok\n"
      "KVZNESTEDBLOCKDEFINE\nwindow -10,-10 110,10\n\n"
      "dialog 201: expect 1325 text \"1\"; ok\n"
      "KVZNESTEDBLOCKDEFINE\nwindow -10,490 110,510\n\n"
      // A typed 7, then 8 offered (and Cancel: the line keeps its tag).
      "dialog 201: set 1325 \"7\"; ok\n"
      "KVZNESTEDBLOCKDEFINE\nwindow -10,490 110,510\n\n"
      "dialog 201: expect 1325 text \"8\"; cancel\n"
      "KVZNESTEDBLOCKDEFINE\nwindow -10,490 110,510\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kTags),
            "LINE 0,0 [('VL_NESTED_BLOCK', [(1071, 0)])]\n"
            "LINE 0,500 [('VL_NESTED_BLOCK', [(1071, 7)])]\n");
}

TEST_F(NestedBlockHost, ATagReplacesTheOldOneAndKeepsOtherApplications) {
  drawing(
      "doc.appids.add('VL_NESTED_BLOCK'); doc.appids.add('JINA')\n"
      "l = msp.add_line((0, 0), (100, 0))\n"
      "l.set_xdata('VL_NESTED_BLOCK', [(1071, 3), (1010, (1, 2, 3))])\n"
      "l.set_xdata('JINA', [(1000, 'x')])\n");
  // A picked base point is written; a text without a number gives 0.
  std::string log = run("dialog 201: set 1325 \"abc\"; press 1023\n"
                        "dialog 201: expect 1326 text \"10\"; expect 1328 text \"30.5\"; expect 1325 text \"0\"; ok\n"
                        "KVZNESTEDBLOCKDEFINE\nwindow -10,-10 110,10\n\n10,20,30.5\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kTags),
            "LINE 0,0 [('JINA', [(1000, 'x')]), ('VL_NESTED_BLOCK', [(1071, 0), (1010, (10.0, 20.0, 30.5))])]\n");
}

TEST_F(NestedBlockHost, ABasePointAtTheUnsetValueCountsAsNone) {
  drawing(kTwoLines);
  std::string log = run("dialog 201: press 1023\n"
                        "dialog 201: expect 1326 text \"\"; ok\n"
                        "KVZNESTEDBLOCKDEFINE\nwindow -10,-10 110,10\n\n1e100,1e100,1e100\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kTags),
            "LINE 0,500 []\n"
            "LINE 0,0 [('VL_NESTED_BLOCK', [(1071, 0)])]\n");
}

TEST_F(NestedBlockHost, CancelLeavesTheSelectionAsItWas) {
  drawing(std::string("doc.appids.add('VL_NESTED_BLOCK')\n") + kTwoLines +
          "msp.add_circle((50, 50), 10).set_xdata('VL_NESTED_BLOCK', [(1071, 5)])\n");
  std::string before = query("for e in msp: print(entity(e))\n", "in.dxf");
  std::string log = run("dialog 201: cancel\nKVZNESTEDBLOCKDEFINE\nwindow -100,-100 200,600\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("for e in msp: print(entity(e))\n"), before);
}

}  // namespace
}  // namespace draftingTest
