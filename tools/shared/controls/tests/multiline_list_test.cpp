// multilineList: edits through the in-place editor reach the owner's
// arrays with their notifications; check boxes, the empty row, deleting
// and the highlighted names.
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/cp1250_literal.h"
#include "shared/controls/multiline_list.h"

using namespace vl::literals;

namespace {

class dataDialog : public CDialog {
 public:
  dataDialog() : CDialog(356) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    list.setShowCheckBoxes(true);
    list.setEmptyRow(true);
    list.setArrays(&names, &values, &checks);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1001, list); }

  multilineList list;
  CStringArray names, values;
  CArray<int> checks;
  std::vector<std::string> events;

 protected:
  LRESULT onRows(WPARAM column, LPARAM row) {
    events.push_back(std::to_string(int(column)) + "," + std::to_string(int(row)));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(dataDialog, CDialog)
  ON_MESSAGE(multilineList::WM_ROWS_CHANGED, &dataDialog::onRows)
END_MESSAGE_MAP()

// A point in a cell: column 0 at x 30, column 1 at x 120; the check box at x 5.
std::u16string at(int x, int row) {
  return vl::text::fromUtf8(std::to_string(x) + " " +
                            std::to_string(multilineList::headerHeight + row * multilineList::rowHeight + 5));
}

std::vector<std::string> texts(const CStringArray& array) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < array.GetSize(); ++i) out.emplace_back(array.GetAt(i).GetString());
  return out;
}

using MultilineList = vl::test::ControlsTest;

TEST_F(MultilineList, EditsChecksNewRowsAndDeletionsReachTheArrays) {
  dataDialog dialog;
  dialog.names.Add(CString("Rozměr (m)"_cp1250));
  dialog.names.Add(CString("Barva"));
  dialog.names.Add(CString("Typ"));
  dialog.values.Add(CString("2,5"));
  dialog.values.Add(CString("modrá"_cp1250));
  dialog.values.Add(CString("A"));
  // Row 1 value edited by two clicks; row 0 ticked; a new row typed into
  // the empty row; row 2 emptied (name and value) goes; then Delete on
  // row 0.
  std::u16string script = u"356: mouse 1001 " + at(120, 1) + u"; mouse 1001 " + at(120, 1) +
                          u"; set 32753 \"zelená\"; mouse 1001 " + at(5, 0) + u"; mouse 1001 " + at(30, 3) + u" dblclick" +
                          u"; set 32753 \"Nový\"; mouse 1001 " + at(30, 2) + u" dblclick; set 32753 \"\"; " +
                          u"mouse 1001 " + at(120, 2) + u" dblclick; set 32753 \"\"; mouse 1001 " + at(30, 0) +
                          u"; key 1001 delete; ok";
  answer(script);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  for (const std::string& error : lastDialog().errors) ADD_FAILURE() << error;
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"1,1", "0,3", "0,2", "1,2", "-1,-1", "-1,0"}));
  EXPECT_EQ(texts(dialog.names), (std::vector<std::string>{"Barva", "Nový"_cp1250}));
  EXPECT_EQ(texts(dialog.values), (std::vector<std::string>{"zelená"_cp1250, ""}));
  ASSERT_EQ(dialog.checks.GetSize(), 2);
  EXPECT_EQ(dialog.checks.GetAt(0), 0);  // the ticked row 0 was deleted
}

TEST_F(MultilineList, CellsCaptionsHighlightAndEscape) {
  bool ran = false;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<dataDialog&>(shown);
    multilineList& list = dialog.list;
    EXPECT_EQ(list.caption(0), CString("Název"_cp1250));
    EXPECT_EQ(list.caption(1), CString("Hodnota"));
    EXPECT_EQ(list.rowCount(), 4);  // three rows and the empty one
    EXPECT_EQ(list.getCellText(1, 0), CString("2,5"));
    EXPECT_EQ(list.getCellText(1, 3), CString(" "));
    EXPECT_EQ(list.getCellText(2, 0), CString(" "));
    EXPECT_FALSE(list.isHighlighted(0));  // the owner has not asked yet
    list.setHighlight(true);
    EXPECT_TRUE(list.isHighlighted(0));   // "Rozměr (m)": string 270 with a bracketed part
    EXPECT_FALSE(list.isHighlighted(1));
    EXPECT_TRUE(list.isHighlighted(2));   // string 576
    list.setCurrentRow(1);
    int column = -2, row = -2;
    list.getCurrentCell(column, row);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 0);
    ASSERT_TRUE(list.editCell(0, 1));
    ran = true;
  };
  vl::afx::DialogAnswer script;
  script.actions = {look};
  vl::afx::DialogAction type;
  type.kind = vl::afx::ActionKind::key;
  type.control = multilineList::editorId;
  type.value = VK_ESCAPE;
  script.actions.push_back(type);
  vl::afx::scriptedDriver().queue(356, script);
  dataDialog dialog;
  dialog.names.Add(CString("Rozměr (m)"_cp1250));
  dialog.names.Add(CString("Barva"));
  dialog.names.Add(CString("Typ"));
  dialog.values.Add(CString("2,5"));
  dialog.values.Add(CString("modrá"_cp1250));
  dialog.values.Add(CString("A"));
  dialog.DoModal();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(dialog.events.empty());
  EXPECT_EQ(texts(dialog.names)[1], "Barva");
}

}  // namespace

namespace {

TEST_F(MultilineList, AValueWithSuggestionsIsPickedFromThem) {
  vl::afx::DialogAction prepare;
  prepare.kind = vl::afx::ActionKind::call;
  prepare.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<dataDialog&>(shown);
    dialog.list.setSuggestions({{CString("Barva"), {CString("modrá"_cp1250), CString("zelená"_cp1250)}}});
    ASSERT_TRUE(dialog.list.editCell(1, 0));
  };
  vl::afx::DialogAnswer script;
  script.actions = {prepare};
  vl::afx::DialogAction pick;
  pick.kind = vl::afx::ActionKind::select;
  pick.control = multilineList::editorId;
  pick.value = 1;
  script.actions.push_back(pick);
  vl::afx::scriptedDriver().queue(356, script);
  dataDialog dialog;
  dialog.names.Add(CString("Barva"));
  dialog.values.Add(CString("modrá"_cp1250));
  dialog.DoModal();
  EXPECT_TRUE(lastDialog().errors.empty());
  EXPECT_EQ(dialog.values.GetAt(0), CString("zelená"_cp1250));
  EXPECT_EQ(dialog.events, (std::vector<std::string>{"1,0"}));
}

}  // namespace
