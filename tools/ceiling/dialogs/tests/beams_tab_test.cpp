// The beams-and-fillings page in-process over a ceiling dialog of its own
// (a 6000 x 4000 rectangle in a millimetre drawing, libraries of the test):
// the active items and their settings, insertion, the automatic fill, copy,
// the change of filling, the in-place edits and the keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ceiling/dialogs/beams_dialogs.h"
#include "ceiling/dialogs/ceiling_dlg.h"
#include "layout_fixture.h"
#include "platform/afx/dialog_driver.h"

namespace {

using namespace ceilingtest;
using vl::afx::ActionKind;
using vl::afx::DialogAction;
using vl::afx::DialogAnswer;

using Tab = ceilingBeamAndFillingTab;

DialogAction call(std::function<void(CWnd&)> body) {
  DialogAction action;
  action.kind = ActionKind::call;
  action.callback = std::move(body);
  return action;
}

dbItem* addItem(dbItem& parent, const char* type, const char* name, std::vector<std::pair<int, double>> reals) {
  dbItem* item = createItem(type);
  item->setProperty(1, textValue(name));
  for (auto [property, value] : reals)
    item->setProperty(property, realValue(value));
  parent.appendChildren(item);
  return item;
}

class BeamsPage : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    allLibrariesHere();
  }
  void TearDown() override {
    vl::afx::scriptedDriver().clear();
    ModelTest::TearDown();
  }
  // The libraries: steel groups I (I 120 wide 120, bearing 150; I 160) and
  // U (U 100), precast groups POT (two beams) and X (empty), fillings
  // MIAKO (500 and 625 wide) and BETON.
  static void libraries(ceilingData& data) {
    dbItem* steel = addItem(data.steelRoot, "steelTypeBeam", "I", {});
    addItem(*steel, "steelBeam", "I 120", {{2, 120}, {3, 120}, {5, 150}});
    addItem(*steel, "steelBeam", "I 160", {{2, 160}, {3, 160}, {5, 150}});
    dbItem* u = addItem(data.steelRoot, "steelTypeBeam", "U", {});
    addItem(*u, "steelBeam", "U 100", {{2, 100}, {3, 100}, {5, 150}});
    dbItem* pot = addItem(data.prefaRoot, "prefaTypeBeam", "POT", {});
    for (double length : {4250.0, 4500.0})
      addItem(*pot, "prefaBeam", ("POT " + std::to_string(int(length))).c_str(),
              {{2, 160}, {3, length}, {4, 250}, {6, 125}});
    addItem(data.prefaRoot, "prefaTypeBeam", "X", {});
    dbItem* miako = addItem(data.fillingRoot, "fillingTypeItem", "MIAKO", {});
    addItem(*miako, "fillingItem", "MIAKO 500", {{2, 500}, {3, 250}, {4, 190}, {6, 50}});
    addItem(*miako, "fillingItem", "MIAKO 625", {{2, 625}, {3, 250}, {4, 190}, {6, 50}});
    dbItem* beton = addItem(data.fillingRoot, "fillingTypeItem", "BETON", {});
    addItem(*beton, "fillingItem", "B 400", {{2, 400}, {3, 500}, {4, 200}, {6, 40}});
  }
  // Runs the dialog (steel beams unless said) with the body on the page.
  void withPage(std::function<void(ceilingDlg&, Tab&)> body, int library = 1) {
    ceilingDlg dialog(1, nullptr);
    libraries(dialog.data);
    dialog.data.settingsBits = (dialog.data.settingsBits & ~0xFu) | std::uint32_t(library);
    ASSERT_EQ(dialog.data.setBoundary(rectangle(0, 0, 6000, 4000)), 0);
    dialog.data.fitOriginToBoundaries();
    DialogAnswer answer;
    answer.actions = {call([&](CWnd& window) {
                        auto& d = static_cast<ceilingDlg&>(window);
                        d.tabs.SetCurSel(1);
                        d.selectPage(&d.beamsTab, false);
                        body(d, d.beamsTab);
                      }),
                      call([](CWnd& window) { window.SendMessage(WM_COMMAND, IDCANCEL, 0); })};
    vl::afx::scriptedDriver().queue(ceilingDlg::IDD, answer);
    dialog.DoModal();
  }
  static std::string name(const dbItem* item) {
    const auto* library = dynamic_cast<const ceilingLibItem*>(item);
    return library ? library->name() : "(none)";
  }
  static void select(Tab& page, const std::vector<ceilingPosItem*>& positions) {
    page.preview.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
    std::vector<previewEntityId> ids;
    for (ceilingPosItem* p : positions)
      ids.push_back(reinterpret_cast<previewEntityId>(p));
    if (!ids.empty())
      page.preview.scene.select(previewScene::kSelectAdd, box2d(), &ids, false);
    page.SendMessage(WM_PREVIEW_SELCHANGE, 0, 0);
  }
  static std::vector<ceilingPosItem*> rows(ceilingData& data) {
    std::vector<ceilingPosItem*> out;
    for (ceilingPosItem* frame = data.positions.firstChildPos(); frame; frame = frame->nextPos())
      for (ceilingPosItem* row = frame->firstChildPos(); row; row = row->nextPos())
        out.push_back(row);
    return out;
  }
  static std::string kinds(ceilingData& data) {
    std::string out;
    for (ceilingPosItem* row : rows(data))
      out += std::to_string(int(row->kind));
    return out;
  }
  int boxesWith(UINT text) const {
    const std::string wanted = resourceText(text);
    int n = 0;
    for (const auto& box : boxes())
      n += utf8(box.text).find(vl::text::cp1250ToUtf8(wanted)) != std::string::npos;
    return n;
  }
  static void command(Tab& page, UINT id) { page.SendMessage(WM_COMMAND, id, 0); }
};

// Without remembered items the first group with children gives the active
// beam and filling; the page stores them and reads them back the next time;
// a remembered name that no longer exists leaves the active item as it was.
TEST_F(BeamsPage, ActiveItemsAreRememberedByName) {
  withPage([&](ceilingDlg&, Tab& page) {
    EXPECT_EQ(name(page.activeBeam), "I 120");
    EXPECT_EQ(name(page.activeFilling), "MIAKO 500");
    EXPECT_TRUE(page.beamList.IsWindowVisible());
    EXPECT_EQ(page.beamList.GetItemCount(), 2);
    // The second beam and the second filling group.
    page.beamList.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(name(page.activeBeam), "I 160");
    page.fillingGroups.SetCurSel(1);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(Tab::kFillingGroupsId, CBN_SELCHANGE), 0);
    EXPECT_EQ(name(page.activeFilling), "B 400");
    EXPECT_TRUE(page.OnApply());
  });
  withPage([&](ceilingDlg& dialog, Tab& page) {
    EXPECT_EQ(name(page.activeBeam), "I 160");
    EXPECT_EQ(name(page.activeFilling), "B 400");
    EXPECT_EQ(page.beamGroups.GetCurSel(), 0);
    EXPECT_EQ(page.fillingGroups.GetCurSel(), 1);
    // The remembered group renamed: the active filling stays.
    static_cast<ceilingLibItem*>(dialog.data.fillingRoot.lastChild())->setProperty(1, textValue("BETON 2"));
    page.activeItemsState(false);
    EXPECT_EQ(name(page.activeFilling), "B 400");
  });
}

// Precast beams: list 1114 hidden and empty, the active beam the first beam
// of the group, and only the group's name stored.
TEST_F(BeamsPage, PrecastModeStoresOnlyTheGroup) {
  withPage(
      [&](ceilingDlg& dialog, Tab& page) {
        EXPECT_FALSE(page.beamList.IsWindowVisible());
        EXPECT_FALSE(page.beamList.IsWindowEnabled());
        EXPECT_EQ(page.beamList.GetItemCount(), 0);
        EXPECT_TRUE(page.GetDlgItem(Tab::kPrecastNoteId)->IsWindowVisible());
        EXPECT_TRUE(page.IsDlgButtonChecked(Tab::kPrecastId));
        EXPECT_EQ(name(page.activeBeam), "POT 4250");
        page.OnApply();
        prf_store2* store = dialog.data.openSettingsStore(Tab::kSection);
        ASSERT_NE(store, nullptr);
        std::string group, item;
        EXPECT_EQ(store->getString("ACTIVE_PREFA_BEAM", &group), 0);
        EXPECT_EQ(group, "POT");
        EXPECT_NE(store->getString("ACTIVE_STEEL_BEAM_ITEM", &item), 0);
        // The steel radio: the steel list comes.
        command(page, Tab::kSteelId);
        EXPECT_TRUE(page.beamList.IsWindowVisible());
        EXPECT_EQ(name(page.activeBeam), "I 120");
      },
      0);
}

// Insertion: with nothing selected a row goes to the end of the current
// frame; with two rows selected each insertion asks 221 and No inserts
// nothing (menu 40023 no beam either); Yes puts it after the later row.
TEST_F(BeamsPage, InsertionAppendsOrAsksBeforeSeveralRows) {
  withPage([&](ceilingDlg& dialog, Tab& page) {
    ceilingData& data = dialog.data;
    EXPECT_EQ(page.insertSpaceRow(100), 0);
    EXPECT_EQ(page.insertBeamRow(false), 0);
    EXPECT_EQ(page.insertFillingRow(), 0);
    EXPECT_EQ(kinds(data), "234");
    std::vector<ceilingPosItem*> laid = rows(data);
    EXPECT_EQ(laid[2]->firstChildPos()->templateIndex, -1);
    // Two rows selected (an element stands for its row).
    select(page, {laid[0], laid[1]->firstChildPos()});
    vl::platform::headlessUi().queueAnswer(IDNO);
    vl::platform::headlessUi().queueAnswer(IDNO);
    vl::platform::headlessUi().queueAnswer(IDNO);
    vl::platform::headlessUi().queueAnswer(IDNO);
    EXPECT_EQ(page.insertBeamRow(false), ceilingPosItem::kInconsistent);
    EXPECT_EQ(page.insertFillingRow(), ceilingPosItem::kInconsistent);
    EXPECT_EQ(page.insertSpaceRow(100), ceilingPosItem::kInconsistent);
    command(page, Tab::kCmSpaceThenBeam);
    EXPECT_EQ(kinds(data), "234");
    EXPECT_EQ(boxesWith(221), 4);
    // Yes: the space goes after the later selected row, before the filling.
    vl::platform::headlessUi().queueAnswer(IDYES);
    EXPECT_EQ(page.insertSpaceRow(50), 0);
    EXPECT_EQ(kinds(data), "2324");
    EXPECT_EQ(checkPositionTree(&data.positions), 0);
  });
}

// The automatic fill lays beam and filling rows to the far side and ends
// silently on the code that stops it; a copy in another order than the
// layout's asks 223.
TEST_F(BeamsPage, AutomaticFillAndCopies) {
  withPage([&](ceilingDlg& dialog, Tab& page) {
    ceilingData& data = dialog.data;
    const std::size_t shown = boxes().size();
    // I 120 and MIAKO 500 (bearing 50): beam k lies at -60 + 520k, filling
    // k from 10 + 520k to 510 + 520k; filling 11 would end at 6230, past
    // the 6000: 12 beam rows, 11 filling rows, and code 10 ends it.
    EXPECT_EQ(page.autoFill(), 10);
    EXPECT_EQ(kinds(data), "34343434343434343434343");
    EXPECT_EQ(boxes().size(), shown);
    const std::vector<ceilingPosItem*> before = rows(data);
    // A fresh ceiling of its own for the copy question.
    data.removePositions(before);
    EXPECT_TRUE(data.isLayoutEmpty());
    page.insertSpaceRow(100);
    page.insertSpaceRow(200);
    std::vector<ceilingPosItem*> spaces = rows(data);
    select(page, {spaces[1], spaces[0]});
    vl::platform::headlessUi().queueAnswer(IDYES);
    EXPECT_EQ(page.copyRows(), 0);
    EXPECT_EQ(boxesWith(223), 1);
    const std::vector<ceilingPosItem*> after = rows(data);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[2]->spaceWidth, 100);
    EXPECT_EQ(after[3]->spaceWidth, 200);
    // The copies are selected.
    EXPECT_EQ(page.selectedPositions(), (std::vector<ceilingPosItem*>{after[2], after[3]}));
  });
}

// Cancel in the template dialog still assigns the active filling with
// template -1 and leaves the last template's name; an element that has the
// filling already: the others take it and 228 tells code 13.
TEST_F(BeamsPage, ChangingTheFilling) {
  withPage([&](ceilingDlg& dialog, Tab& page) {
    ceilingData& data = dialog.data;
    data.lastFillingTemplate = "keep";
    page.insertSpaceRow(100);
    page.insertBeamRow(false);
    // A filling row of MIAKO 500 with template 0.
    ceilingPosItem* row = new ceilingPosItem;
    ceilingPosItem* predecessor = nullptr;
    GcGePoint2d at;
    GcGeVector2d direction;
    data.rowInsertPoint(nullptr, predecessor, at, direction);
    ASSERT_EQ(row->layFillingRow(data, predecessor, at, direction, page.activeFilling, 0), 0);
    ASSERT_EQ(data.insertRow(row, nullptr, false), 0);
    data.refreshPreview(page.preview.scene, 134);
    std::vector<ceilingPosItem*> pieces;
    for (ceilingPosItem* p = row->firstChildPos(); p; p = p->nextPos())
      pieces.push_back(p);
    ASSERT_GE(pieces.size(), 3u);
    auto* miako625 = static_cast<ceilingLibElement*>(page.activeFilling->next());
    page.activeFilling = miako625;
    select(page, {pieces[0], pieces[1]});
    vl::afx::scriptedDriver().queue(ceilingChangeFilling::IDD, DialogAnswer{{call([](CWnd& window) {
                                      window.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                    })}});
    EXPECT_EQ(page.changeFilling(), 0);
    EXPECT_EQ(pieces[0]->fillingType(), miako625);
    EXPECT_EQ(pieces[0]->templateIndex, -1);
    EXPECT_EQ(pieces[2]->templateIndex, 0);
    EXPECT_EQ(miako625->useCount(), 2);
    EXPECT_EQ(data.lastFillingTemplate, "keep");
    // One of them has it: the other takes it, 228 with the text of 13.
    select(page, {pieces[1], pieces[2]});
    vl::afx::scriptedDriver().queue(ceilingChangeFilling::IDD, DialogAnswer{{call([](CWnd& window) {
                                      window.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                    })}});
    EXPECT_EQ(page.changeFilling(), 13);
    EXPECT_EQ(pieces[2]->fillingType(), miako625);
    EXPECT_EQ(miako625->useCount(), 3);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(utf8(boxes().back().text),
              vl::text::cp1250ToUtf8(resourceText(228) + "\n" + positionErrorText(13)));
    // Nothing selected: 222.
    select(page, {});
    page.changeFilling();
    EXPECT_EQ(boxesWith(222), 1);
  });
}

// The Delete key deletes only while the preview has the focus; Escape with
// a selection only clears it.
TEST_F(BeamsPage, DeleteAndEscapeKeys) {
  withPage([&](ceilingDlg& dialog, Tab& page) {
    page.insertSpaceRow(100);
    page.insertSpaceRow(200);
    std::vector<ceilingPosItem*> spaces = rows(dialog.data);
    select(page, {spaces[0]});
    MSG key{};
    key.message = WM_KEYDOWN;
    key.wParam = VK_DELETE;
    key.hwnd = page.beamGroups.m_hWnd;
    EXPECT_FALSE(page.PreTranslateMessage(&key));
    EXPECT_EQ(rows(dialog.data).size(), 2u);
    key.hwnd = page.preview.m_hWnd;
    EXPECT_TRUE(page.PreTranslateMessage(&key));
    ASSERT_EQ(rows(dialog.data).size(), 1u);
    EXPECT_EQ(rows(dialog.data)[0]->spaceWidth, 200);
    select(page, rows(dialog.data));
    key.wParam = VK_ESCAPE;
    EXPECT_TRUE(page.PreTranslateMessage(&key));
    EXPECT_TRUE(page.preview.scene.selection.empty());
    EXPECT_EQ(rows(dialog.data).size(), 1u);
    EXPECT_FALSE(page.PreTranslateMessage(&key));
  });
}

class InPlaceEdit : public BeamsPage {
 protected:
  // Types the text into the editor; the focus then leaves it.
  static void type(ceilingDlg& dialog, const char16_t* text) {
    DialogAction action;
    action.kind = ActionKind::setText;
    action.control = Tab::kEditorId;
    action.text = text;
    std::string error;
    EXPECT_TRUE(vl::afx::applyAction(dialog, action, error)) << error;
  }
  static std::string editorText(Tab& page) {
    CString text;
    page.editor.GetWindowText(text);
    return text.GetString();
  }
  // A space of 100, a beam row, a filling row and a beam row.
  static void lay(Tab& page) {
    page.insertSpaceRow(100);
    page.insertBeamRow(false);
    page.insertFillingRow();
    page.insertBeamRow(false);
  }
  static double shown(ceilingPosItem* beam, const GcGePoint2d& at) {
    double bearing = 0;
    bool isStart = false;
    EXPECT_EQ(beam->shownBearing(at, bearing, isStart), 0);
    return bearing;
  }
};

// Beams with different bearings show string 260; any valid entry goes to
// all of them at the end nearest to the point of the menu.
TEST_F(InPlaceEdit, ABearingOverDifferentBearings) {
  withPage([&](ceilingDlg& dialog, Tab& page) {
    lay(page);
    std::vector<ceilingPosItem*> laid = rows(dialog.data);
    ceilingPosItem* first = laid[1]->firstChildPos();
    ceilingPosItem* second = laid[3]->firstChildPos();
    const GcGePoint2d below(first->basePoint.x, -300);
    ASSERT_EQ(first->setShownBearing(below, 120), 0);
    dialog.data.refreshPreview(page.preview.scene, 134);
    select(page, {first, second});
    page.editCursorPoint = below;
    page.OnCmBeamBearing();
    EXPECT_EQ(page.editKind, Tab::kEditBearing);
    EXPECT_TRUE(page.editor.IsWindowVisible());
    EXPECT_EQ(editorText(page), resourceText(260));
    type(dialog, u"90");
    EXPECT_EQ(page.editKind, Tab::kEditNone);
    EXPECT_FALSE(page.editor.IsWindowVisible());
    EXPECT_DOUBLE_EQ(shown(first, below), 90);
    EXPECT_DOUBLE_EQ(shown(second, below), 90);
    // The far ends keep theirs.
    const GcGePoint2d above(first->basePoint.x, 4300);
    EXPECT_NE(shown(first, above), 90);
  });
}

// Unchanged, empty or invalid entries change nothing, for every kind; the
// history is written, never the value.
TEST_F(InPlaceEdit, LeavingWithoutAValidChangeChangesNothing) {
  withPage([&](ceilingDlg& dialog, Tab& page) {
    lay(page);
    std::vector<ceilingPosItem*> laid = rows(dialog.data);
    ceilingPosItem* beam = laid[1]->firstChildPos();
    ceilingPosItem* filling = laid[2]->firstChildPos();
    const GcGePoint2d below(beam->basePoint.x, -300);
    const std::string before = describe(dialog.data.positions);
    struct Case {
      std::function<void()> start;
      const char* key;
    };
    const Case cases[] = {
        {[&] { select(page, {beam}); page.OnCmBeamBearing(); }, "BEAM_IMPOS_EDIT"},
        {[&] { select(page, {laid[0]}); page.OnCmSpaceWidth(); }, "SPACE_WIDTH_EDIT"},
        {[&] { select(page, {filling}); page.OnCmMoveY(); }, "MOVE_Y_EDIT"},
    };
    for (const Case& c : cases) {
      // A history to keep.
      if (prf_store2* store = dialog.data.openSettingsStore(Tab::kSection)) {
        comboEditBox seed(20);
        seed.setHistory(CStringArray());
        seed.addHistory("77");
        seed.saveState(*store, c.key, false);
      }
      for (const char16_t* entry : {u"", u"abc", u"same"}) {
        SCOPED_TRACE(std::string(c.key) + " " + utf8(entry));
        page.editCursorPoint = below;
        c.start();
        ASSERT_NE(page.editKind, Tab::kEditNone);
        type(dialog, std::u16string(entry) == u"same" ? vl::text::fromUtf8(editorText(page)).c_str() : entry);
        EXPECT_EQ(page.editKind, Tab::kEditNone);
        EXPECT_EQ(describe(dialog.data.positions), before);
      }
      prf_store2* store = dialog.data.openSettingsStore(Tab::kSection);
      ASSERT_NE(store, nullptr);
      std::string value;
      EXPECT_NE(store->getString(c.key, &value), 0) << c.key;
      comboEditBox kept(20);
      EXPECT_TRUE(kept.loadState(*store, c.key, false));
      CStringArray history;
      kept.collectHistory(history);
      ASSERT_GE(history.GetSize(), 1) << c.key;
      EXPECT_STREQ(history[history.GetSize() - 1].GetString(), "77") << c.key;
    }
  });
}

// The move edit shows the greatest value and moves every position by the
// same difference; the space width lays the following rows again.
TEST_F(InPlaceEdit, MovingAlongAndASpaceWidth) {
  withPage([&](ceilingDlg& dialog, Tab& page) {
    lay(page);
    std::vector<ceilingPosItem*> laid = rows(dialog.data);
    ceilingPosItem* first = laid[1]->firstChildPos();
    ceilingPosItem* second = laid[3]->firstChildPos();
    const GcGePoint2d below(first->basePoint.x, -300);
    const double firstBearing = shown(first, below);
    ASSERT_EQ(second->setShownBearing(below, firstBearing + 40), 0);
    dialog.data.refreshPreview(page.preview.scene, 134);
    const double shownFarBefore = shown(first, GcGePoint2d(first->basePoint.x, 4300));
    select(page, {first, second});
    page.editCursorPoint = below;
    page.OnCmMoveY();
    ASSERT_EQ(page.editKind, Tab::kEditMove);
    double value = 0;
    ASSERT_TRUE(page.editor.getDouble(value));
    EXPECT_DOUBLE_EQ(value, firstBearing + 40);
    type(dialog, vl::text::fromUtf8(std::to_string(int(firstBearing + 40 + 25))).c_str());
    // Both beams slide 25 towards their far ends: the winner shows the
    // value typed, the other its own plus the same 25.
    EXPECT_DOUBLE_EQ(shown(second, below), firstBearing + 40 + 25);
    EXPECT_DOUBLE_EQ(shown(first, below), firstBearing + 25);
    EXPECT_DOUBLE_EQ(shown(first, GcGePoint2d(first->basePoint.x, 4300)), shownFarBefore - 25);

    // The space 100 -> 300: the rows after it move by 200.
    const GcGePoint2d beamRowBase = laid[1]->basePoint;
    select(page, {laid[0]});
    page.OnCmSpaceWidth();
    ASSERT_EQ(page.editKind, Tab::kEditSpaceWidth);
    EXPECT_EQ(editorText(page), "100");
    type(dialog, u"300");
    EXPECT_EQ(laid[0]->width(), 300);
    EXPECT_DOUBLE_EQ(laid[1]->basePoint.x - beamRowBase.x, 200);
  });
}

}  // namespace
