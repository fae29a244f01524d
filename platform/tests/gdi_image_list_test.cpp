// Image lists hold real pictures: masks, drawing styles, replacing and
// removing, drag images over a window, and the drag pictures of list rows.
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "platform/afx/afx.h"

namespace {

using vl::testing::MemoryDc;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Three 4 x 4 images side by side: red, green, blue, each with a magenta
// top-left pixel.
HBITMAP threeImages() {
  MemoryDc source(12, 4);
  for (int i = 0; i < 3; ++i) {
    RECT r{i * 4, 0, i * 4 + 4, 4};
    HBRUSH b = CreateSolidBrush(i == 0 ? kRed : i == 1 ? kGreen : kBlue);
    FillRect(source, &r, b);
    DeleteObject(b);
    SetPixel(source, i * 4, 0, kMagenta);
  }
  // A copy the test owns (the fixture deletes its own bitmap).
  HDC copy = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(source, 12, 4);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, 12, 4, source, 0, 0, SRCCOPY);
  SelectObject(copy, old);
  DeleteDC(copy);
  return bitmap;
}

// A colour picture blitted into a monochrome bitmap makes the mask: white
// where the source DC has its background colour.
TEST(GdiImageLists, AMonochromeMaskMadeByABlit) {
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
  MemoryDc picture(4, 4, kWhite);
  SetPixel(picture, 1, 2, kRed);
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
  ASSERT_NE(mask, nullptr);
  HDC maskDc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  SetBkColor(picture, kWhite);
  ASSERT_TRUE(BitBlt(maskDc, 0, 0, 4, 4, picture, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(maskDc, 1, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(maskDc, 0, 0), kWhite);
  SelectObject(maskDc, old);
  DeleteDC(maskDc);

  HDC copy = CreateCompatibleDC(nullptr);
  HBITMAP colour = CreateCompatibleBitmap(picture, 4, 4);
  old = SelectObject(copy, colour);
  BitBlt(copy, 0, 0, 4, 4, picture, 0, 0, SRCCOPY);
  SelectObject(copy, old);
  DeleteDC(copy);
  HIMAGELIST images = ImageList_Create(4, 4, ILC_COLOR24 | ILC_MASK, 1, 1);
  ImageList_SetBkColor(images, CLR_NONE);
  ASSERT_EQ(ImageList_Add(images, colour, mask), 0);
  MemoryDc dc(4, 4, kBlue);
  ImageList_Draw(images, 0, dc, 0, 0, ILD_NORMAL);
  EXPECT_EQ(GetPixel(dc, 1, 2), kRed);
  EXPECT_EQ(GetPixel(dc, 3, 3), kBlue);
  ImageList_Destroy(images);
  DeleteObject(colour);
  DeleteObject(mask);
}

TEST(GdiImageLists, MasksStylesAndEditing) {
  CImageList images;
  ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
  HBITMAP strip = threeImages();
  CBitmap picture;
  picture.Attach(strip);
  EXPECT_EQ(images.Add(&picture, kMagenta), 0);
  EXPECT_EQ(images.GetImageCount(), 3);
  IMAGEINFO info{};
  ASSERT_TRUE(images.GetImageInfo(2, &info));
  EXPECT_EQ(info.rcImage.left, 8);
  EXPECT_EQ(info.rcImage.right, 12);
  vl::gdi::Image mask = vl::gdi::snapshot(info.hbmMask);
  EXPECT_EQ(mask.at(8, 0), kWhite);      // transparent
  EXPECT_EQ(mask.at(9, 0), RGB(0, 0, 0));
  // Drawn transparent, the magenta pixel leaves the background.
  MemoryDc dc(10, 10, RGB(10, 10, 10));
  CDC* cdc = CDC::FromHandle(dc);
  ASSERT_TRUE(images.Draw(cdc, 1, CPoint(2, 3), ILD_TRANSPARENT));
  EXPECT_EQ(GetPixel(dc, 2, 3), RGB(10, 10, 10));
  EXPECT_EQ(GetPixel(dc, 3, 3), kGreen);
  EXPECT_EQ(GetPixel(dc, 5, 6), kGreen);
  EXPECT_EQ(GetPixel(dc, 6, 6), RGB(10, 10, 10));
  // With a background colour ILD_NORMAL fills the transparent part; the mask.
  images.SetBkColor(kWhite);
  images.Draw(cdc, 0, CPoint(0, 0), ILD_NORMAL);
  EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(dc, 1, 0), kRed);
  images.Draw(cdc, 0, CPoint(6, 6), ILD_MASK);
  EXPECT_EQ(GetPixel(dc, 6, 6), kWhite);
  EXPECT_EQ(GetPixel(dc, 7, 6), RGB(0, 0, 0));
  // Removing shifts the later images; an icon adds a transparent one.
  ASSERT_TRUE(images.Remove(0));
  EXPECT_EQ(images.GetImageCount(), 2);
  images.SetBkColor(CLR_NONE);
  images.Draw(cdc, 0, CPoint(0, 0), ILD_NORMAL);
  EXPECT_EQ(GetPixel(dc, 1, 1), kGreen);
  EXPECT_EQ(images.Add(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_APPLICATION))), 2);
  FillRect(dc, &info.rcImage, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  images.Draw(cdc, 2, CPoint(8, 0), ILD_NORMAL);
  EXPECT_EQ(GetPixel(dc, 9, 1), RGB(0, 0, 0));
  EXPECT_FALSE(images.Draw(cdc, 3, CPoint(0, 0), ILD_NORMAL));
}

TEST(GdiImageLists, TheDragImageLeavesTheWindowAsItWas) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, u"VlDragTarget", u"", 0, RECT{0, 0, 40, 30}, nullptr, 0));
  HDC dc = GetDC(window.m_hWnd);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) SetPixel(dc, x, y, RGB(x * 6, y * 8, 50));
  ReleaseDC(window.m_hWnd, dc);
  vl::gdi::Image before = vl::gdi::snapshotWindow(window.m_hWnd);
  CImageList images;
  ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 3, 1));
  CBitmap picture;
  picture.Attach(threeImages());
  images.Add(&picture, kMagenta);
  ASSERT_TRUE(images.BeginDrag(2, CPoint(1, 1)));
  ASSERT_TRUE(CImageList::DragEnter(&window, CPoint(10, 10)));
  vl::gdi::Image entered = vl::gdi::snapshotWindow(window.m_hWnd);
  EXPECT_EQ(entered.at(10, 10), kBlue);  // the hot spot under the point
  EXPECT_EQ(entered.at(9, 9), before.at(9, 9));  // the transparent corner
  ASSERT_TRUE(CImageList::DragMove(CPoint(30, 20)));
  vl::gdi::Image moved = vl::gdi::snapshotWindow(window.m_hWnd);
  EXPECT_EQ(moved.at(10, 10), before.at(10, 10));
  EXPECT_EQ(moved.at(31, 21), kBlue);
  ASSERT_TRUE(CImageList::DragLeave(&window));
  EXPECT_EQ(vl::gdi::compare(before, vl::gdi::snapshotWindow(window.m_hWnd)).differing, 0);
  CImageList::EndDrag();
  EXPECT_FALSE(CImageList::DragMove(CPoint(1, 1)));
  window.DestroyWindow();
}

TEST(GdiImageLists, DragPicturesOfListRowsAndTreeItems) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, u"VlOwner", u"", 0, RECT{0, 0, 200, 100}, nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(LVS_REPORT, RECT{0, 0, 200, 100}, &owner, 6));
  list.InsertColumn(0, u"Název", LVCFMT_LEFT, 80);
  list.InsertItem(0, u"Trubka");
  POINT corner{};
  std::unique_ptr<CImageList> drag(list.CreateDragImage(0, &corner));
  ASSERT_NE(drag, nullptr);
  EXPECT_EQ(drag->GetImageCount(), 1);
  EXPECT_EQ(drag->imageSize().cx, 80);
  EXPECT_EQ(corner.y, CListCtrl::kHeaderHeight);
  IMAGEINFO info{};
  ASSERT_TRUE(drag->GetImageInfo(0, &info));
  vl::gdi::Image picture = vl::gdi::snapshot(info.hbmImage);
  int ink = 0;
  for (COLORREF c : picture.pixels) ink += c == GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_GT(ink, 20) << "the row's text";
  EXPECT_EQ(list.CreateDragImage(5, &corner), nullptr);
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(0, RECT{0, 0, 200, 100}, &owner, 7));
  HTREEITEM item = tree.InsertItem(u"Větev");
  std::unique_ptr<CImageList> treeDrag(tree.CreateDragImage(item));
  ASSERT_NE(treeDrag, nullptr);
  EXPECT_EQ(treeDrag->imageSize().cx, CTreeCtrl::kLabelWidth);
  owner.DestroyWindow();
}

}  // namespace
