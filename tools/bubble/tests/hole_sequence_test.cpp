// The opening-bubble sequence through the product's vltools.vmx in the
// headless host, called by the test module's BUBBLEHOLE as a module that
// changes openings does (host/bubble_test_module.cpp); the drawings are
// read back by python3-ezdxf.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bubble_host.h"

namespace fs = std::filesystem;

namespace {

// The lines of a description in order, the bubble ids (numbered by the
// description in drawing order) left out, so that entities made again in
// another order compare equal.
std::string withoutIds(std::string row) {
  for (std::size_t at = row.find(":#"); at != std::string::npos; at = row.find(":#", at + 1)) {
    std::size_t end = at + 2;
    while (end < row.size() && std::isdigit(static_cast<unsigned char>(row[end]))) ++end;
    row.erase(at + 2, end - at - 2);
  }
  return row;
}
std::string sorted(const std::string& described) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = described.find('\n', start)) != std::string::npos; start = end + 1)
    if (described.compare(start, 4, "ids ") != 0) rows.push_back(withoutIds(described.substr(start, end - start)));
  std::sort(rows.begin(), rows.end());
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  return out;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const char* const kCommon =
    "SIZE_BY=1\nSIZE=10\nTEXT_HEIGHT=2.5\nTEXT_WIDTHFACTOR=0.8\nTEXT_STYLE=Standard\nHOLE_LEADER_DOOR=10\n"
    "HOLE_LEADER_WINDOW=10\nMASK_ACTION=AKCE\nMASK_MASK=&N\n";
constexpr char kQuestion[] = "Upravit bublinu podle změněného otvoru?";

class HoleSequence : public bubbletest::BubbleHost {
 protected:
  void SetUp() override {
    BubbleHost::SetUp();
    if (IsSkipped()) return;
    const fs::path lib = libraries();
    // A full store load needs the template list and the texts library.
    std::ofstream(lib / "vl_bubble_template.ini", std::ios::binary) << "[Dvere]\r\nSIZE=12\r\n";
    std::ofstream(lib / "vl_bubble_texts.dat", std::ios::binary).write("\0\0\0\0", 4);
  }
  // Draws the bubbles into drawing.dxf and keeps a copy; its description.
  std::string drawBubbles(const std::string& bubbles) {
    const std::string drawn = draw(bubbles);
    fs::copy_file(dir_ / "drawing.dxf", dir_ / "bubbles.dxf", fs::copy_options::overwrite_existing);
    return drawn;
  }
  // Runs BUBBLEHOLE over the drawn bubbles; the saved drawing's description.
  std::string hole(const std::string& answers, const std::string& keys) {
    return run(answers + "BUBBLEHOLE\n" + writeCase("hole.ini", "[HOLE]\n" + keys) + "\n", {},
               (dir_ / "bubbles.dxf").string());
  }
  std::string result(const char* key) {
    const std::string text = vl::testing::readFile(casePath("hole.ini"));
    const std::string name = std::string("\n") + key + "=";
    std::size_t at = text.find(name);
    if (at == std::string::npos) return "-";
    at += name.size();
    return text.substr(at, text.find_first_of("\r\n", at) - at);
  }
};

// A door bubble joined to the old opening and a bubble at a point: only the
// joined one is asked about; No keeps both as they were, and so does giving
// them back; without bubbles the buffer stays as it was.
// The first row of the description that starts with what, up to its end.
std::string row(const std::string& described, const std::string& what) {
  const std::size_t at = described.find("\n" + what);
  return at == std::string::npos ? "-" : described.substr(at + 1, described.find('\n', at + 1) - at - 1);
}
// A row's value after key= up to the next space.
std::string field(const std::string& row, const std::string& key) {
  const std::size_t at = row.find(" " + key + "=");
  if (at == std::string::npos) return "-";
  const std::size_t start = at + key.size() + 2;
  return row.substr(start, row.find(' ', start) - start);
}

TEST_F(HoleSequence, OnlyTheJoinedBubbleIsAskedAboutAndNoKeepsIt) {
  const std::string bubbles = std::string("[BUBBLE1]\n") + kCommon + "KIND=0\nPOINTS=5000,0;6000,0;6500,800\nMASK_DESC=12\n" +
                              "[BUBBLE2]\n" + kCommon + "KIND=3\nPOINTS=9000,0\nMASK_DESC=5\n";
  const std::string before = drawBubbles(bubbles);
  ASSERT_FALSE(before.empty()) << failure_;
  const std::string keys = "OLD_A=5000,0;6000,0\nNEW_A=5000,3000;6000,3000\n";
  std::string after = hole("msgbox no\n", keys);
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_EQ(result("READ"), "0");
  EXPECT_EQ(result("EDIT"), "0");
  EXPECT_NE(result("BUFFER_BEFORE"), result("BUFFER_AFTER"));
  EXPECT_EQ(count(log_, kQuestion), 1u) << log_;
  // Each bubble once, as it was; the new opening line is the only entity more.
  EXPECT_EQ(count(after, "\nINSERT "), 2u) << after;
  const std::string kept = sorted(after);
  for (std::size_t start = 0, end; (end = before.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string row = withoutIds(before.substr(start, end - start));
    if (row.rfind("INSERT", 0) == 0 || row.rfind("LINE", 0) == 0) {
      EXPECT_NE(kept.find(row), std::string::npos) << row << "\n" << after;
    }
  }

  // Given back: the bubbles as they were, no question.
  after = hole("", "RETURN=1\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_EQ(result("EDIT"), "0");
  EXPECT_EQ(sorted(after), sorted(before));
  EXPECT_EQ(count(log_, kQuestion), 0u);

  // A drawing without bubbles: -1, the buffer as it was.
  draw("");
  fs::copy_file(dir_ / "drawing.dxf", dir_ / "bubbles.dxf", fs::copy_options::overwrite_existing);
  ASSERT_FALSE(hole("", keys).empty()) << failure_ << log_;
  EXPECT_EQ(result("READ"), "-1");
  EXPECT_EQ(result("BUFFER_AFTER"), result("BUFFER_BEFORE"));
  EXPECT_EQ(result("EDIT"), "-");
}

// Yes and OK: the door bubble follows the new opening and keeps the paper
// gap of its connecting line (7.5 mm at w = 100, against the 10 mm of the
// settings); Cancel in the dialog keeps it at the old opening, unasked about
// the bubbles of the same text.
TEST_F(HoleSequence, TheBubbleFollowsTheNewOpeningAtItsGapUnlessTheDialogIsCancelled) {
  const std::string common = std::string(kCommon) + "HOLE_LEADER_DOOR=7.5\nHOLE_LEADER_WINDOW=7.5\n";
  const std::string before = drawBubbles(std::string("[BUBBLE1]\n") + common +
                                         "KIND=0\nPOINTS=5000,0;6000,0;6500,800\nMASK_DESC=12\n");
  ASSERT_FALSE(before.empty()) << failure_;
  // Drawn at 7.5 mm: the line from the opening's end to the circle (r 500).
  ASSERT_EQ(field(row(before, "LINE layer=POZICE"), "from"), "(6750,0)") << before;
  ASSERT_EQ(field(row(before, "INSERT"), "at"), "(7250,0)") << before;

  const std::string keys = "OLD_A=5000,0;6000,0\nNEW_A=2000,4000;3200,4000\n";
  std::string after = hole("msgbox yes\ndialog 329: ok\nmsgbox no\n", keys);
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_EQ(result("EDIT"), "0");
  EXPECT_EQ(count(after, "\nINSERT "), 1u) << after;
  EXPECT_EQ(field(row(after, "INSERT"), "at"), "(4450,4000)") << after;
  const std::string line = row(after, "LINE layer=POZICE");
  EXPECT_EQ(field(line, "from"), "(3950,4000)") << after;
  EXPECT_EQ(field(line, "to"), "(3200,4000)") << after;
  EXPECT_NE(log_.find("Aktualizovat i ostatn"), std::string::npos) << log_;

  // Cancel in the dialog: the bubble stays joined to the old opening.
  after = hole("msgbox yes\ndialog 329: cancel\n", keys);
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_EQ(result("EDIT"), "0");
  EXPECT_NE(log_.find("dialog 329"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("Aktualizovat i ostatn"), std::string::npos) << log_;
  EXPECT_EQ(count(after, "\nINSERT "), 1u) << after;
  EXPECT_EQ(withoutIds(row(after, "INSERT")), withoutIds(row(before, "INSERT"))) << after;
  EXPECT_EQ(withoutIds(row(after, "LINE layer=POZICE")), withoutIds(row(before, "LINE layer=POZICE"))) << after;
}

// Two old and two new lines: the bubble (centre P = (7250,0), its line on
// oldA, so s0 holds) follows newB when s0 ^ s1 ^ s2 is false, s1 = P nearer
// oldB than oldA, s2 = P nearer newB than newA; else newA. Worked out by
// hand; the new bubble stands 1250 past the chosen line's end.
TEST_F(HoleSequence, TwoLinesChooseTheNewLineByTheRule) {
  const std::string common = std::string(kCommon) + "HOLE_LEADER_DOOR=7.5\nHOLE_LEADER_WINDOW=7.5\n";
  ASSERT_FALSE(drawBubbles(std::string("[BUBBLE1]\n") + common +
                           "KIND=0\nPOINTS=5000,0;6000,0;6500,800\nMASK_DESC=12\n").empty())
      << failure_;
  struct Case {
    const char* oldB;
    const char* newA;
    const char* newB;
    const char* at;
  } const cases[] = {
      // s1 false (oldB parallel above): the new line nearer P.
      {"5000,300;6000,300", "5000,3000;6000,3000", "5000,3300;6000,3300", "(7250,3000)"},  // s2 0 -> newA
      {"5000,300;6000,300", "5000,3300;6000,3300", "5000,3000;6000,3000", "(7250,3000)"},  // s2 1 -> newB
      // s1 true (oldB across, 250 from P): the new line farther from P.
      {"7000,-500;7000,500", "5000,3000;6000,3000", "5000,3300;6000,3300", "(7250,3300)"},  // s2 0 -> newB
      {"7000,-500;7000,500", "5000,3300;6000,3300", "5000,3000;6000,3000", "(7250,3300)"},  // s2 1 -> newA
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.oldB) + " " + c.newA + " " + c.newB);
    const std::string after =
        hole("msgbox yes\ndialog 329: ok\nmsgbox no\n", std::string("OLD_A=5000,0;6000,0\nOLD_B=") + c.oldB +
                                                             "\nNEW_A=" + c.newA + "\nNEW_B=" + c.newB + "\n");
    ASSERT_FALSE(after.empty()) << failure_ << log_;
    EXPECT_EQ(result("EDIT"), "0");
    EXPECT_EQ(count(after, "\nINSERT "), 1u) << after;
    EXPECT_EQ(field(row(after, "INSERT"), "at"), c.at) << after;
  }
}

// Yes at 544: the bubbles of the same text in the whole drawing take the
// edited bubble's parameters (text height 2.5 mm against 5 mm); No leaves
// them.
TEST_F(HoleSequence, UpdateByTextReachesTheOtherBubblesOfTheText) {
  const std::string common = std::string(kCommon) + "HOLE_LEADER_DOOR=7.5\nHOLE_LEADER_WINDOW=7.5\n";
  std::string tall = kCommon;
  tall.replace(tall.find("TEXT_HEIGHT=2.5"), 15, "TEXT_HEIGHT=5.0");
  const std::string before =
      drawBubbles(std::string("[BUBBLE1]\n") + common + "KIND=0\nPOINTS=5000,0;6000,0;6500,800\nMASK_DESC=12\n" +
                  "[BUBBLE2]\n" + tall + "KIND=3\nPOINTS=9000,5000\nMASK_DESC=12\n");
  ASSERT_FALSE(before.empty()) << failure_;
  ASSERT_EQ(count(before, " h=500 "), 1u) << before;
  const std::string keys = "OLD_A=5000,0;6000,0\nNEW_A=2000,4000;3200,4000\n";
  std::string after = hole("msgbox yes\ndialog 329: ok\nmsgbox no\n", keys);
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_EQ(count(after, "\nINSERT "), 2u) << after;
  EXPECT_EQ(count(after, " h=500 "), 1u) << after;
  after = hole("msgbox yes\ndialog 329: ok\nmsgbox yes\n", keys);
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  EXPECT_EQ(count(after, "\nINSERT "), 2u) << after;
  EXPECT_EQ(count(after, " h=500 "), 0u) << after;
  EXPECT_EQ(count(after, " h=250 "), 2u) << after;
}

}  // namespace
