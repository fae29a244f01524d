// The owner-drawn check boxes, the colour and arrow combos and the narrow
// internal-failure report.
#include "controls_fixture.h"
#include "platform/cp1250_literal.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/color_combo.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "platform/gdi_testing.h"
#include "table/pattern_records.h"

#include <cstdlib>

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

namespace {

class drawingDialog : public CDialog {
 public:
  drawingDialog() : CDialog(331) {}
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1501, frame);
    DDX_Control(dx, 1502, repeat);
    DDX_Control(dx, 1503, leader);
    DDX_Control(dx, 1504, button);
    DDX_Control(dx, 1505, radio);
    DDX_Control(dx, 1506, picture);
    DDX_Control(dx, 1507, patterns);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    leader.setCheckState(BST_INDETERMINATE);
    radio.SetCheck(BST_CHECKED);
    red.CreateBitmap(20, 10, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&red);
    dc.FillSolidRect(0, 0, 20, 10, RGB(255, 0, 0));
    dc.SelectObject(old);
    picture.setBitmap(red);
    patterns.patterns().init(records, 2);
    patterns.fillFromPatterns();
    patterns.SetCurSel(0);
    return TRUE;
  }
  CMyGroupBox frame{COLOR_HIGHLIGHT, 0};
  CMyCheckBtn repeat{COLOR_HIGHLIGHT};
  CMyCheckBtn leader{COLOR_HIGHLIGHT};
  CMyButton button{COLOR_HIGHLIGHT};
  CMyRadioBtn radio{COLOR_HIGHLIGHT};
  CBmpStatic picture;
  CBitmapCombo patterns{this};
  CBitmap red;
  const patternRecord* records = nullptr;
};

// A pattern record with its definition lines, as the catalogue hands it out.
struct patternWithLines {
  patternWithLines(const char* n, double angle, double spacing) {
    name = n;
    line = static_cast<patternLine*>(std::calloc(1, sizeof(patternLine)));
    *line = patternLine{0, angle, 0, 0, 0, spacing};
    lines[0] = line;
    record = patternRecord{name.data(), nullptr, file.data(), lines, 1, 1, {0, 1, 1}, kStandardPatternFile};
  }
  ~patternWithLines() { std::free(line); }
  std::string name, file = "acad.pat";
  patternLine* line;
  patternLine* lines[1];
  patternRecord record;
};

TEST_F(SmallControls, OwnerDrawnControlsPaintThemselves) {
  // Lines at 45 degrees one pattern unit apart: 8 pixels at the default scale.
  patternWithLines diagonal("ANSI31", 45, 1), solid("SOLID", 0, 0);
  patternRecord records[] = {diagonal.record, solid.record};
  drawingDialog dialog;
  dialog.records = records;
  vl::gdi::Image shown;
  vl::afx::DialogAction look;
  look.kind = vl::afx::ActionKind::call;
  look.callback = [&](CWnd& window) { shown = vl::gdi::snapshotWindow(window.m_hWnd); };
  vl::afx::DialogAnswer script;
  script.actions = {look};
  vl::afx::scriptedDriver().queue(331, script);
  dialog.DoModal();
  ASSERT_EQ(shown.width, 240);
  const COLORREF face = GetSysColor(COLOR_HIGHLIGHT);
  // The group frame and the check box window take their colour.
  EXPECT_EQ(shown.at(60, 60), face);
  EXPECT_EQ(shown.at(105, 26), face);
  // The owner-drawn check box's third state: a grey mark on the face colour.
  int grey = 0;
  for (int y = 36; y < 48; ++y)
    for (int x = 10; x < 23; ++x) grey += shown.at(x, y) == GetSysColor(COLOR_GRAYTEXT);
  EXPECT_GT(grey, 5);
  // The button: a raised edge round its face.
  EXPECT_EQ(shown.at(120, 10), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(shown.at(199, 33), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(shown.at(125, 15), face);
  // The picture, centred.
  EXPECT_EQ(shown.at(140, 80), RGB(255, 0, 0));
  EXPECT_EQ(shown.at(125, 62), GetSysColor(COLOR_BTNFACE));
  // The pattern combo's chosen entry: a swatch of diagonal lines beside the name.
  int ink = 0, paper = 0;
  for (int y = 104; y < 116; ++y)
    for (int x = 8; x < 50; ++x) {
      ink += shown.at(x, y) == GetSysColor(COLOR_WINDOWTEXT);
      paper += shown.at(x, y) == GetSysColor(COLOR_WINDOW);
    }
  EXPECT_GT(ink, 30);
  EXPECT_GT(paper, 3 * ink);
}

}  // namespace
