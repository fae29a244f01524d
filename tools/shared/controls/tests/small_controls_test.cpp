// The owner-drawn check boxes, the colour and arrow combos and the narrow
// internal-failure report.
#include "controls_fixture.h"
#include "platform/cp1250_literal.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/color_combo.h"
#include "shared/controls/owner_drawn_buttons.h"

using namespace vl::literals;

namespace {

class propertiesDialog : public CDialog {
 public:
  propertiesDialog() : CDialog(330) {}
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1398, frame);
    DDX_Control(dx, 1394, repeat);
    DDX_Control(dx, 1395, leader);
    DDX_Control(dx, 1396, colors);
    DDX_Control(dx, 1397, arrows);
  }
  BOOL OnInitDialog() override {
    arrows.selectArrow("closed");  // remembered before the box has a window
    CDialog::OnInitDialog();
    for (const char* name : {"Closed", "Dot", "Oblique"}) arrows.AddString(name);
    arrows.reselect();
    colors.fill();
    repeat.SetCheck(BST_CHECKED);  // by code, as DDX_Check would
    return TRUE;
  }
  CMyGroupBox frame{COLOR_MENU, 0};
  CMyCheckBtn repeat{COLOR_MENU};
  CMyCheckBtn leader{COLOR_MENU};
  colorCombo colors;
  arrowCombo arrows;
  int clicks = 0;

 protected:
  void onLeader() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(propertiesDialog, CDialog)
  ON_BN_CLICKED(1395, &propertiesDialog::onLeader)
END_MESSAGE_MAP()

using SmallControls = vl::test::ControlsTest;

TEST_F(SmallControls, CheckButtonsColoursAndArrowsInADialog) {
  bool ran = false;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& shown) {
    auto& dialog = static_cast<propertiesDialog&>(shown);
    // Both check boxes toggle once per click, whatever their window kind
    // and however their state was set.
    EXPECT_EQ(dialog.repeat.checkState(), 0);
    EXPECT_EQ(dialog.leader.checkState(), 1);
    EXPECT_EQ(dialog.clicks, 1);
    dialog.leader.setCheckState(BST_INDETERMINATE);
    EXPECT_EQ(dialog.frame.backgroundColor(), COLOR_MENU);

    CString name;
    EXPECT_TRUE(dialog.arrows.getArrowName(name));
    EXPECT_EQ(name, CString("Closed"));
    EXPECT_TRUE(dialog.arrows.selectArrow("OBLIQUE"));
    EXPECT_FALSE(dialog.arrows.selectArrow("Arch"));

    colorCombo& colors = dialog.colors;
    EXPECT_EQ(colors.getColor(), colorCombo::byLayer);
    EXPECT_EQ(colors.GetCount(), 9);
    EXPECT_TRUE(colors.setColor(1));
    EXPECT_EQ(colors.getColorText(), CString("1 - červená"_cp1250));
    EXPECT_TRUE(colors.setColor(42));  // gets an entry of its own
    EXPECT_EQ(colors.GetCount(), 10);
    EXPECT_EQ(colors.getColorText(), CString("42"));
    EXPECT_FALSE(colors.setColor(257));
    EXPECT_EQ(colors.getColor(), 42);
    colors.setByLayerText("Hladina");
    colors.setColor(256);
    EXPECT_EQ(colors.getColorText(), CString("Hladina"));
    colors.showByLayer(false);
    EXPECT_FALSE(colors.setColor(256));
    int index = -1;
    EXPECT_TRUE(colors.getColorValue(&index));
    EXPECT_EQ(index, 7);
    ran = true;
  };
  vl::afx::DialogAnswer script;
  vl::afx::DialogAction click;
  click.kind = vl::afx::ActionKind::click;
  click.control = 1394;
  script.actions.push_back(click);
  click.control = 1395;
  script.actions.push_back(click);
  script.actions.push_back(look);
  click.control = 1395;
  script.actions.push_back(click);  // indeterminate -> checked
  vl::afx::scriptedDriver().queue(330, script);
  propertiesDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.clicks, 2);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(lastDialog().errors.empty());
}

TEST_F(SmallControls, NarrowAssertionReportNamesTheSpotAndTheCompiler) {
  EXPECT_EQ(assertFailed("ceiling.cpp", 427, "Mon Mar 01 10:00:00 2010", "10:00:00", "Mar 01 2010", "layPanels", 1600),
            0);
  const auto& boxes = vl::platform::headlessUi().boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, u"Assertion Failed !");
  const std::u16string& text = boxes[0].text;
  EXPECT_NE(text.find(u"ceiling.cpp (427) layPanels\n"), std::u16string::npos);
  EXPECT_NE(text.find(u" modified\n"), std::u16string::npos);
  EXPECT_NE(text.find(u"Compiler: 16.0\nPlease save information provided and report problem."), std::u16string::npos);
}

}  // namespace

#include "shared/controls/bitmap_combo.h"
#include "shared/controls/bmp_static.h"

namespace {

// A record of the catalogue's shape as far as the buffer reads it.
struct catalogueRecord {
  char* name;
  char* description;
  char* file;
};

TEST_F(SmallControls, PatternPicturesAndBitmapsKeepTheirScalesAndAngles) {
  char ansi[] = "ANSI31", solid[] = "SOLID", brick[] = "Cihla", file1[] = "acad.pat", file2[] = "vl.pat";
  catalogueRecord records[] = {{ansi, nullptr, file1}, {solid, nullptr, file1}, {brick, nullptr, file2}};
  bool ran = false;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& dialog) {
    CBitmapCombo combo(&dialog);
    ASSERT_TRUE(combo.SubclassDlgItem(1397, &dialog));
    combo.ResetContent();
    combo.patterns().init(records, 3);
    EXPECT_EQ(combo.patterns().find("cihla"), 2);
    EXPECT_EQ(combo.patterns().find("SOLID", "vl.pat"), -1);
    combo.fillFromPatterns();
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.itemCount(), 3);
    combo.SetCurSel(1);
    combo.setScale(2, 45, false, false);
    EXPECT_EQ(combo.scaleOf(1), 2);
    EXPECT_EQ(combo.angleOf(1), 45);
    EXPECT_EQ(combo.scaleOf(0), 50);
    combo.resetScale(true);
    EXPECT_EQ(combo.scaleOf(1), 50);
    EXPECT_EQ(combo.angleOf(1), 0);
    EXPECT_TRUE(combo.isAutomatic(2));
    EXPECT_EQ(combo.addItem(reinterpret_cast<HBITMAP>(7)), 3);
    EXPECT_EQ(combo.bitmapOf(3), reinterpret_cast<HBITMAP>(7));
    combo.Detach();

    CBmpStatic picture;
    ASSERT_TRUE(picture.SubclassDlgItem(1398, &dialog));
    int before = picture.repaintRequests();
    picture.setBitmapResource(310);
    EXPECT_EQ(picture.bitmapResource(), 310u);
    EXPECT_GT(picture.repaintRequests(), before);
    picture.Detach();
    ran = true;
  };
  vl::afx::DialogAnswer script;
  script.actions = {look};
  vl::afx::scriptedDriver().queue(330, script);
  // A dialog of its own whose members do not hold 1397 and 1398.
  CDialog dialog(330);
  dialog.DoModal();
  EXPECT_TRUE(ran);
}

}  // namespace
