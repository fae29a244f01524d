// Parallel pipes: bundles over an L-shaped axis with their corners worked
// out by hand, crossings cut or kept near a marked crossing, a closed loop,
// coinciding offsets, joining pieces, and a failed offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "piping/route/route_data.h"
#include "piping/route/route_pipes.h"
#include "piping/route/route_piece.h"
#include "route_fixture.h"
#include "shared/geometry/curve_kit.h"

namespace {

using piece = pipeDrawData::piece;

GcGeCurve2d* segment(double x0, double y0, double x1, double y1) {
  return new GcGeLineSeg2d(GcGePoint2d(x0, y0), GcGePoint2d(x1, y1));
}

// A template piece that owns its segments and is their template.
piece* templateOf(std::initializer_list<std::vector<double>> segments) {
  auto* p = new piece('Z');
  p->dimension = "20";
  for (const auto& s : segments) {
    GcGeCurve2d* c = segment(s[0], s[1], s[2], s[3]);
    p->curves.append(c);
    p->sourceCurves.append(c);
  }
  return p;
}

// The curves of a pipe as "x0,y0-x1,y1", sorted (the order in which a
// join collects them is no property of the pipe).
std::string shape(const piece& p) {
  std::vector<std::string> parts;
  char part[96];
  for (const GcGeCurve2d* c : p.curves) {
    GcGePoint2d s = geo::startOf(*c), e = geo::endOf(*c);
    auto r = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : v; };
    std::snprintf(part, sizeof part, "%g,%g-%g,%g", r(s.x), r(s.y), r(e.x), r(e.y));
    parts.push_back(part);
  }
  std::sort(parts.begin(), parts.end());
  std::string text;
  for (const std::string& one : parts)
    text += (text.empty() ? "" : " ") + one;
  return text;
}

class RoutePipes : public routefixture::RouteTest {
 protected:
  void SetUp() override {
    RouteTest::SetUp();
    writeDat("KVZ_LIN.DAT",
             "[MODULE_Z]\r\n0=ZAA0000-0001;PPR20;ZTI_A;;20\r\n1=ZAA0000-0002;PPR25;ZTI_B;;25\r\n"
             "2=ZAA0000-0003;PPR32;ZTI_C;;32\r\n");
  }
  // A route of the rows' bundle, spacing 10.
  std::unique_ptr<pipeDrawData> route(int rows) {
    auto data = std::make_unique<pipeDrawData>('Z');
    for (int i = 0; i < rows; ++i)
      data->addUsedType(i);
    data->pipeSpacing = 10.0;
    return data;
  }
};

TEST_F(RoutePipes, AnLShapedAxisBecomesABundleWithClosedCorners) {
  struct {
    int rows;
    std::vector<std::string> pipes;
  } cases[] = {
      // One row: a copy of the axis.
      {1, {"0,0-100,0 100,0-100,100"}},
      // +s/2 (inside the corner, cut back) and -s/2 (outside, extended).
      {2, {"0,5-95,5 95,5-95,100", "0,-5-105,-5 105,-5-105,100"}},
      {3, {"0,10-90,10 90,10-90,100", "0,0-100,0 100,0-100,100", "0,-10-110,-10 110,-10-110,100"}},
  };
  const char* layers[] = {"ZTI_A", "ZTI_B", "ZTI_C"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    auto data = route(c.rows);
    ASSERT_EQ(data->elements.getRowCount(), 3);
    data->templatePieces.append(templateOf({{0, 0, 100, 0}, {100, 0, 100, 100}}));
    const piece* axis = data->templatePieces[0];
    bool changed = true;
    EXPECT_EQ(data->buildPipes(&changed), 0);
    EXPECT_FALSE(changed);
    ASSERT_EQ(data->pipes.length(), c.rows);
    for (int i = 0; i < c.rows; ++i) {
      const piece& p = *data->pipes[i];
      EXPECT_EQ(shape(p), c.pipes[std::size_t(i)]) << i;
      EXPECT_EQ(std::string(p.layer), layers[i]);
      EXPECT_EQ(std::string(p.itemId), std::string("ZAA0000-000") + char('1' + i));
      EXPECT_EQ(std::string(p.dimension), "20");  // inherited from the template
      // Each curve keeps the template curve it was offset from (the one
      // of its direction); copies, also at offset 0.
      ASSERT_EQ(p.sourceCurves.length(), 2);
      for (int k = 0; k < 2; ++k) {
        const bool alongX = geo::startDir(*p.curves[k]).x > 0.5;
        EXPECT_EQ(p.sourceCurves[k], axis->curves[alongX ? 0 : 1]);
        EXPECT_NE(p.curves[k], axis->curves[0]);
        EXPECT_NE(p.curves[k], axis->curves[1]);
      }
    }
  }
  // No rows: no pipes.
  auto data = route(0);
  data->templatePieces.append(templateOf({{0, 0, 100, 0}}));
  EXPECT_EQ(data->buildPipes(nullptr), 0);
  EXPECT_TRUE(data->pipes.isEmpty());
}

TEST_F(RoutePipes, RunsAreCutWhereTheyCrossUnlessTheCrossingIsMarked) {
  // Two runs crossing at (50, 0); with two rows the offsets cross at
  // (45, 5) and (55, -5), 7.07 from the crossing, within 2 x 5.
  for (bool marked : {false, true}) {
    SCOPED_TRACE(marked);
    auto data = route(2);
    data->templatePieces.append(templateOf({{0, 0, 100, 0}}));
    data->templatePieces.append(templateOf({{50, -50, 50, 50}}));
    if (marked)
      data->markedCrossings.append(GcGePoint2d(50, 0));
    bool changed = false;
    data->buildPipes(&changed);
    std::vector<std::string> shapes;
    for (const piece* p : data->pipes)
      shapes.push_back(shape(*p));
    std::sort(shapes.begin(), shapes.end());
    if (marked) {
      EXPECT_EQ(shapes, (std::vector<std::string>{"0,-5-100,-5", "0,5-100,5", "45,-50-45,50",
                                                  "55,-50-55,50"}));
      EXPECT_FALSE(changed);
    } else {
      EXPECT_EQ(shapes, (std::vector<std::string>{"0,-5-55,-5", "0,5-45,5", "45,-50-45,5",
                                                  "45,5-100,5", "45,5-45,50", "55,-5-100,-5",
                                                  "55,-5-55,50", "55,-50-55,-5"}));
      EXPECT_TRUE(changed);
    }
  }
}

TEST_F(RoutePipes, AClosedLoopGivesOnePiecePerRow) {
  auto data = route(2);
  data->templatePieces.append(
      templateOf({{0, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 0, 100}, {0, 100, 0, 0}}));
  bool changed = true;
  data->buildPipes(&changed);
  EXPECT_FALSE(changed);
  ASSERT_EQ(data->pipes.length(), 2);
  EXPECT_EQ(shape(*data->pipes[0]), "5,5-95,5 5,95-5,5 95,5-95,95 95,95-5,95");
  EXPECT_EQ(shape(*data->pipes[1]), "-5,-5-105,-5 -5,105--5,-5 105,-5-105,105 105,105--5,105");
}

TEST_F(RoutePipes, CoincidingOffsetsGiveOnePipePiece) {
  auto data = route(1);
  data->templatePieces.append(templateOf({{0, 0, 100, 0}}));
  data->templatePieces.append(templateOf({{0, 0, 100, 0}}));
  bool changed = false;
  data->buildPipes(&changed);
  ASSERT_EQ(data->pipes.length(), 1);
  EXPECT_EQ(shape(*data->pipes[0]), "0,0-100,0");
  EXPECT_TRUE(changed);  // one piece where the template has two
}

TEST(RoutePipeJoins, PiecesJoinOnlyAtNodesOfTwoCurves) {
  // a -> b meet end to end; c, d, e meet at a T.
  pipeDrawData::pieceList list;
  for (auto s : {std::vector<double>{0, 0, 10, 0}, {10, 0, 20, 0}, {0, 50, 10, 50},
                 {10, 50, 20, 50}, {10, 50, 10, 60}}) {
    auto* p = new piece('Z');
    GcGeCurve2d* c = segment(s[0], s[1], s[2], s[3]);
    p->curves.append(c);
    p->sourceCurves.append(c);
    list.append(p);
  }
  piece* a = list[0];
  GcGeCurve2d* bCurve = list[1]->curves[0];

  joinPiecesEnabled = false;
  EXPECT_EQ(pipeDrawData::joinPieces(list), 0);
  EXPECT_EQ(list.length(), 5);
  joinPiecesEnabled = true;
  EXPECT_EQ(pipeDrawData::joinPieces(list), 0);
  ASSERT_EQ(list.length(), 4);
  EXPECT_EQ(list[0], a);
  ASSERT_EQ(a->curves.length(), 2);
  EXPECT_EQ(a->curves[1], bCurve);
  EXPECT_EQ(a->sourceCurves[1], bCurve);
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(list[i]->curves.length(), 1);
  deletePieces(list);
}

TEST(RoutePipeJoins, AFailedOffsetGivesNothing) {
  std::unique_ptr<GcGeCurve2d> line(segment(0, 0, 10, 0));
  std::unique_ptr<GcGeCurve2d> ellipse(new GcGeEllipArc2d(
      GcGePoint2d(20, 0), GcGeVector2d(1, 0), GcGeVector2d(0, 1), 5.0, 2.0, 0.0, 3.0));
  GcGeCurve2dPtrArray input, offsets, sources;
  input.append(line.get());
  input.append(ellipse.get());
  const double d = 2.0;
  EXPECT_EQ(offsetCurves(&d, input, offsets, sources), 1);
  EXPECT_TRUE(offsets.isEmpty());
  EXPECT_TRUE(sources.isEmpty());
}

}  // namespace
