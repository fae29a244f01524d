// Bubble schemas through the product's commands in the headless host: a
// selection saved as a new schema library item (read back with Python's
// sqlite3), the dialog's Cancel saving nothing, the library tab's choice
// inserted and the schema question on OK.
#include "bubble_host.h"

#include <iostream>

namespace {

class BubbleSchemas : public bubbletest::BubbleHost {
 protected:
  void SetUp() override {
    BubbleHost::SetUp();
    if (IsSkipped()) return;
    lib_ = libraries();
    // A full store load needs the template list and the texts library.
    std::ofstream(lib_ / "vl_bubble_template.ini", std::ios::binary) << "[Dvere]\r\nSIZE=12\r\n";
    std::ofstream(lib_ / "vl_bubble_texts.dat", std::ios::binary).write("\0\0\0\0", 4);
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

namespace {

// A schema saved from a 1200 x 1500 rectangle, a bubble that names it with
// the size "900 x 1200" (drawn by the test module), then
// BUBBLE_SCHEMA_READ_INSERT on the bubble: the schema's block is 900 x 1200.
TEST_F(BubbleSchemas, ReadInsertStretchesToTheBubblesSize) {
  ASSERT_FALSE(run("_RECTANG\n100,200\n1300,1700\n"
                   "dialog 350: set 1223 \"Okno\"; set 1292 \"ABC0000-0001\"; ok\n"
                   "BUBBLE_SCHEMA_SAVE\nwindow 0,0 2000,2000\n\n")
                   .empty())
      << failure_;
  ASSERT_NE(items().find("Okno"), std::string::npos) << log_;
  testCommands();
  const std::string bubble = draw(
      "[BUBBLE1]\nKIND=3\nPOINTS=5000,0\nMASK_MASK=&N\nMASK_DESC=O1\nMASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_SCALE=1\n"
      "MASK_SCHEMA_ID=ABC0000-0001\nMASK_ENABLE_DATA=1\nMASK_NAME_0=Rozm\xECr\nMASK_VALUE_0=900 x 1200\n");
  ASSERT_FALSE(bubble.empty()) << failure_;
  std::filesystem::copy_file(dir_ / "drawing.dxf", dir_ / "bubble.dxf");
  productCommands();
  ASSERT_EQ(runScript("BUBBLE_SCHEMA_READ_INSERT\npick 5500,0\n", {},
                      (dir_ / "bubble.dxf").string()),
            0)
      << output_ << log_;
  vl::testing::CommandRun sizes = vl::testing::runPython(
      dir_.string(),
      "import ezdxf, sys\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for ref in doc.modelspace().query('INSERT'):\n"
      "    if not ref.dxf.name.startswith('*U'): continue\n"
      "    xs, ys = [], []\n"
      "    for e in doc.blocks[ref.dxf.name]:\n"
      "        if e.dxftype() == 'LINE':\n"
      "            xs += [e.dxf.start.x, e.dxf.end.x]; ys += [e.dxf.start.y, e.dxf.end.y]\n"
      "    print('%.1f x %.1f' % (max(xs) - min(xs), max(ys) - min(ys)))\n",
      {(dir_ / "drawing.dxf").string()});
  EXPECT_EQ(sizes.output, "900.0 x 1200.0\n") << sizes.output << log_;

}

}  // namespace

namespace {

// BUBBLE_SCHEMA_INSERT: the schema double-clicked on the library tab (the
// dialog's only page) is inserted at its own size, 1200 x 1500.
TEST_F(BubbleSchemas, SchemaChosenOnTheLibraryTabIsInserted) {
  ASSERT_FALSE(run("_RECTANG\n100,200\n1300,1700\n"
                   "dialog 350: set 1223 \"Okno\"; ok\n"
                   "BUBBLE_SCHEMA_SAVE\nwindow 0,0 2000,2000\n\n")
                   .empty())
      << failure_;
  std::filesystem::copy_file(dir_ / "drawing.dxf", dir_ / "saved.dxf");
  ASSERT_EQ(runScript("dialog 329: expect 1 disabled; dblclick 1509 path 0\nBUBBLE_SCHEMA_INSERT\n", {},
                      (dir_ / "saved.dxf").string()),
            0)
      << output_ << log_;
  vl::testing::CommandRun sizes = vl::testing::runPython(
      dir_.string(),
      "import ezdxf, sys\n"
      "from ezdxf import bbox\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "for ref in doc.modelspace().query('INSERT'):\n"
      "    b = bbox.extents([ref])\n"
      "    print(ref.dxf.name[:2], [e.dxftype() for e in doc.blocks[ref.dxf.name]], '%.1f x %.1f' % (b.size.x, b.size.y))\n",
      {(dir_ / "drawing.dxf").string()});
  EXPECT_EQ(sizes.output, "*U ['LWPOLYLINE'] 1200.0 x 1500.0\n") << sizes.output << log_;
}

}  // namespace

namespace {

// BUBBLE with another schema selected on the library tab than the data tab
// shows: OK asks question 373 while box 1518 is ticked (Cancel keeps the
// dialog open, No goes on and places the bubble); with 1518 cleared OK asks
// nothing (the host answers an unqueued 373 itself and logs it).
TEST_F(BubbleSchemas, OtherLibrarySchemaAsksTheQuestionWhileTheBoxIsTicked) {
  ASSERT_FALSE(run("_RECTANG\n100,200\n1300,1700\n"
                   "dialog 350: set 1223 \"Okno\"; ok\n"
                   "BUBBLE_SCHEMA_SAVE\nwindow 0,0 2000,2000\n\n")
                   .empty())
      << failure_;
  std::filesystem::copy_file(dir_ / "drawing.dxf", dir_ / "saved.dxf");
  const std::string asked = run(
      "dialog 329: check 1518 on; select 1466 #2; select 1509 path 0; ok; expect 1466 selected #2; ok\n"
      "dialog 373: cancel\ndialog 373: press 7\nBUBBLE\n5000,0\n",
      {}, (dir_ / "saved.dxf").string());
  ASSERT_FALSE(asked.empty()) << failure_ << log_;
  EXPECT_NE(asked.find("INSERT"), std::string::npos);
  const std::string quiet = run(
      "dialog 329: check 1518 off; select 1466 #2; select 1509 path 0; ok\nBUBBLE\n5000,0\n", {},
      (dir_ / "saved.dxf").string());
  ASSERT_FALSE(quiet.empty()) << failure_ << log_;
  EXPECT_EQ(log_.find("dialog 373"), std::string::npos) << log_;
}

}  // namespace
