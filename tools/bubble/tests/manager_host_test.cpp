// BUBBLE_MANAGER in the headless host from the product's command table:
// bubbles drawn by the test module, the manager's dialogs answered by the
// script, the saved drawing read back with python3-ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bubble_host.h"
#include "testsupport/python_script.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSelectNewSchemaIdText = "SELECT_NEW_SCHEMA_ID";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The model-space INSERT at the point with the lines indented below it.
std::vector<std::string> insertAt(const std::string& description, const std::string& at) {
  std::vector<std::string> out;
  bool in = false;
  for (const std::string& line : linesOf(description)) {
    if (line.rfind("BLOCK ", 0) == 0) continue;
    if (line.rfind("  ", 0) != 0) in = line.rfind("INSERT ", 0) == 0 && line.find(" at=" + at + " ") != std::string::npos;
    if (in) out.push_back(line);
  }
  return out;
}

bool has(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

class BubbleManager : public bubbletest::BubbleHost {
 protected:
  // Draws the case's bubbles (and the extra script lines) and keeps the
  // drawing as before.dxf; its description.
  std::string drawBefore(const std::string& caseText, const std::string& extra = {}) {
    EXPECT_EQ(runScript("BUBBLETEST\n" + writeCase("bubbles.ini", caseText) + "\n" + extra), 0) << output_ << log_;
    fs::copy_file(dir_ / "drawing.dxf", dir_ / "before.dxf", fs::copy_options::overwrite_existing);
    return describe(dir_ / "before.dxf");
  }
  // BUBBLE_MANAGER over before.dxf with the answers queued first; the
  // description of the drawing it leaves.
  std::string manage(const std::string& answers, const std::string& selection = "window -5000,-5000 30000,5000") {
    productCommands();
    return run(answers + "BUBBLE_MANAGER\n" + selection + "\n\n", {}, (dir_ / "before.dxf").string());
  }
  // A drawing holding one plain block reference at 30000,0 with XData and
  // an attribute; its path (empty when ezdxf failed).
  fs::path plainBase() {
    const fs::path base = dir_ / "base.dxf";
    vl::testing::CommandRun made = vl::testing::runPython(dir_.string(), R"PY(
import sys, ezdxf
doc = ezdxf.new("R2010")
doc.appids.new("OTHER")
doc.blocks.new(name="PLAIN").add_circle((0, 0), 1)
plain = doc.modelspace().add_blockref("PLAIN", (30000, 0))
plain.set_xdata("OTHER", [(1000, "keep"), (1070, 7)])
plain.add_attrib("NOTE", "hello", (30000, 0))
doc.saveas(sys.argv[1])
)PY", {base.string()});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    return made.exitCode == 0 ? base : fs::path();
  }
  // The description's lines in order (entities put back come at the end).
  static std::vector<std::string> sortedLines(const std::string& description) {
    std::vector<std::string> lines = linesOf(description);
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  // The bubble libraries in C:\lib, with a template file and an empty
  // texts library.
  fs::path libraryFolder() {
    const fs::path lib = libraries();
    std::ofstream(lib / "vl_bubble_template.ini", std::ios::binary) << "[Dvere]\r\nSIZE=12\r\n";
    std::ofstream(lib / "vl_bubble_texts.dat", std::ios::binary).write("\0\0\0\0", 4);
    return lib;
  }
  // The first file of that name under the test folder ("" when none).
  fs::path findFile(const std::string& name) const {
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      if (entry.path().filename() == name) return entry.path();
    return {};
  }
  std::string readOr(const fs::path& file) const { return file.empty() ? std::string() : vl::testing::readFile(file); }
  static std::string bubble(int n, const std::string& at, const std::string& desc, const std::string& more = {}) {
    return "[BUBBLE" + std::to_string(n) + "]\nKIND=3\nPOINTS=" + at + "\nSIZE_BY=1\nSIZE=10\nMASK_MASK=&N\nMASK_DESC=" +
           desc + "\nMASK_ACTION=AKCE\n" + more;
  }
};

// Rows: two bubbles differing only in place share one row, and so does a
// bubble of another action with the same content (listed under the first
// action); a schema id makes a row of its own. Editing the shared row's text
// changes all three and each keeps its action.
TEST_F(BubbleManager, IdenticalBubblesShareOneRowAndKeepTheirActions) {
  ASSERT_FALSE(drawBefore(bubble(1, "0,0", "12") + bubble(2, "5000,0", "12") + bubble(3, "10000,0", "13") +
                          bubble(4, "15000,0", "12", "MASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_ID=SCHEMA000001\n") +
                          "[BUBBLE5]\nKIND=3\nPOINTS=20000,0\nSIZE_BY=1\nSIZE=10\nMASK_MASK=&N\nMASK_DESC=12\n"
                          "MASK_ACTION=JINA\n")
                   .empty())
      << failure_;
  std::string after = manage(
      "dialog 352: expect 1285 count 2; expect 1001 count 3; select 1001 #0; key 1001 f2; set 32752 \"14\"; "
      "select 1285 #1; expect 1001 count 0; select 1285 #0; expect 1001 count 3; ok\ndialog 359: ok\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  for (const char* at : {"(0,0)", "(5000,0)", "(20000,0)"}) {
    SCOPED_TRACE(at);
    EXPECT_TRUE(has(insertAt(after, at), "tag=NUM1 text=14")) << after;
  }
  EXPECT_TRUE(has(insertAt(after, "(10000,0)"), "tag=NUM1 text=13"));
  EXPECT_TRUE(has(insertAt(after, "(15000,0)"), "tag=NUM1 text=12"));
  EXPECT_TRUE(has(insertAt(after, "(15000,0)"), "1000:SCHEMA000001"));
  EXPECT_TRUE(has(insertAt(after, "(20000,0)"), "1000:JINA"));
  EXPECT_TRUE(has(insertAt(after, "(0,0)"), "1000:AKCE"));
}

// Redraw: the other block references of the selection are made again
// unchanged, all before the first bubble; a column only some bubbles have
// goes to the others only where the row's value is not empty. Cancelling
// the library question still redraws and leaves the used-bubbles library
// and MANAGER_UPDATE_DELETE_DATA as they were.
TEST_F(BubbleManager, RedrawKeepsOthersFirstAndAddsOnlyNonEmptyColumns) {
  const fs::path lib = libraryFolder();
  const fs::path base = plainBase();
  ASSERT_FALSE(base.empty());
  const std::string data = "MASK_ENABLE_DATA=1\nMASK_NAME_0=Typ\nMASK_VALUE_0=M\n";
  ASSERT_EQ(runScript("BUBBLETEST\n" +
                          writeCase("bubbles.ini", bubble(1, "0,0", "1", data) + bubble(2, "5000,0", "2",
                                                   "MASK_ENABLE_DATA=1\nMASK_NAME_0=Barva\nMASK_VALUE_0=Z\n") +
                                                   bubble(3, "10000,0", "3",
                                                   "MASK_ENABLE_DATA=1\nMASK_NAME_0=Barva\nMASK_VALUE_0=R\n")) + "\n",
                      {}, base.string()),
            0)
      << output_ << log_;
  fs::copy_file(dir_ / "drawing.dxf", dir_ / "before.dxf", fs::copy_options::overwrite_existing);
  std::ofstream(lib / "vl_bubble_masks.dat", std::ios::binary).write("\x10\0\0\0\0\0\0\0\x04\0\0\0\0\0\0\0", 16);
  const std::string masksBefore = readOr(lib / "vl_bubble_masks.dat");
  // Row 2 (bubble 3) gets the type T; row 1 (bubble 2) keeps its empty
  // one. The library question is cancelled.
  std::string after = manage(
      "dialog 352: expect 1001 count 3; select 1001 #2; mouse 1001 315 60; set 32752 \"T\"; ok\n"
      "dialog 359: check 1486 off; cancel\n",
      "window -5000,-5000 35000,5000");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_TRUE(has(insertAt(after, "(0,0)"), "tag=Typ text=M")) << after;
  EXPECT_FALSE(has(insertAt(after, "(5000,0)"), "tag=Typ")) << after;
  EXPECT_TRUE(has(insertAt(after, "(10000,0)"), "tag=Typ text=T")) << after;
  EXPECT_TRUE(has(insertAt(after, "(10000,0)"), "tag=Barva text=R")) << after;
  std::vector<std::string> plain = insertAt(after, "(30000,0)");
  ASSERT_FALSE(plain.empty()) << after;
  EXPECT_NE(plain[0].find("xdata=1001:OTHER;1000:keep;1070:7"), std::string::npos) << plain[0];
  EXPECT_TRUE(has(plain, "tag=NOTE text=hello"));
  std::size_t plainAt = after.find("block=PLAIN"), firstBubble = after.find("INSERT layer=POZICE ");
  ASSERT_NE(firstBubble, std::string::npos);
  EXPECT_LT(plainAt, firstBubble) << "the other entities are made first";
  EXPECT_EQ(readOr(lib / "vl_bubble_masks.dat"), masksBefore) << "the library is not taught";
  EXPECT_EQ(readOr(findFile("vl_bubble.ini")).find("MANAGER_UPDATE_DELETE_DATA=0"), std::string::npos);
}

// A selection without bubbles ends at once: no dialog, no message, the
// drawing as it was; a cancelled manager puts everything back too.
TEST_F(BubbleManager, NothingToManageOrCancelledLeavesTheDrawing) {
  const fs::path base = plainBase();
  ASSERT_FALSE(base.empty());
  ASSERT_EQ(runScript("BUBBLETEST\n" + writeCase("bubbles.ini", bubble(1, "0,0", "1")) + "\n", {}, base.string()), 0)
      << output_ << log_;
  fs::copy_file(dir_ / "drawing.dxf", dir_ / "before.dxf", fs::copy_options::overwrite_existing);
  const std::string before = describe(dir_ / "before.dxf");
  ASSERT_FALSE(before.empty()) << failure_;
  productCommands();
  std::string none = run("BUBBLE_MANAGER\nwindow 29000,-1000 31000,1000\n\n", {}, (dir_ / "before.dxf").string());
  EXPECT_NE(log_.find("1 found"), std::string::npos) << log_;
  EXPECT_EQ(sortedLines(none), sortedLines(before));
  EXPECT_EQ(log_.find("dialog 352"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("msgbox"), std::string::npos) << log_;
  std::string cancelled = manage("dialog 352: select 1001 #0; key 1001 f2; set 32752 \"5\"; cancel\n",
                                 "window -5000,-5000 35000,5000");
  EXPECT_EQ(sortedLines(cancelled), sortedLines(before));
  EXPECT_EQ(log_.find("dialog 359"), std::string::npos) << log_;
}

// The mask filter: a mask's name and description in two columns, an action
// whose rows are all filtered out shows nothing until the filter goes off,
// clearing every mask disables the filter check box. Hidden empty columns
// follow the shown action (the header saved at the end names the columns).
TEST_F(BubbleManager, FilterAndEmptyColumnsFollowTheShownRows) {
  const std::string typ = "MASK_ENABLE_DATA=1\nMASK_NAME_0=Typ\nMASK_VALUE_0=M\n";
  ASSERT_FALSE(drawBefore("[BUBBLE1]\nKIND=3\nPOINTS=0,0\nSIZE_BY=1\nSIZE=10\nMASK_MASK=&N (dveře)\nMASK_DESC=1\n"
                          "MASK_ACTION=AKCE\n" + typ + bubble(2, "5000,0", "3", typ) +
                          "[BUBBLE3]\nKIND=3\nPOINTS=10000,0\nSIZE_BY=1\nSIZE=10\nMASK_MASK=D&N\nMASK_DESC=2\n"
                          "MASK_ACTION=JINA\n")
                   .empty())
      << failure_;
  std::string after = manage(
      "dialog 354: expect 1001 count 2; select 1001 \"&N\"; expect 1001 check #0 off; check 1001 #1 on; ok\n"
      "dialog 354: expect 1001 check #1 on; press 4; ok\n"
      "dialog 354: press 5; ok\n"
      "dialog 352: expect 1461 disabled; press 1460; expect 1461 enabled; check 1461 on; expect 1001 count 0; "
      "check 1461 off; expect 1001 count 2; check 1461 on; press 1460; expect 1461 disabled; expect 1001 count 0; press 1460; expect 1001 count 2; "
      "check 1461 off; expect 1001 count 2; ok\n"
      "dialog 359: cancel\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  const std::string settings = readOr(findFile("vl_bubble.ini"));
  std::size_t header = settings.find("HEADER_NAME_dbItemBase=");
  ASSERT_NE(header, std::string::npos) << settings;
  EXPECT_NE(settings.substr(header, settings.find('\n', header) - header).find("Typ"), std::string::npos) << settings;

  manage("dialog 352: select 1285 #1; expect 1001 count 1; ok\ndialog 359: cancel\n");
  const std::string again = readOr(findFile("vl_bubble.ini"));
  header = again.find("HEADER_NAME_dbItemBase=");
  ASSERT_NE(header, std::string::npos) << again;
  EXPECT_EQ(again.substr(header, again.find('\n', header) - header).find("Typ"), std::string::npos) << again;
}

// Has-schema on two rows opens one schema choice (the bubble dialog's
// library page) whose Cancel leaves them
// without; the item-list choice on two rows opens the item list once and
// its Cancel gives both their values back; merging by number keeps the
// survivor's values; an item list of a column the texts library lacks
// offers "-" only, which empties the value.
TEST_F(BubbleManager, SchemaChoiceItemListAndMergeByNumber) {
  auto kod = [](const char* value) { return std::string("MASK_ENABLE_DATA=1\nMASK_NAME_0=Kod\nMASK_VALUE_0=") + value + "\n"; };
  ASSERT_FALSE(drawBefore(bubble(1, "0,0", "1", kod("M")) + bubble(2, "5000,0", "1", kod("N")) +
                          bubble(3, "10000,0", "2", kod("M")))
                   .empty())
      << failure_;
  std::string after = manage(
      "dialog 329: cancel\n"
      "dialog 355: cancel\n"
      "dialog 355: expect 1001 count 1; select 1001 #0; ok\n"
      "menu 40083\nmsgbox yes\n"
      "dialog 352: expect 1001 count 3; select 1001 #0; mouse 1001 35 44 ctrl; mouse 1001 245 44; select 32752 #1; "
      "mouse 1001 315 44; select 32752 \"<ze seznamu...>\"; "
      "mouse 1001 35 28 right; expect 1001 count 2; select 1001 #1; mouse 1001 315 44; "
      "select 32752 \"<ze seznamu...>\"; ok\n"
      "dialog 359: ok\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  std::size_t shown = 0;
  for (std::size_t at = log_.find("dialog 355 \""); at != std::string::npos; at = log_.find("dialog 355 \"", at + 1)) ++shown;
  EXPECT_EQ(shown, 2u) << log_;
  shown = 0;
  for (std::size_t at = log_.find("dialog 329 \""); at != std::string::npos; at = log_.find("dialog 329 \"", at + 1)) ++shown;
  EXPECT_EQ(shown, 1u) << "one schema choice for both rows\n" << log_;
  EXPECT_EQ(after.find(kSelectNewSchemaIdText), std::string::npos) << after;
  EXPECT_TRUE(has(insertAt(after, "(0,0)"), "tag=Kod text=M")) << after;
  EXPECT_TRUE(has(insertAt(after, "(5000,0)"), "tag=Kod text=M")) << "merged into the first row";
  EXPECT_FALSE(has(insertAt(after, "(10000,0)"), "tag=Kod text=M")) << after;
  EXPECT_TRUE(has(insertAt(after, "(10000,0)"), "tag=NUM1 text=2")) << after;
}

// Renumbering: several runs and Cancel give the texts back; 007 on 1, 5, 9
// numbers them 007, 008, 009; a letter typed in decimal mode is refused.
TEST_F(BubbleManager, RenumberingRunsOnTheSelectedRows) {
  ASSERT_FALSE(drawBefore(bubble(1, "0,0", "1") + bubble(2, "5000,0", "5") + bubble(3, "10000,0", "9")).empty())
      << failure_;
  std::string after = manage(
      "dialog 353: expect 1468 text \"1\"; expect 1469 text \"9\"; set 1467 \"3\"; press 1464; expect 1469 text \"11\"; "
      "press 1463; expect 1469 text \"5\"; cancel\n"
      "dialog 353: expect 1468 text \"1\"; expect 1469 text \"9\"; set 1467 \"X\"; expect 1467 text \"1\"; "
      "set 1467 \"007\"; press 1463; expect 1468 text \"007\"; expect 1469 text \"009\"; ok\n"
      "dialog 352: select 1001 #0; mouse 1001 35 44 ctrl; mouse 1001 35 60 ctrl; press 1463; press 1463; ok\n"
      "dialog 359: ok\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_TRUE(has(insertAt(after, "(0,0)"), "tag=NUM1 text=007")) << after;
  EXPECT_TRUE(has(insertAt(after, "(5000,0)"), "tag=NUM1 text=008")) << after;
  EXPECT_TRUE(has(insertAt(after, "(10000,0)"), "tag=NUM1 text=009")) << after;
}

// A bubble that cannot be drawn again (its block names a polygon of two
// sides) keeps its entities as they were instead of being lost; the others
// are redrawn.
TEST_F(BubbleManager, ABubbleThatCannotBeDrawnStaysAsItWas) {
  ASSERT_FALSE(drawBefore(bubble(1, "0,0", "1") + bubble(2, "5000,0", "2")).empty()) << failure_;
  vl::testing::CommandRun squashed = vl::testing::runPython(dir_.string(), R"PY(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
doc.blocks.new(name="VL_BUBBLE_1_2_0").add_circle((0, 0), 1)
for insert in doc.modelspace().query("INSERT"):
    if insert.dxf.insert.x > 4000:
        insert.dxf.name = "VL_BUBBLE_1_2_0"
doc.saveas(sys.argv[1])
)PY", {(dir_ / "before.dxf").string()});
  ASSERT_EQ(squashed.exitCode, 0) << squashed.output;
  std::string after = manage("dialog 352: expect 1001 count 2; ok\ndialog 359: cancel\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_TRUE(has(insertAt(after, "(0,0)"), "tag=NUM1 text=1")) << after;
  std::vector<std::string> kept = insertAt(after, "(5000,0)");
  EXPECT_TRUE(has(kept, "tag=NUM1 text=2")) << after;
  EXPECT_TRUE(has(kept, "block=VL_BUBBLE_1_2_0")) << after;
}

// The library question confirmed with its box cleared: the used-bubbles
// library learns the edited text and MANAGER_UPDATE_DELETE_DATA takes the
// box's state.
TEST_F(BubbleManager, ConfirmedLibraryQuestionTeachesTheLibrary) {
  const fs::path lib = libraryFolder();
  ASSERT_FALSE(drawBefore(bubble(1, "0,0", "12") + bubble(2, "5000,0", "13")).empty()) << failure_;
  std::string after = manage(
      "dialog 352: select 1001 #0; key 1001 f2; set 32752 \"77\"; ok\ndialog 359: expect 1486 check on; "
      "check 1486 off; ok\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  const std::string library = readOr(lib / "vl_bubble_masks.dat");
  EXPECT_NE(library.find(std::string("77\0", 3)), std::string::npos);
  EXPECT_NE(library.find(std::string("13\0", 3)), std::string::npos);
  EXPECT_NE(library.find(std::string("AKCE\0", 5)), std::string::npos);
  EXPECT_NE(readOr(findFile("vl_bubble.ini")).find("MANAGER_UPDATE_DELETE_DATA=0"), std::string::npos);
  EXPECT_TRUE(has(insertAt(after, "(0,0)"), "tag=NUM1 text=77")) << after;
}

// A multi-line column is edited in the edit box: its cell shows the first
// line and opens the panel, two rows of different values show the mixed
// text, a typed value goes to every selected row.
TEST_F(BubbleManager, MultiLineValuesGoThroughTheEditBox) {
  auto notes = [](const char* value) {
    return std::string("MASK_ENABLE_DATA=1\nMASK_NAME_0=Popis\nMASK_VALUE_0=") + value + "\n";
  };
  ASSERT_FALSE(drawBefore(bubble(1, "0,0", "1", notes("a\\r\\nb")) + bubble(2, "5000,0", "2", notes("c"))).empty())
      << failure_;
  std::string after = manage(
      "dialog 352: expect 1439 text \"Popis\"; check 1465 off; expect 1474 hidden; select 1001 #0; "
      "mouse 1001 315 28; expect 1474 visible; expect 1474 text \"a\\u000D\\nb\"; mouse 1001 35 44 ctrl; "
      "expect 1474 text \"<různé>\"; set 1474 \"nové\"; ok\n"
      "dialog 359: cancel\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_TRUE(has(insertAt(after, "(0,0)"), "tag=Popis text=nové")) << after;
  EXPECT_TRUE(has(insertAt(after, "(5000,0)"), "tag=Popis text=nové")) << after;
}

}  // namespace

// Parameters: the button opens the bubble dialog's parameters page preset
// from the first selected bubble; its OK gives the edited size to every
// bubble of the selected row; opened again it shows the edited size, and
// its Cancel changes nothing.
TEST_F(BubbleManager, ParametersButtonEditsTheSelectedRowsBubbles) {
  ASSERT_FALSE(drawBefore(bubble(1, "0,0", "1") + bubble(2, "5000,0", "1") + bubble(3, "10000,0", "2")).empty()) << failure_;
  std::string after = manage(
      "dialog 329: expect 1477 text \"10\"; set 1477 \"25\"; ok\n"
      "dialog 329: expect 1477 text \"25\"; set 1477 \"40\"; cancel\n"
      "dialog 352: expect 1001 count 2; select 1001 #0; press 1475; press 1475; ok\n"
      "dialog 359: ok\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  // Size 10 is drawn at 500 in this drawing's scale: 25 at 1250.
  for (const char* at : {"(0,0)", "(5000,0)"}) {
    SCOPED_TRACE(at);
    EXPECT_TRUE(has(insertAt(after, at), "scale=1250,1250,1250")) << after;
  }
  EXPECT_TRUE(has(insertAt(after, "(10000,0)"), "scale=500,500,500")) << after;
}
