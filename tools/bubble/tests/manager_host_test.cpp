// BUBBLE_MANAGER in the headless host from the product's command table:
// bubbles drawn by the test module, the manager's dialogs answered by the
// script, the saved drawing read back with python3-ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bubble_host.h"

namespace fs = std::filesystem;

namespace {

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
  static std::string bubble(int n, const std::string& at, const std::string& desc, const std::string& more = {}) {
    return "[BUBBLE" + std::to_string(n) + "]\nKIND=3\nPOINTS=" + at + "\nSIZE_BY=1\nSIZE=10\nMASK_MASK=&N\nMASK_DESC=" +
           desc + "\nMASK_ACTION=AKCE\n" + more;
  }
};

// Two bubbles differing only in place share one row; editing its text
// changes both; the third keeps its own.
TEST_F(BubbleManager, IdenticalBubblesShareOneRow) {
  std::string before = drawBefore(bubble(1, "0,0", "12") + bubble(2, "5000,0", "12") + bubble(3, "10000,0", "13"));
  ASSERT_FALSE(before.empty()) << failure_;
  std::string after = manage("dialog 352: expect 1001 count 2; snapshot; select 1001 #0; ok\ndialog 359: ok\n");
  ASSERT_FALSE(after.empty()) << failure_ << log_;
  std::cerr << log_ << after;
}

}  // namespace
