// ceilingDatabaseModify through the shipped plug-ins in the headless host:
// the library chosen in the switch dialog, browsed and edited in the
// editor; OK writes the library, Cancel and a cancelled choice leave every
// file as it was. The files are made and read back with the library reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ceiling/library/library_files.h"
#include "ceiling/library/library_item.h"
#include "shared/items/db_value.h"
#include "shared/items/item_registry.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "testsupport/product_layout.h"
#include "testsupport/python_script.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderKeys[] = {"CEILING_PREFA", "CEILING_STEEL", "CEILING_FILLING", "CEILING_PANELS",
                                       "CEILING_ACTION_PANELS"};

// A cell of a list (its notional grid: a header of 20 pixels, rows of 16,
// columns 150 pixels wide).
std::string cell(int column, int row) {
  return std::to_string(150 * column + 30) + " " + std::to_string(20 + 16 * row + 8);
}

std::string textOf(const dbItem* item, int property) {
  dbValue value;
  std::string text;
  if (item->getProperty(property, value))
    value.getString(&text);
  return text;
}

double realOf(const dbItem* item, int property) {
  dbValue value;
  double real = 0;
  if (item->getProperty(property, value))
    value.getReal(&real);
  return real;
}

void setReal(dbItem* item, int property, double value) {
  dbValue real;
  real.setReal(value);
  ASSERT_TRUE(item->setProperty(property, real)) << property;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

std::string shapeBytes(const dbItem* item) {
  const shapeBlock& shape = static_cast<const ceilingLibItem*>(item)->shape();
  return shape.empty() ? std::string() : std::string(reinterpret_cast<const char*>(shape.bytes()), shape.length());
}

int chainCount(const dbItem* item) {
  std::vector<T_rb_container> chains;
  static_cast<const ceilingLibItem*>(item)->shape().chains(chains);
  return int(chains.size());
}

dbItem* add(dbItem& parent, const char* type, const char* name, double width = 0) {
  dbItem* item = createItem(type);
  dbValue value;
  value.setString(name);
  item->setProperty(1, value);
  if (width > 0) {
    value.setReal(width);
    item->setProperty(2, value);
  }
  parent.appendChildren(item);
  return item;
}

class CeilingDatabaseHost : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllCeilingLibraryClasses();
    layout_ = std::make_unique<vl::testing::ProductLayout>(vl::testing::ProductLayout::toolModules());
    layout_->addModule("vlhelp.dll");
    fs::path profile = layout_->profileFolder();
    fs::create_directories(profile / "DAT");
    fs::create_directories(profile / "STROPY");
    std::string ini = "[LIBRARY_PATHS]\r\n";
    for (const char* key : kFolderKeys)
      ini += std::string(key) + "=C:\\Users\\varlek\\AppData\\Roaming\\QM House\\VARLEK2D\\STROPY\\\r\n";
    std::ofstream(profile / "DAT" / "Library.ini", std::ios::binary) << ini;

    // A filling group with one filling; the other libraries with a group.
    for (int kind = 16; kind <= 20; ++kind) {
      std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
      const ceilingLibraryKind* lib = ceilingLibrary(kind);
      dbItem* group = add(*root, lib->groupClass, "G1");
      add(*group, lib->elementClass, "V1", kind == 18 ? 500 : 0);
      ASSERT_EQ(writeCeilingLibraryFile(*root, path(kind)), libraryFileStatus::ok);
    }
  }

  std::string path(int kind) const {
    return (layout_->profileFolder() / "STROPY" / ceilingLibrary(kind)->fileName).string();
  }
  std::string bytes(int kind) const {
    std::ifstream in(path(kind), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::unique_ptr<dbItemBase> read(int kind) const {
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(kind));
    EXPECT_EQ(readCeilingLibraryFile(*root, path(kind)), libraryFileStatus::ok);
    return root;
  }
  std::string run(const std::string& script, const std::string& arguments = {}) {
    vl::testing::ProductLayout::Run ran = layout_->run(script, arguments);
    EXPECT_EQ(ran.exitCode, 0) << ran.output << ran.log;
    return ran.log;
  }
  void write(int kind, dbItemBase& root) {
    ASSERT_EQ(writeCeilingLibraryFile(root, path(kind)), libraryFileStatus::ok);
  }
  // The filling library: group G1 with V1 (500 wide, 250 long, 200 high)
  // and V2 (600, 250, 250), neither with a shape.
  void writeFillings() {
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(18));
    dbItem* group = add(*root, "fillingTypeItem", "G1");
    for (double size : {500.0, 600.0}) {
      dbItem* item = add(*group, "fillingItem", size == 500 ? "V1" : "V2", size);
      setReal(item, 3, 250);
      setReal(item, 4, size == 500 ? 200 : 250);
      setReal(item, 6, 50);
    }
    write(18, *root);
  }
  // A drawing made by ezdxf: what `body` adds to msp, saved as in.dxf.
  bool drawing(const std::string& body) {
    const std::string script = "import sys, ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                               "doc.header['$USERI1'] = 50\ndoc.header['$USERR5'] = 1000\n" + body +
                               "\ndoc.saveas(sys.argv[1])\n";
    vl::testing::CommandRun made =
        vl::testing::runPython(layout_->folder().string(), script, {(layout_->folder() / "in.dxf").string()});
    EXPECT_EQ(made.exitCode, 0) << made.output;
    return made.exitCode == 0;
  }
  std::string python(const std::string& script, const std::string& file) {
    return vl::testing::runPythonScript(layout_->folder().string(), script, {(layout_->folder() / file).string()});
  }

  std::unique_ptr<vl::testing::ProductLayout> layout_;
};

TEST_F(CeilingDatabaseHost, ANewFillingEditedInPlaceIsSavedWithOk) {
  std::string log = run(
      "dialog 183: press 1101\n"
      "menu 40003\n"
      "dialog 121: expect 1114 count 1; expect 1115 count 1; expect 2 visible; expect 1028 visible; "
      "mouse 1115 " + cell(0, 0) + " right; set 32752 \"Nová V2\"; "
      "mouse 1115 " + cell(1, 1) + "; set 32752 \"625\"; expect 1115 count 2; ok\n"
      "CEILINGDATABASEMODIFY\n");
  std::unique_ptr<dbItemBase> root = read(18);
  ASSERT_EQ(root->childCount(), 1) << log;
  dbItem* group = root->firstChild();
  ASSERT_EQ(group->childCount(), 2) << log;
  dbItem* added = group->lastChild();
  EXPECT_EQ(textOf(added, 1), vl::text::utf8ToCp1250("Nová V2"));
  EXPECT_DOUBLE_EQ(realOf(added, 2), 625);
  EXPECT_EQ(textOf(group->firstChild(), 1), "V1");
}

TEST_F(CeilingDatabaseHost, CancelAndACancelledChoiceLeaveEveryLibraryAsItWas) {
  std::string before[5];
  for (int kind = 16; kind <= 20; ++kind)
    before[kind - 16] = bytes(kind);
  std::string log = run(
      "dialog 183: press 1101\n"
      "menu 40003\n"
      "dialog 121: mouse 1115 " + cell(0, 0) + " right; set 32752 \"V2\"; expect 1115 count 2; cancel\n"
      "CEILINGDATABASEMODIFY\n"
      "dialog 183: cancel\n"
      "CEILINGDATABASEMODIFY\n");
  for (int kind = 16; kind <= 20; ++kind)
    EXPECT_EQ(bytes(kind), before[kind - 16]) << kind << log;
  // The editor showed once: the cancelled choice opened nothing.
  std::size_t first = log.find("121");
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find("dialog 121", log.find("dialog 121") + 1), std::string::npos) << log;
}

// Another process holds the filling library's folder exclusively: the
// editor opens read-only, offers no menu and no in-place editing, Pick
// still closes it with 1002, and nothing is written.
TEST_F(CeilingDatabaseHost, ALibraryLockedByAnotherProcessIsOnlyBrowsed) {
  const std::string before = bytes(18);
  fs::path lock = layout_->profileFolder() / "STROPY" / "CEILING_FILLING.share";
  HANDLE held = CreateFileW(vl::text::fromUtf8(lock.string()).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::string log = run(
      "dialog 183: press 1101\n"
      "dialog 121: mouse 1115 " + cell(0, 0) + " right; mouse 1114 " + cell(0, 0) + " right; "
      "mouse 1115 " + cell(0, 0) + "; snapshot; press 1028\n"
      "dialog 121: expect 1115 count 1; ok\n"
      "CEILINGDATABASEMODIFY\n"
      "escape\n");
  CloseHandle(held);
  EXPECT_EQ(bytes(18), before) << log;
  EXPECT_NE(log.find("\"Knihovna vložek\" -> 1002"), std::string::npos) << log;
  EXPECT_EQ(log.find("menu"), std::string::npos) << log;
  EXPECT_EQ(log.find("32752"), std::string::npos) << log;
}

// A new shape for the group (its menu's 40005) from a window around a
// line, a circle and a block reference: the reference is skipped, the
// group and each of its items get the two other entities as one shape and
// their box as extents; the editor opens again afterwards.
TEST_F(CeilingDatabaseHost, AGroupShapeFromPickedEntitiesSkipsTheInsert) {
  if (!vl::testing::haveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed";
  writeFillings();
  ASSERT_TRUE(drawing("block = doc.blocks.new('B')\nblock.add_line((0, 0), (5000, 5000))\n"
                      "msp.add_line((0, 0), (100, 0))\nmsp.add_circle((50, 50), 50)\n"
                      "msp.add_blockref('B', (1000, 1000))\n"));
  std::string log = run(
      "dialog 183: press 1101\n"
      "menu 40005\n"
      "dialog 121: mouse 1114 " + cell(0, 0) + " right\n"
      "dialog 121: expect 1115 count 2; ok\n"
      "CEILINGDATABASEMODIFY\n"
      "window -10,-10 8000,8000\n"
      "\n",
      "--drawing in.dxf");
  EXPECT_EQ(count(log, "dialog 121"), 2) << log;
  std::unique_ptr<dbItemBase> root = read(18);
  dbItem* group = root->firstChild();
  ASSERT_EQ(group->childCount(), 2);
  const std::string shape = shapeBytes(group);
  EXPECT_EQ(chainCount(group), 2) << log;
  for (const dbItem* item : {group, group->firstChild(), group->lastChild()}) {
    const auto* lib = static_cast<const ceilingLibItem*>(item);
    EXPECT_EQ(shapeBytes(item), shape);
    EXPECT_DOUBLE_EQ(lib->shapeMin().x, 0);
    EXPECT_DOUBLE_EQ(lib->shapeMin().y, 0);
    EXPECT_DOUBLE_EQ(lib->shapeMax().x, 100);
    EXPECT_DOUBLE_EQ(lib->shapeMax().y, 100);
  }
}

// A new shape for the selected filling (the item menu's 40005): a square
// picked from the drawing; the reopened editor shows it stretched to the
// filling's width and height (500 x 200), the other filling keeps none.
TEST_F(CeilingDatabaseHost, AnItemShapeIsShownStretchedToTheItemsSize) {
  if (!vl::testing::haveEzdxf() || !vl::testing::pythonHas("PIL"))
    GTEST_SKIP() << "python3-ezdxf or python3-pil is not installed";
  writeFillings();
  ASSERT_TRUE(drawing("msp.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True)\n"));
  std::string log = run(
      "dialog 183: press 1101\n"
      "menu 40005\n"
      "dialog 121: mouse 1115 " + cell(0, 0) + " right\n"
      "dialog 121: picture 1053 \"preview.png\"; ok\n"
      "CEILINGDATABASEMODIFY\n"
      "window -10,-10 200,200\n"
      "\n",
      "--drawing in.dxf");
  std::unique_ptr<dbItemBase> root = read(18);
  dbItem* group = root->firstChild();
  const auto* first = static_cast<const ceilingLibItem*>(group->firstChild());
  EXPECT_EQ(chainCount(first), 1) << log;
  EXPECT_DOUBLE_EQ(first->shapeMax().x, 100);
  EXPECT_TRUE(shapeBytes(group->lastChild()).empty());
  EXPECT_TRUE(shapeBytes(group).empty());
  // The drawn square's box in the picture: 2.5 times as wide as high.
  std::string box = python(R"(import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
w, h = im.size
bg = im.getpixel((1, 1))
xs = [x for x in range(w) for y in range(h) if im.getpixel((x, y)) != bg]
ys = [y for x in range(w) for y in range(h) if im.getpixel((x, y)) != bg]
print((max(xs) - min(xs)) / (max(ys) - min(ys)) if xs else 0)
)",
                           "preview.png");
  EXPECT_NEAR(std::atof(box.c_str()), 2.5, 0.15) << box << log;
}

// Pick places the selected filling: the first point and the width
// direction; the drawing gets the filling with its ceiling record and its
// description, and the editor opens again with the filling in no use. The same filling with no width
// direction is refused with 213 and the layout's reason, nothing drawn.
TEST_F(CeilingDatabaseHost, PickPlacesTheFillingOrShowsWhyNot) {
  if (!vl::testing::haveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed";
  writeFillings();
  ASSERT_TRUE(drawing(""));
  const std::string kinds = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
ents = list(doc.modelspace())
print(len(ents), sum(1 for e in ents if e.has_xdata('VL_CEILING')), sum(1 for e in ents if e.dxftype() == 'DIMENSION'))
)";
  // Taken out of the layout again, the filling is in no use: it can be
  // deleted in the reopened editor.
  std::string log = run(
      "dialog 183: press 1101\n"
      "dialog 121: press 1028\n"
      "menu 40004\n"
      "dialog 121: mouse 1115 " + cell(0, 0) + " right; expect 1115 count 1; ok\n"
      "CEILINGDATABASEMODIFY\n"
      "1000,1000\n"
      "1500,1000\n",
      "--drawing in.dxf");
  EXPECT_TRUE(contains(log, "Umístění prvku")) << log;
  EXPECT_TRUE(contains(log, "Směr šířky")) << log;
  EXPECT_FALSE(contains(log, "Směr délky")) << log;
  EXPECT_EQ(count(log, "dialog 121"), 2) << log;
  std::string drawn = python(kinds, "drawing.dxf");
  int entities = 0, records = 0, dimensions = 0;
  ASSERT_EQ(std::sscanf(drawn.c_str(), "%d %d %d", &entities, &records, &dimensions), 3) << drawn;
  EXPECT_GT(records, 0) << drawn << log;
  EXPECT_EQ(dimensions, 1) << drawn << log;
  std::unique_ptr<dbItemBase> root = read(18);
  ASSERT_EQ(root->firstChild()->childCount(), 1) << log;
  EXPECT_EQ(textOf(root->firstChild()->firstChild(), 1), "V2");

  log = run(
      "dialog 183: press 1101\n"
      "dialog 121: press 1028\n"
      "dialog 121: ok\n"
      "CEILINGDATABASEMODIFY\n"
      "1000,1000\n"
      "1000,1000\n",
      "--drawing in.dxf");
  EXPECT_TRUE(contains(log, "Vložku nelze umístit. Chybí řada nad výběrem")) << log;
  EXPECT_EQ(python(kinds, "drawing.dxf"), "0 0 0\n") << log;
}

// The points asked for by what is placed: a beam its first point and its
// length direction, a panel cut to length both directions, one of a fixed
// length only the width direction. Escape at the last leaves the drawing
// empty and opens the editor again.
TEST_F(CeilingDatabaseHost, PlacingAsksThePointsOfTheItemsKind) {
  {
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(19));
    dbItem* group = add(*root, "panelsTypeItem", "PG");
    setReal(add(*group, "panelsItem", "Pvar"), 5, 0);
    dbItem* fixed = add(*group, "panelsItem", "Pfix");
    setReal(fixed, 4, 1200);
    setReal(fixed, 5, 3000);
    write(19, *root);
  }
  struct Case {
    const char* button;
    int row;
    bool width, length;
  };
  const Case cases[] = {{"3", 0, false, true}, {"5", 0, true, true}, {"5", 1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " row " + std::to_string(c.row));
    std::string answers = "0,0\n";
    if (c.width && c.length)
      answers += "100,0\n";
    answers += "escape\n";
    std::string log = run(std::string("dialog 183: press ") + c.button + "\n" +
                          "dialog 121: mouse 1115 " + cell(0, c.row) + "; press 1028\n"
                          "dialog 121: ok\n"
                          "CEILINGDATABASEMODIFY\n" + answers);
    EXPECT_TRUE(contains(log, "Umístění prvku")) << log;
    EXPECT_EQ(contains(log, "Směr šířky"), c.width) << log;
    EXPECT_EQ(contains(log, "Směr délky"), c.length) << log;
    EXPECT_EQ(count(log, "dialog 121"), 2) << log;
  }
}

// The panel-action library (mode 7): the item menu greys new items and
// offers no shape; Pick with nothing selected leaves the editor open; a new
// group without a current group is named with string 271.
TEST_F(CeilingDatabaseHost, ThePanelActionLibrary) {
  write(20, *std::unique_ptr<dbItemBase>(newCeilingLibraryRoot(20)));
  std::string log = run(
      "expect failure \"menu item 40003 is not offered\"\n"
      "expect failure \"menu item 40005 is not offered\"\n"
      "dialog 183: press 6\n"
      "menu 40003\n"
      "menu 40005\n"
      "menu 40001\n"
      "dialog 121: expect 1053 hidden; expect 1207 text \"Akce panelů: panely použité ve stropech.\"; "
      "mouse 1115 " + cell(0, 0) + " right; mouse 1115 " + cell(0, 0) + " right; "
      "press 1028; expect 1114 count 0; mouse 1114 " + cell(0, 0) + " right; expect 1114 count 1; ok\n"
      "CEILINGDATABASEMODIFY\n");
  EXPECT_EQ(count(log, "dialog 121"), 1) << log;
  EXPECT_FALSE(contains(log, "-> 1002")) << log;
  std::unique_ptr<dbItemBase> root = read(20);
  ASSERT_EQ(root->childCount(), 1) << log;
  EXPECT_EQ(textOf(root->firstChild(), 1), vl::text::utf8ToCp1250("Nová akce"));
}

// A panel cut to length shows its length limits after the length, a panel
// of a fixed length does not: the fourth column edits the minimum length of
// the first and the thickness of the second.
TEST_F(CeilingDatabaseHost, TheLengthLimitsShowForAPanelCutToLength) {
  {
    std::unique_ptr<dbItemBase> root(newCeilingLibraryRoot(19));
    dbItem* group = add(*root, "panelsTypeItem", "PG");
    dbItem* variable = add(*group, "panelsItem", "Pvar");
    setReal(variable, 5, 0);
    setReal(variable, 15, 6000);
    dbItem* fixed = add(*group, "panelsItem", "Pfix");
    setReal(fixed, 5, 3000);
    write(19, *root);
  }
  std::string log = run(
      "dialog 183: press 5\n"
      "dialog 121: expect 1207 text \"Panel proměnné délky: délka 0, hmotnost na metr, minimální a maximální délka.\"; "
      "mouse 1115 " + cell(3, 0) + "; set 32752 \"1500\"; "
      "mouse 1115 " + cell(0, 1) + "; mouse 1115 " + cell(3, 1) + "; set 32752 \"120\"; "
      "expect 1207 text \"Panel pevné délky: hmotnost na kus.\"; ok\n"
      "CEILINGDATABASEMODIFY\n");
  std::unique_ptr<dbItemBase> root = read(19);
  dbItem* group = root->firstChild();
  EXPECT_DOUBLE_EQ(realOf(group->firstChild(), 14), 1500) << log;
  EXPECT_DOUBLE_EQ(realOf(group->lastChild(), 6), 120) << log;
  EXPECT_DOUBLE_EQ(realOf(group->lastChild(), 14), 0) << log;
}

}  // namespace
