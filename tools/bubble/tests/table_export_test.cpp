// The bubbles as item-table rows for another module, in the headless host:
// the test module's BUBBLETABLE calls the table export of the product's
// vltools.vmx as such a module does (host/bubble_test_module.cpp) over
// bubbles drawn by the writer, and reports the cells, the geometry, the
// extents and the saved picture, which PIL reads back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bubble/bubble_collect.h"
#include "bubble_host.h"
#include "kvzdbase/kvz_database.h"
#include "platform/modules.h"
#include "platform/text.h"
#include "shared/rb/rb_chain.h"

namespace fs = std::filesystem;

namespace {

using section = std::map<std::string, std::string>;
using report = std::map<std::string, section>;

report readReport(const fs::path& file) {
  report out;
  std::istringstream in(vl::text::cp1250ToUtf8(vl::testing::readFile(file)));
  std::string line, current;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
      out[current];
      continue;
    }
    std::size_t equals = line.find('=');
    if (equals != std::string::npos) out[current][line.substr(0, equals)] = line.substr(equals + 1);
  }
  return out;
}

// Prints the format and size, then for each x0,x1,y0,y1 box of the
// argument whether it holds a red pixel, and the colour at the first point.
constexpr char kPicture[] = R"PY(
import sys
from PIL import Image
im = Image.open(sys.argv[1])
rgb = im.convert('RGB')
out = [im.format, '%dx%d' % im.size]
for box in sys.argv[2].split():
    x0, x1, y0, y1 = map(int, box.split(','))
    red = any(rgb.getpixel((x, y)) == (255, 0, 0) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1))
    out.append('red' if red else '%02x%02x%02x' % rgb.getpixel((x0, y0)))
print(' '.join(out))
)PY";

class TableExport : public bubbletest::BubbleHost {
 protected:
  // Draws the bubbles, then runs BUBBLETABLE with the [TABLE] keys.
  report table(const std::string& bubbles, const std::string& keys) {
    const std::string drawn = writeCase("bubbles.ini", bubbles);
    const std::string path = writeCase("table.ini", "[TABLE]\n" + keys);
    EXPECT_EQ(runScript("BUBBLETEST\n" + drawn + "\nBUBBLETABLE\n" + path + "\n"), 0) << output_ << log_;
    return readReport(casePath("table.ini"));
  }
  std::string picture(const std::string& name, const std::string& boxes) {
    return vl::testing::runPythonScript(dir_.string(), kPicture, {casePath(name).string(), boxes});
  }
};

const char* const kCommon =
    "SIZE_BY=1\nSIZE=10\nTEXT_HEIGHT=2.5\nTEXT_WIDTHFACTOR=0.8\nTEXT_STYLE=Standard\nHOLE_LEADER_DOOR=10\n"
    "HOLE_LEADER_WINDOW=10\nMASK_ACTION=AKCE\nMASK_MASK=&N\n";

// Three bubbles collected twice: each counted twice; the cells of a bubble
// of three leaders, of a door bubble and of one with data columns; the
// bubble found by the opening its line ends on; its geometry at unit size.
TEST_F(TableExport, CellsCountsOpeningsAndGeometry) {
  const std::string bubbles =
      std::string("[BUBBLE1]\n") + kCommon +
      "KIND=6\nPOINTS=0,0;1000,1000;1000,0;1000,-1000\nMASK_DESC=7\n"
      "[BUBBLE2]\n" + kCommon + "KIND=0\nPOINTS=5000,0;6000,0;6500,800\nMASK_DESC=12\n"
      "[BUBBLE3]\n" + kCommon + "KIND=3\nPOINTS=9000,0\nMASK_DESC=5\nMASK_ENABLE_DATA=1\nMASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_ID=QMS-7\n"
      "MASK_NAME_0=T1\nMASK_VALUE_0=a\nMASK_NAME_1=strana\nMASK_VALUE_1=L\n";
  report got = table(bubbles, "COLLECTS=2\nGEOMETRY=2\nOPENING_A=5000,0;6000,0\nUNITS=1000\n");
  ASSERT_EQ(got["RESULT"]["INIT"], "1") << output_ << log_;
  EXPECT_EQ(got["RESULT"]["COUNT"], "6");
  // Each group of three read once per collect, in drawing order.
  std::map<std::string, int> byText;
  for (int i = 0; i < 6; ++i) byText[got["CELLS" + std::to_string(i)]["C2"]] += 1;
  EXPECT_EQ(byText, (std::map<std::string, int>{{"Označení|7|3|1", 2}, {"Označení|12|3|1", 2}, {"Označení|5|3|1", 2}}));
  for (int i = 0; i < 3; ++i) {
    section& cells = got["CELLS" + std::to_string(i)];
    const std::string text = cells["C2"];
    if (text == "Označení|7|3|1") {
      EXPECT_EQ(cells["C-1"], "-|3|0|1");
      EXPECT_EQ(cells["COLUMNS"], "4");
      EXPECT_EQ(cells["C4"], "untouched|untouched|-9|1");  // past the last column
    } else if (text == "Označení|12|3|1") {
      EXPECT_EQ(cells["C-1"], "-|1|0|1");
      EXPECT_EQ(cells["C-2"], "Označení|12|3|1");
      EXPECT_EQ(cells["C0"], "Akce|AKCE|1|1");
      EXPECT_EQ(cells["C1"], "Maska|&N|2|1");
      EXPECT_EQ(got["RESULT"]["INDEX"], std::to_string(i));
    } else {
      EXPECT_EQ(cells["COLUMNS"], "6");
      EXPECT_EQ(cells["C3"], "Schéma|QMS-7|4|1");
      EXPECT_EQ(cells["C4"], "T1|a|0|1");
      EXPECT_EQ(cells["C5"], "strana|L|5|1");  // the side column, any case
      EXPECT_EQ(got["RESULT"]["GEOMETRY"], "1");
    }
  }
  EXPECT_EQ(got["RESULT"]["FOUND"], "1");
  EXPECT_EQ(got["RESULT"]["OUT_OF_RANGE"], "0");
  // SIZE_BY 1: the diameter is SIZE, r = 5 mm on paper, w = 100.
  EXPECT_EQ(got["RESULT"]["RADIUS"], "500");
  EXPECT_NE(got["RESULT"]["ENTITIES"], "0");
  EXPECT_EQ(got["RESULT"]["RELEASED"], "1");
  EXPECT_EQ(got["RESULT"]["CONTEXT"], "0");
  EXPECT_EQ(got["RESULT"]["CALLER"], "1");

  // An opening no bubble line ends on.
  got = table(bubbles, "OPENING_A=0,5000;1000,5000\n");
  EXPECT_EQ(got["RESULT"]["FOUND"], "0");
  EXPECT_EQ(got["RESULT"]["INDEX"], "-1");
}

// A rectangle of 100 x 40 units: 1050 x 420 pixels at 10 a unit, GIF while
// its encoder is installed, PNG without; 2048 wide at 30 a unit; a file
// that cannot be written is refused.
TEST_F(TableExport, PicturesOfTheEntityList) {
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  const std::string rectangle = "LINES=0,0;100,0;100,0;100,40;100,40;0,40;0,40;0,0\n";
  report got = table("", rectangle + "PICTURE=C:\\cases\\p.gif\nPPU=10\n");
  EXPECT_EQ(got["RESULT"]["COUNT"], "0");
  EXPECT_EQ(got["RESULT"]["EXTENTS"], "4:0,0,100,40");
  EXPECT_EQ(got["RESULT"]["SAVED"], "1");
  EXPECT_EQ(got["RESULT"]["WIDTH"], "1050");
  EXPECT_EQ(got["RESULT"]["HEIGHT"], "420");
  // The window is the extents and 5 % of their diagonal on each side,
  // (-5,-2)-(105,42), 9.545 pixels a unit: x = 0 at column 47.7, y = 40 at
  // row 19.1; the middle is the black background.
  EXPECT_EQ(picture("p.gif", "46,49,200,220 500,550,18,20 525,525,210,210 10,10,210,210"),
            "GIF 1050x420 red red 000000 000000\n");

  got = table("", rectangle + "PICTURE=C:\\cases\\q.gif\nPPU=10\nNO_GIF=1\n");
  EXPECT_EQ(got["RESULT"]["SAVED"], "1");
  EXPECT_EQ(picture("q.gif", "46,49,200,220"), "PNG 1050x420 red\n");

  got = table("", rectangle + "PICTURE=C:\\cases\\wide.gif\nPPU=30\n");
  EXPECT_EQ(got["RESULT"]["WIDTH"], "2048");
  EXPECT_EQ(got["RESULT"]["HEIGHT"], "1260");
  EXPECT_EQ(picture("wide.gif", "0,0,0,0"), "GIF 2048x1260 000000\n");

  got = table("", rectangle + "PICTURE=C:\\nowhere\\p.gif\nPPU=10\n");
  EXPECT_EQ(got["RESULT"]["SAVED"], "0");
}

// The schema library C:\lib\vl_bubble_schema.dat with item QMS-9, drawn in
// metres: a 1.2 x 1.5 rectangle from (0.1, 0.2), a circle of radius 0.2 at
// its middle and a dimension of its bottom edge 0.1 below it, with the
// definition line and text of the dimension's block; beside it the
// template and texts files the store needs.
void schemaLibrary(const fs::path& folder) {
  std::ofstream(folder / "vl_bubble_template.ini", std::ios::binary) << "[Dvere]\r\nSIZE=12\r\n";
  std::ofstream(folder / "vl_bubble_texts.dat", std::ios::binary).write("\0\0\0\0", 4);
  using kvzDatabase::Database;
  auto pt = [](double x, double y) { return rbPoint2d(GcGePoint2d(x, y)); };
  resbuf_16* entities[] = {
      rbList(nullptr, 0, "LWPOLYLINE", 8, "0", 90, 4, 70, 1, 10, pt(0.1, 0.2), 10, pt(1.3, 0.2), 10, pt(1.3, 1.7), 10,
             pt(0.1, 1.7), kRbEnd),
      rbList(nullptr, 0, "CIRCLE", 8, "0", 10, pt(0.7, 0.95), 40, 0.2, kRbEnd),
      rbList(nullptr, 0, "DIMENSION", 8, "KOTY", 100, "AcDbEntity", 100, "AcDbDimension", 2, "*D5", 10, pt(1.3, 0.1), 70,
             1, 100, "AcDbAlignedDimension", 13, pt(0.1, 0.2), 14, pt(1.3, 0.2), kRbEnd),
      rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0.1, 0.1), 11, pt(1.3, 0.1), 1001, kDimensionDefinitionApp, kRbEnd),
      rbList(nullptr, 0, "MTEXT", 8, "0", 10, pt(0.7, 0.12), 40, 0.025, 1, "x", 1001, kDimensionDefinitionApp, kRbEnd),
  };
  // The database library, in this process for the moment.
  HMODULE library = LoadLibraryA((fs::path(VL_RUN_DIR) / "kvzDBase.dll").string().c_str());
  ASSERT_NE(library, nullptr);
  kvzDatabase::vlByteArray bytes;
  ASSERT_EQ(Database::convertRbArray(entities, 5, bytes), Database::eOk);
  for (resbuf_16* e : entities) rbFree(e);
  Database* db = Database::createDatabase((folder / "vl_bubble_schema.dat").string().c_str(), false);
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->Open(), Database::eOk);
  db->Append(0u, 3);
  db->SetIndexText("Okno");
  db->SetIndexID("QMS-9");
  db->SetItemsDxfA(bytes);
  EXPECT_EQ(db->Update(3), Database::eOk);
  Database::deleteDatabase(db);
  bytes.release();
  FreeLibrary(library);
}

// The picture of a bubble's schema: the item's drawing at the origin in
// metres, stretched to the bubble's opening size (900 x 1200 mm: fx = 0.75,
// fy = 0.8), the dimension showing the stretched length in millimetres;
// without the scale flag at its own size. No picture for a bubble without
// a schema, with a schema the library lacks, or an index past the last.
TEST_F(TableExport, ItemPictureIsTheSchemaDrawingAtTheBubblesSize) {
  schemaLibrary(libraries());
  const std::string schema = "KIND=3\nPOINTS=0,0\nMASK_DESC=1\nMASK_ENABLE_DATA=1\nMASK_NAME_0=Rozměr\n"
                             "MASK_VALUE_0=900 x 1200\n";
  struct Case {
    const char* name;
    std::string keys;
    int index;
    const char* result;  // ITEM|ITEM_WIDTH|ITEM_HEIGHT
    std::vector<std::string> entities;
  } const cases[] = {
      {"stretched", "MASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_SCALE=1\nMASK_SCHEMA_ID=QMS-9\n", 0, "1|900|1200",
       {"LINE 10=0,0 11=0.9,0", "LINE 10=0.9,0 11=0.9,1.2", "LINE 10=0.9,1.2 11=0,1.2", "LINE 10=0,1.2 11=0,0",
        // radius 0.2 becomes 0.15 along X, 0.16 along Y: major axis Y
        "ELLIPSE 10=0.45,0.6 11=0,0.16 40=0.9375", "LINE 10=0,-0.08 11=0.9,-0.08",
        // the text keeps its distance 0.02 above the stretched line
        "MTEXT 10=0.45,-0.06 40=0.025 1=900"}},
      {"own size", "MASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_ID=QMS-9\n", 0, "1|0|0",
       {"LWPOLYLINE 10=0,0 10=1.2,0 10=1.2,1.5 10=0,1.5", "CIRCLE 10=0.6,0.75 40=0.2", "LINE 10=0,-0.1 11=1.2,-0.1",
        "MTEXT 10=0.6,-0.08 40=0.025 1=1200"}},
      {"schema off", "MASK_SCHEMA_ID=QMS-9\n", 0, "0|-1|-1", {}},
      {"not in the library", "MASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_ID=QMS-0\n", 0, "0|-1|-1", {}},
      {"past the last", "MASK_ENABLE_SCHEMA=1\nMASK_SCHEMA_ID=QMS-9\n", 1, "0|-1|-1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bubble = vl::text::utf8ToCp1250(std::string("[BUBBLE1]\n") + kCommon + schema + c.keys);
    // The bubble's geometry in the list before: the picture replaces it.
    report got = table(bubble, "GEOMETRY=0\nITEM_PICTURE=" + std::to_string(c.index) + "\n");
    ASSERT_EQ(got["RESULT"]["COUNT"], "1") << output_ << log_;
    section& r = got["RESULT"];
    EXPECT_EQ(r["ITEM"] + "|" + r["ITEM_WIDTH"] + "|" + r["ITEM_HEIGHT"], c.result);
    if (c.entities.empty()) continue;
    std::vector<std::string> entities;
    for (std::size_t at = 0, next; at != std::string::npos; at = next == std::string::npos ? next : next + 3) {
      next = r["ITEM_LIST"].find(" | ", at);
      entities.push_back(r["ITEM_LIST"].substr(at, next == std::string::npos ? next : next - at));
    }
    ASSERT_EQ(entities.size(), c.entities.size()) << r["ITEM_LIST"];
    for (std::size_t i = 0; i < entities.size(); ++i)
      EXPECT_EQ(entities[i].substr(0, c.entities[i].size()), c.entities[i]) << entities[i];
  }
}

}  // namespace
