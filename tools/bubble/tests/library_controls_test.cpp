// The bubble library's tree and list in the library tab's template (331),
// over a schema library on the kvzDBase stand-in, driven as the user drives
// them (selection, header clicks, drag and drop with the drag timer, keys,
// double clicks); the editing operations and thumbnails through the same
// controls. Database rows are read back with the sqlite3 command-line tool.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bubble/library_browser.h"
#include "bubble/library_controls.h"
#include "library_fixture.h"
#include "platform/afx/afx.h"
#include "platform/text.h"
#include "shared/rb/rb_chain.h"
#include "shared/rb/rb_container.h"

namespace {

using bubbletest::LibraryBrowser;
using kvzDatabase::Database;
using vl::afx::DialogAction;
using namespace vl::literals;

class browserDialog : public CDialog {
 public:
  explicit browserDialog(Database* database)
      : CDialog(331), shared(database, &tree, &list), tree(&shared), list(&shared) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    HINSTANCE module = AfxGetResourceHandle();
    auto icon = [module](int id) { return LoadIconA(module, MAKEINTRESOURCEA(id)); };
    shared.folderIcon64 = icon(336);
    shared.folderIcon32 = icon(335);
    shared.placeholderIcon64 = shared.placeholderIcon32 = icon(126);
    shared.errorIcon64 = shared.errorIcon32 = icon(126);
    shared.closedFolderIcon16 = icon(334);
    shared.openFolderIcon16 = icon(337);
    shared.itemIcon16 = icon(338);
    shared.copyCursor = LoadCursorA(module, MAKEINTRESOURCEA(340));
    const int columns[][3] = {{477, 0, 100}, {478, 1, 40}, {479, 2, 40}, {480, 4, 120}, {562, 6, 110}, {481, 5, 90}};
    for (const auto& column : columns) {
      CString caption;
      caption.LoadString(UINT(column[0]));
      shared.columnCaptions.Add(caption);
      shared.columnKinds.Add(column[1]);
      shared.columnWidths.Add(column[2]);
    }
    shared.callbackUser = this;
    shared.selectionNotice = [](void* user, int id) { static_cast<browserDialog*>(user)->notices.push_back(id); };
    shared.deleteConfirmation = [](void* user, int id) {
      auto* self = static_cast<browserDialog*>(user);
      self->asked.push_back(id);
      return self->allowDelete;
    };
    shared.initControls();
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, 1509, tree);
    DDX_Control(dx, 1001, list);
  }
  void onListDoubleClick(NMHDR*, LRESULT* result) {
    ++pageDoubleClicks;
    *result = 0;
  }

  bubbleDbSharedData shared;
  bubbleDbTree tree;
  bubbleDbList list;
  std::vector<int> notices;
  std::vector<int> asked;
  bool allowDelete = true;
  int pageDoubleClicks = 0;

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(browserDialog, CDialog)
  ON_NOTIFY(NM_DBLCLK, 1001, &browserDialog::onListDoubleClick)
END_MESSAGE_MAP()

// The ids of the list's rows in order.
std::vector<int> rows(CListCtrl& list) {
  std::vector<int> ids;
  for (int row = 0; row < list.GetItemCount(); ++row) ids.push_back(int(list.GetItemData(row)));
  return ids;
}

// The ids of a tree item's children (TVI_ROOT: the top) in order.
std::vector<int> children(CTreeCtrl& tree, HTREEITEM parent) {
  std::vector<int> ids;
  for (HTREEITEM child = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); child;
       child = tree.GetNextSiblingItem(child))
    ids.push_back(bubbleDbSharedData::idOfTreeData(tree.GetItemData(child)));
  return ids;
}

HTREEITEM treeItem(bubbleDbSharedData& shared, int id) {
  HTREEITEM item = nullptr;
  return shared.findTreeItem(&item, id, true) == 0 ? item : nullptr;
}

// A point on the label of the tree's shown line (depth: its level).
std::u16string onLine(int line, int depth = 0) {
  return vl::text::fromUtf8(std::to_string((depth + 1) * CTreeCtrl::kIndent + 5) + " " +
                            std::to_string(line * CTreeCtrl::kItemHeight + 4));
}

class LibraryControls : public LibraryBrowser {
 protected:
  void SetUp() override {
    LibraryBrowser::SetUp();
    inner_ = add(doors_, "Vnitrni", true, "");
    deep_ = add(inner_, "Hluboke", false, "AAA0000-0001", "0.9\n2.1\n\n");
    windows_ = add(0, "Okna", true, "");
    window_ = add(windows_, "Okno", false, "AAA0000-0002", "1.5\n1.25\n");
  }

  // The script's actions (the host script's form) on the browser dialog,
  // then the calls, then the closing of the dialog.
  static std::vector<DialogAction> script(const std::u16string& text) {
    UINT id = 0;
    vl::afx::DialogAnswer answer;
    std::string error;
    EXPECT_TRUE(vl::afx::parseDialogAnswer(u"331: " + text, id, answer, error)) << error;
    return answer.actions;
  }
  static DialogAction call(std::function<void(browserDialog&)> body) {
    DialogAction action;
    action.kind = vl::afx::ActionKind::call;
    action.callback = [body](CWnd& shown) { body(static_cast<browserDialog&>(shown)); };
    return action;
  }
  // Runs the dialog through the steps and closes it.
  void run(std::vector<std::vector<DialogAction>> steps) {
    vl::afx::DialogAnswer answer;
    for (auto& step : steps) answer.actions.insert(answer.actions.end(), step.begin(), step.end());
    for (auto& action : script(u"close")) answer.actions.push_back(action);
    vl::afx::scriptedDriver().queue(331, answer);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    browserDialog dialog(db_);
    dialog.DoModal();
    for (const std::string& error : lastDialog().errors) ADD_FAILURE() << error;
  }
  static std::vector<DialogAction> one(DialogAction action) { return {std::move(action)}; }

  int inner_ = 0, deep_ = 0, windows_ = 0, window_ = 0;
};

TEST_F(LibraryControls, TheListAndTheTreeFollowEachOtherAndTheBranchesOnThePathOpen) {
  run({one(call([&](browserDialog& d) {
         EXPECT_EQ(children(d.tree, TVI_ROOT), (std::vector<int>{doors_, sliding_, windows_}));
         EXPECT_EQ(rows(d.list), (std::vector<int>{doors_, sliding_, windows_}));
         EXPECT_EQ(d.shared.listFolder(), 0);
       })),
       // A folder chosen in the tree opens in the list.
       script(u"select 1509 path 0"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(rows(d.list), (std::vector<int>{single_, inner_}));
         EXPECT_EQ(d.shared.lastSelectedItem(), -1);
         EXPECT_EQ(d.notices, std::vector<int>{doors_});
         // An item of a branch the tree never opened, chosen in the list.
         d.shared.reloadList(inner_);
         d.notices.clear();
       })),
       script(u"select 1001 #0"),
       one(call([&](browserDialog& d) {
         HTREEITEM caret = d.tree.GetSelectedItem();
         ASSERT_NE(caret, nullptr);
         EXPECT_EQ(bubbleDbSharedData::idOfTreeData(d.tree.GetItemData(caret)), deep_);
         HTREEITEM doors = treeItem(d.shared, doors_), inner = treeItem(d.shared, inner_);
         EXPECT_TRUE(d.tree.GetItemState(doors, TVIS_EXPANDED) & TVIS_EXPANDED);
         EXPECT_TRUE(d.tree.GetItemState(inner, TVIS_EXPANDED) & TVIS_EXPANDED);
         EXPECT_EQ(children(d.tree, doors), (std::vector<int>{single_, inner_}));
         EXPECT_EQ(children(d.tree, inner), std::vector<int>{deep_});
         // The tree's own selection notice came back into the guard: one
         // selection change, one current item.
         EXPECT_EQ(d.notices, std::vector<int>{deep_});
         EXPECT_EQ(d.shared.currentIdText().str(), "AAA0000-0001");
         EXPECT_EQ(d.shared.lastSelectedItem(), deep_);
         EXPECT_EQ(d.shared.selectionGuard(), -1);
         EXPECT_EQ(d.list.GetNextItem(-1, LVNI_SELECTED), 0);
       }))});
}

TEST_F(LibraryControls, TextsAndImagesOnRequestInEveryViewMode) {
  run({one(call([&](browserDialog& d) {
    auto text = [&](int row, int column) { return vl::text::toUtf8(vl::afx::displayedItemText(d.list, row, column)); };
    d.shared.reloadList(doors_);
    ASSERT_EQ(rows(d.list), (std::vector<int>{single_, inner_}));
    EXPECT_EQ(text(0, 0), "Jednokřídlé\n1200 x 450");
    EXPECT_EQ(text(1, 0), "Vnitrni");
    EXPECT_EQ(vl::text::toUtf8(vl::afx::displayedTreeText(d.tree, treeItem(d.shared, doors_))), "Dveře");

    d.shared.setViewMode(bubbleDbSharedData::kModeDetails);
    EXPECT_EQ(d.list.GetStyle() & LVS_TYPEMASK, LVS_REPORT);
    std::vector<std::string> cells;
    for (int column = 0; column < 6; ++column) cells.push_back(text(0, column));
    EXPECT_EQ(cells, (std::vector<std::string>{"Jednokřídlé", "1200", "450", "Popis", "", "IHR0123-4567"}));
    EXPECT_EQ(text(1, 1), "") << "folders show only their name";
    EXPECT_EQ(d.shared.listImage(single_), bubbleDbSharedData::kItemImage);
    EXPECT_EQ(d.shared.listImage(inner_), bubbleDbSharedData::kClosedFolderImage);
    EXPECT_EQ(d.shared.listText(9999, 0).str(), "-");
    EXPECT_EQ(d.shared.listImage(9999), -1);
    d.shared.setViewMode(bubbleDbSharedData::kModeSmallIcons);
    EXPECT_EQ(d.list.GetStyle() & LVS_TYPEMASK, LVS_SMALLICON);
    EXPECT_EQ(text(0, 0), "Jednokřídlé");

    // The tree's pictures: a folder closed, then open; an item.
    NMTVDISPINFOA ask{};
    ask.hdr = NMHDR{d.tree.GetSafeHwnd(), 1509, TVN_GETDISPINFOA};
    ask.item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ask.item.hItem = treeItem(d.shared, doors_);
    ask.item.lParam = LPARAM(d.tree.GetItemData(ask.item.hItem));
    LRESULT result = 0;
    d.OnNotify(1509, reinterpret_cast<LPARAM>(&ask), &result);
    EXPECT_EQ(ask.item.iImage, bubbleDbSharedData::kClosedFolderImage);
    d.tree.Expand(ask.item.hItem, TVE_EXPAND);
    d.OnNotify(1509, reinterpret_cast<LPARAM>(&ask), &result);
    EXPECT_EQ(ask.item.iSelectedImage, bubbleDbSharedData::kOpenFolderImage);
  }))});
}

TEST_F(LibraryControls, HeaderClicksSortByTheColumnsKind) {
  int times = add(0, "Casy", true, "");
  int a = add(times, "A", false, "", "2\n\n\n28.12.2026 10:00\n");
  int b = add(times, "B", false, "", "10\n\n\n01.01.2025 08:00\n");
  int c = add(times, "C", false, "", "3\n\n\n10:00 28.12.2026\n");
  int e = add(times, "E", false, "", "1\n\n\n31.13.2025 08:00\n");  // no month 13
  run({one(call([&](browserDialog& d) {
         d.shared.setViewMode(bubbleDbSharedData::kModeDetails);
         d.shared.reloadList(times);
       })),
       script(u"column 1001 4"),
       one(call([&](browserDialog& d) {
         // Unreadable times first, among themselves by text.
         EXPECT_EQ(rows(d.list), (std::vector<int>{c, e, b, a}));
       })),
       script(u"column 1001 4"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(rows(d.list), (std::vector<int>{e, c, a, b})) << "descending, unreadable still first";
       })),
       script(u"column 1001 1"),
       one(call([&](browserDialog& d) { EXPECT_EQ(rows(d.list), (std::vector<int>{e, a, c, b})); })),
       script(u"column 1001 0"),
       one(call([&](browserDialog& d) { EXPECT_EQ(rows(d.list), (std::vector<int>{a, b, c, e})); })),
       script(u"column 1001 0"),
       one(call([&](browserDialog& d) { EXPECT_EQ(rows(d.list), (std::vector<int>{e, c, b, a})); }))});
}

TEST_F(LibraryControls, DraggingMovesFoldersAndCopiesItemsWithCtrl) {
  // Root lines: 0 Dveře, 1 Posuvné, 2 Okna. An item dragged with Ctrl onto
  // a folder is copied into it; the cursor follows Ctrl at once.
  HCURSOR copyCursor = nullptr;
  run({script(u"mouse 1509 " + onLine(1) + u" down; mouse 1509 " + onLine(2) + u" drag; mouse 1509 " + onLine(2) +
              u" drag ctrl"),
       one(call([&](browserDialog& d) {
         copyCursor = d.shared.copyCursor;
         EXPECT_TRUE(d.tree.dragging());
         EXPECT_EQ(GetCursor(), copyCursor);
       })),
       script(u"timer 1509 1"),  // Ctrl is not held: the cursor changes back
       one(call([&](browserDialog& d) { EXPECT_NE(GetCursor(), d.shared.copyCursor); })),
       script(u"key 1509 17"),
       one(call([&](browserDialog& d) { EXPECT_EQ(GetCursor(), d.shared.copyCursor); })),
       script(u"mouse 1509 " + onLine(2) + u" up ctrl"),
       one(call([&](browserDialog& d) { EXPECT_FALSE(d.tree.dragging()); }))});
  EXPECT_EQ(sql("SELECT count(*) FROM entries"), "8\n");
  EXPECT_EQ(sql("SELECT parent FROM entries WHERE id = " + std::to_string(sliding_)), "0\n");
  EXPECT_EQ(sql("SELECT count(*) FROM entries WHERE parent = " + std::to_string(windows_)), "2\n");

  // A folder dragged with Ctrl is moved.
  run({script(u"mouse 1509 " + onLine(0) + u" down; mouse 1509 " + onLine(2) + u" drag ctrl; mouse 1509 " +
              onLine(2) + u" drag ctrl"),
       one(call([&](browserDialog& d) { EXPECT_NE(GetCursor(), d.shared.copyCursor); })),
       script(u"mouse 1509 " + onLine(2) + u" up ctrl")});
  EXPECT_EQ(sql("SELECT count(*) FROM entries"), "8\n") << "nothing copied";
  EXPECT_EQ(sql("SELECT parent FROM entries WHERE id = " + std::to_string(inner_)), std::to_string(doors_) + "\n");
  EXPECT_EQ(sql("SELECT count(*), parent FROM entries WHERE id = " + std::to_string(doors_)),
            "1|" + std::to_string(windows_) + "\n");
}

TEST_F(LibraryControls, DropsOnEmptySpaceGoToTheRootAndReleasesOutsideChangeNothing) {
  // Dveře opened: 0 Dveře, 1 Jednokřídlé, 2 Vnitrni, 3 Posuvné, 4 Okna.
  run({script(u"expand 1509 0"),
       script(u"mouse 1509 " + onLine(1, 1) + u" down; mouse 1509 40 150 drag; mouse 1509 40 150 drag"),
       one(call([&](browserDialog& d) { EXPECT_EQ(d.tree.dropTarget(), TVI_ROOT); })),
       script(u"mouse 1509 40 150 up")});
  EXPECT_EQ(sql("SELECT parent FROM entries WHERE id = " + std::to_string(single_)), "0\n");

  std::string before = sql("SELECT id, parent, sort_order FROM entries ORDER BY id");
  run({script(u"mouse 1509 " + onLine(1) + u" down; mouse 1509 " + onLine(0) + u" drag; mouse 1509 900 900 drag"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(d.tree.dropTarget(), nullptr);
         EXPECT_EQ(GetCursor(), d.shared.noDropCursor);
       })),
       script(u"mouse 1509 900 900 up"),
       one(call([&](browserDialog& d) { EXPECT_TRUE(d.tree.dragging()) << "the timer ends it"; })),
       script(u"timer 1509 1"),
       one(call([&](browserDialog& d) {
         EXPECT_FALSE(d.tree.dragging());
         EXPECT_EQ(d.tree.GetDropHilightItem(), nullptr);
       }))});
  EXPECT_EQ(sql("SELECT id, parent, sort_order FROM entries ORDER BY id"), before);
}

TEST_F(LibraryControls, TheDragTimerScrollsFromTheSixthTickAndOpensAFolderItRestsOn) {
  for (int i = 0; i < 12; ++i) add(0, ("Polozka " + std::to_string(i)).c_str(), false, "");
  auto ticks = [](int count) {
    std::u16string text = u"timer 1509 1";
    for (int i = 1; i < count; ++i) text += u"; timer 1509 1";
    return script(text);
  };
  auto first = [](browserDialog& d) {
    return bubbleDbSharedData::idOfTreeData(d.tree.GetItemData(d.tree.GetFirstVisibleItem()));
  };
  std::vector<int> seen;
  run({one(call([&](browserDialog& d) {
         for (int i = 0; i < 4; ++i) d.tree.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
       })),
       // Lines now start at the fifth root entry; the drag rests in the top
       // band.
       script(u"mouse 1509 " + onLine(8) + u" down; mouse 1509 40 3 drag; mouse 1509 40 3 drag"),
       ticks(5), one(call([&](browserDialog& d) { seen.push_back(first(d)); })),
       ticks(1), one(call([&](browserDialog& d) { seen.push_back(first(d)); })),
       ticks(1), one(call([&](browserDialog& d) { seen.push_back(first(d)); })),
       // Out of the band and back: the count starts again.
       script(u"mouse 1509 40 60 drag; timer 1509 1; mouse 1509 40 3 drag"),
       ticks(5), one(call([&](browserDialog& d) { seen.push_back(first(d)); })),
       ticks(1), one(call([&](browserDialog& d) { seen.push_back(first(d)); })),
       script(u"key 1509 escape"),
       one(call([&](browserDialog& d) { EXPECT_FALSE(d.tree.dragging()); }))});
  // Root entries: Dveře, Posuvné, Okna, then Polozka 0 ... (the fifth is
  // Polozka 1).
  std::vector<int> root;
  for (const char* name : {"Polozka 1", "Polozka 0", "Okna"})
    root.push_back(std::stoi(sql(std::string("SELECT id FROM entries WHERE text = '") + name + "'")));
  EXPECT_EQ(seen, (std::vector<int>{root[0], root[1], root[2], root[2], sliding_}));

  // Resting on a closed folder: it opens at the twelfth tick.
  bool openedEarly = true, opened = false;
  run({script(u"mouse 1509 " + onLine(1) + u" down; mouse 1509 " + onLine(0) + u" drag; mouse 1509 " +
              onLine(0) + u" drag"),
       ticks(11), one(call([&](browserDialog& d) {
         openedEarly = d.tree.GetItemState(treeItem(d.shared, doors_), TVIS_EXPANDED) & TVIS_EXPANDED;
       })),
       ticks(1), one(call([&](browserDialog& d) {
         HTREEITEM doors = treeItem(d.shared, doors_);
         opened = d.tree.GetItemState(doors, TVIS_EXPANDED) & TVIS_EXPANDED;
         EXPECT_EQ(children(d.tree, doors), (std::vector<int>{single_, inner_})) << "filled as it opened";
       })),
       script(u"key 1509 escape")});
  EXPECT_FALSE(openedEarly);
  EXPECT_TRUE(opened);
}

TEST_F(LibraryControls, KeysAndDoubleClicks) {
  run({// Enter on a folder of the list opens it; Escape does not close the dialog.
       script(u"select 1001 #0; key 1001 enter; key 1001 escape"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(rows(d.list), (std::vector<int>{single_, inner_}));
         d.shared.reloadList(0);
       })),
       // A double click on a folder opens it and stays in the list.
       script(u"mouse 1001 5 24 dblclick"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(d.shared.listFolder(), doors_);
         EXPECT_EQ(d.pageDoubleClicks, 0);
       })),
       // On an item it selects the item in the tree and reaches the page.
       script(u"mouse 1001 5 24 dblclick"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(d.pageDoubleClicks, 1);
         EXPECT_EQ(bubbleDbSharedData::idOfTreeData(d.tree.GetItemData(d.tree.GetSelectedItem())), single_);
         d.allowDelete = false;
       })),
       // Delete on the tree's caret asks first; refused, nothing changes.
       script(u"key 1509 delete"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(d.asked, std::vector<int>{single_});
         d.allowDelete = true;
       })),
       script(u"key 1509 delete; key 1509 enter"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(treeItem(d.shared, single_), nullptr);
         EXPECT_EQ(rows(d.list), std::vector<int>{inner_});
       }))});
  EXPECT_EQ(sql("SELECT count(*) FROM entries WHERE id = " + std::to_string(single_)), "0\n");
}

TEST_F(LibraryControls, SavingPlacesNewEntriesAndMovingKeepsTheEnds) {
  int made = 0, folder = 0;
  run({one(call([&](browserDialog& d) {
    // A new item with a reference in another folder: into that folder,
    // right after the reference.
    bubbleDbSharedData::itemCacheData item;
    item.id = -1;
    item.name = "Nova";
    item.parseProperties("0.5\n0.25\nPopis\n");
    T_rb_container line;
    double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
    line.attach(rbList(nullptr, 0, "LINE", 62, 1, 10, a, 11, b, kRbEnd));
    GcArray<T_rb_container> geometry;
    geometry.append(line);
    EXPECT_EQ(d.shared.saveItem(&item, single_, &geometry, -1), 0);
    made = item.id;
    EXPECT_EQ(item.parent, doors_);
    EXPECT_EQ(item.idText.GetLength(), 12);
    EXPECT_EQ(children(d.tree, treeItem(d.shared, doors_)), (std::vector<int>{single_, made, inner_}))
        << "the tree follows (Dveře's branch was opened on the way)";
    EXPECT_EQ(rows(d.list), (std::vector<int>{single_, made, inner_})) << "the list shows the new item's folder";

    // A new folder under a branch not opened yet: the branch opens on the
    // way to the new folder and shows it once.
    HTREEITEM windows = treeItem(d.shared, windows_);
    bubbleDbSharedData::itemCacheData newFolder;
    newFolder.id = -1;
    newFolder.name = "Podslozka";
    newFolder.indexStatus = Database::kFolderStatus;
    EXPECT_EQ(d.shared.saveItem(&newFolder, -1, nullptr, windows_), 0);
    folder = newFolder.id;
    EXPECT_EQ(children(d.tree, windows), (std::vector<int>{window_, folder}));
    EXPECT_EQ(bubbleDbSharedData::idOfTreeData(d.tree.GetItemData(d.tree.GetSelectedItem())), folder);

    // An existing item changed: its name, properties and drawing.
    bubbleDbSharedData::itemCacheData* changed = d.shared.getEntry(single_);
    changed->name = "Zmenene";
    changed->properties.SetAt(2, "Jiny popis");
    EXPECT_EQ(d.shared.saveItem(changed, -1, nullptr, -1), 0);

    // Up from the first place and down from the last stay at the ends.
    d.shared.moveItem(treeItem(d.shared, single_), single_, -1);
    d.shared.moveItem(treeItem(d.shared, inner_), inner_, 1);
    EXPECT_EQ(children(d.tree, treeItem(d.shared, doors_)), (std::vector<int>{single_, made, inner_}));
    d.shared.moveItem(treeItem(d.shared, single_), single_, 5);
    EXPECT_EQ(children(d.tree, treeItem(d.shared, doors_)), (std::vector<int>{made, inner_, single_}));
    EXPECT_EQ(bubbleDbSharedData::idOfTreeData(d.tree.GetItemData(d.tree.GetSelectedItem())), single_);
  }))});
  auto order = [&](int id) { return sql("SELECT parent, sort_order FROM entries WHERE id = " + std::to_string(id)); };
  std::string doors = std::to_string(doors_);
  EXPECT_EQ(order(made), doors + "|0\n");
  EXPECT_EQ(order(inner_), doors + "|1\n");
  EXPECT_EQ(order(single_), doors + "|2\n");
  EXPECT_EQ(order(folder), std::to_string(windows_) + "|1\n");
  EXPECT_EQ(sql("SELECT text, properties, length(dxf) > 0 FROM entries JOIN items ON entry = id WHERE id = " +
                std::to_string(made)),
            "Nova|0.5\n0.25\nPopis\n\n|1\n");
  EXPECT_EQ(sql("SELECT text, properties, text_id FROM entries JOIN items ON entry = id WHERE id = " +
                std::to_string(single_)),
            "Zmenene|1.2\n0.45\nJiny popis\n\n|IHR0123-4567\n");
  EXPECT_EQ(sql("SELECT (status >> 31) & 1 FROM entries WHERE id = " + std::to_string(folder)), "1\n");
}

TEST_F(LibraryControls, DeletingTheLastRootEntryEmptiesTheList) {
  run({script(u"select 1509 path 2"),
       one(call([&](browserDialog& d) {
         EXPECT_EQ(rows(d.list), std::vector<int>{window_});
         EXPECT_TRUE(d.shared.deleteItem(sliding_));
         EXPECT_TRUE(d.shared.deleteItem(doors_));
         EXPECT_EQ(rows(d.list), std::vector<int>{window_}) << "other root entries are left";
         EXPECT_FALSE(d.shared.deleteItem(9999));
         EXPECT_TRUE(d.shared.deleteItem(windows_));
         EXPECT_EQ(d.tree.GetRootItem(), nullptr);
         EXPECT_EQ(d.list.GetItemCount(), 0);
         EXPECT_EQ(d.shared.getEntry(windows_), nullptr);
       }))});
  EXPECT_EQ(sql("SELECT count(*) FROM entries"), "0\n");
}

TEST_F(LibraryControls, ThumbnailsAreDrawnOnceAtOneIndexAndUnreadableDrawingsShowTheErrorPicture) {
  int drawn = add(0, "Kresba", false, "", "1\n1\n");
  int broken = add(0, "Vadna", false, "", "1\n1\n");
  {
    // A diagonal line in red.
    double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
    resbuf_16* line = rbList(nullptr, 0, "LINE", 62, 1, 10, a, 11, b, kRbEnd);
    const resbuf_16* heads[] = {line};
    kvzDatabase::vlByteArray bytes;
    ASSERT_EQ(Database::convertRbArray(heads, 1, bytes), Database::eOk);
    db_->GoIndexIDI(unsigned(drawn));
    db_->Edit(2);
    db_->SetItemsDxfA(bytes);
    db_->Update(2);
    rbFree(line);
  }
  sql("UPDATE items SET dxf = X'DEADBEEF' WHERE entry = " + std::to_string(broken));
  run({one(call([&](browserDialog& d) {
    EXPECT_EQ(d.shared.largeImages().GetImageCount(), 3);
    EXPECT_EQ(d.shared.listImage(drawn), 3);
    EXPECT_EQ(d.shared.largeImages().GetImageCount(), 4);
    EXPECT_EQ(d.shared.mediumImages().GetImageCount(), 4) << "the same index in both lists";
    EXPECT_EQ(d.shared.listImage(drawn), 3) << "drawn once";
    EXPECT_EQ(d.shared.largeImages().GetImageCount(), 4);
    EXPECT_EQ(d.shared.listImage(broken), bubbleDbSharedData::kErrorImage);
    sql("UPDATE items SET dxf = NULL WHERE entry = " + std::to_string(broken));
    EXPECT_EQ(d.shared.listImage(broken), bubbleDbSharedData::kErrorImage) << "not read again";

    // The picture: red along the diagonal (bottom left to top right), the
    // corners transparent.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 64, 64};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    ImageList_Draw(d.shared.largeImages(), 3, dc, 0, 0, ILD_NORMAL);
    int red = 0;
    for (int x = 30; x <= 34; ++x)
      for (int y = 30; y <= 34; ++y)
        if (GetPixel(dc, x, y) == RGB(255, 0, 0)) ++red;
    EXPECT_GT(red, 0);

    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 61, 61), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteObject(white);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }))});
}

}  // namespace
