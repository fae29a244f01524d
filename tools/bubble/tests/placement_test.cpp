// The bubble placement commands and the bubble dialog through the product
// in the headless host: a bubble placed at a point, placed again without
// the dialog, beside a line, BUBBLE_HOLE refusing what is no line, BUBBLE_EDIT leaving the bubble
// as it was after Cancel, the leaders of
// BUBBLE_MULTILEADER, and the dialog's modes. Drawings are read with
// python3-ezdxf.
#include "bubble_host.h"

#include <algorithm>
#include <vector>

namespace {

// Model-space bubble inserts of a description (lines "INSERT ... block=VL...").
int bubbles(const std::string& described) {
  int count = 0;
  for (std::size_t at = described.find("\nINSERT "); at != std::string::npos; at = described.find("\nINSERT ", at + 1))
    ++count;
  return count;
}
// The lines of a description in order, so that entities made again in
// another order compare equal.
std::string sorted(const std::string& described) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = described.find('\n', start)) != std::string::npos; start = end + 1)
    rows.push_back(described.substr(start, end - start));
  std::sort(rows.begin(), rows.end());
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  return out;
}
int lines(const std::string& described, const char* type) {
  int count = 0;
  const std::string key = std::string("\n") + type + " ";
  for (std::size_t at = described.find(key); at != std::string::npos; at = described.find(key, at + 1)) ++count;
  return count;
}

class BubblePlacement : public bubbletest::BubbleHost {
 protected:
  void SetUp() override {
    BubbleHost::SetUp();
    if (IsSkipped()) return;
    const std::filesystem::path lib = libraries();
    // A full store load needs the template list and the texts library.
    std::ofstream(lib / "vl_bubble_template.ini", std::ios::binary) << "[Dvere]\r\nSIZE=12\r\n";
    std::ofstream(lib / "vl_bubble_texts.dat", std::ios::binary).write("\0\0\0\0", 4);
    productCommands();
  }
};

TEST_F(BubblePlacement, AtAPointAndAgainWithoutTheDialog) {
  const std::string one = run("dialog 329: ok\nBUBBLE\n1000,1000\n");
  ASSERT_FALSE(one.empty()) << failure_ << log_;
  EXPECT_EQ(bubbles(one), 1) << one;
  // Place again: each further position without the dialog; Escape ends.
  const std::string three = run("dialog 329: check 1459; ok\nBUBBLE\n1000,1000\n3000,1000\n5000,1000\nescape\n");
  ASSERT_FALSE(three.empty()) << failure_ << log_;
  EXPECT_EQ(bubbles(three), 3) << three;
  EXPECT_EQ(log_.find("dialog 329", log_.find("dialog 329") + 1), std::string::npos) << log_;
}

TEST_F(BubblePlacement, BesideALineOrRefusingWhatIsNoOpeningLine) {
  const std::string beside = run("dialog 329: ok\nBUBBLE_3POINTS\n0,0\n2000,0\n1000,800\n");
  ASSERT_FALSE(beside.empty()) << failure_ << log_;
  EXPECT_EQ(bubbles(beside), 1) << beside;
  // A rectangle is no opening line: the message, nothing drawn.
  const std::string refused = run("_RECTANG\n0,0\n2000,1000\nBUBBLE_HOLE\npick 1000,0\n1000,-500\n");
  ASSERT_FALSE(refused.empty()) << failure_ << log_;
  EXPECT_EQ(bubbles(refused), 0) << refused;
  EXPECT_NE(log_.find("Vyberte právě jednu bublinu nebo čáru otvoru."), std::string::npos) << log_;
}

TEST_F(BubblePlacement, MultiLeaderWithOneTargetAndEditing) {
  const std::string one = run("dialog 329: ok\nBUBBLE_MULTILEADER\n1000,1000\n0,0\n\n");
  ASSERT_FALSE(one.empty()) << failure_ << log_;
  EXPECT_EQ(bubbles(one), 1) << one;
  EXPECT_EQ(lines(one, "LEADER") + lines(one, "LINE"), 1) << one;
  const std::filesystem::path drawing = dir_ / "one.dxf";
  std::filesystem::copy_file(dir_ / "drawing.dxf", drawing);

  // Cancel in the dialog: the bubble as it was (its entities made again).
  EXPECT_EQ(sorted(run("dialog 329: cancel\nBUBBLE_EDIT\npick 1500,1000\n", {}, drawing.string())), sorted(one))
      << failure_ << log_;
}

TEST_F(BubblePlacement, DialogModes) {
  // Choosing a schema: the library page alone, both boxes disabled; Cancel
  // changes nothing.
  const std::string chosen = run(
      "dialog 329: expect 1459 disabled; expect 1394 disabled; cancel\n"
      "BUBBLE_SCHEMA_INSERT\n");
  ASSERT_FALSE(chosen.empty()) << failure_ << log_;
  EXPECT_EQ(bubbles(chosen), 0);
  // The full dialog: both boxes enabled, the tabs switch; editing disables 1459.
  const std::string full = run("dialog 329: expect 1459 enabled; select 1466 #1; select 1466 #0; ok\nBUBBLE\n0,0\n");
  ASSERT_FALSE(full.empty()) << failure_ << log_;
  const std::string edited = run("dialog 329: expect 1459 disabled; expect 1394 enabled; ok\nmsgbox no\nBUBBLE_EDIT\npick 500,0\n",
                                 {}, (dir_ / "drawing.dxf").string());
  ASSERT_FALSE(edited.empty()) << failure_ << log_;
}

}  // namespace
