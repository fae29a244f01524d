// The tile library dialogs driven as the user drives them (the dialog
// driver's answers, menu choices, file choices and message box answers)
// over a library in a temporary folder: what chooseTilingType answers the
// tiling dialog, the tree built from the levels, the editing commands with
// their records written back, their greying on a read-only library, the
// pictures and their preview, and the settings in TILING.INI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "drafting/tiling/tiling_library.h"
#include "drafting/tiling/tiling_library_dlg.h"
#include "platform/afx/dialog_driver.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "testsupport/python_script.h"
#include "tiling_fixture.h"
#include "tiling_library_fixture.h"

using namespace tilinglibtest;

namespace {

std::string g_profile;

std::string cp1250(const char* utf8) { return vl::text::utf8ToCp1250(utf8); }

// A library of two top folders: Obklady with the types Koupelna (5) and
// Kuchyně (7, properties 300 200 8), and Dlažby, empty.
std::string twoFolders() {
  return "// knihovna\r\n" + record(1, 0, "Obklady", 1) + record(2, 5, "Koupelna", 2) +
         record(3, 7, "Kuchyne", 2, 1, 300, 200, 8) + record(4, 0, "Dlazby", 1);
}

class TilingLibraryDialogs : public TilingLibrary {
 protected:
  void SetUp() override {
    TilingLibrary::SetUp();
    fs::create_directories(folder_ / "profile" / "DAT");
    g_profile = (folder_ / "profile").string() + "/";
    host_.table()->GetProfilePath = [](int, char* buffer, int size) {
      std::snprintf(buffer, std::size_t(size), "%s", g_profile.c_str());
      return buffer;
    };
    vl::platform::headlessUi().clear();
  }

  // Queues the answer of the library dialog: script actions, with the
  // callbacks (when given) run before and after them.
  static void answerLibrary(const std::u16string& actions, std::function<void(tilingLibDlg&)> before = nullptr,
                            std::function<void(tilingLibDlg&)> after = nullptr) {
    UINT id = 0;
    vl::afx::DialogAnswer parsed;
    std::string error;
    ASSERT_TRUE(vl::afx::parseDialogAnswer(u"315: " + actions, id, parsed, error)) << error;
    auto call = [](std::function<void(tilingLibDlg&)> callback) {
      vl::afx::DialogAction action;
      action.kind = vl::afx::ActionKind::call;
      action.callback = [callback](CWnd& dialog) { callback(static_cast<tilingLibDlg&>(dialog)); };
      return action;
    };
    if (before) parsed.actions.insert(parsed.actions.begin(), call(before));
    if (after) parsed.actions.insert(parsed.actions.end() - 1, call(after));  // before the closing action
    vl::afx::scriptedDriver().queue(id, parsed);
  }

  // Every failure the driver logged (actions not taken, menu items not
  // offered).
  static std::vector<std::string> driverErrors() {
    std::vector<std::string> errors;
    for (const vl::afx::DialogRecord& shown : vl::afx::dialogLog())
      errors.insert(errors.end(), shown.errors.begin(), shown.errors.end());
    return errors;
  }

  // The tree as "name@depth" in display order.
  static std::string treeOutline(tilingLibDlg& dialog) {
    std::string out;
    CTreeCtrl& tree = dialog.tree();
    auto walk = [&](auto&& self, HTREEITEM first, int depth) -> void {
      for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
        const tilingItem* shown = dialog.recordOf(item);
        out += std::string(out.empty() ? "" : " ") + (shown ? shown->name : "*") + "@" + std::to_string(depth);
        self(self, tree.GetChildItem(item), depth + 1);
      }
    };
    walk(walk, tree.GetRootItem(), 0);
    return out;
  }

  // Runs the chooser, failing on every driver failure.
  bool choose(int& typeId, tilingItem& record) {
    bool chosen = chooseTilingType(nullptr, typeId, record);
    for (const std::string& error : driverErrors()) ADD_FAILURE() << error;
    return chosen;
  }

  fs::path settings() const { return folder_ / "profile" / "DAT" / "TILING.INI"; }
  // A section of TILING.INI as configparser reads it, "key=value" sorted.
  std::string section(const char* name) const {
    std::string out = vl::testing::runPythonScript(
        folder_.string(),
        "import configparser, sys\n"
        "c = configparser.ConfigParser(interpolation=None, comment_prefixes=(';',))\n"
        "c.optionxform = str\n"
        "c.read(sys.argv[1], encoding='cp1250')\n"
        "n = sys.argv[2]\n"
        "print(' '.join(k + '=' + v for k, v in sorted(c[n].items())) if c.has_section(n) else 'none')\n",
        {settings().string(), name});
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // The record at a position of the library file.
  tilingItem fileRecord(int position) const {
    tilingItem item;
    for (const std::string& line : splitTilingLines(readFile(lib("VLOBKLADY.TXT"))))
      if (readTilingRecord(line, item) && position-- == 0) return item;
    return tilingItem{};
  }
  // The records of the library file as "name:typeId:level".
  std::string fileRecords() const {
    std::string out;
    for (const std::string& line : splitTilingLines(readFile(lib("VLOBKLADY.TXT")))) {
      tilingItem item;
      if (readTilingRecord(line, item))
        out += std::string(out.empty() ? "" : " ") + item.name + ":" + std::to_string(item.typeId) + ":" +
               std::to_string(item.level);
    }
    return out;
  }
};

// What the tiling dialog gets back: the chosen type's number and record;
// for a folder, the title item or a number no type has, 0 and no record
// (the record keeps what it held); Cancel answers false.
TEST_F(TilingLibraryDialogs, ChooserAnswers) {
  struct Case {
    const char* name;
    int asked;
    const char16_t* actions;
    bool answered;
    int typeId;
    const char* recordName;  // the out record's name afterwards
  } cases[] = {
      {"the asked type is selected", 7, u"expect 1381 selected path 1/1; ok", true, 7, "Kuchyne"},
      {"an unknown type selects the title item", 99, u"expect 1381 selected path 0; ok", true, 0, "before"},
      {"no type asked selects the title item", 0, u"expect 1381 selected path 0; ok", true, 0, "before"},
      {"a folder chosen", 5, u"expect 1381 selected path 1/0; select 1381 path 2; ok", true, 0, "before"},
      {"another type chosen", 0, u"select 1381 path 1/0; ok", true, 5, "Koupelna"},
      {"cancelled", 5, u"select 1381 path 1/1; cancel", false, 5, "before"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(lib("VLOBKLADY.TXT"), twoFolders());
    vl::afx::clearDialogLog();
    answerLibrary(c.actions);
    int typeId = c.asked;
    tilingItem chosen;
    chosen.setName("before");
    EXPECT_EQ(choose(typeId, chosen), c.answered);
    EXPECT_EQ(typeId, c.typeId);
    EXPECT_STREQ(chosen.name, c.recordName);
    if (c.typeId == 7) {
      EXPECT_EQ(chosen.param1, 300);
      EXPECT_EQ(chosen.param2, 200);
      EXPECT_EQ(chosen.param3, 8);
    }
  }
  // The dialog kept its placement; the library was locked and given back
  // once per showing.
  EXPECT_NE(section("TILING_LIB_DLG").find("PLACEMENT="), std::string::npos);
  EXPECT_EQ(std::count(g_locks.begin(), g_locks.end(), std::pair{kTilingLibraryKind, 9}), 6);
  EXPECT_EQ(std::count(g_locks.begin(), g_locks.end(), std::pair{kTilingLibraryKind, 4}), 6);
}

// An unusable library is told before any dialog opens.
TEST_F(TilingLibraryDialogs, UnusableLibraryIsReported) {
  g_lockAnswer = 0;
  writeFile(lib("VLOBKLADY.TXT"), twoFolders());
  int typeId = 5;
  tilingItem chosen;
  EXPECT_FALSE(choose(typeId, chosen));
  EXPECT_TRUE(vl::afx::dialogLog().empty());
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].style & 0xF0, unsigned(MB_ICONERROR));
  EXPECT_EQ(vl::text::toUtf8(boxes[0].caption), "Upozornění");
  EXPECT_EQ(vl::text::toUtf8(boxes[0].text).rfind("Knihovnu obkladů nelze otevřít", 0), 0u);
}

// Depths follow the levels, one deeper than the record before at most and
// ten levels at most: a jump from 1 to 4 shows as a child, the 11th and
// 12th levels beside the 10th.
TEST_F(TilingLibraryDialogs, TreeDepthsFromTheLevels) {
  std::string file = record(1, 0, "A", 1) + record(2, 3, "skok", 4) + record(3, 0, "B", 1);
  for (int level = 1; level <= 12; ++level) file += record(10 + level, 0, "L" + std::to_string(level), level);
  writeFile(lib("VLOBKLADY.TXT"), file);
  std::string outline;
  answerLibrary(u"expect 1381 count 16; ok", [&](tilingLibDlg& dialog) { outline = treeOutline(dialog); });
  int typeId = 0;
  tilingItem chosen;
  EXPECT_TRUE(choose(typeId, chosen));
  EXPECT_EQ(outline,
            "*@0 A@0 skok@1 B@0 L1@0 L2@1 L3@2 L4@3 L5@4 L6@5 L7@6 L8@7 L9@8 L10@9 L11@9 L12@9");
}

// Deleting a record at the tenth level takes the deeper records after it
// (removeItem) and their items, which show beside it: nothing in the tree
// is left pointing at a removed record.
TEST_F(TilingLibraryDialogs, DeletingAtTheTenthLevel) {
  std::string file;
  for (int level = 1; level <= 12; ++level) file += record(level, 0, "L" + std::to_string(level), level);
  file += record(20, 0, "Konec", 1);
  writeFile(lib("VLOBKLADY.TXT"), file);
  vl::platform::headlessUi().queueAnswer(IDYES);
  std::string outline;
  answerLibrary(u"select 1381 path 1/0/0/0/0/0/0/0/0/0; key 1381 delete; expect 1381 count 11; "
                u"select 1381 path 2; ok",
                nullptr, [&](tilingLibDlg& dialog) { outline = treeOutline(dialog); });
  int typeId = 0;
  tilingItem chosen;
  EXPECT_TRUE(choose(typeId, chosen));
  EXPECT_EQ(outline, "*@0 L1@0 L2@1 L3@2 L4@3 L5@4 L6@5 L7@6 L8@7 L9@8 Konec@0");
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(vl::text::toUtf8(boxes[0].text), "Smazat složku \"L10\" i s celým jejím obsahem?");
  EXPECT_EQ(fileRecords(), "L1:0:1 L2:0:2 L3:0:3 L4:0:4 L5:0:5 L6:0:6 L7:0:7 L8:0:8 L9:0:9 Konec:0:1");
}

// New records from the context menu: a cancelled new type leaves no item
// and no record, and the next one takes the following type number; a new
// top folder goes last at level 1; the edit dialogs keep their histories.
TEST_F(TilingLibraryDialogs, NewRecordsAndEdits) {
  writeFile(lib("VLOBKLADY.TXT"), twoFolders());
  auto& driver = vl::afx::scriptedDriver();
  // The item selected, then a right click on its row of the tree's grid
  // (16 pixels each, all expanded): the title 0, Obklady 1, its types 2
  // and 3, Dlazby 4. A right click does not select by itself.
  auto rightClickAt = [](const char16_t* path, int row) {
    return u"select 1381 path " + std::u16string(path) + u"; mouse 1381 60 " +
           vl::text::fromUtf8(std::to_string(16 * row + 8)) + u" right; ";
  };
  driver.queueMenuChoice(40029);
  answer(u"317: expect 1223 text \"\"; cancel");
  driver.queueMenuChoice(40029);
  // An invalid property keeps the dialog open.
  answer(u"317: set 1223 \"Obklad 20x25\"; set 1264 \"250\"; set 1286 \"200\"; set 1288 \"\"; ok; "
         u"set 1288 \"3\"; ok");
  driver.queueMenuChoice(40025);
  answer(u"316: set 1223 \"Nová\"; ok");
  driver.queueMenuChoice(40032);
  answer(u"316: expect 1223 text \"Dlazby\"; set 1223 \"Dlažby\"; ok");
  std::string outline;
  // The new type is the last of the folder's items (row 4, Dlazby moves
  // to 5) and selected.
  answerLibrary(rightClickAt(u"1", 1) + u"expect 1381 count 5; " + rightClickAt(u"1", 1) +
                    u"expect 1381 selected path 1/2; " + rightClickAt(u"0", 0) + rightClickAt(u"2", 5) + u"ok",
                nullptr, [&](tilingLibDlg& dialog) { outline = treeOutline(dialog); });
  int typeId = 0;
  tilingItem chosen;
  EXPECT_TRUE(choose(typeId, chosen));
  EXPECT_EQ(outline, cp1250("*@0 Obklady@0 Koupelna@1 Kuchyne@1 Obklad 20x25@1 Dlažby@0 Nová@0"));
  // The second new type took number 9 (8 went with the cancelled one) and
  // is the folder's first child; the new folder is last.
  EXPECT_EQ(fileRecords(), cp1250("Obklady:0:1 Obklad 20x25:9:2 Koupelna:5:2 Kuchyne:7:2 Dlažby:0:1 Nová:0:1"));
  tilingItem added = fileRecord(1);
  EXPECT_EQ(added.isType, 1);
  EXPECT_EQ(added.param1, 250);
  EXPECT_EQ(added.param2, 200);
  EXPECT_EQ(added.param3, 3);
  std::vector<vl::afx::DialogRecord> log = vl::afx::dialogLog();
  std::vector<std::u16string> captions;
  for (const auto& shown : log)
    if (shown.id == 316 || shown.id == 317) captions.push_back(shown.caption);
  ASSERT_EQ(captions.size(), 4u);
  EXPECT_EQ(captions[0], u"Nový typ obkladu");
  EXPECT_EQ(captions[2], u"Nová složka");
  EXPECT_EQ(captions[3], u"Složka");  // an edit keeps the template's title
  // Only the histories are stored, newest first, the name's shared by
  // both dialogs; what OK accepts joins them, a cancelled dialog's values
  // do not.
  EXPECT_EQ(section("TILING_NAME"),
            "#1223_HST=Dlažby|Nová|Obklad 20x25| #1264_HST=250| #1286_HST=200| #1288_HST=3|");
}

// The context menu's greying: a read-only library (another user holds it)
// greys every editing command but keeps the picture path; on a writable
// one a type takes no children and a folder no picture.
TEST_F(TilingLibraryDialogs, ContextMenuGreying) {
  struct Case {
    bool readOnly;
    const char16_t* path;  // the item right-clicked
    int row;
    UINT command;
    bool offered;
  } cases[] = {
      {true, u"1/0", 2, 40025, false}, {true, u"1", 1, 40027, false},  {true, u"1", 1, 40029, false},
      {true, u"1/0", 2, 40032, false}, {true, u"1/0", 2, 40033, false}, {true, u"1/0", 2, 40035, false},
      {true, u"1/0", 2, 40037, true},  {false, u"1/0", 2, 40027, false}, {false, u"1/0", 2, 40029, false},
      {false, u"1", 1, 40035, false},  {false, u"1", 1, 40037, false},  {false, u"1/1", 3, 40037, false},
      {false, u"0", 0, 40025, true},   {false, u"0", 0, 40032, false},  {false, u"0", 0, 40033, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + (c.readOnly ? " read-only" : " writable"));
    writeFile(lib("VLOBKLADY.TXT"), twoFolders());
    writeFile(lib("IMAGE/k.bmp"), bitmapBytes());
    writeFile(lib("VLOBKLADY.INI"), "[PICTURES]\r\n5=\\k.bmp\r\n");
    const std::string before = readFile(lib("VLOBKLADY.TXT"));
    g_lockAnswer = c.readOnly ? 2 : 1;
    g_locks.clear();
    vl::afx::clearDialogLog();
    vl::afx::scriptedDriver().clear();
    vl::afx::scriptedDriver().queueMenuChoice(c.command);
    answer(u"316: cancel");
    answer(u"317: cancel");
    answer(u"320: expect 1395 text \"" + vl::text::fromUtf8(g_folder.substr(0, g_folder.size() - 1)) +
           u"\\\\IMAGE\\\\k.bmp\"; ok");
    answerLibrary(u"select 1381 path " + std::u16string(c.path) + u"; mouse 1381 60 " +
                  vl::text::fromUtf8(std::to_string(16 * c.row + 8)) + u" right; cancel");
    int typeId = 0;
    tilingItem chosen;
    EXPECT_FALSE(chooseTilingType(nullptr, typeId, chosen));
    std::vector<std::string> errors = driverErrors();
    const std::string refused = "menu item " + std::to_string(c.command) + " is not offered; the menu was dismissed";
    EXPECT_EQ(errors, c.offered ? std::vector<std::string>{} : std::vector<std::string>{refused});
    if (c.command == 40037 && c.offered) {
      std::vector<vl::afx::DialogRecord> log = vl::afx::dialogLog();
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& shown) { return shown.id == 320; }));
    }
    // A read-only library is not written back (its comment stays) and its
    // shared lock is given back.
    if (c.readOnly) {
      EXPECT_EQ(readFile(lib("VLOBKLADY.TXT")), before);
      EXPECT_EQ(g_locks, (std::vector<std::pair<int, int>>{{7, 9}, {7, 2}}));
    }
  }
}

// A picture attached from outside the picture folder is copied there after
// the question, shown at once and again when its type is selected (the
// 200 ms timer), nothing for a folder; removing it asks first.
TEST_F(TilingLibraryDialogs, PicturesAndTheirPreview) {
  writeFile(lib("VLOBKLADY.TXT"), twoFolders());
  fs::create_directories(folder_ / "jinde");
  writeFile(folder_ / "jinde" / "dlazba.bmp", bitmapBytes());
  auto& driver = vl::afx::scriptedDriver();
  auto& ui = vl::platform::headlessUi();
  driver.queueMenuChoice(40035);
  driver.queueFileChoice(vl::text::fromUtf8((folder_ / "jinde" / "dlazba.bmp").string()));
  ui.queueAnswer(IDYES);  // copy it into the library
  driver.queueMenuChoice(40035);
  ui.queueAnswer(IDNO);  // keep it
  driver.queueMenuChoice(40035);
  ui.queueAnswer(IDYES);  // remove it
  std::vector<bool> shown;
  auto look = [&shown](tilingLibDlg& dialog) { shown.push_back(dialog.preview() != nullptr); };
  UINT id = 0;
  vl::afx::DialogAnswer steps;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"315: select 1381 path 1/0; mouse 1381 60 40 right", id, steps, error));
  auto add = [&](const char16_t* line) {
    vl::afx::DialogAnswer more;
    ASSERT_TRUE(vl::afx::parseDialogAnswer(std::u16string(u"315: ") + line, id, more, error)) << error;
    steps.actions.insert(steps.actions.end(), more.actions.begin(), more.actions.end());
  };
  auto addLook = [&] {
    vl::afx::DialogAction call;
    call.kind = vl::afx::ActionKind::call;
    call.callback = [look](CWnd& dialog) { look(static_cast<tilingLibDlg&>(dialog)); };
    steps.actions.push_back(call);
  };
  addLook();                                           // shown at once
  add(u"select 1381 path 1");                          // a folder: the timer starts
  addLook();                                           // still the picture
  add(u"timer 1000");
  addLook();                                           // nothing for the folder
  add(u"select 1381 path 1/0; timer 1000");
  addLook();                                           // the type's picture again
  add(u"mouse 1381 60 40 right; mouse 1381 60 40 right");  // No, then Yes
  addLook();                                           // removed
  add(u"ok");
  driver.queue(id, steps);
  int typeId = 0;
  tilingItem chosen;
  EXPECT_TRUE(choose(typeId, chosen));
  EXPECT_EQ(typeId, 5);
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true, false}));
  // Copied, not moved; the index lost its entry again.
  EXPECT_TRUE(fs::exists(lib("IMAGE/dlazba.bmp")));
  EXPECT_TRUE(fs::exists(folder_ / "jinde" / "dlazba.bmp"));
  EXPECT_EQ(pictures(), "\n");
  ASSERT_EQ(ui.boxes().size(), 3u);
  EXPECT_EQ(vl::text::toUtf8(ui.boxes()[1].text), "Odebrat obrázek typu obkladu?");
}

}  // namespace
