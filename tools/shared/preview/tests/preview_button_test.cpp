// The preview control in a dialog: attached to its button it shows the
// scene its owner fills, painted to the end in as many slices as it takes;
// zooming keeps the point under the cursor.
#include "shared/preview/preview_button.h"

#include <gtest/gtest.h>

#include "preview_fixture.h"
#include "testsupport/framework_fixture.h"

using previewtest::P;

namespace {

class PreviewButton : public vl::testing::FrameworkTest {
 protected:
  PreviewButton()
      : FrameworkTest(std::string(VL_SOURCE_DIR) + "/tools/shared/preview/tests/preview_dialogs.vlr") {}
};

// The control, counting its paints.
class countingPreview : public previewBtn {
 public:
  int paints = 0;

 protected:
  void OnPaint() {
    ++paints;
    previewBtn::OnPaint();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(countingPreview, previewBtn)
ON_WM_PAINT()
END_MESSAGE_MAP()

// A dialog whose button 1500 is a preview of a red frame round a filled
// green square, with many short lines below it: more than one slice of
// painting under the test clock.
class previewDialog : public CDialog {
 public:
  previewDialog() : CDialog(7300) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    preview.SubclassDlgItem(1500, this);
    attached = preview.m_hWnd;
    previewScene& scene = preview.scene;
    scene.colorMap.setMode(1, RGB(0, 0, 0));
    GcGeCurve2dPtrArray frame;
    frame.append(previewtest::square(0, 0, 160, 120));
    GcGeIntArray taken;
    taken.append(0);
    GcGeCompositeCurve2d* outline = previewtest::square(2, 2, 158, 118);
    scene.addCurve(outline, 1, kNoColor, 1, nullptr, nullptr, 1, false, false);
    GcGeCurve2dPtrArray area;
    area.append(previewtest::square(60, 40, 100, 80));
    scene.addSolid(area, taken, 3, kNoColor, 2, false);
    delete area[0];
    delete frame[0];
    for (int i = 0; i < 3000; ++i) {
      double x = 10 + i % 140;
      GcGeLineSeg2d dash(P(x, 10), P(x, 20));
      scene.addCurve(&dash, 5, kNoColor, 1, nullptr, nullptr, 100 + i, false, true);
    }
    // The window of the control's own pixels: world = device with y up.
    box2d window(P(0, 0), P(160, 120));
    scene.zoomWindow(&window, nullptr);
    preview.redraw();
    return TRUE;
  }
  countingPreview preview;
  HWND attached = nullptr;
};

TEST_F(PreviewButton, ADialogShowsItsPreviewPaintedToTheEnd) {
  previewtest::TestClockScope clock(400);  // a slice holds about 250 readings of the clock
  previewtest::TempFolder folder;
  std::string png = (folder.path() / "preview.png").string();
  answer(u"7300: picture 1500 \"" + vl::text::fromUtf8(png) + u"\"; ok");
  previewDialog dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(lastDialog().errors.empty());
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(dialog.preview.paints, 1);  // painted in more than one slice
  if (!vl::testing::pythonHas("PIL")) GTEST_SKIP() << "needs /usr/bin/python3 with PIL (python3-pil)";
  // Device y = 120 - world y.
  std::vector<POINT> at{{2, 60}, {80, 2}, {80, 60}, {30, 60}, {10, 105}, {149, 105}, {150, 105}, {80, 95}};
  std::vector<COLORREF> pixels = previewtest::pilPixels(folder.path().string(), png, at);
  ASSERT_EQ(pixels.size(), at.size());
  EXPECT_EQ(pixels[0], RGB(255, 0, 0));    // the frame's left side
  EXPECT_EQ(pixels[1], RGB(255, 0, 0));    // its top
  EXPECT_EQ(pixels[2], RGB(0, 255, 0));    // the square
  EXPECT_EQ(pixels[3], RGB(0, 0, 0));      // the background
  EXPECT_EQ(pixels[4], RGB(0, 0, 255));    // the first of the lines
  EXPECT_EQ(pixels[5], RGB(0, 0, 255));    // the last of them: the paint went to its end
  EXPECT_EQ(pixels[6], RGB(0, 0, 0));
  EXPECT_EQ(pixels[7], RGB(0, 0, 0));
  EXPECT_TRUE(dialog.preview.modeWord & previewBtn::kPainted);
}

TEST(PreviewButtonZoom, ZoomingAtAPointKeepsTheWorldPointUnderIt) {
  previewBtn button;  // no window: the scene's view only
  box2d window(P(0, 0), P(100, 100)), viewport(P(0, 0), P(200, 200));
  button.scene.zoomWindow(&window, &viewport);
  button.zoomBy(0.5);  // half the diagonal on each side: twice as wide
  EXPECT_NEAR(button.scene.window.minX(), -50, 1e-9);
  EXPECT_NEAR(button.scene.window.maxX(), 150, 1e-9);
  GcGePoint2d cursor(150, 40);
  GcGePoint2d under = button.scene.transformPoint(cursor);
  button.zoomAt(-0.05, cursor);  // one notch of the wheel forward
  EXPECT_NEAR(button.scene.window.maxX() - button.scene.window.minX(), 200 - 2 * 10, 1e-9);
  GcGePoint2d still = button.scene.transformPoint(cursor);
  EXPECT_NEAR(still.x, under.x, 1e-9);
  EXPECT_NEAR(still.y, under.y, 1e-9);
}

TEST_F(PreviewButton, AttachingTakesTheClientAreaAndTheDashPattern) {
  answer(u"7300: ok");
  previewDialog dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const previewScene& scene = dialog.preview.scene;
  EXPECT_EQ(scene.viewport.maxX(), 160);
  EXPECT_EQ(scene.viewport.maxY(), 120);
  int dash = scene.linetypeTable()->find("dash");
  ASSERT_GE(dash, 0);
  EXPECT_EQ(scene.linetypeTable()->at(dash)->pieceCount(), 4);
  EXPECT_EQ(dialog.preview.cursor.window(), dialog.attached);
}

}  // namespace
