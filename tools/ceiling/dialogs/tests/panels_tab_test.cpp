// The panels page of the ceiling dialog, its description and new action
// dialogs and the automatic fill, in-process over a stand-in table: the
// dialog runs through the dialog framework, the tests act on the page
// while it is shown and answer the message boxes and the refill dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ceiling/dialogs/auto_refill_dlg.h"
#include "ceiling/dialogs/ceiling_dlg.h"
#include "ceiling/dialogs/panels_dialogs.h"
#include "dialog_actions.h"
#include "layout_fixture.h"
#include "platform/afx/dialog_driver.h"
#include "shared/controls/wait_dlg.h"

namespace {

using namespace ceilingtest;
using vl::afx::ActionKind;
using vl::afx::DialogAction;
using vl::afx::DialogAnswer;

std::deque<std::vector<double>>& points() {
  static std::deque<std::vector<double>> value;
  return value;
}

int getPoint(const double*, const char*, double* point) {
  if (points().empty())
    return -5002;
  std::vector<double> next = points().front();
  points().pop_front();
  if (next.empty())
    return 5000;
  point[0] = next[0];
  point[1] = next[1];
  point[2] = 0;
  return 5100;
}
int ucsToWcs(double*, int) { return 5100; }
const char* drawingName = nullptr;
const char* getVarString(const char* name) {
  return std::string(name) == "DWGNAME" ? drawingName : nullptr;
}

void queue(int dialog, std::vector<DialogAction> actions) {
  DialogAnswer answer;
  answer.actions = std::move(actions);
  vl::afx::scriptedDriver().queue(dialog, answer);
}

panelsItem* addPanel(dbItem& group, const char* mark, double width, double length) {
  auto* panel = static_cast<panelsItem*>(panelsItem::create());
  panel->setName("P");
  panel->setMark(mark);
  panel->setWidth(width);
  panel->setLength(length);
  panel->setThickness(200);
  panel->setArea(width * length);
  // As the panels of a library that was read.
  panel->setResident(true);
  group.appendChildren(panel);
  return panel;
}

panelsTypeItem* addGroup(dbItem& root, const char* name) {
  auto* group = static_cast<panelsTypeItem*>(panelsTypeItem::create());
  group->setProperty(1, textValue(name));
  root.appendChildren(group);
  return group;
}

// The rows of the layout's frames: kind and width, "2:300 7:1200 ...".
std::string rowsOf(const ceilingData& data) {
  std::ostringstream out;
  for (const ceilingPosItem* frame = data.positions.firstChildPos(); frame; frame = frame->nextPos())
    for (const ceilingPosItem* row = frame->firstChildPos(); row; row = row->nextPos())
      out << (out.tellp() > 0 ? " " : "") << row->kind << ":" << std::round(row->width() * 100) / 100;
  return out.str();
}

int panelCount(const ceilingData& data) {
  int count = 0;
  for (const ceilingPosItem* frame = data.positions.firstChildPos(); frame; frame = frame->nextPos())
    for (const ceilingPosItem* row = frame->firstChildPos(); row; row = row->nextPos())
      for (const ceilingPosItem* panel = row->firstChildPos(); panel; panel = panel->nextPos())
        count += panel->kind == posPanel;
  return count;
}

class PanelsPage : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    points().clear();
    Export2D* table = host_.table();
    table->GetPoint = getPoint;
    table->UcsToWcs = ucsToWcs;
    table->GetVarString = getVarString;
  }
  void TearDown() override {
    vl::afx::scriptedDriver().clear();
    ModelTest::TearDown();
  }

  // The boundary by points (closed by Enter), then the body on the panels
  // page while the dialog shows; the dialog is cancelled afterwards.
  void withPage(std::vector<std::vector<double>> boundary, std::function<void(ceilingDlg&, ceilingPanelsTab&)> body) {
    points() = std::deque<std::vector<double>>(boundary.begin(), boundary.end());
    points().push_back({});
    queue(ceilingDlg::IDD, {call([&](CWnd& window) {
                              auto& dialog = static_cast<ceilingDlg&>(window);
                              dialog.tabs.SetCurSel(1);
                              dialog.selectPage(&dialog.panelsTab, false);
                              body(dialog, dialog.panelsTab);
                            }),
                            click(IDCANCEL)});
    ceilingDlg::run(0);
  }
  static std::vector<std::vector<double>> rect(double width, double height) {
    return {{0, 0}, {width, 0}, {width, height}, {0, height}};
  }
  // The messages shown since the mark, as their texts.
  std::vector<std::string> textsSince(std::size_t mark) const {
    std::vector<std::string> texts;
    for (std::size_t i = mark; i < boxes().size(); ++i)
      texts.push_back(utf8(boxes()[i].text));
    return texts;
  }
  static std::string joined(UINT first, UINT second) {
    return vl::text::cp1250ToUtf8((resourceText(first) + "\n" + resourceText(second)));
  }
  static void setSource(ceilingPanelsTab& tab, int radio) {
    tab.CheckDlgButton(ceilingPanelsTab::kLibraryRadioId, radio == ceilingPanelsTab::kLibraryRadioId);
    tab.CheckDlgButton(ceilingPanelsTab::kOwnSizeRadioId, radio == ceilingPanelsTab::kOwnSizeRadioId);
    tab.CheckDlgButton(ceilingPanelsTab::kAutomaticRadioId, radio == ceilingPanelsTab::kAutomaticRadioId);
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), 0);
  }
  // An action of the panels, made active and shown.
  static panelsTypeItem* activeAction(ceilingData& data, ceilingPanelsTab& tab) {
    panelsTypeItem* action = addGroup(data.panelActionsRoot, "BYT");
    data.activePanelAction = action;
    tab.refreshTab(false, false, false);
    return action;
  }
  static std::string numberText(ceilingPanelsTab& tab) {
    CString text;
    tab.GetDlgItemText(ceilingPanelsTab::kNumberId, text);
    return text.GetString();
  }
};

// Renumbering: the next free number of the active action from the typed
// one; without an action the typed number stays (formatted); with the
// last number taken the count wraps to 1.
TEST_F(PanelsPage, TheNumberBoxShowsTheNextFreeNumber) {
  withPage(rect(4000, 3000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    data.activePanelAction = nullptr;
    tab.refreshTab(false, false, false);
    tab.SetDlgItemText(ceilingPanelsTab::kNumberId, "5");
    tab.renumber();
    EXPECT_EQ(numberText(tab), "05");

    panelsTypeItem* action = activeAction(data, tab);
    addPanel(*action, "P05", 1200, 6000);
    addPanel(*action, "P06", 1200, 6000);
    addPanel(*action, "P99", 1200, 6000);
    addPanel(*action, "P01", 1200, 6000);
    struct Case {
      const char* typed;
      const char* shown;
    } cases[] = {{"5", "07"}, {"6", "07"}, {"3", "03"}, {"99", "02"}};
    for (const Case& c : cases) {
      tab.SetDlgItemText(ceilingPanelsTab::kNumberId, c.typed);
      tab.renumber();
      EXPECT_EQ(numberText(tab), c.shown) << c.typed;
    }
  });
}

// The group filter: a letter with a bracketed comment lists the groups
// beginning with it. A group of fixed-length panels hides the list and
// disables the laying-by-regions check, and the saved PANELS_TRIM is 0
// even with the check on.
TEST_F(PanelsPage, TheGroupFilterAndAGroupOfFixedLengthPanels) {
  withPage(rect(4000, 3000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    addPanel(*addGroup(data.panelsRoot, "A1"), "", 1200, 0);
    addPanel(*addGroup(data.panelsRoot, "B1"), "", 1200, 0);
    addPanel(*addGroup(data.panelsRoot, "A2"), "", 1200, 6000);
    tab.filterBox.setText("A  (stropy v 1. NP)");
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kFilterId, CBN_KILLFOCUS), 0);
    auto* groups = static_cast<CComboBox*>(tab.GetDlgItem(ceilingPanelsTab::kGroupComboId));
    ASSERT_EQ(groups->GetCount(), 2);
    CString first, second;
    groups->GetLBText(0, first);
    groups->GetLBText(1, second);
    EXPECT_STREQ(first.GetString(), "A1");
    EXPECT_STREQ(second.GetString(), "A2");
    EXPECT_TRUE(tab.GetDlgItem(ceilingPanelsTab::kPanelListId)->IsWindowVisible());
    EXPECT_TRUE(tab.GetDlgItem(ceilingPanelsTab::kTrimId)->IsWindowEnabled());

    // Laying by regions on, then the fixed-length group.
    tab.CheckDlgButton(ceilingPanelsTab::kTrimId, BST_CHECKED);
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kTrimId, BN_CLICKED), 0);
    EXPECT_EQ((data.settingsBits & ceilingData::kPanelsTrimMask) >> 10, 1u);
    groups->SetCurSel(1);
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kGroupComboId, CBN_SELCHANGE), 0);
    EXPECT_FALSE(tab.GetDlgItem(ceilingPanelsTab::kPanelListId)->IsWindowVisible());
    EXPECT_TRUE(tab.GetDlgItem(ceilingPanelsTab::kFixedLengthStaticId)->IsWindowVisible());
    EXPECT_FALSE(tab.GetDlgItem(ceilingPanelsTab::kTrimId)->IsWindowEnabled());
    EXPECT_EQ(tab.activePanel, nullptr);
    tab.OnApply();
    ASSERT_TRUE(data.saveSettings(data.openSettingsStore("ceilingData")));
    std::string path = vl::text::cp1250ToUtf8(data.iniPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    std::ifstream in(path);
    std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(ini.find("PANELS_TRIM=0"), std::string::npos) << ini;
  });
}

// The automatic source: the insert button is disabled and menu command
// 40016 finds no chosen panel and does nothing, without a message. With
// three selected positions an insertion asks 221 first; "no" does nothing.
TEST_F(PanelsPage, InsertionsWithoutAChosenPanelOrOverSeveralPositions) {
  withPage(rect(4000, 3000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    activeAction(data, tab);
    setSource(tab, ceilingPanelsTab::kAutomaticRadioId);
    EXPECT_FALSE(tab.GetDlgItem(ceilingPanelsTab::kInsertPanelRowId)->IsWindowEnabled());
    std::size_t mark = boxes().size();
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kCmInsertPanelRow, 0), 0);
    EXPECT_TRUE(data.isLayoutEmpty());
    EXPECT_TRUE(textsSince(mark).empty());

    for (int i = 0; i < 3; ++i)
      tab.insertSpaceRow();
    EXPECT_EQ(rowsOf(data), "2:100 2:100 2:100");
    for (const ceilingPosItem* row = data.positions.firstChildPos()->firstChildPos(); row; row = row->nextPos())
      tab.preview.scene.selection.push_back(reinterpret_cast<previewEntityId>(row));
    mark = boxes().size();
    vl::platform::headlessUi().queueAnswer(IDNO);
    tab.insertSpaceRow();
    ASSERT_EQ(textsSince(mark).size(), 1u);
    EXPECT_EQ(textsSince(mark)[0].rfind(vl::text::cp1250ToUtf8((resourceText(221))), 0), 0u);
    EXPECT_EQ(rowsOf(data), "2:100 2:100 2:100");
  });
}

// The library source: the insert button lays rows of the group's panel
// after the last row; deleting the first leaves its place a space, so the
// second stays where it is; with nothing selected delete says 222.
TEST_F(PanelsPage, APanelRowInsertedAndDeleted) {
  withPage(rect(4000, 3000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    activeAction(data, tab);
    addPanel(*addGroup(data.panelsRoot, "SPIROLL"), "", 1200, 0)->setLengthRange(1000, 12000);
    setSource(tab, ceilingPanelsTab::kLibraryRadioId);
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kInsertPanelRowId, BN_CLICKED), 0);
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kInsertPanelRowId, BN_CLICKED), 0);
    EXPECT_EQ(rowsOf(data), "7:1200 7:1200");
    std::size_t mark = boxes().size();
    tab.deletePositions(false);
    EXPECT_EQ(textsSince(mark), std::vector<std::string>{vl::text::cp1250ToUtf8(resourceText(222))});
    tab.preview.scene.selection.assign(
        1, reinterpret_cast<previewEntityId>(data.positions.firstChildPos()->firstChildPos()->firstChildPos()));
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kCmDeleteRows, 0), 0);
    EXPECT_EQ(rowsOf(data), "2:1200 7:1200");
    EXPECT_EQ(checkPositionTree(&data.positions), 0);
  });
}

// A space row's width edited in place over the preview, and a distance
// measured by two clicks (millimetres, from the same first point on).
TEST_F(PanelsPage, TheSpaceWidthInPlaceAndMeasuring) {
  withPage(rect(4000, 3000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    std::size_t mark = boxes().size();
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kCmSpaceWidth, 0), 0);
    EXPECT_EQ(textsSince(mark), std::vector<std::string>{vl::text::cp1250ToUtf8(resourceText(230))});
    tab.insertSpaceRow();
    ceilingPosItem* space = data.positions.firstChildPos()->firstChildPos();
    tab.preview.scene.selection.assign(1, reinterpret_cast<previewEntityId>(space));
    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kCmSpaceWidth, 0), 0);
    ASSERT_TRUE(tab.spaceWidthEditor.IsWindowVisible());
    EXPECT_STREQ(tab.spaceWidthEditor.shownText().GetString(), "100");
    tab.spaceWidthEditor.setText("250");
    tab.preview.SetFocus();
    tab.endPreviewEdit();
    EXPECT_FALSE(tab.spaceWidthEditor.IsWindowVisible());
    EXPECT_EQ(rowsOf(data), "2:250");

    tab.SendMessage(WM_COMMAND, MAKEWPARAM(ceilingPanelsTab::kCmMeasure, 0), 0);
    const GcGePoint2d first(0, 0), second(3000, 4000), third(0, 1000);
    tab.SendMessage(WM_PREVIEW_POINT, 0, reinterpret_cast<LPARAM>(&first));
    mark = boxes().size();
    tab.SendMessage(WM_PREVIEW_POINT, 0, reinterpret_cast<LPARAM>(&second));
    tab.SendMessage(WM_PREVIEW_POINT, 0, reinterpret_cast<LPARAM>(&third));
    const std::vector<std::string> shown = textsSince(mark);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("5000.0"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("1000.0"), std::string::npos) << shown[1];
  });
}

// The fill's reports: without an active action 227 with the text of
// placement code 2 and nothing placed; an action whose panels have no
// width reports 287 with 315.
TEST_F(PanelsPage, TheFillReportsWhatStopsIt) {
  withPage(rect(3600, 6000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    data.activePanelAction = nullptr;
    tab.refreshTab(false, false, false);
    setSource(tab, ceilingPanelsTab::kAutomaticRadioId);
    std::size_t mark = boxes().size();
    tab.autoFill();
    EXPECT_EQ(textsSince(mark), std::vector<std::string>{joined(4227, 283)});
    EXPECT_TRUE(data.isLayoutEmpty());

    panelsTypeItem* action = activeAction(data, tab);
    addPanel(*action, "P01", 0, 6000);
    mark = boxes().size();
    tab.autoFill();
    EXPECT_EQ(textsSince(mark), std::vector<std::string>{joined(287, 315)});
    EXPECT_TRUE(data.isLayoutEmpty());
  });
}

// Automatic rows: of two widths matching as many panels the wider row is
// placed, and a width is tried only while it fits the rest of the strip
// and 1 mm; the library source with no group fills in the same way.
TEST_F(PanelsPage, AutomaticRowsPreferTheWiderOfEqualMatches) {
  for (int radio : {int(ceilingPanelsTab::kAutomaticRadioId), int(ceilingPanelsTab::kLibraryRadioId)}) {
    SCOPED_TRACE(radio);
    withPage(rect(4000, 3000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
      ceilingData& data = dialog.data;
      panelsTypeItem* action = activeAction(data, tab);
      addPanel(*action, "P01", 1500, 3000);
      addPanel(*action, "P02", 2500, 3000);
      setSource(tab, radio);
      const std::size_t mark = boxes().size();
      tab.autoFill();
      EXPECT_TRUE(textsSince(mark).empty());
      EXPECT_EQ(rowsOf(data), "7:2500 7:1500");
      EXPECT_EQ(checkPositionTree(&data.positions), 0);
    });
  }
}

// A row that cannot start at the last end: while a row's far edge crosses
// the bay at 1000 to 1500 its panels are longer than the action's, so the
// fill moves on and the skipped start becomes a space row in front of the
// first panel row.
TEST_F(PanelsPage, ASkippedStartBecomesASpaceRow) {
  withPage({{0, 0}, {3900, 0}, {3900, 3000}, {1500, 3000}, {1500, 3200}, {1000, 3200}, {1000, 3000}, {0, 3000}},
           [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
             ceilingData& data = dialog.data;
             data.panelLengthTolerance = 0;
             addPanel(*activeAction(data, tab), "P01", 1200, 3000);
             setSource(tab, ceilingPanelsTab::kAutomaticRadioId);
             tab.autoFill();
             const ceilingPosItem* space = data.positions.firstChildPos()->firstChildPos();
             ASSERT_NE(space, nullptr);
             EXPECT_EQ(space->kind, posSpace);
             EXPECT_GE(space->width(), 300);
             EXPECT_LE(space->width(), 301);
             std::string rows = rowsOf(data);
             EXPECT_EQ(rows.substr(rows.find(' ') + 1), "7:1200 7:1200 7:1200");
             EXPECT_EQ(panelCount(data), 3);
           });
}

// A chosen panel of the user's own size: its rows follow each other beyond
// the last row, then fill the space row in front; the rest of the space
// that no row fits stays a space, without a message.
TEST_F(PanelsPage, OwnSizeRowsFillTheStripsAndLeaveTheRestASpace) {
  withPage(rect(4500, 3000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    activeAction(data, tab);
    auto* space = new ceilingPosItem;
    GcGePoint2d at = data.origin;
    ASSERT_EQ(space->laySpace(data, nullptr, at, data.xAxis, 2500), 0);
    ASSERT_EQ(data.placePanelRow(space, nullptr), 0);
    setSource(tab, ceilingPanelsTab::kOwnSizeRadioId);
    tab.ownWidthBox.setDouble(1000);
    tab.ownThicknessBox.setDouble(200);
    tab.ownNameBox.setText("VL");
    tab.ownTypeNameBox.setText("VL 200");
    const std::size_t mark = boxes().size();
    tab.autoFill();
    EXPECT_TRUE(textsSince(mark).empty());
    EXPECT_EQ(rowsOf(data), "7:1000 7:1000 2:500 7:1000 7:1000");
    EXPECT_EQ(checkPositionTree(&data.positions), 0);
  });
}

// The strip beyond the last row reaches 1 mm past the farthest corner of
// the boundary box along the row direction, from the end of the last row.
TEST_F(PanelsPage, TheStripBeyondTheLastRow) {
  withPage(rect(4000, 3000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    std::vector<ceilingPosItem*> rows;
    std::vector<double> widths;
    std::vector<GcGePoint2d> starts;
    std::vector<GcGeVector2d> steps;
    tab.collectFillSpaces(rows, widths, starts, steps);
    ASSERT_EQ(widths.size(), 1u);
    EXPECT_EQ(rows[0], nullptr);
    EXPECT_NEAR(widths[0], 4001, 1e-9);
    EXPECT_NEAR(steps[0].length(), data.unitsPerMm, 1e-12);

    // Diagonal rows: the far corner (4000, 3000) lies 7000 / sqrt 2 along.
    data.xAxis = GcGeVector2d(1, 1);
    rows.clear(), widths.clear(), starts.clear(), steps.clear();
    tab.collectFillSpaces(rows, widths, starts, steps);
    EXPECT_NEAR(widths[0], 7000 / std::sqrt(2.0) + 1, 1e-6);

    // After a space row of 100 mm: the space, then the strip from 100.
    data.xAxis = GcGeVector2d(1, 0);
    tab.insertSpaceRow();
    rows.clear(), widths.clear(), starts.clear(), steps.clear();
    tab.collectFillSpaces(rows, widths, starts, steps);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_NEAR(widths[0], 3901, 1e-9);
    EXPECT_NEAR(starts[0].x, 100, 1e-9);
    EXPECT_NE(rows[1], nullptr);
    EXPECT_NEAR(widths[1], 100, 1e-9);
  });
}

// A row across two rooms: the panel of the lower room matches the
// action's, the other matched nothing and goes to the refill dialog,
// whose Cancel removes it; the rest of the row is placed.
TEST_F(PanelsPage, CancellingTheRefillDialogRemovesThatPanel) {
  withPage(rect(1300, 1000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    ASSERT_EQ(data.setBoundary(rectangle(0, 1500, 1300, 3000)), 0);
    addPanel(*activeAction(data, tab), "P01", 1200, 1000);
    setSource(tab, ceilingPanelsTab::kAutomaticRadioId);
    double asked = 0;
    queue(ceilingAutoRefillDlg::IDD, {call([&](CWnd& window) {
                                        asked = static_cast<ceilingAutoRefillDlg&>(window).requiredLength;
                                      }),
                                      click(IDCANCEL)});
    tab.autoFill();
    EXPECT_NEAR(asked, 1500, 1e-6);
    EXPECT_EQ(rowsOf(data), "7:1200");
    EXPECT_EQ(panelCount(data), 1);
  });
}

// A cancel in the wait window ends the fill; the rows placed until then
// stay.
TEST_F(PanelsPage, ACancelInTheWaitWindowKeepsThePlacedRows) {
  withPage(rect(3600, 6000), [&](ceilingDlg& dialog, ceilingPanelsTab& tab) {
    ceilingData& data = dialog.data;
    addPanel(*activeAction(data, tab), "P01", 1200, 6000);
    setSource(tab, ceilingPanelsTab::kAutomaticRadioId);
    int pumps = 0;
    auto count = call([&](CWnd&) { ++pumps; });
    queue(waitDlg::IDD, {count, count, click(waitDlg::cancelId)});
    tab.autoFill();
    EXPECT_GE(pumps, 1);
    const std::string rows = rowsOf(data);
    EXPECT_TRUE(rows == "7:1200" || rows == "7:1200 7:1200") << rows;
    EXPECT_EQ(checkPositionTree(&data.positions), 0);
  });
}

// ---- the description and new action dialogs -------------------------------------------------

TEST(PanelsNewAction, TheDrawingNameIsProposedWithoutItsExtension) {
  struct Case {
    const char* drawing;
    const char* proposed;
  } cases[] = {{"plan.DWG", "plan"}, {"plan.dwg", "plan"}, {"rez.DxF", "rez"},
               {"plan.bak", "plan.bak"}, {".dwg", ".dwg"}, {"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(ceilingPanelsNewActionDlg::proposedName(c.drawing), c.proposed) << c.drawing;
}

class PanelsDialogs : public ModelTest {
 protected:
  void TearDown() override {
    vl::afx::scriptedDriver().clear();
    ModelTest::TearDown();
  }
};

// A name that differs from an action's only in letter case is refused with
// 319 and the dialog stays; a new name becomes the last action.
TEST_F(PanelsDialogs, ANewActionNeedsANameOfItsOwn) {
  host_.table()->GetVarString = getVarString;
  drawingName = "plan.DWG";
  ceilingData data(true, false);
  addGroup(data.panelActionsRoot, "BYT");
  std::string proposed;
  queue(ceilingPanelsNewActionDlg::IDD, {call([&](CWnd& window) {
                                           CString text;
                                           window.GetDlgItemText(ceilingPanelsNewActionDlg::kNameId, text);
                                           proposed = text.GetString();
                                         }),
                                         typeText(ceilingPanelsNewActionDlg::kNameId, u"byt"), click(IDOK),
                                         click(IDCANCEL)});
  const std::size_t mark = boxes().size();
  ceilingPanelsNewActionDlg refused(data, nullptr);
  EXPECT_EQ(refused.DoModal(), IDCANCEL);
  EXPECT_EQ(proposed, "plan");
  EXPECT_EQ(refused.newAction, nullptr);
  ASSERT_EQ(boxes().size(), mark + 1);
  EXPECT_EQ(utf8(boxes()[mark].text), vl::text::cp1250ToUtf8((resourceText(319))));
  EXPECT_EQ(data.panelActionsRoot.childCount(), 1);

  queue(ceilingPanelsNewActionDlg::IDD, {typeText(ceilingPanelsNewActionDlg::kNameId, u"BYT 2"), click(IDOK)});
  ceilingPanelsNewActionDlg accepted(data, nullptr);
  EXPECT_EQ(accepted.DoModal(), IDOK);
  ASSERT_NE(accepted.newAction, nullptr);
  EXPECT_EQ(data.panelActionsRoot.lastChild(), accepted.newAction);
  drawingName = nullptr;
}

// The mark settings: a mask with a bracketed comment stores its letter, one
// of four letters keeps the previous mask; the circle radio with 6 sides
// stores -6 and the polygon radio shows 6 again; 90 degrees store pi/2.
TEST_F(PanelsDialogs, TheDescriptionDialogStoresWhatItShows) {
  ceilingData data(true, false);
  data.panelDesc.maskText = "P";
  data.panelDesc.circleSides = 6;
  struct Case {
    const char16_t* mask;
    const char* stored;
  } cases[] = {{u"A (x)", "A"}, {u"ABCD", "P"}, {u"  Q  ", "Q"}};
  for (const Case& c : cases) {
    data.panelDesc.maskText = "P";
    queue(ceilingPanelsDesc::IDD, {typeText(ceilingPanelsDesc::kMaskId, c.mask), click(IDOK)});
    ceilingPanelsDesc dialog(data, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(data.panelDesc.maskText, c.stored) << vl::text::toUtf8(c.mask);
  }

  std::string sidesShown;
  queue(ceilingPanelsDesc::IDD,
        {typeText(ceilingPanelsDesc::kSidesId, u"6"), click(ceilingPanelsDesc::kCircleId),
         call([&](CWnd& window) { EXPECT_EQ(static_cast<ceilingPanelsDesc&>(window).working.circleSides, -6); }),
         click(ceilingPanelsDesc::kPolygonId), call([&](CWnd& window) {
           CString text;
           window.GetDlgItemText(ceilingPanelsDesc::kSidesId, text);
           sidesShown = text.GetString();
         }),
         click(ceilingPanelsDesc::kCircleId), click(ceilingPanelsDesc::kFixedAngleId),
         typeText(ceilingPanelsDesc::kAngleId, u"90"), click(IDOK)});
  ceilingPanelsDesc dialog(data, nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(sidesShown, "6");
  EXPECT_EQ(data.panelDesc.circleSides, -6);
  EXPECT_FALSE(data.panelDesc.rotMode);
  EXPECT_DOUBLE_EQ(data.panelDesc.rotAngle, 3.141592653589793 / 2);

  // Cancel keeps the ceiling's settings.
  const std::string before = data.panelDesc.maskText;
  queue(ceilingPanelsDesc::IDD, {typeText(ceilingPanelsDesc::kMaskId, u"Z"), click(IDCANCEL)});
  ceilingPanelsDesc cancelled(data, nullptr);
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(data.panelDesc.maskText, before);
}

}  // namespace
