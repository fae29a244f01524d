// The preview control driven as a user drives it: a test dialog with a
// preview answered by host-script lines (mouse clicks with Ctrl and Shift,
// moves, the wheel, the middle button, keys), the messages its parent
// receives logged and compared.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "preview_fixture.h"
#include "shared/preview/preview_button.h"
#include "testsupport/framework_fixture.h"

using previewtest::P;

namespace {

class PreviewControl : public vl::testing::FrameworkTest {
 protected:
  PreviewControl()
      : FrameworkTest(std::string(VL_SOURCE_DIR) + "/tools/shared/preview/tests/preview_dialogs.vlr") {}
};

// Queues an answer in the host script's form from outside a test body.
struct scriptAnswer : vl::testing::FrameworkTest {
  using FrameworkTest::answer;
};

// The control, counting the mouse moves it handles.
class countingControl : public previewBtn {
 public:
  int moves = 0;

 protected:
  void OnMouseMove(UINT keys, CPoint at) {
    ++moves;
    previewBtn::OnMouseMove(keys, at);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(countingControl, previewBtn)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

// Dialog 7300 with its button 1500 as a preview of three lines, world =
// device pixels with y up (device (x, y) is world (x, 120 - y)):
//   1: (20, 60)-(140, 60)  horizontal, device row 60
//   2: (80, 20)-(80, 100)  vertical, device column 80
//   3: (20, 100)-(40, 100) short, device row 20
// Every message to the parent goes into `log`, one line each.
class controlDialog : public CDialog {
 public:
  explicit controlDialog(std::function<void(previewBtn&)> setup) : CDialog(7300), setup_(std::move(setup)) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    preview.SubclassDlgItem(1500, this);
    previewScene& scene = preview.scene;
    auto line = [&](double x0, double y0, double x1, double y1, previewEntityId id) {
      GcGeLineSeg2d segment(P(x0, y0), P(x1, y1));
      scene.addCurve(&segment, 7, kNoColor, 1, nullptr, nullptr, id, false, true);
    };
    line(20, 60, 140, 60, 1);
    line(80, 20, 80, 100, 2);
    line(20, 100, 40, 100, 3);
    box2d window(P(0, 0), P(160, 120));
    scene.zoomWindow(&window, nullptr);
    preview.setSnapDistance(10);
    if (setup_) setup_(preview);
    preview.redraw();
    return TRUE;
  }
  std::string log;
  countingControl preview;

 protected:
  static std::string point(LPARAM lp) {
    if (!lp) return "0";
    const auto* p = reinterpret_cast<const GcGePoint2d*>(lp);
    std::ostringstream out;
    out << p->x << " " << p->y;
    return out.str();
  }
  LRESULT OnSnap(WPARAM, LPARAM lp) {
    log += "snap " + point(lp) + "\n";
    return 0;
  }
  LRESULT OnSelChange(WPARAM wp, LPARAM lp) {
    std::vector<previewEntityId> ids;
    preview.scene.select(previewScene::kSelectRead, box2d(), &ids, false);
    log += "sel";
    for (previewEntityId id : ids) log += ' ' + std::to_string(id);
    if (wp || lp) log += " (with parameters)";
    log += "\n";
    return 0;
  }
  LRESULT OnPoint(WPARAM, LPARAM lp) {
    log += "point " + point(lp) + "\n";
    return 0;
  }
  void OnDoubleClick() { log += "double click\n"; }
  DECLARE_MESSAGE_MAP()

 private:
  std::function<void(previewBtn&)> setup_;
};

BEGIN_MESSAGE_MAP(controlDialog, CDialog)
ON_MESSAGE(WM_PREVIEW_SNAP, &controlDialog::OnSnap)
ON_MESSAGE(WM_PREVIEW_SELCHANGE, &controlDialog::OnSelChange)
ON_MESSAGE(WM_PREVIEW_POINT, &controlDialog::OnPoint)
ON_BN_DOUBLECLICKED(1500, &controlDialog::OnDoubleClick)
END_MESSAGE_MAP()

// Runs the dialog with one answer; the parent's log.
std::string run(std::function<void(previewBtn&)> setup, const std::u16string& actions, controlDialog** keep = nullptr) {
  scriptAnswer::answer(u"7300: " + actions + u"; ok");
  auto* dialog = new controlDialog(std::move(setup));
  EXPECT_EQ(dialog->DoModal(), IDOK);
  std::string log = dialog->log;
  if (keep) *keep = dialog;
  else delete dialog;
  return log;
}

vl::afx::DialogAction callAction(std::function<void()> f) {
  vl::afx::DialogAction action;
  action.kind = vl::afx::ActionKind::call;
  action.callback = [f](CWnd&) { f(); };
  return action;
}
vl::afx::DialogAction clickAction(int id) {
  vl::afx::DialogAction action;
  action.kind = vl::afx::ActionKind::click;
  action.control = id;
  return action;
}

auto snapMode(double distance) {
  return [distance](previewBtn& b) {
    b.setSnapMode(kSnapEnd, nullptr, false);
    b.setSnapDistance(distance);
  };
}
auto selectMode(std::uint32_t behaviour) {
  return [behaviour](previewBtn& b) {
    b.setSelectMode(nullptr, false);
    b.selectionBehaviour = behaviour;
  };
}

TEST_F(PreviewControl, SnapModeClicksSendTheSnappedPoint) {
  // Away from geometry: the cursor itself, at distance 0.
  EXPECT_EQ(run(snapMode(10), u"mouse 1500 150 110 move; mouse 1500 150 110"), "snap 150 10\n");
  EXPECT_TRUE(lastDialog().errors.empty());
  // Near an end: the end (2 x 2.24 / 0.707 = 6.3 is within 10).
  EXPECT_EQ(run(snapMode(10), u"mouse 1500 22 61 move; mouse 1500 22 61"), "snap 20 60\n");
  // Too far for a distance of 3: the cursor is not offered before the end,
  // so nothing snaps.
  EXPECT_EQ(run(snapMode(3), u"mouse 1500 22 61 move; mouse 1500 22 61"), "");
  // A negative snap distance never snaps.
  EXPECT_EQ(run(snapMode(-1), u"mouse 1500 150 110 move; mouse 1500 150 110"), "");
  // Tab steps to the next candidate: the other end of the same line.
  EXPECT_EQ(run(snapMode(10), u"mouse 1500 22 61 move; key 1500 tab; mouse 1500 22 61"), "snap 140 60\n");
}

// An extra snap point is offered like an entity's: nearer than the cursor.
TEST_F(PreviewControl, ExtraSnapPointsAreOffered) {
  auto withExtra = [](previewBtn& b) {
    snapMode(10)(b);
    b.extraSnapPoints.append(GcGePoint2d(100, 20));
  };
  EXPECT_EQ(run(snapMode(10), u"mouse 1500 102 101 move; mouse 1500 102 101"), "snap 102 19\n");
  EXPECT_EQ(run(withExtra, u"mouse 1500 102 101 move; mouse 1500 102 101"), "snap 100 20\n");
}

TEST_F(PreviewControl, AnEmptyClickStartsABandCrossingLeftWindowRight) {
  controlDialog* dialog = nullptr;
  // Empty spot at device (150, 110); the next click to its left crosses
  // everything between (10, 10) and (150, 110).
  EXPECT_EQ(run(selectMode(0x1F3), u"mouse 1500 150 110; mouse 1500 10 10", &dialog), "sel 1 2 3\n");
  EXPECT_EQ(dialog->preview.dragState(), previewBtn::kNoDrag);
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  delete dialog;
  // Rightwards, from (10, 5) to (100, 50): only line 3 lies wholly inside.
  EXPECT_EQ(run(selectMode(0x1F3), u"mouse 1500 10 5; mouse 1500 100 50"), "sel 3\n");
  // Escape drops the band without selecting.
  EXPECT_EQ(run(selectMode(0x1F3), u"mouse 1500 10 5; key 1500 escape; mouse 1500 100 50"), "");
}

TEST_F(PreviewControl, ClicksWithCtrlAndShiftFollowTheSelectionBehaviour) {
  // Line 1 at device (30, 60), line 2 at (80, 90), line 3 at (30, 20).
  // 0x1F3: plain adds, Ctrl toggles, Shift removes.
  EXPECT_EQ(run(selectMode(0x1F3), u"mouse 1500 30 60; mouse 1500 80 90; mouse 1500 30 60 ctrl; "
                                   u"mouse 1500 30 20 shift; mouse 1500 80 90 shift"),
            "sel 1\nsel 1 2\nsel 2\nsel 2\nsel\n");
  // 0x1A3: plain replaces, Ctrl adds, Shift removes.
  EXPECT_EQ(run(selectMode(0x1A3), u"mouse 1500 30 60; mouse 1500 80 90; mouse 1500 30 60 ctrl; "
                                   u"mouse 1500 30 60 ctrl; mouse 1500 80 90 shift; mouse 1500 30 20 shift"),
            "sel 1\nsel 2\nsel 2 1\nsel 2 1\nsel 1\nsel 1\n");
  // A selection filter: only line 2 can be selected.
  std::vector<previewEntityId> only{2};
  EXPECT_EQ(run([&](previewBtn& b) { b.setSelectMode(&only, true); }, u"mouse 1500 80 60; mouse 1500 30 60 ctrl"),
            "sel 2\n");  // the second click found nothing: a band began
}

TEST_F(PreviewControl, PointInputEndsWithThePointOrItsCancellation) {
  auto pointInput = [](previewBtn& b) {
    b.setSnapMode(kSnapEnd, nullptr, false);
    b.startPointInput(nullptr);
  };
  EXPECT_EQ(run(pointInput, u"key 1500 escape"), "point 0\n");
  EXPECT_EQ(run(pointInput, u"mouse 1500 150 110"), "point 150 10\n");  // no snap: the point under the cursor
  EXPECT_EQ(run(pointInput, u"mouse 1500 22 61 move; mouse 1500 22 61"), "point 20 60\n");
  // Switching the mode cancels it (once: OK's press then finds it ended),
  // and so does losing the focus.
  controlDialog dialog(pointInput);
  vl::afx::DialogAnswer answer;
  answer.actions = {callAction([&] { dialog.preview.setIdleMode(); }), clickAction(IDOK)};
  vl::afx::scriptedDriver().queue(7300, answer);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.log, "point 0\n");
  EXPECT_EQ(dialog.preview.mode(), previewBtn::kIdle);
  EXPECT_EQ(run(pointInput, u"key 1 space"), "point 0\n");  // the focus moved to OK
}

TEST_F(PreviewControl, TheMiddleButtonAndTheWheelZoom) {
  controlDialog* dialog = nullptr;
  run(nullptr, u"mouse 1500 50 50 mdblclick", &dialog);
  // Extents (20, 20)-(140, 100) plus 5 % of their diagonal (6, 4) each side:
  // (14, 16)-(146, 104), made as tall as the viewport's aspect asks.
  const box2d& fitted = dialog->preview.scene.window;
  EXPECT_NEAR(fitted.minX(), 14, 1e-9);
  EXPECT_NEAR(fitted.maxX(), 146, 1e-9);
  EXPECT_NEAR(fitted.maxY() - fitted.minY(), 132 * 120.0 / 160.0, 1e-9);
  EXPECT_NEAR((fitted.maxY() + fitted.minY()) / 2, 60, 1e-9);
  EXPECT_EQ(dialog->log, "");  // a middle double click is no command
  delete dialog;

  // One notch forward at device (40, 30), world (40, 90): 5 % of the
  // diagonal off each side, the world point staying under the cursor.
  run(nullptr, u"mouse 1500 40 30 wheel 120", &dialog);
  const box2d& zoomed = dialog->preview.scene.window;
  EXPECT_NEAR(zoomed.maxX() - zoomed.minX(), 160 - 2 * 8, 1e-9);
  EXPECT_NEAR(zoomed.maxY() - zoomed.minY(), 120 - 2 * 6, 1e-9);
  GcGePoint2d under = dialog->preview.scene.transformPoint(P(40, 30));
  EXPECT_NEAR(under.x, 40, 1e-9);
  EXPECT_NEAR(under.y, 90, 1e-9);
  delete dialog;

  // A middle drag pans: 10 pixels right moves the window 10 units left.
  run(nullptr, u"mouse 1500 50 50 mdown; mouse 1500 60 50 mdrag; mouse 1500 60 50 mup", &dialog);
  EXPECT_NEAR(dialog->preview.scene.window.minX(), -10, 1e-9);
  EXPECT_EQ(dialog->preview.dragState(), previewBtn::kNoDrag);
  delete dialog;

  // The pan cursor of the resource module shows while the middle button
  // pans, the mode's (none in idle mode) after.
  HCURSOR pan = LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kPreviewPanCursorId));
  ASSERT_NE(pan, nullptr);
  HCURSOR during = nullptr;
  controlDialog cursors([](previewBtn& b) { EXPECT_TRUE(b.loadDragCursors(AfxGetResourceHandle())); });
  vl::afx::DialogAnswer answer;
  UINT id = 0;
  std::string error;
  ASSERT_TRUE(vl::afx::parseDialogAnswer(u"7300: mouse 1500 50 50 mdown", id, answer, error)) << error;
  answer.actions.push_back(callAction([&] { during = GetCursor(); }));
  answer.actions.push_back(clickAction(IDOK));
  vl::afx::scriptedDriver().queue(7300, answer);
  ASSERT_EQ(cursors.DoModal(), IDOK);
  EXPECT_EQ(during, pan);

  // A left double click is BN_DOUBLECLICKED to the parent.
  EXPECT_EQ(run(nullptr, u"mouse 1500 50 50 dblclick"), "double click\n");
}

TEST_F(PreviewControl, MovesBeforeTheFirstPaintAreReplayedAfterItTheLatestOnly) {
  controlDialog* dialog = nullptr;
  vl::afx::DialogAnswer answer;
  auto unpainted = callAction([&] {
    previewBtn& b = dialog->preview;
    b.modeWord &= ~previewBtn::kPainted;  // as before the first paint
    b.scene.dirtyFlags |= kDirtyRestart;
    b.Invalidate(FALSE);
    b.SendMessage(WM_MOUSEMOVE, 0, LPARAM(MAKELONG(22, 61)));
    b.SendMessage(WM_MOUSEMOVE, 0, LPARAM(MAKELONG(150, 110)));
    EXPECT_FALSE(b.snapped());  // nothing happened yet
  });
  auto pump = callAction([] {});  // each action is followed by a message pump
  answer.actions = {unpainted, pump, pump, clickAction(IDOK)};
  vl::afx::scriptedDriver().queue(7300, answer);
  dialog = new controlDialog(snapMode(10));
  ASSERT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(dialog->preview.moves, 3);  // two deferred, one replayed
  EXPECT_TRUE(dialog->preview.snapped());
  EXPECT_TRUE(dialog->preview.snappedPoint().isEqualTo(P(150, 10)));  // the cursor of the latest move
  EXPECT_EQ(dialog->preview.lastMousePosition().x, 150);
  delete dialog;
}

}  // namespace
