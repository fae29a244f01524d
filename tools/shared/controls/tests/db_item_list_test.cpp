// dbItemList: in-place edits reach the items and send 0x80C9, enumerated
// cells pick from their captions, clicks on fixed cells send 0x80CA,
// Escape cancels, column clicks sort, the header state round-trips.
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/cp1250_literal.h"
#include "shared/controls/db_item_list.h"
#include "stores/narrow_stores.h"

using namespace vl::literals;

namespace {

// A wall: 0 name (text), 1 kind (enumerated), 2 length (real), 3 code
// (integer, fixed).
class wall : public dbItem {
 public:
  wall(std::string name, int kind, double length, int code) : name(std::move(name)), kind(kind), length(length), code(code) {}
  int propertyCount() const override { return 4; }
  bool getProperty(int index, dbValue& value) const override {
    switch (index) {
      case 0: value.setString(name); return true;
      case 1: value.setInt(kind, dbValue::typeIntRange); value.setIntRange(0, 1); return true;
      case 2: value.setReal(length); value.setPrecision(-2); return true;
      case 3: value.setInt(code); return true;
      default: return false;
    }
  }
  bool setProperty(int index, const dbValue& value) override {
    int i = 0;
    double r = 0;
    std::string s;
    switch (index) {
      case 0: return value.getString(&s) && !s.empty() && (name = s, true);
      case 1: return value.getInt(&i) && i >= 0 && i <= 1 && (kind = i, true);
      case 2: return value.getReal(&r) && r > 0 && (length = r, true);
      default: return false;
    }
  }
  bool valueCaption(int index, int value, std::string* caption) const override {
    static const char* captions[] = {"Stěna", "Okno"};
    if (index != 1 || value < 0 || value > 1) return false;
    *caption = vl::text::utf8ToCp1250(captions[value]);
    return true;
  }
  dbItem* newCopy() const override { return new wall(name, kind, length, code); }
  const char* typeName() const override { return "wallItem"; }

  std::string name;
  int kind;
  double length;
  int code;
};

class root : public dbItem {
 public:
  dbItem* newCopy() const override { return new root; }
  const char* typeName() const override { return "wallRoot"; }
};

class listDialog : public CDialog {
 public:
  explicit listDialog(dbItem* walls, int options) : CDialog(320), walls_(walls), list(options) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    list.addColumn(0, "Název", 80);
    list.addColumn(1, "Druh", 60);
    list.addColumn(2, "Délka", 60);
    list.addColumn(3, "Kód", 40);
    list.showChildren(walls_);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1300, list); }

  std::vector<std::string> events;

 protected:
  LRESULT onChanged(WPARAM property, LPARAM item) {
    events.push_back("0x80C9 " + std::to_string(property) + " " + reinterpret_cast<wall*>(item)->name);
    return 0;
  }
  LRESULT onClicked(WPARAM property, LPARAM item) {
    events.push_back("0x80CA " + std::to_string(property) + " " + reinterpret_cast<wall*>(item)->name);
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  dbItem* walls_;

 public:
  dbItemList list;
};

BEGIN_MESSAGE_MAP(listDialog, CDialog)
  ON_MESSAGE(WM_DBITEM_CHANGED, &listDialog::onChanged)
  ON_MESSAGE(WM_DBITEM_CLICKED, &listDialog::onClicked)
END_MESSAGE_MAP()

class DbItemList : public vl::test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    walls_.appendChildren(new wall("A", 0, 2500, 7));
    walls_.appendChildren(new wall("B", 1, 1200, 8));
    walls_.appendChildren(new wall("C", 0, 300, 9));
  }
  wall* child(int index) {
    dbItem* item = walls_.firstChild();
    while (index-- > 0) item = item->next();
    return static_cast<wall*>(item);
  }
  // A point inside a cell of the notional list grid (columns 80, 60, 60, 40).
  static std::u16string at(int row, int column) {
    const int lefts[] = {0, 80, 140, 200};
    int x = lefts[column] + 5;
    int y = CListCtrl::kHeaderHeight + row * CListCtrl::kRowHeight + 4;
    return vl::text::fromUtf8(std::to_string(x) + " " + std::to_string(y));
  }
  root walls_;
};

TEST_F(DbItemList, AClickOnTheActiveCellEditsItAndTheParentHearsOfIt) {
  answer(u"320: select 1300 #1; mouse 1300 " + at(1, 2) + u"; set 32752 \"2500,5\"; "
         u"mouse 1300 " + at(1, 3) + u"; mouse 1300 " + at(1, 0) + u"; key 32752 escape; ok");
  listDialog dialog(&walls_, dbItemList::optInPlaceEdit);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(lastDialog().errors.empty()) << lastDialog().errors[0];
  EXPECT_EQ(child(1)->length, 2500.5);
  EXPECT_EQ(child(1)->name, "B");  // escaped
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"0x80C9 2 B", "0x80CA 3 B"}));
}

TEST_F(DbItemList, CellsShowTheirValuesAndRefusedTextChangesNothing) {
  bool ran = false;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<listDialog&>(shown);
    dbItemList& list = dialog.list;
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 1), CString("Okno"));
    EXPECT_EQ(list.GetItemText(0, 2), CString("2500"));
    EXPECT_EQ(list.getItem(2), child(2));
    EXPECT_EQ(list.getItem(3), nullptr);
    EXPECT_FALSE(list.editCell(child(0), 3));  // the code is fixed
    ASSERT_TRUE(list.editCell(child(0), 2));
    dialog.GetDlgItem(dbItemList::editorId)->SetWindowText("abc");
    EXPECT_FALSE(list.commitEdit());
    ASSERT_TRUE(list.editCell(child(0), 0));
    dialog.GetDlgItem(dbItemList::editorId)->SetWindowText("");  // the item refuses an empty name
    EXPECT_FALSE(list.commitEdit());
    ran = true;
  };
  vl::afx::DialogAnswer script;
  script.actions.push_back(look);
  vl::afx::scriptedDriver().queue(320, script);
  listDialog dialog(&walls_, dbItemList::optInPlaceEdit);
  dialog.DoModal();
  EXPECT_TRUE(ran);
  EXPECT_EQ(child(0)->length, 2500);
  EXPECT_EQ(child(0)->name, "A");
  EXPECT_TRUE(dialog.events.empty());
}

TEST_F(DbItemList, AnEnumeratedCellPicksACaptionAndAnEditGoesToEverySelectedRow) {
  vl::afx::DialogAction prepare;
  prepare.kind = vl::afx::ActionKind::call;
  prepare.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<listDialog&>(shown);
    dialog.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    dialog.list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    dialog.list.setMultiPrompt(600);
    dialog.list.updateMultiSelection();
    EXPECT_EQ(dialog.list.summaries()[1], CString("Stěna"_cp1250));            // shared
    EXPECT_EQ(dialog.list.summaries()[2], CString("Čekejte prosím..."_cp1250));  // differs
    ASSERT_TRUE(dialog.list.editCell(child(2), 1));
  };
  vl::afx::DialogAnswer script;
  script.actions.push_back(prepare);
  vl::afx::DialogAction pick;
  pick.kind = vl::afx::ActionKind::select;
  pick.control = dbItemList::editorId;
  pick.value = 1;
  script.actions.push_back(pick);
  vl::afx::scriptedDriver().queue(320, script);
  listDialog dialog(&walls_, dbItemList::optInPlaceEdit | dbItemList::optMultiSelection);
  dialog.DoModal();
  EXPECT_TRUE(lastDialog().errors.empty());
  EXPECT_EQ(child(0)->kind, 1);
  EXPECT_EQ(child(1)->kind, 1);
  EXPECT_EQ(child(2)->kind, 1);
  // Several rows: one posted message per row, in row order.
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"0x80C9 1 A", "0x80C9 1 C"}));
}

TEST_F(DbItemList, ColumnClicksSortAndTheHeaderStateIsKeptPerParentClass) {
  std::string file = settingsFile();
  answer(u"320: column 1300 2; column 1300 2; ok");
  {
    listDialog dialog(&walls_, dbItemList::optInPlaceEdit);
    dialog.DoModal();
  }
  bool ran = false;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& shown) {
    dbItemList& list = static_cast<listDialog&>(shown).list;
    list.sortBy(2, true);
    EXPECT_EQ(list.GetItemText(0, 0), CString("C"));
    EXPECT_EQ(list.GetItemText(2, 0), CString("A"));
    // Clicking the same column turns the order round.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list.m_hWnd;
    click.hdr.idFrom = 1300;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iSubItem = 2;
    shown.SendMessage(WM_NOTIFY, 1300, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(list.GetItemText(0, 0), CString("A"));
    EXPECT_FALSE(list.sortAscending());
    list.SetColumnWidth(1, 33);
    EXPECT_TRUE(list.headerStateAt(file.c_str(), "WALLS", false));
    ran = true;
  };
  vl::afx::DialogAnswer script;
  script.actions.push_back(look);
  vl::afx::scriptedDriver().queue(320, script);
  {
    listDialog dialog(&walls_, dbItemList::optInPlaceEdit);
    dialog.DoModal();
  }
  ASSERT_TRUE(ran);
  prf_store2 store(file.c_str(), "WALLS");
  std::vector<int> sizes;
  ASSERT_EQ(store.getIntArray("HEADER_SIZES_wallRoot", &sizes), 0);
  EXPECT_EQ(sizes, (std::vector<int>{80, 33, 60, 40}));
  int sortItem = -1;
  EXPECT_EQ(store.getInt("SORT_ITEM_wallRoot", &sortItem), 0);
  EXPECT_EQ(sortItem, 2);

  // Loading applies the widths and the sort.
  ran = false;
  look.callback = [&](CWnd& shown) {
    dbItemList& list = static_cast<listDialog&>(shown).list;
    list.loadHeaderState(file.c_str(), "WALLS");
    EXPECT_EQ(list.GetColumnWidth(1), 33);
    EXPECT_EQ(list.sortProperty(), 2);
    EXPECT_FALSE(list.sortAscending());
    EXPECT_EQ(list.GetItemText(0, 0), CString("A"));
    ran = true;
  };
  script.actions = {look};
  vl::afx::scriptedDriver().queue(320, script);
  {
    listDialog dialog(&walls_, dbItemList::optInPlaceEdit);
    dialog.DoModal();
  }
  EXPECT_TRUE(ran);
}

TEST_F(DbItemList, EnterOnTheListEditsTheFocusedRowAndDeletingSelectedRowsRemovesTheItems) {
  answer(u"320: select 1300 #2; key 1300 enter; set 32752 \"Nová\"; ok");
  {
    listDialog dialog(&walls_, dbItemList::optInPlaceEdit);
    dialog.DoModal();
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"0x80C9 0 Nová"_cp1250}));
  }
  EXPECT_EQ(child(2)->name, "Nová"_cp1250);

  vl::afx::DialogAction remove;
  remove.kind = vl::afx::ActionKind::call;
  remove.callback = [&](CWnd& shown) {
    dbItemList& list = static_cast<listDialog&>(shown).list;
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.deleteSelectedRows(), 2);
    EXPECT_EQ(list.GetItemCount(), 1);
  };
  vl::afx::DialogAnswer script;
  script.actions = {remove};
  vl::afx::scriptedDriver().queue(320, script);
  {
    listDialog dialog(&walls_, dbItemList::optInPlaceEdit);
    dialog.DoModal();
  }
  EXPECT_EQ(walls_.childCount(), 1);
  EXPECT_EQ(child(0)->name, "Nová"_cp1250);
}

}  // namespace
