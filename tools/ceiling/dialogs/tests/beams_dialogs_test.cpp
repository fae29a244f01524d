// The small dialogs of the beams-and-fillings page and the panel refill
// dialog, driven through the dialog framework over a ceiling of their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ceiling/dialogs/auto_refill_dlg.h"
#include "ceiling/dialogs/beams_dialogs.h"
#include "dialog_actions.h"
#include "layout_fixture.h"
#include "platform/afx/dialog_driver.h"

namespace {

using namespace ceilingtest;
using vl::afx::ActionKind;
using vl::afx::DialogAction;
using vl::afx::DialogAnswer;

DialogAction selectEntry(int id, int index) {
  DialogAction action;
  action.kind = ActionKind::select;
  action.control = id;
  action.value = index;
  return action;
}
void queue(int dialog, std::vector<DialogAction> actions) {
  DialogAnswer answer;
  answer.actions = std::move(actions);
  vl::afx::scriptedDriver().queue(dialog, answer);
}

std::string shown(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItem(id)->GetWindowText(text);
  return text.GetString();
}

std::vector<std::string> entries(CWnd& dialog, int id) {
  auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
  std::vector<std::string> out;
  for (int i = 0; i < combo->GetCount(); ++i) {
    CStringA text;
    combo->GetLBText(i, text);
    out.push_back(text.GetString());
  }
  return out;
}

class BeamsDialogs : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    allLibrariesHere();
  }
  void TearDown() override {
    vl::afx::scriptedDriver().clear();
    ModelTest::TearDown();
  }
  // A panel group of the ceiling's library with panels (name, width, length).
  static panelsTypeItem* addGroup(ceilingData& data, const char* name,
                                  std::vector<std::tuple<const char*, double, double>> panels) {
    auto* group = new panelsTypeItem;
    group->setProperty(1, textValue(name));
    for (auto [panelName, width, length] : panels) {
      auto* panel = new panelsItem;
      panel->setName(panelName);
      panel->setWidth(width);
      panel->setLength(length);
      panel->setThickness(200);
      group->appendChildren(panel);
    }
    data.panelsRoot.appendChildren(group);
    return group;
  }
};

// Width strictly within 1 of the required width, length strictly between
// the required length - 1 and the required length + tolerance + 1; a group
// without a fitting panel is not offered; the panel combo chooses.
TEST_F(BeamsDialogs, TheRefillDialogOffersTheFittingPanelsOfEachGroup) {
  ceilingData data(true, false);
  data.panelLengthTolerance = 500;
  addGroup(data, "A", {{"wide by 1", 1201, 3000},
                       {"narrow by 1", 1199, 3000},
                       {"longer by 499.5", 1200.5, 3499.5},
                       {"longer by 501", 1200, 3501},
                       {"shorter by 0.5", 1199.5, 2999.5},
                       {"shorter by 1", 1200, 2999}});
  addGroup(data, "B", {{"other width", 900, 3000}});
  addGroup(data, "C", {{"C exact", 1200, 3000}});
  std::vector<std::string> groups, panels, panelsOfC;
  panelsItem* firstChosen = nullptr;
  queue(ceilingAutoRefillDlg::IDD,
        {call([&](CWnd& window) {
           auto& dialog = static_cast<ceilingAutoRefillDlg&>(window);
           groups = entries(window, ceilingAutoRefillDlg::kGroupsId);
           panels = entries(window, ceilingAutoRefillDlg::kPanelsId);
           firstChosen = dialog.chosenPanel;
           EXPECT_EQ(dialog.choice, ceilingAutoRefillDlg::kChoiceLibrary);
           EXPECT_TRUE(window.IsDlgButtonChecked(ceilingAutoRefillDlg::kLibraryChoiceId));
           EXPECT_FALSE(window.GetDlgItem(ceilingAutoRefillDlg::kThicknessId)->IsWindowEnabled());
           EXPECT_TRUE(window.GetDlgItem(ceilingAutoRefillDlg::kPanelsId)->IsWindowEnabled());
         }),
         selectEntry(ceilingAutoRefillDlg::kGroupsId, 1),
         call([&](CWnd& window) { panelsOfC = entries(window, ceilingAutoRefillDlg::kPanelsId); }),
         selectEntry(ceilingAutoRefillDlg::kGroupsId, 0), selectEntry(ceilingAutoRefillDlg::kPanelsId, 1),
         click(IDOK)});
  ceilingAutoRefillDlg dialog(data, 1200, 3000, 250, nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(groups, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(panels, (std::vector<std::string>{"longer by 499.5", "shorter by 0.5"}));
  EXPECT_EQ(panelsOfC, (std::vector<std::string>{"C exact"}));
  ASSERT_NE(firstChosen, nullptr);
  EXPECT_EQ(firstChosen->name(), "longer by 499.5");
  ASSERT_NE(dialog.selectedPanel(), nullptr);
  EXPECT_EQ(dialog.selectedPanel()->name(), "shorter by 0.5");
  std::string name;
  double thickness = 0;
  EXPECT_FALSE(dialog.newPanel(name, thickness));

  // The second choice makes the first answer null.
  queue(ceilingAutoRefillDlg::IDD, {click(ceilingAutoRefillDlg::kNewChoiceId),
                                    typeText(ceilingAutoRefillDlg::kNameId, u"P 1"), click(IDOK)});
  ceilingAutoRefillDlg second(data, 1200, 3000, 250, nullptr);
  ASSERT_EQ(second.DoModal(), IDOK);
  EXPECT_EQ(second.selectedPanel(), nullptr);
  ASSERT_TRUE(second.newPanel(name, thickness));
  EXPECT_EQ(name, "P 1");
}

// With no fitting panel only the second choice is offered; Cancel still
// stores both boxes, and the stored thickness replaces the suggested one
// when the dialog opens again; a thickness that is no number keeps it.
TEST_F(BeamsDialogs, TheRefillDialogWithoutAFittingPanelAndItsStoredBoxes) {
  ceilingData data(true, false);
  addGroup(data, "A", {{"other", 600, 3000}});
  bool libraryEnabled = true;
  int groupCount = -1;
  queue(ceilingAutoRefillDlg::IDD,
        {call([&](CWnd& window) {
           libraryEnabled = window.GetDlgItem(ceilingAutoRefillDlg::kLibraryChoiceId)->IsWindowEnabled();
           groupCount = static_cast<CComboBox*>(window.GetDlgItem(ceilingAutoRefillDlg::kGroupsId))->GetCount();
           EXPECT_TRUE(window.IsDlgButtonChecked(ceilingAutoRefillDlg::kNewChoiceId));
           EXPECT_TRUE(window.GetDlgItem(ceilingAutoRefillDlg::kNameId)->IsWindowEnabled());
           EXPECT_EQ(shown(window, ceilingAutoRefillDlg::kThicknessId), "250");
         }),
         typeText(ceilingAutoRefillDlg::kNameId, u"OWN 7"), typeText(ceilingAutoRefillDlg::kThicknessId, u"180"),
         click(IDCANCEL)});
  ceilingAutoRefillDlg dialog(data, 1200, 3000, 250, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(libraryEnabled);
  EXPECT_EQ(groupCount, 0);
  EXPECT_EQ(dialog.choice, ceilingAutoRefillDlg::kChoiceNone);
  std::string name;
  double thickness = 0;
  EXPECT_FALSE(dialog.newPanel(name, thickness));
  EXPECT_EQ(dialog.selectedPanel(), nullptr);

  std::string nameShown, thicknessShown;
  queue(ceilingAutoRefillDlg::IDD,
        {call([&](CWnd& window) {
           nameShown = shown(window, ceilingAutoRefillDlg::kNameId);
           thicknessShown = shown(window, ceilingAutoRefillDlg::kThicknessId);
         }),
         typeText(ceilingAutoRefillDlg::kThicknessId, u"abc"), click(IDOK)});
  ceilingAutoRefillDlg again(data, 1200, 3000, 250, nullptr);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(nameShown, "OWN 7");
  EXPECT_EQ(thicknessShown, "180");
  ASSERT_TRUE(again.newPanel(name, thickness));
  EXPECT_EQ(name, "OWN 7");
  EXPECT_EQ(thickness, 180);
}

// Clearing a group's enable box disables its controls at once, checking it
// enables them again; OK copies the edited settings, a bad number keeps the
// old value, Cancel changes nothing.
TEST_F(BeamsDialogs, TheDescriptionGroupsFollowTheirEnableBoxes) {
  ceilingData data(false, true);
  data.beamDesc.textFlags = 0x100;
  const fillingDescSettings fillingBefore = data.fillingDesc;
  auto enabled = [](CWnd& window, int id) { return bool(window.GetDlgItem(id)->IsWindowEnabled()); };
  DialogAction check;
  check.kind = ActionKind::click;
  check.control = ceilingBeamAndFillingDesc::kBeamEnableId;
  queue(ceilingBeamAndFillingDesc::IDD,
        {call([&](CWnd& window) {
           EXPECT_TRUE(enabled(window, ceilingBeamAndFillingDesc::kBeamHeightId));
           EXPECT_TRUE(enabled(window, ceilingBeamAndFillingDesc::kBeamTypeOneId));
         }),
         check,
         call([&](CWnd& window) {
           for (int id : {ceilingBeamAndFillingDesc::kBeamHeightId, ceilingBeamAndFillingDesc::kBeamColourId,
                          ceilingBeamAndFillingDesc::kBeamArrowId, ceilingBeamAndFillingDesc::kBeamHighOneId,
                          ceilingBeamAndFillingDesc::kBeamTypeZeroId})
             EXPECT_FALSE(enabled(window, id)) << id;
           EXPECT_TRUE(enabled(window, ceilingBeamAndFillingDesc::kFillingHeightId));
         }),
         check,
         call([&](CWnd& window) {
           EXPECT_TRUE(enabled(window, ceilingBeamAndFillingDesc::kBeamHeightId));
           EXPECT_TRUE(enabled(window, ceilingBeamAndFillingDesc::kBeamTypeOneId));
         }),
         typeText(ceilingBeamAndFillingDesc::kBeamHeightId, u"3,5"),
         typeText(ceilingBeamAndFillingDesc::kBeamWidthId, u"x"),
         click(ceilingBeamAndFillingDesc::kBeamTypeOneId), click(ceilingBeamAndFillingDesc::kBeamLowOneId),
         click(ceilingBeamAndFillingDesc::kBeamHighOneId), click(IDOK)});
  ceilingBeamAndFillingDesc dialog(data, nullptr);
  dialog.DoModal();
  EXPECT_EQ(data.beamDesc.textHeight, 3.5);
  EXPECT_EQ(data.beamDesc.widthFactor, 0.8);
  EXPECT_EQ(data.beamDesc.type, 1);
  EXPECT_EQ(data.beamDesc.textFlags, 0x111);
  EXPECT_TRUE(data.beamDesc.enable);
  EXPECT_EQ(data.fillingDesc.textHeight, fillingBefore.textHeight);

  queue(ceilingBeamAndFillingDesc::IDD,
        {typeText(ceilingBeamAndFillingDesc::kFillingHeightId, u"9"), click(IDCANCEL)});
  ceilingBeamAndFillingDesc cancelled(data, nullptr);
  cancelled.DoModal();
  EXPECT_EQ(data.fillingDesc.textHeight, fillingBefore.textHeight);
}

// Two templates named as the last one used: the later is chosen; OK stores
// the chosen template's name, Cancel leaves it.
TEST_F(BeamsDialogs, TheTemplateDialogChoosesTheLastMatch) {
  ceilingData data(false, true);
  data.fillingTemplates.resize(4);
  const char* names[] = {"Built-in", "CROSS", "HATCH", "CROSS"};
  for (int i = 0; i < 4; ++i)
    data.fillingTemplates[std::size_t(i)].name = names[i];
  data.lastFillingTemplate = "CROSS";
  layoutLibrary library;
  int chosen = -1;
  queue(ceilingChangeFilling::IDD, {call([&](CWnd& window) {
                                      chosen = static_cast<ceilingChangeFilling&>(window).templateIndex;
                                    }),
                                    selectEntry(ceilingChangeFilling::kTemplatesId, 2), click(IDOK)});
  ceilingChangeFilling dialog(data, library.filling(), nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(chosen, 3);
  EXPECT_EQ(dialog.templateIndex, 2);
  EXPECT_EQ(data.lastFillingTemplate, "HATCH");
  queue(ceilingChangeFilling::IDD, {selectEntry(ceilingChangeFilling::kTemplatesId, 1), click(IDCANCEL)});
  ceilingChangeFilling cancelled(data, library.filling(), nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(data.lastFillingTemplate, "HATCH");
}

}  // namespace
