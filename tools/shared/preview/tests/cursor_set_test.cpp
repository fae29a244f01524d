// The cursor tracker draws inverted images on its window's surface: drawing
// twice removes them, they are clipped to the client area, a band dragged
// to the left is dotted.
#include "shared/preview/cursor_set.h"

#include <gtest/gtest.h>

#include "platform/afx/afx.h"
#include "platform/afx/input_state.h"
#include "platform/gdi_testing.h"

namespace {

class PreviewCursorSet : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.CreateEx(0, u"VlPreview", u"", 0, RECT{0, 0, 60, 40}, nullptr, 0));
    // A picture that is not symmetric under inversion.
    HDC dc = GetDC(window_.m_hWnd);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) SetPixel(dc, x, y, RGB(x * 4, y * 6, 100));
    ReleaseDC(window_.m_hWnd, dc);
  }
  void TearDown() override { window_.DestroyWindow(); }
  vl::gdi::Image picture() const { return vl::gdi::snapshotWindow(window_.m_hWnd); }
  static bool inverted(const vl::gdi::Image& now, const vl::gdi::Image& before, int x, int y) {
    return now.at(x, y) == (before.at(x, y) ^ 0xFFFFFF);
  }
  CWnd window_;
};

TEST_F(PreviewCursorSet, ShowingTwiceDrawsOnceAndHidingRestores) {
  previewCursorSet cursor;
  EXPECT_EQ(cursor.pickBoxHalfSize(), 7);
  EXPECT_EQ(cursor.crossHalfLength(), 32);
  vl::gdi::Image before = picture();
  SetCursorPos(20, 20);
  cursor.setWindow(window_.m_hWnd);
  ASSERT_TRUE(cursor.setState(2));  // the pick box about (20, 20)
  EXPECT_TRUE(cursor.isShown());
  vl::gdi::Image shown = picture();
  EXPECT_TRUE(inverted(shown, before, 20, 12));   // its top row, y - s - 1
  EXPECT_TRUE(inverted(shown, before, 27, 20));   // its right column, x + s
  EXPECT_FALSE(inverted(shown, before, 20, 20));  // the centre is clear
  cursor.show();
  EXPECT_EQ(vl::gdi::compare(shown, picture()).differing, 0);
  cursor.hide();
  EXPECT_EQ(vl::gdi::compare(before, picture()).differing, 0);
  cursor.hide();
  EXPECT_EQ(vl::gdi::compare(before, picture()).differing, 0);
  // Moving hides at the old place and shows at the new one.
  cursor.show();
  cursor.moveTo(40, 20);
  vl::gdi::Image moved = picture();
  EXPECT_FALSE(inverted(moved, before, 20, 12));
  EXPECT_TRUE(inverted(moved, before, 40, 12));
  // After a repaint the image is gone; redraw shows it again.
  RECT all{0, 0, 60, 40};
  HDC dc = GetDC(window_.m_hWnd);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  ReleaseDC(window_.m_hWnd, dc);
  cursor.redraw();
  EXPECT_EQ(picture().at(40, 12), RGB(0, 0, 0));
}

TEST_F(PreviewCursorSet, ACrosshairAtTheEdgeIsClippedAndRemovedWhole) {
  previewCursorSet cursor;
  vl::gdi::Image before = picture();
  SetCursorPos(2, 30);
  cursor.setWindow(window_.m_hWnd);
  ASSERT_TRUE(cursor.setState(1));
  vl::gdi::Image shown = picture();
  // The row from x - 33 to x + 33, cut at the left edge; the column.
  EXPECT_TRUE(inverted(shown, before, 0, 30));
  EXPECT_TRUE(inverted(shown, before, 34, 30));
  EXPECT_FALSE(inverted(shown, before, 35, 30));
  EXPECT_TRUE(inverted(shown, before, 2, 0));
  EXPECT_TRUE(inverted(shown, before, 2, 39));
  cursor.hide();
  EXPECT_EQ(vl::gdi::compare(before, picture()).differing, 0);
}

TEST_F(PreviewCursorSet, TheBandIsDottedDraggedToTheLeft) {
  for (bool leftwards : {false, true}) {
    previewCursorSet cursor;
    vl::gdi::Image before = picture();
    SetCursorPos(30, 10);
    cursor.setWindow(window_.m_hWnd);
    ASSERT_TRUE(cursor.setState(6));
    cursor.moveTo(leftwards ? 5 : 55, 35);
    POINT anchor, corner;
    ASSERT_TRUE(cursor.rubberBand(anchor, corner));
    EXPECT_EQ(anchor.x, 30);
    EXPECT_EQ(corner.y, 35);
    vl::gdi::Image band = picture();
    // The bottom edge, row 34, away from the corners: every pixel inverted
    // when solid, some left alone by the cross hatch when dotted.
    int changed = 0, checked = 0;
    int from = leftwards ? 6 : 31, to = leftwards ? 29 : 54;
    for (int x = from; x < to; ++x, ++checked) changed += inverted(band, before, x, 34);
    if (leftwards) {
      EXPECT_GT(changed, 0);
      EXPECT_LT(changed, checked);
    } else {
      EXPECT_EQ(changed, checked);
    }
    cursor.hide();
    EXPECT_EQ(vl::gdi::compare(before, picture()).differing, 0);
  }
}

TEST_F(PreviewCursorSet, SystemCursorStates) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  HCURSOR other = LoadCursor(nullptr, IDC_CROSS);
  SetCursor(other);
  previewCursorSet cursor;
  cursor.setWindow(window_.m_hWnd);
  EXPECT_FALSE(cursor.setState(0));  // no cursor for state 0 yet
  EXPECT_EQ(GetCursor(), other);
  EXPECT_TRUE(cursor.setState(3));
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_FALSE(cursor.setState(7));
  EXPECT_EQ(cursor.state(), 3);
  // A cursor given for the current state applies at once.
  EXPECT_TRUE(cursor.setCursor(3, other));
  EXPECT_EQ(GetCursor(), other);
  EXPECT_FALSE(cursor.setCursor(5, other));
  EXPECT_TRUE(cursor.setState(1));
  EXPECT_EQ(GetCursor(), nullptr);  // the crosshair replaces the system cursor
  POINT a, b;
  EXPECT_FALSE(cursor.rubberBand(a, b));
}

}  // namespace
