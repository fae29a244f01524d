// Drawing generated families: pieces over the region by hand, the preview
// through the recording device context, and a slide read back by a reader
// written here from the slide's byte layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "insulation/hatch_pattern_draw.h"
#include "platform/gdi_testing.h"
#include "testsupport/stand_in_host.h"

namespace {

using namespace insulation;
namespace fs = std::filesystem;

hatchLine family(double angle, GcGePoint2d origin, GcGeVector2d offset, std::vector<double> dashes) {
  hatchLine f;
  f.angle = angle;
  f.origin = origin;
  f.offset = offset;
  f.dashes = std::move(dashes);
  return f;
}

std::string listed(const std::vector<familyPiece>& pieces) {
  std::string out;
  for (const familyPiece& p : pieces) {
    char row[96];
    auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
    std::snprintf(row, sizeof row, "%g,%g-%g,%g;", r(p[0]), r(p[1]), r(p[2]), r(p[3]));
    out += row;
  }
  return out;
}

TEST(HatchPatternDraw, PiecesOverTheRegion) {
  // Continuous: border to border, the lines on the region's edges included.
  EXPECT_EQ(listed(familyPieces(family(0, GcGePoint2d(0, 0), GcGeVector2d(0, 1), {}), 2, 2)),
            "0,0-2,0;0,1-2,1;0,2-2,2;");
  // Dash 1, gap 1, from each line's own start: the second line starts at
  // (0.5, 1), so its dashes run from 0.5 and 2.5.
  EXPECT_EQ(listed(familyPieces(family(0, GcGePoint2d(0, 0), GcGeVector2d(0.5, 1), {1, -1}), 4, 1)),
            "0,0-1,0;2,0-3,0;0.5,1-1.5,1;2.5,1-3.5,1;");
  // Dots and gaps draw nothing.
  EXPECT_EQ(listed(familyPieces(family(0, GcGePoint2d(0, 0), GcGeVector2d(0, 1), {0, -1}), 2, 2)), "");
  // Vertical lines one apart over 2 x 1.
  EXPECT_EQ(listed(familyPieces(family(90, GcGePoint2d(0, 0), GcGeVector2d(0, -1), {}), 2, 1)),
            "0,0-0,1;1,0-1,1;2,0-2,1;");
}

TEST(HatchPatternDraw, PreviewAndSlide) {
  precompHatch p;
  ASSERT_GE(p.precomputeAngles(GcGeVector2d(1, 1), GcGeVector2d(0, 0), 40, 10), 0);
  p.addSegment(GcGePoint2d(0, 0.5), GcGePoint2d(1, 0.5));  // continuous horizontal lines
  p.addSegment(GcGePoint2d(0.5, 0), GcGePoint2d(0.5, 0.5));  // vertical dashes half a tile

  {
    vl::gdi::CallRecorder recorder;
    HDC dc = CreateCompatibleDC(nullptr);
    RECT rect{0, 0, 100, 50};
    drawPreview(dc, rect, p, 1);
    // Over 1 x 0.5: horizontal line y 0.5 (one), verticals at x 0.5 and the
    // dash from 0 to 0.5: 1 + 1 pieces.
    EXPECT_EQ(recorder.count("Polyline"), 2);
    // Over 2 x 1 (the width given, not the tile's): the line at y 0.5 as its
    // two dashes of one tile (the next row's line at 1.5 lies outside), the
    // vertical dashes from 0 to 0.5 at x 0.5 and 1.5: 2 + 2 pieces.
    drawPreview(dc, rect, p, 2);
    EXPECT_EQ(recorder.count("Polyline"), 2 + 4);
    DeleteDC(dc);
  }

  fs::path folder = vltest::newTempFolder();
  std::string path = (folder / "CIHLA.sld").string();
  ASSERT_TRUE(writeSlide(p, path, 887, 518, 4));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(b.size(), 35u);
  auto word = [&](std::size_t at) { return unsigned(b[at] | (b[at + 1] << 8)); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 13), "AutoCAD Slide");
  EXPECT_EQ(b[13], 0x0D);
  EXPECT_EQ(b[14], 0x0A);
  EXPECT_EQ(b[15], 0x1A);
  EXPECT_EQ(b[16], 0x00);
  EXPECT_EQ(b[17], 'V');
  EXPECT_EQ(b[18], 2);
  EXPECT_EQ(word(19), 887u);
  EXPECT_EQ(word(21), 518u);
  EXPECT_EQ(word(23) | (word(25) << 16), 17123552u);
  EXPECT_EQ(word(27), 2u);
  EXPECT_EQ(word(29), 0x1234u);
  EXPECT_EQ(b[31], 0x07);
  EXPECT_EQ(b[32], 0xFF);
  ASSERT_EQ(b[b.size() - 2], 0x00);
  ASSERT_EQ(b[b.size() - 1], 0xFC);
  std::size_t vectors = (b.size() - 35) / 8;
  ASSERT_EQ((b.size() - 35) % 8, 0u);
  ASSERT_GT(vectors, 0u);
  // Over 4 x (4 / (887 / 518)): horizontal dashes at y = 0.5, 1.5, ...
  // measured from the bottom, the first starting at x 0.
  bool sawFirstHorizontal = false;
  const double sy = 518 / (4 / (887.0 / 518));
  for (std::size_t i = 0; i < vectors; ++i) {
    std::size_t at = 33 + 8 * i;
    unsigned x1 = word(at), y1 = word(at + 2), x2 = word(at + 4), y2 = word(at + 6);
    EXPECT_LE(x1, 887u);
    EXPECT_LE(x2, 887u);
    EXPECT_LE(y1, 518u);
    EXPECT_LE(y2, 518u);
    if (y1 == y2 && y1 == unsigned(0.5 * sy) && x1 == 0) sawFirstHorizontal = true;
  }
  EXPECT_TRUE(sawFirstHorizontal) << "y measured upwards from the bottom";
  EXPECT_FALSE(writeSlide(p, (folder / "missing" / "x.sld").string(), 887, 518, 4));
}

}  // namespace
