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

}  // namespace
