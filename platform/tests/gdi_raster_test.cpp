// Lines, fills, blits and stretching of the graphics stand-in, probed at
// pixels worked out by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"

namespace {

using vl::testing::column;
using vl::testing::MemoryDc;
using vl::testing::row;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class Pen {
 public:
  Pen(HDC dc, HPEN pen) : dc_(dc), pen_(pen), old_(SelectObject(dc, pen)) {}
  ~Pen() {
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

TEST(GdiLines, ALineLeavesOutItsLastPixel) {
  struct Case {
    POINT from, to;
    std::string row0;  // pixels 0..11 of row 0 (or column 0 for vertical lines)
    bool vertical;
  };
  const Case cases[] = {
      {{0, 0}, {10, 0}, "##########..", false},
      {{10, 0}, {0, 0}, ".##########.", false},  // right to left: 10 down to 1
      {{0, 0}, {0, 10}, "##########..", true},
  };
  for (const Case& c : cases) {
    MemoryDc dc(12, 12);
    Pen pen(dc, CreatePen(PS_SOLID, 0, kRed));
    MoveToEx(dc, c.from.x, c.from.y, nullptr);
    LineTo(dc, c.to.x, c.to.y);
    EXPECT_EQ(c.vertical ? column(dc, 0, 0, 12, kRed) : row(dc, 0, 0, 12, kRed), c.row0);
    POINT at;
    GetCurrentPositionEx(dc, &at);
    EXPECT_EQ(at.x, c.to.x);
    EXPECT_EQ(at.y, c.to.y);
  }
}

TEST(GdiLines, DiagonalsAndPolylineVertices) {
  MemoryDc dc(12, 12);
  Pen pen(dc, CreatePen(PS_SOLID, 1, kRed));
  POINT path[] = {{0, 0}, {5, 5}, {5, 0}};
  ASSERT_TRUE(Polyline(dc, path, 3));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetPixel(dc, i, i), kRed) << i;
  EXPECT_EQ(GetPixel(dc, 5, 5), kRed);   // the inner vertex is drawn by the next segment
  EXPECT_EQ(GetPixel(dc, 5, 1), kRed);
  EXPECT_EQ(GetPixel(dc, 5, 0), kWhite);  // the last point is left out
  EXPECT_FALSE(Polyline(dc, path, 1));
}

TEST(GdiLines, FarEndsAreClippedWithoutWalkingThem) {
  MemoryDc dc(20, 20);
  Pen pen(dc, CreatePen(PS_SOLID, 0, kRed));
  // A horizontal line across the bitmap from far away and a steep one.
  MoveToEx(dc, -2000000000, 5, nullptr);
  LineTo(dc, 2000000000, 5);
  EXPECT_EQ(row(dc, 5, 0, 20, kRed), std::string(20, '#'));
  MoveToEx(dc, 10, -1000000000, nullptr);
  LineTo(dc, 10, 1000000000);
  EXPECT_EQ(column(dc, 10, 0, 20, kRed), std::string(20, '#'));
  // The diagonal y = x through the bitmap from far away lands on its pixels.
  MoveToEx(dc, -1000000, -1000000, nullptr);
  LineTo(dc, 1000000, 1000000);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GetPixel(dc, i, i), kRed) << i;
}

TEST(GdiLines, DottedPenGapsTakeTheBackgroundWhenOpaque) {
  MemoryDc dc(30, 3, kBlue);
  Pen pen(dc, CreatePen(PS_DOT, 0, kBlack));
  SetBkColor(dc, kWhite);
  SetBkMode(dc, OPAQUE);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 24, 0);
  // Three on, three off; the gaps in the background colour.
  EXPECT_EQ(row(dc, 0, 0, 24, kBlack), "###...###...###...###...");
  EXPECT_EQ(row(dc, 0, 0, 24, kWhite), "...###...###...###...###");
  SetBkMode(dc, TRANSPARENT);
  MoveToEx(dc, 0, 1, nullptr);
  LineTo(dc, 12, 1);
  EXPECT_EQ(row(dc, 1, 0, 12, kBlue), "...###...###");
}

TEST(GdiLines, WideGeometricPenCoversItsWidth) {
  MemoryDc dc(30, 20);
  LOGBRUSH brush{BS_SOLID, kRed, 0};
  Pen pen(dc, ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 5, &brush, 0, nullptr));
  MoveToEx(dc, 5, 10, nullptr);
  LineTo(dc, 25, 10);
  // Rows 8 to 12 (5 pixels about row 10), columns from the start to the end point.
  EXPECT_EQ(column(dc, 15, 6, 15, kRed), "..#####..");
  EXPECT_EQ(row(dc, 10, 3, 28, kRed), "..####################...");
}

TEST(GdiLines, RoundCapsAndXorDrawEachPixelOnce) {
  MemoryDc dc(40, 20, kBlack);
  Pen pen(dc, CreatePen(PS_SOLID, 6, kWhite));
  SetROP2(dc, R2_XORPEN);
  POINT path[] = {{5, 10}, {20, 10}, {20, 2}};
  Polyline(dc, path, 3);
  // Under XOR a pixel covered twice would come back black: the join is white.
  EXPECT_EQ(GetPixel(dc, 20, 10), kWhite);
  EXPECT_EQ(GetPixel(dc, 4, 10), kWhite);  // inside the round start cap
  Polyline(dc, path, 3);
  vl::gdi::Image image = dc.image();
  for (COLORREF c : image.pixels) ASSERT_EQ(c, kBlack);
}

TEST(GdiFills, AlternateLeavesTheHoleWindingFillsIt) {
  // A 20 x 20 square with a 10 x 10 hole, both rings running the same way.
  POINT rings[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {15, 5}, {15, 15}, {5, 15}};
  INT counts[] = {4, 4};
  for (int mode : {ALTERNATE, WINDING}) {
    MemoryDc dc(24, 24);
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SetPolyFillMode(dc, mode);
    ASSERT_TRUE(PolyPolygon(dc, rings, counts, 2));
    EXPECT_EQ(row(dc, 2, 0, 22, kRed), "####################..");
    EXPECT_EQ(row(dc, 10, 0, 22, kRed),
              mode == ALTERNATE ? "#####..........#####.." : "####################..");
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
}

TEST(GdiFills, HatchedBrushGapsAndNullBrush) {
  MemoryDc dc(16, 16, kBlue);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, kBlack);
  SetBkColor(dc, kWhite);
  RECT all{0, 0, 16, 16};
  FillRect(dc, &all, hatch);
  // HS_CROSS: a line in column 4 and row 3 of every 8 x 8 cell.
  EXPECT_EQ(row(dc, 3, 0, 16, kBlack), "################");
  EXPECT_EQ(row(dc, 0, 0, 16, kBlack), "....#.......#...");
  EXPECT_EQ(GetPixel(dc, 0, 0), kWhite);
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ old = SelectObject(dc, hatch);
  SelectObject(dc, GetStockObject(NULL_PEN));
  RECT blue{0, 0, 16, 16};
  HBRUSH fill = CreateSolidBrush(kBlue);
  FillRect(dc, &blue, fill);
  POINT square[] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
  Polygon(dc, square, 4);
  EXPECT_EQ(GetPixel(dc, 0, 0), kBlue);  // transparent gaps
  EXPECT_EQ(GetPixel(dc, 4, 0), kBlack);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  FillRect(dc, &blue, fill);
  Rectangle(dc, 2, 2, 10, 10);
  EXPECT_EQ(row(dc, 2, 0, 12, kBlack), "..########..");
  EXPECT_EQ(row(dc, 5, 0, 12, kBlack), "..#......#..");
  SelectObject(dc, old);
  DeleteObject(hatch);
  DeleteObject(fill);
}

TEST(GdiBlits, PatInvertTwiceRestoresTheRasterExactly) {
  MemoryDc dc(9, 7, kWhite);
  for (int i = 0; i < 9 * 7; ++i) SetPixel(dc, i % 9, i / 9, RGB(i * 3, 255 - i, i * 7 % 256));
  vl::gdi::Image before = dc.image();
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  ASSERT_TRUE(PatBlt(dc, 2, 1, 5, 4, PATINVERT));
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255) ^ before.at(2, 1));
  EXPECT_EQ(GetPixel(dc, 0, 0), before.at(0, 0));
  ASSERT_TRUE(PatBlt(dc, 2, 1, 5, 4, PATINVERT));
  EXPECT_EQ(vl::gdi::compare(before, dc.image()).differing, 0);
  // A negative width spans to the left of the point.
  PatBlt(dc, 7, 1, -5, 4, DSTINVERT);
  EXPECT_EQ(GetPixel(dc, 2, 1), RGB(255, 255, 255) ^ before.at(2, 1));
  EXPECT_EQ(GetPixel(dc, 7, 1), before.at(7, 1));
}

TEST(GdiBlits, BitBltCopiesAndInverts) {
  MemoryDc source(4, 4, kRed), target(8, 8, kWhite);
  SetPixel(source, 0, 0, kBlue);
  ASSERT_TRUE(BitBlt(target, 2, 3, 4, 4, source, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(target, 2, 3), kBlue);
  EXPECT_EQ(GetPixel(target, 5, 6), kRed);
  EXPECT_EQ(GetPixel(target, 6, 7), kWhite);
  ASSERT_TRUE(BitBlt(target, 2, 3, 4, 4, source, 0, 0, SRCINVERT));
  EXPECT_EQ(GetPixel(target, 2, 3), kBlack);
  // Within one bitmap, overlapping areas copy as if from a copy.
  MemoryDc strip(6, 1, kWhite);
  for (int x = 0; x < 6; ++x) SetPixel(strip, x, 0, RGB(x * 40, 0, 0));
  BitBlt(strip, 1, 0, 5, 1, strip, 0, 0, SRCCOPY);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(GetPixel(strip, x, 0), RGB((x - 1) * 40, 0, 0));
}

TEST(GdiBlits, HalftoneAveragesTheSourceArea) {
  MemoryDc checker(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) SetPixel(checker, x, y, (x + y) % 2 ? kBlack : kWhite);
  MemoryDc one(1, 1, kRed);
  EXPECT_EQ(SetStretchBltMode(one, HALFTONE), BLACKONWHITE);
  ASSERT_TRUE(StretchBlt(one, 0, 0, 1, 1, checker, 0, 0, 4, 4, SRCCOPY));
  COLORREF grey = GetPixel(one, 0, 0);
  EXPECT_NEAR(GetRValue(grey), 128, 1);
  EXPECT_EQ(GetRValue(grey), GetGValue(grey));
  EXPECT_EQ(GetRValue(grey), GetBValue(grey));
  // The other modes keep one pixel, or AND / OR them.
  SetStretchBltMode(one, BLACKONWHITE);
  StretchBlt(one, 0, 0, 1, 1, checker, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(GetPixel(one, 0, 0), kBlack);
  SetStretchBltMode(one, WHITEONBLACK);
  StretchBlt(one, 0, 0, 1, 1, checker, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(GetPixel(one, 0, 0), kWhite);
  // Growing repeats pixels; a negative width mirrors.
  MemoryDc big(8, 2);
  StretchBlt(big, 0, 0, 8, 2, checker, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(row(big, 1, 0, 8, kBlack), "..##..##");
  StretchBlt(big, 7, 0, -8, 1, checker, 0, 0, 4, 1, SRCCOPY);
  EXPECT_EQ(row(big, 0, 0, 8, kBlack), "##..##..");
}

TEST(GdiBlits, ClipRegionsLimitDrawing) {
  MemoryDc dc(10, 10);
  HBRUSH red = CreateSolidBrush(kRed);
  IntersectClipRect(dc, 2, 2, 8, 8);
  ExcludeClipRect(dc, 4, 0, 6, 10);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 8);
  RECT all{0, 0, 10, 10};
  FillRect(dc, &all, red);
  EXPECT_EQ(row(dc, 5, 0, 10, kRed), "..##..##..");
  EXPECT_EQ(row(dc, 1, 0, 10, kRed), "..........");
  EXPECT_EQ(GetPixel(dc, 4, 5), CLR_INVALID);  // outside the clip
  SelectClipRgn(dc, nullptr);
  EXPECT_EQ(GetPixel(dc, 4, 5), kWhite);
  DeleteObject(red);
}

TEST(GdiBitmaps, DibSectionRowsAreBottomUpWholeWords) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 3;
  info.bmiHeader.biHeight = 2;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectA(dib, sizeof section, &section), int(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidthBytes, 12);
  EXPECT_EQ(section.dsBm.bmBits, bits);
  // The first row in memory is the picture's bottom row; pixels are blue, green, red.
  auto* bytes = static_cast<BYTE*>(bits);
  bytes[0] = 0x10, bytes[1] = 0x20, bytes[2] = 0x30;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x30, 0x20, 0x10));
  SetPixel(dc, 2, 0, RGB(1, 2, 3));
  EXPECT_EQ(bytes[12 + 6], 3);
  EXPECT_EQ(bytes[12 + 8], 1);
  EXPECT_EQ(bytes[12 + 9], 0);  // padding untouched
  EXPECT_FALSE(DeleteObject(dib));  // still selected
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(dib));
  DeleteDC(dc);
}

TEST(GdiObjects, HandlesAndLifetimes) {
  int before = vl::gdi::liveObjectCount();
  HPEN pen = CreatePen(PS_SOLID, 3, kRed);
  LOGPEN log{};
  ASSERT_EQ(GetObjectA(pen, sizeof log, &log), int(sizeof log));
  EXPECT_EQ(log.lopnWidth.x, 3);
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  MemoryDc dc(2, 2);
  HGDIOBJ old = SelectObject(dc, pen);
  // Deleting a selected pen takes its handle; the DC draws on with it.
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(SelectObject(dc, old), pen);
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x1234)), nullptr);
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));  // stock objects stay
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), OBJ_PEN);
  EXPECT_EQ(GetDCPenColor(dc), kBlack);
  EXPECT_EQ(vl::gdi::liveObjectCount(), before + 2);  // the fixture's DC and bitmap
}

TEST(GdiObjects, DcPenAndBrushTakeTheDcColours) {
  MemoryDc dc(10, 10);
  SelectObject(dc, GetStockObject(DC_PEN));
  SelectObject(dc, GetStockObject(DC_BRUSH));
  SetDCPenColor(dc, kBlue);
  SetDCBrushColor(dc, kRed);
  Rectangle(dc, 0, 0, 10, 10);
  EXPECT_EQ(GetPixel(dc, 0, 5), kBlue);
  EXPECT_EQ(GetPixel(dc, 5, 5), kRed);
  EXPECT_EQ(GetPixel(dc, 9, 5), kBlue);
}

TEST(GdiObjects, SaveAndRestoreTheDcState) {
  MemoryDc dc(4, 4);
  SetBkColor(dc, kRed);
  int level = SaveDC(dc);
  EXPECT_EQ(level, 1);
  SetBkColor(dc, kBlue);
  SetTextAlign(dc, TA_BASELINE);
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetBkColor(dc), kRed);
  EXPECT_EQ(GetTextAlign(dc), TA_TOP | TA_LEFT);
  EXPECT_FALSE(RestoreDC(dc, 1));
}

TEST(GdiTesting, RecordsAndInjectedFailures) {
  MemoryDc dc(20, 20);
  vl::gdi::CallRecorder recorder;
  POINT points[] = {{0, 0}, {5, 5}, {10, 0}, {0, 10}, {3, 3}};
  DWORD counts[] = {2, 3};
  PolyPolyline(dc, points, counts, 2);
  {
    vl::gdi::FailureInjection failing(vl::gdi::Failing::polygon, 1, 1);
    EXPECT_TRUE(Polygon(dc, points, 3));
    EXPECT_FALSE(Polygon(dc, points, 3));
    EXPECT_TRUE(Polygon(dc, points, 3));
    EXPECT_EQ(failing.failed(), 1);
  }
  {
    vl::gdi::FailureInjection failing(vl::gdi::Failing::createPen);
    EXPECT_EQ(CreatePen(PS_SOLID, 0, 0), nullptr);
    LOGBRUSH brush{BS_SOLID, 0, 0};
    EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC, 4, &brush, 0, nullptr), nullptr);
  }
  auto polylines = recorder.calls("PolyPolyline");
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].points, 5);
  EXPECT_EQ(polylines[0].parts, 2);
  auto polygons = recorder.calls("Polygon");
  ASSERT_EQ(polygons.size(), 3u);
  EXPECT_FALSE(polygons[1].succeeded);
}

TEST(GdiTesting, CompareCountsPixelsBeyondTheTolerance) {
  MemoryDc a(3, 2), b(3, 2);
  SetPixel(b, 1, 1, RGB(250, 255, 255));
  SetPixel(b, 2, 0, RGB(0, 255, 255));
  vl::gdi::Difference d = vl::gdi::compare(a.image(), b.image(), 5);
  EXPECT_EQ(d.differing, 1);
  EXPECT_EQ(d.largestDelta, 255);
  EXPECT_EQ(d.first.x, 2);
  EXPECT_EQ(d.first.y, 0);
  MemoryDc c(2, 2);
  EXPECT_FALSE(vl::gdi::compare(a.image(), c.image()).sameSize);
}

}  // namespace
