// Windows painting into their surfaces: WM_PAINT from the dialog loop and
// UpdateWindow, owner drawing reflected to the control, control colours,
// bitmaps and cursors of resource modules.
#include <gtest/gtest.h>

#include <filesystem>

#include "afx_fixture.h"
#include "platform/gdi_testing.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// An owner-drawn button that fills its item rectangle.
class RedButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    ++draws;
    state = item->itemState;
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(item->hDC, &item->rcItem, red);
    DeleteObject(red);
  }
  int draws = 0;
  UINT state = 0;
};

// An owner-drawn list box: entry i is 10 + i pixels high, each drawn in green.
class GreenList : public CListBox {
 public:
  void MeasureItem(LPMEASUREITEMSTRUCT item) override { item->itemHeight = 10 + item->itemID; }
  void DrawItem(LPDRAWITEMSTRUCT item) override {
    rects.push_back(item->rcItem);
    HBRUSH green = CreateSolidBrush(kGreen);
    RECT r = item->rcItem;
    r.bottom -= 1;
    FillRect(item->hDC, &r, green);
    DeleteObject(green);
  }
  std::vector<RECT> rects;
};

// A control that paints itself with CPaintDC.
class Canvas : public CWnd {
 public:
  int paints = 0;
  RECT lastPaint{};
  void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    lastPaint = dc.m_ps.rcPaint;
    CBrush yellow(kYellow);
    dc.FillRect(&dc.m_ps.rcPaint, &yellow);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Canvas, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class PaintingDialog : public CDialog {
 public:
  PaintingDialog() : CDialog(380) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    button.SubclassDlgItem(1001, this);
    list.SubclassDlgItem(1003, this);
    canvas.SubclassDlgItem(1004, this);
    list.AddString(u"a");
    list.AddString(u"b");
    return TRUE;
  }
  void DoDataExchange(CDataExchange*) override {}
  void OnOK() override {
    picture = vl::gdi::snapshotWindow(m_hWnd);
    // Asking again repaints the canvas at once on UpdateWindow.
    RECT part{0, 0, 5, 5};
    canvas.InvalidateRect(&part, FALSE);
    canvasPaintsBefore = canvas.paints;
    canvas.UpdateWindow();
    CDialog::OnOK();
  }
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    if (control && control->GetDlgCtrlID() == 1002 && kind == CTLCOLOR_STATIC) {
      dc->SetBkMode(TRANSPARENT);
      dc->SetTextColor(RGB(0, 0, 255));
      return blue;
    }
    return CDialog::OnCtlColor(dc, control, kind);
  }
  RedButton button;
  GreenList list;
  Canvas canvas;
  vl::gdi::Image picture;
  int canvasPaintsBefore = 0;
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 128));
  ~PaintingDialog() override { DeleteObject(blue); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingDialog, CDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class GdiPainting : public vl::test::AfxTest {};

TEST_F(GdiPainting, TheDialogLoopPaintsEveryWindow) {
  PaintingDialog dialog;
  answer(u"380: ok");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const vl::gdi::Image& p = dialog.picture;
  ASSERT_EQ(p.width, 200);
  ASSERT_EQ(p.height, 120);
  // The dialog's face, the owner-drawn button painted by its DrawItem.
  EXPECT_EQ(p.at(5, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(p.at(35, 20), kRed);
  EXPECT_EQ(p.at(9, 20), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(dialog.button.draws, 1);
  EXPECT_EQ(dialog.button.state & ODS_DISABLED, 0u);
  // The static takes the brush and text colour its parent gives.
  EXPECT_EQ(p.at(85, 52), RGB(0, 0, 128));
  int blueText = 0;
  for (int y = 40; y < 54; ++y)
    for (int x = 10; x < 40; ++x) blueText += p.at(x, y) == RGB(0, 0, 255);
  EXPECT_GT(blueText, 20) << "the text \"Ahoj\" in blue";
  // The list's entries were measured (10 and 11 high) and drawn one under the other.
  ASSERT_EQ(dialog.list.rects.size(), 2u);
  EXPECT_EQ(dialog.list.rects[0].bottom - dialog.list.rects[0].top, 10);
  EXPECT_EQ(dialog.list.rects[1].top, dialog.list.rects[0].bottom);
  EXPECT_EQ(dialog.list.rects[1].bottom - dialog.list.rects[1].top, 11);
  EXPECT_EQ(p.at(100 + dialog.list.rects[0].left + 5, 10 + dialog.list.rects[0].top + 2), kGreen);
  // The canvas painted itself whole, then only the part asked for.
  EXPECT_EQ(p.at(30, 85), kYellow);
  EXPECT_EQ(dialog.canvasPaintsBefore, 1);
  EXPECT_EQ(dialog.canvas.paints, 2);
  EXPECT_EQ(dialog.canvas.lastPaint.right, 5);
}

TEST_F(GdiPainting, ThePictureActionWritesWhatTheDialogShows) {
  std::string dir = ::testing::TempDir() + "vl_picture_action";
  std::filesystem::create_directories(dir);
  PaintingDialog dialog;
  answer(u"380: picture \"" + vl::text::fromUtf8(dir) + u"/dialog.png\"; picture 1001 \"" + vl::text::fromUtf8(dir) +
         u"/button.png\"; picture 4242 \"" + vl::text::fromUtf8(dir) + u"/none.png\"; ok");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_GT(std::filesystem::file_size(dir + "/dialog.png"), 100u);
  EXPECT_GT(std::filesystem::file_size(dir + "/button.png"), 50u);
  EXPECT_FALSE(std::filesystem::exists(dir + "/none.png"));
  EXPECT_EQ(lastDialog().errors.size(), 1u);  // the control that is not there
  std::filesystem::remove_all(dir);
}

TEST_F(GdiPainting, WindowDcsDrawOnTheSurface) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, u"VlCanvas", u"", 0, RECT{0, 0, 30, 20}, nullptr, 0));
  HDC dc = GetDC(owner.m_hWnd);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(WindowFromDC(dc), owner.m_hWnd);
  SetPixel(dc, 29, 19, kRed);
  EXPECT_EQ(GetPixel(dc, 30, 19), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(owner.m_hWnd, dc), 1);
  EXPECT_EQ(vl::gdi::snapshotWindow(owner.m_hWnd).at(29, 19), kRed);
  // A new size gives a new surface.
  owner.MoveWindow(0, 0, 10, 10);
  EXPECT_EQ(vl::gdi::snapshotWindow(owner.m_hWnd).width, 10);
  EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x7777)), nullptr);
  owner.DestroyWindow();
}

TEST_F(GdiPainting, BitmapsAndCursorsOfTheResourceModule) {
  CBitmap swatch;
  ASSERT_TRUE(swatch.LoadBitmap(300));
  EXPECT_EQ(swatch.size(), CSize(3, 2));
  vl::gdi::Image image = vl::gdi::snapshot(HBITMAP(swatch));
  EXPECT_EQ(image.at(0, 0), kRed);
  EXPECT_EQ(image.at(2, 0), RGB(0, 0, 255));
  EXPECT_EQ(image.at(2, 1), RGB(128, 128, 128));
  CBitmap none;
  EXPECT_FALSE(none.LoadBitmap(301));
  // By a text name: "#" and the number.
  HBITMAP byText = LoadBitmapA(resources_, "#300");
  ASSERT_NE(byText, nullptr);
  EXPECT_EQ(vl::gdi::snapshot(byText).at(2, 0), RGB(0, 0, 255));
  DeleteObject(byText);
  for (const char* name : {"#301", "#", "#3x", "#99999999", "SWATCH"})
    EXPECT_EQ(LoadBitmapA(resources_, name), nullptr) << name;

  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)), arrow);
  HCURSOR pan = LoadCursorW(resources_, MAKEINTRESOURCEW(181));
  ASSERT_NE(pan, nullptr);
  EXPECT_NE(pan, arrow);
  EXPECT_EQ(LoadCursorW(resources_, MAKEINTRESOURCEW(182)), nullptr);
  HCURSOR before = SetCursor(pan);
  EXPECT_EQ(SetCursor(arrow), pan);
  EXPECT_EQ(GetCursor(), arrow);
  SetCursor(before);
  SetCursorPos(12, 34);
  POINT at;
  ASSERT_TRUE(GetCursorPos(&at));
  EXPECT_EQ(at.x, 12);
  EXPECT_EQ(at.y, 34);
}

}  // namespace
