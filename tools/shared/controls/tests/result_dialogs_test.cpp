// The result boxes, the entity data viewer and the text codes.
#include "controls_fixture.h"
#include "platform/cp1250_literal.h"
#include "shared/controls/dxf_edit_dlg.h"
#include "shared/controls/message_dlg.h"
#include "shared/controls/text_codes.h"

using namespace vl::literals;

namespace {

using ResultDialogs = vl::test::ControlsTest;

TEST_F(ResultDialogs, MessageDialogsShowTheirPairsAndCaption) {
  std::vector<std::u16string> seen;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& shown) {
    seen.push_back(shown.windowTextW());
    for (int id = 1030; id <= 1037; ++id)
      if (CWnd* item = shown.GetDlgItem(id)) seen.push_back(item->windowTextW());
  };
  vl::afx::DialogAnswer script;
  script.actions = {look};
  vl::afx::scriptedDriver().queue(360, script);
  vl::afx::scriptedDriver().queue(372, script);

  messageDlg two;
  two.setCaption("VARLEK");
  two.setPair(0, "Délka:"_cp1250, "5641.59");
  two.setPair(1, "Délka [m]:"_cp1250, "5.64");
  two.setPair(2, "ignored", "ignored");
  EXPECT_EQ(two.DoModal(), IDOK);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"VARLEK", u"Délka:", u"5641.59", u"Délka [m]:", u"5.64"}));

  seen.clear();
  messageDlg2 four;
  four.setPair(0, "Plocha:", "12");
  four.setLabel(3, "Délka:"_cp1250);
  four.setValue(3, "4");
  EXPECT_EQ(four.DoModal(), IDOK);
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0], u"Výsledek");  // the template's caption
  EXPECT_EQ(seen[1], u"Plocha:");
  EXPECT_EQ(seen[7], u"Délka:");
  EXPECT_EQ(seen[8], u"4");
}

TEST_F(ResultDialogs, TheDataViewerListsEntitiesAndShowsTheChosenOnesGroups) {
  std::vector<dxfEntityRows> entities = {
      {"LINE", {{0, "text", "LINE"}, {8, "text", "0"}, {10, "point", "0,0,0"}, {11, "point", "2500,0,0"}}},
      {"", {{8, "text", "Stěny"_cp1250}}},
      {"CIRCLE", {{0, "text", "CIRCLE"}, {40, "real", "500"}}},
  };
  int asked = 0;
  std::vector<std::string> seen;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& shown) {
    auto* list = static_cast<CListBox*>(shown.GetDlgItem(1040));
    auto* groups = static_cast<CListCtrl*>(shown.GetDlgItem(1041));
    for (int i = 0; i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      seen.push_back(text.GetString());
    }
    seen.push_back(std::to_string(groups->columnCount()) + " " + groups->GetItemText(3, 2).GetString());
  };
  vl::afx::DialogAnswer script;
  script.actions = {look};
  vl::afx::DialogAction pick;
  pick.kind = vl::afx::ActionKind::select;
  pick.control = 1040;
  pick.value = 2;
  script.actions.push_back(pick);
  vl::afx::DialogAction second = look;
  second.callback = [&](CWnd& shown) {
    auto* groups = static_cast<CListCtrl*>(shown.GetDlgItem(1041));
    seen.push_back(std::to_string(groups->GetItemCount()) + " " + groups->GetItemText(1, 0).GetString() + " " +
                   groups->GetItemText(1, 1).GetString() + " " + groups->GetItemText(1, 2).GetString());
  };
  script.actions.push_back(second);
  vl::afx::scriptedDriver().queue(107, script);
  dxfEditDlg dialog(nullptr, [&] {
    ++asked;
    return entities;
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(lastDialog().errors.empty());
  EXPECT_EQ(seen, (std::vector<std::string>{"LINE", "?", "CIRCLE", "3 2500,0,0", "2 40 real 500"}));
}

TEST(TextCodes, EachCodeIsOneCharacter) {
  struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"%%c500", "\xD8" "500"}, {"90%%d", "90\xB0"}, {"%%P5 %%D", "\xB1" "5 \xB0"},
      {"50%", "50%"},           {"%%x", "%%x"},      {"%%", "%%"}, {"", ""},
  };
  for (const auto& c : cases) {
    CStringA out = "old";
    expandTextCodes(out, c.text);
    EXPECT_EQ(out, CStringA(c.expanded)) << c.text;
  }
  CStringA out;
  expandTextCodes(out, nullptr);
  EXPECT_TRUE(out.IsEmpty());
}

}  // namespace

#include "shared/controls/combo_multiline_box.h"
#include "shared/controls/small_dialogs.h"
#include "stores/narrow_stores.h"

namespace {

TEST_F(ResultDialogs, TheBoundaryQuestionAnswersOneThreeOrCancel) {
  for (const auto& [line, result] : std::vector<std::pair<std::u16string, INT_PTR>>{
           {u"160: press 3", 3}, {u"160: press 1", 1}, {u"160: close", IDCANCEL}, {u"160:", 1}}) {
    answer(line);
    askBoundaryDlg dialog;
    EXPECT_EQ(dialog.DoModal(), result) << vl::text::toUtf8(line);
  }
}

TEST_F(ResultDialogs, TheAttributeValueKeepsItsTextAndRepeatFlag) {
  std::string file = settingsFile();
  answer(u"311: set 1285 \"P1\"; check 1394 off; ok");
  {
    attribValue dialog(nullptr, file);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.text(), CString("P1"));
    EXPECT_FALSE(dialog.repeat());
  }
  prf_store2 store(file.c_str(), "ATTRIB_VALUE");
  int repeat = -1;
  EXPECT_EQ(store.getInt("REPEAT", &repeat), 0);
  EXPECT_EQ(repeat, 0);
  // The next showing starts from the stored values; Cancel keeps them.
  answer(u"311: set 1285 \"P2\"; check 1394 on; cancel");
  {
    attribValue dialog(nullptr, file);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  answer(u"311: ok");
  attribValue dialog(nullptr, file);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.text(), CString("P1"));
  EXPECT_FALSE(dialog.repeat());
}

TEST(ComboMultilineBox, LineEndsBecomeCrLf) {
  struct {
    const char* given;
    const char* kept;
  } cases[] = {{"a\nb", "a\r\nb"}, {"a\r\nb", "a\r\nb"}, {"a\rb\n", "a\r\nb\r\n"}, {"", ""}, {"\n\n", "\r\n\r\n"}};
  for (const auto& c : cases) EXPECT_EQ(comboMultilineBox::normalizeLineEnds(c.given), CString(c.kept)) << c.given;
}

}  // namespace
