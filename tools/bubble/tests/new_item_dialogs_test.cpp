// The new schema item dialog (350) over a schema library on the kvzDBase
// stand-in, driven by the dialog driver: id texts tested by length and
// against the library, folder paths found or made (rows read with the
// sqlite3 command-line tool), a folder chosen in the box; the new action
// dialog (351).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubble/new_item_dialogs.h"
#include "library_fixture.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

using bubbletest::LibraryBrowser;

// The texts of the message boxes shown since the test began.
std::vector<std::string> boxTexts() {
  std::vector<std::string> texts;
  for (const auto& box : vl::platform::headlessUi().boxes()) texts.push_back(vl::text::toUtf8(box.text));
  return texts;
}

class NewSchemaItem : public LibraryBrowser {
 protected:
  INT_PTR run(bubbleNewSchemaItemDlg& dialog, const std::u16string& script) {
    answer(u"350: " + script);
    INT_PTR result = dialog.DoModal();
    for (const std::string& error : lastDialog().errors) ADD_FAILURE() << error;
    return result;
  }
  int rows() { return std::stoi(sql("SELECT count(*) FROM entries")); }
};

TEST_F(NewSchemaItem, IdTextsAreTestedByLengthAndAgainstTheLibraryUnlessEditing) {
  bubbleNewSchemaItemDlg dialog(*db_);
  EXPECT_EQ(run(dialog, u"set 1223 \"  Nová  \"; set 1292 \"ABC0000-000\"; ok; set 1292 \"ABC0000-00000\"; ok; "
                        u"set 1292 \"IHR0123-9999\"; ok; set 1292 \"ABC0000-0000\"; set 1291 \"Popis\"; ok"),
            IDOK);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Označení musí mít právě 12 znaků.",
                                                  "Označení musí mít právě 12 znaků.",
                                                  "Označení IHR0123-9999 už má jiná položka knihovny."}));
  EXPECT_EQ(dialog.name.str(), vl::text::utf8ToCp1250("Nová"));
  EXPECT_EQ(dialog.idText.str(), "ABC0000-0000");
  EXPECT_EQ(dialog.description.str(), "Popis");

  // The id text the dialog opened with is the item's own.
  bubbleNewSchemaItemDlg own(*db_);
  own.name = "Jednokřídlé";
  own.idText = "IHR0123-4567";
  EXPECT_EQ(run(own, u"ok"), IDOK);

  // Editing: the id text is neither changed nor tested.
  bubbleNewSchemaItemDlg edited(*db_);
  edited.editing = true;
  edited.name = "Složka";
  edited.idText = "KRATKE";
  EXPECT_EQ(run(edited, u"expect 1292 disabled; expect 1291 disabled; ok"), IDOK);
  EXPECT_EQ(edited.idText.str(), "KRATKE");
  EXPECT_EQ(boxTexts().size(), 3u);

  // An empty name keeps the dialog open.
  bubbleNewSchemaItemDlg unnamed(*db_);
  unnamed.idText = "ABC0000-0001";
  EXPECT_EQ(run(unnamed, u"set 1223 \"   \"; ok; cancel"), IDCANCEL);
}

TEST_F(NewSchemaItem, FolderPathsAreFoundOrMadeUnderTheirParents) {
  int before = rows();
  unsigned c = bubbleNewSchemaItemDlg::findOrMakeFolders(*db_, "A\\B/C");
  EXPECT_EQ(rows(), before + 3);
  std::string id = std::to_string(c);
  EXPECT_EQ(sql("SELECT c.text, b.text, a.text, a.parent FROM entries c JOIN entries b ON c.parent = b.id "
                "JOIN entries a ON b.parent = a.id WHERE c.id = " + id),
            "C|B|A|0\n");
  EXPECT_EQ(sql("SELECT (status >> 31) & 1 FROM entries WHERE id = " + id), "1\n");
  EXPECT_EQ(bubbleNewSchemaItemDlg::findOrMakeFolders(*db_, "A/B\\C"), c) << "found again";
  // A separator at the end or doubled names nothing.
  EXPECT_EQ(bubbleNewSchemaItemDlg::findOrMakeFolders(*db_, "A\\B\\C\\"), c);
  EXPECT_EQ(bubbleNewSchemaItemDlg::findOrMakeFolders(*db_, "A\\\\B//C"), c);
  EXPECT_EQ(bubbleNewSchemaItemDlg::findOrMakeFolders(*db_, ""), 0u);
  EXPECT_EQ(rows(), before + 3);
  EXPECT_EQ(sql("SELECT count(*) FROM entries WHERE text = ''"), "0\n");
  EXPECT_EQ(bubbleNewSchemaItemDlg::folderPath(*db_, c).str(), "A\\B\\C\\");
}

TEST_F(NewSchemaItem, AFolderChosenInTheBoxIsFoundAndNoneIsMade) {
  int inner = add(unsigned(doors_), "Vnitrni", true, "");
  int before = rows();
  bubbleNewSchemaItemDlg dialog(*db_);
  dialog.chooseFolder = true;
  dialog.name = "Nova";
  dialog.idText = "ABC0000-0002";
  // The box: the root, Dveře, Vnitrni (tree order).
  std::string shownPath;
  vl::afx::DialogAction pathLook;
  pathLook.kind = vl::afx::ActionKind::call;
  pathLook.callback = [&](CWnd& shown) {
    CString text;
    shown.GetDlgItem(1456)->GetWindowText(text);
    shownPath = text.str();
  };
  UINT id = 0;
  vl::afx::DialogAnswer chosen;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"350: expect 1456 count 3; select 1456 #2", id, chosen, error)) << error;
  chosen.actions.push_back(pathLook);
  vl::afx::DialogAnswer ok;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"350: ok", id, ok, error));
  chosen.actions.push_back(ok.actions[0]);
  vl::afx::scriptedDriver().queue(350, chosen);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(shownPath, vl::text::utf8ToCp1250("Dveře\\Vnitrni\\"));
  EXPECT_EQ(dialog.folder, unsigned(inner));
  EXPECT_EQ(rows(), before);

  // Without the folder box the buttons move up into its place.
  bubbleNewSchemaItemDlg plain(*db_);
  plain.name = "Nova";
  plain.idText = "ABC0000-0002";
  plain.folder = 77;
  int okTop = 0, idBottom = 0;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& shown) {
    EXPECT_FALSE(shown.GetDlgItem(1456)->IsWindowVisible());
    EXPECT_FALSE(shown.GetDlgItem(1457)->IsWindowVisible());
    CRect ok, id;
    shown.GetDlgItem(IDOK)->GetWindowRect(&ok);
    shown.GetDlgItem(1292)->GetWindowRect(&id);
    okTop = ok.top;
    idBottom = id.bottom;
  };
  vl::afx::DialogAnswer script;
  script.actions.push_back(look);
  vl::afx::scriptedDriver().queue(350, script);
  EXPECT_EQ(plain.DoModal(), IDOK);
  EXPECT_EQ(plain.folder, 77u) << "no folder without the box";
  EXPECT_LT(okTop, 92) << "OK moved up";
  EXPECT_GT(okTop, idBottom) << "and stays below the id text";
}

TEST_F(NewSchemaItem, TheNewActionDialogGivesItsName) {
  bubbleNewActionDlg dialog;
  answer(u"351: set 1223 \"Okna\"; ok");
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.name.str(), "Okna");
}

}  // namespace
