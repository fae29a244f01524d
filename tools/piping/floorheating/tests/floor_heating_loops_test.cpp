// The circuit's geometry against values worked out by hand: a 4 x 3
// rectangle in a metre drawing, spacing s = 0.15, distance o = 0.1 from the
// outline, straight run a = 0.5.
//
// Counter-clockwise, the first and the closing edge meet at m = 90 degrees:
// cut = s + (s + o) sin m - sqrt(3) o, the tail runs from (0, cut) at 30
// degrees for (3s + a) / sin 60 = 0.95 / sin 60. Its offset by o meets the
// closing edge's offset x = o at y = 2s + o: the tail starts s above the
// second line's bottom run, so the two lines leave the corner side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "piping/floorheating/floor_heating_loops.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/tol_scope.h"

namespace {

constexpr double s = 0.15, o = 0.1, a = 0.5, W = 4.0, H = 3.0;
const double kSqrt3 = std::sqrt(3.0);
const double kCut = s + (s + o) * 1.0 - kSqrt3 * o;
const double kTail = (3 * s + a) / std::sin(std::numbers::pi / 3);

struct curves {
  GcGeCurve2dPtrArray items;
  curves() = default;
  curves(std::initializer_list<GcGePoint2d> corners) {
    std::vector<GcGePoint2d> c(corners);
    for (std::size_t i = 0; i < c.size(); ++i) items.append(new GcGeLineSeg2d(c[i], c[(i + 1) % c.size()]));
  }
  curves(const curves&) = delete;
  curves& operator=(const curves&) = delete;
  ~curves() { deleteCurves(items); }
};

// The start of every piece, and the end of the last one.
std::vector<GcGePoint2d> vertices(const GcGeCurve2d& curve) {
  std::vector<GcGePoint2d> out;
  if (curve.type() != GcGe::kCompositeCrv2d) return out;
  const auto& c = static_cast<const GcGeCompositeCurve2d&>(curve);
  GcGePoint2d p;
  for (int i = 0; i < c.numCurves(); ++i)
    if (c.curveAt(i)->hasStartPoint(p)) out.push_back(p);
  if (c.numCurves() > 0 && c.curveAt(c.numCurves() - 1)->hasEndPoint(p)) out.push_back(p);
  return out;
}

void expectVertices(const GcGeCurve2d& curve, const std::vector<GcGePoint2d>& expected) {
  std::vector<GcGePoint2d> got = vertices(curve);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << "vertex " << i;
  }
}

class FloorHeatingLoops : public ::testing::Test {
  geTolScope tolerances_{1.0};  // a metre drawing
};

TEST_F(FloorHeatingLoops, TheLeadInTurnsIntoTheRoomFromTheShortenedClosingEdge) {
  const double c30 = std::cos(std::numbers::pi / 6), s30 = 0.5;
  struct pick {
    const char* name;
    curves outline;
    GcGePoint2d shortenedEnd;
    GcGeVector2d tail;  // unit direction
    double sign;        // of d1 and d3 afterwards
  } cases[] = {
      // The probe at -120 degrees from the closing edge (0, H) -> (0, 0) is
      // outside: the tail turns the other way and the distances change sign.
      {"counter-clockwise", {{0, 0}, {W, 0}, {W, H}, {0, H}}, {0, kCut}, {c30, s30}, +1},
      // Clockwise the closing edge runs (W, 0) -> (0, 0), the probe is inside.
      {"clockwise", {{0, 0}, {0, H}, {W, H}, {W, 0}}, {kCut, 0}, {s30, c30}, -1},
  };
  for (pick& c : cases) {
    SCOPED_TRACE(c.name);
    double d1 = -s, d3 = -o;
    std::unique_ptr<GcGeCompositeCurve2d> path = floorHeatingLeadIn(c.outline.items, d1, a, d3);
    ASSERT_TRUE(path);
    EXPECT_EQ(d1, c.sign * s);
    EXPECT_EQ(d3, c.sign * o);
    ASSERT_EQ(path->numCurves(), 5);
    const auto& shortened = static_cast<const GcGeLineSeg2d&>(*path->curveAt(3));
    const auto& tail = static_cast<const GcGeLineSeg2d&>(*path->curveAt(4));
    EXPECT_NEAR(shortened.endPoint().x, c.shortenedEnd.x, 1e-12);
    EXPECT_NEAR(shortened.endPoint().y, c.shortenedEnd.y, 1e-12);
    EXPECT_TRUE(tail.startPoint().isEqualTo(shortened.endPoint()));
    GcGeVector2d run = tail.endPoint() - tail.startPoint();
    EXPECT_NEAR(run.length(), kTail, 1e-12);
    EXPECT_NEAR(run.x / kTail, c.tail.x, 1e-12);
    EXPECT_NEAR(run.y / kTail, c.tail.y, 1e-12);
  }
}

TEST_F(FloorHeatingLoops, TwoLinesRunAlongTheOutlineAndLeaveTheCornerSideBySide) {
  curves outline{{0, 0}, {W, 0}, {W, H}, {0, H}};
  curves out;
  ASSERT_TRUE(floorHeatingLoops(outline.items, out.items, -s, a, -o, 0));
  ASSERT_EQ(out.items.length(), 2);
  // The first line at o; its tail from (o, 2s + o) at 30 degrees to the end
  // of the path's tail moved by o across it.
  const GcGePoint2d tailEnd(0.95, kCut + 0.95 / kSqrt3);
  const GcGeVector2d across(-0.5, kSqrt3 / 2);  // the tail's left
  expectVertices(*out.items[0], {{0, o}, {W - o, o}, {W - o, H - o}, {o, H - o}, {o, 2 * s + o},
                                 tailEnd + across * o});
  // The second line s further in; its tail meets x = o + s at 2s + o + sqrt(3) s.
  const double t = o + s;
  expectVertices(*out.items[1], {{0, t}, {W - t, t}, {W - t, H - t}, {t, H - t}, {t, 2 * s + o + kSqrt3 * s},
                                 tailEnd + across * t});
  // One line only: the first.
  curves one;
  ASSERT_TRUE(floorHeatingLoops(outline.items, one.items, -s, a, -o, 1));
  ASSERT_EQ(one.items.length(), 1);
  EXPECT_TRUE(one.items[0]->isEqualTo(*out.items[0]));
}

TEST_F(FloorHeatingLoops, TheBandIsTwoClosedLoopsAtOAndOPlusS) {
  // Picked either way round, the loops lie inside.
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    curves outline = clockwise ? curves{{0, 0}, {0, H}, {W, H}, {W, 0}} : curves{{0, 0}, {W, 0}, {W, H}, {0, H}};
    curves out;
    ASSERT_TRUE(floorHeatingLoops(outline.items, out.items, -s, a, -o, 2));
    ASSERT_EQ(out.items.length(), 2);
    for (int i = 0; i < 2; ++i) {
      const double d = i == 0 ? o : o + s;
      EXPECT_TRUE(out.items[i]->isClosed());
      std::vector<GcGePoint2d> got = vertices(*out.items[i]);
      ASSERT_EQ(got.size(), 5u);
      for (const GcGePoint2d& p : got) {
        EXPECT_NEAR(std::min(p.x, W - p.x), d, 1e-9);
        EXPECT_NEAR(std::min(p.y, H - p.y), d, 1e-9);
      }
    }
  }
}

TEST_F(FloorHeatingLoops, AClosingEdgeWithoutEndOrDirectionFails) {
  // A closing edge of no length (the first corner picked twice at the end)
  // has no direction; an unbounded one no end point.
  const GcGePoint2d origin(0, 0), right(W, 0), top(0, H), corner(W, H);
  curves degenerate;
  degenerate.items.append(new GcGeLineSeg2d(origin, right));
  degenerate.items.append(new GcGeLineSeg2d(right, top));
  degenerate.items.append(new GcGeLineSeg2d(top, origin));
  degenerate.items.append(new GcGeLineSeg2d(origin, origin));
  curves unbounded{{0, 0}, {W, 0}, {W, H}};
  delete unbounded.items.last();
  unbounded.items.last() = new GcGeLine2d(corner, origin);
  for (curves* outline : {&degenerate, &unbounded})
    for (int kind : {0, 2}) {
      curves out;
      EXPECT_FALSE(floorHeatingLoops(outline->items, out.items, -s, a, -o, kind));
      EXPECT_TRUE(out.items.isEmpty());
    }
}

}  // namespace
