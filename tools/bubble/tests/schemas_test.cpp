// Bubble schemas through the product's commands in the headless host: a
// selection saved as a new schema library item (read back with Python's
// sqlite3), the dialog's Cancel saving nothing.
#include "bubble_host.h"

namespace {

class BubbleSchemas : public bubbletest::BubbleHost {
 protected:
  void SetUp() override {
    BubbleHost::SetUp();
    if (IsSkipped()) return;
    lib_ = libraries();
    productCommands();
  }
  // The rows of the schema library's items: name, items status, properties.
  std::string items() {
    vl::testing::CommandRun ran = vl::testing::runPython(
        dir_.string(),
        "import sqlite3, sys\n"
        "db = sqlite3.connect(sys.argv[1])\n"
        "for text, status, props in db.execute('SELECT e.text, i.status, i.properties FROM entries e "
        "JOIN items i ON i.entry = e.id ORDER BY e.id'):\n"
        "    print(text, hex(status & 0xFFFFFFFF), repr(props))\n",
        {(lib_ / "vl_bubble_schema.dat").string()});
    return ran.output;
  }
  std::filesystem::path lib_;
};

TEST_F(BubbleSchemas, SavedSelectionKeepsItsSizeInMetres) {
  const std::string out = run(
      "_RECTANG\n100,200\n1300,1700\n"
      "dialog 350: set 1223 \"Okno\"; set 1291 \"Popis okna\"; ok\n"
      "BUBBLE_SCHEMA_SAVE\nwindow 0,0 2000,2000\n\n");
  ASSERT_FALSE(out.empty()) << failure_;
  const std::string rows = items();
  const std::size_t at = rows.find("Okno 0x80000000 '1.2\\n1.5\\nPopis okna\\n");
  ASSERT_NE(at, std::string::npos) << rows << log_;
  // The time stamp "%H:%M %d.%m.%Y".
  const std::string stamp = rows.substr(at + 39, 16);
  EXPECT_EQ(stamp.size(), 16u) << rows;
  EXPECT_EQ(stamp[2], ':');
  EXPECT_EQ(stamp[5], ' ');
  EXPECT_EQ(stamp[8], '.');
  EXPECT_EQ(stamp[11], '.');
}

TEST_F(BubbleSchemas, CancelledDialogSavesNothing) {
  ASSERT_EQ(runScript("_RECTANG\n100,200\n1300,1700\ndialog 350: cancel\nBUBBLE_SCHEMA_SAVE\nwindow 0,0 2000,2000\n\n"),
            0)
      << log_;
  EXPECT_EQ(items().find("Okno"), std::string::npos);
}

}  // namespace
