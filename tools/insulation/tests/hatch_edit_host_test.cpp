// Adding to and cutting from a hatch's area end to end through vlcore.irx
// in the headless host: the areas of the saved hatch's loops (arcs
// polygonised here) by python3-shapely.
#include <gtest/gtest.h>

#include <string>

#include "drafting_host.h"
#include "testsupport/python_script.h"

namespace {

// The hatches' total area: the loops of each hatch as polygons (edge arcs
// sampled every half degree), outlines less holes by even-odd nesting.
constexpr char kArea[] = R"(
import math
from shapely.geometry import Polygon
from shapely.ops import unary_union
def loop_points(path):
    pts = []
    if hasattr(path, 'vertices'):
        vs = list(path.vertices)
        for i, v in enumerate(vs):
            a = (v[0], v[1]); b = (vs[(i + 1) % len(vs)][0], vs[(i + 1) % len(vs)][1])
            bulge = v[2] if len(v) > 2 else 0
            pts.append(a)
            if bulge:
                ang = 4 * math.atan(bulge)
                chord = math.dist(a, b); r = chord / (2 * math.sin(abs(ang) / 2))
                mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
                h = r * math.cos(ang / 2) * (1 if bulge > 0 else -1)
                dx, dy = (b[0] - a[0]) / chord, (b[1] - a[1]) / chord
                cx, cy = mx - dy * h, my + dx * h
                a0 = math.atan2(a[1] - cy, a[0] - cx)
                steps = max(2, int(abs(math.degrees(ang)) * 2))
                for k in range(1, steps):
                    t = a0 + ang * k / steps
                    pts.append((cx + abs(r) * math.cos(t), cy + abs(r) * math.sin(t)))
        return pts
    for e in path.edges:
        if e.type == 'LineEdge' or e.EDGE_TYPE == 'LineEdge':
            pts.append((e.start[0], e.start[1]))
        else:
            s, t = math.radians(e.start_angle), math.radians(e.end_angle)
            if e.ccw:
                while t <= s: t += 2 * math.pi
            else:
                while t >= s: t -= 2 * math.pi
            steps = max(2, int(abs(math.degrees(t - s)) * 2))
            for k in range(steps):
                u = s + (t - s) * k / steps
                pts.append((e.center[0] + e.radius * math.cos(u), e.center[1] + e.radius * math.sin(u)))
    return pts
total = 0.0
for h in msp.query('HATCH'):
    polys = [Polygon(loop_points(p)).buffer(0) for p in h.paths]
    region = None
    for poly in polys:
        region = poly if region is None else region.symmetric_difference(poly)
    total += region.area if region is not None else 0
print("%.1f" % total)
)";

class HatchEditHost : public draftingTest::draftingHost {
 protected:
  void SetUp() override {
    draftingHost::SetUp();
    if (IsSkipped()) return;
    if (!vl::testing::pythonHas("shapely")) GTEST_SKIP() << "python3-shapely is not installed";
  }
  // A solid hatch over the square (0, 0)-(100, 100), drawn last so that
  // "pick last" picks it; `first` is drawn before it.
  void hatchWith(const std::string& first) {
    drawing(first +
            "h = msp.add_hatch(color=1)\n"
            "h.paths.add_polyline_path([(0, 0), (100, 0), (100, 100), (0, 100)], is_closed=True)\n");
  }
  std::string area(const std::string& file = "out.dxf") { return query(kArea, file); }
};

TEST_F(HatchEditHost, ACircleCutsAHoleAndARectangleAdds) {
  // 10000 - pi 20^2 = 8743.4 (the polygonised arcs within 0.5).
  hatchWith("msp.add_circle((50, 50), 20)\n");
  std::string log = run("msgbox yes\nHATCHMINUS\npick last\npick 70,50\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  double hole = std::stod(area());
  EXPECT_NEAR(hole, 10000 - 3.14159265 * 400, 0.5) << log;
  EXPECT_EQ(query("print(sum(1 for e in msp if e.dxftype() == 'CIRCLE'))"), "0\n") << "Yes deletes the boundary";

  // A rectangle over the right edge: 100 x 100 plus 50 x 40 outside.
  hatchWith("msp.add_lwpolyline([(50, 30), (150, 30), (150, 70), (50, 70)], close=True)\n");
  log = run("msgbox no\nHATCHPLUS\npick last\npick 150,50\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(area(), "12000.0\n") << log;
  EXPECT_EQ(query("print(sum(1 for e in msp if e.dxftype() == 'LWPOLYLINE'))"), "1\n") << "No keeps the boundary";
}

// An open polyline with both ends on the outer loop, running outside it,
// cuts the loop in two points: no question is asked (the union of the
// part outside with the hatch is the region library's, see the note).
TEST_F(HatchEditHost, AnOpenChainWithItsEndsOnTheLoopCutsIt) {
  hatchWith("msp.add_lwpolyline([(20, 100), (20, 120), (80, 120), (80, 100)])\n");
  std::string log = run("msgbox yes\nHATCHPLUS\npick last\npick 50,120\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(log.find("Uzavřít křivku"), std::string::npos) << log;
  EXPECT_NE(log.find("Vymazat hraniční křivky"), std::string::npos) << log;
}

// Two loops each cut twice: 129 with 132; No puts everything back, Yes
// closes the chain straight.
TEST_F(HatchEditHost, TwoLoopsCutTwiceAskToCloseTheChain) {
  auto drawTwoLoops = [this] {
    drawing(
        "msp.add_lwpolyline([(-10, 50), (210, 50), (210, 60)])\n"
        "h = msp.add_hatch(color=1)\n"
        "h.paths.add_polyline_path([(0, 0), (100, 0), (100, 100), (0, 100)], is_closed=True)\n"
        "h.paths.add_polyline_path([(110, 0), (200, 0), (200, 100), (110, 100)], is_closed=True)\n");
  };
  drawTwoLoops();
  std::string before = query("print(sorted(entity(e) for e in msp))", "in.dxf") + area("in.dxf");
  std::string log = run("msgbox no\nHATCHMINUS\npick last\npick 0,50\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(log.find("více"), std::string::npos) << log;
  EXPECT_EQ(query("print(sorted(entity(e) for e in msp))") + area(), before);

  drawTwoLoops();
  log = run("msgbox yes\nmsgbox yes\nHATCHMINUS\npick last\npick 0,50\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  // The chain closed straight is the triangle (-10, 50), (210, 50),
  // (210, 60); its height at x is (x + 10) / 22, so it takes
  // (110^2 - 10^2) / 44 = 272.73 out of the first loop and
  // (210^2 - 120^2) / 44 = 675 out of the second.
  EXPECT_NEAR(std::stod(area()), 19000 - 272.727 - 675, 0.5) << log;
}

}  // namespace
