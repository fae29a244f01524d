// Insulation bands laid by the insulation tools through vlcore's binary
// builder into a drawing of the test's own, read back from the saved drawing
// with python3-ezdxf (positions, blocks, XData) and python3-shapely (clipped
// unit pieces inside their piece's outline). Every expected number is worked
// out by hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/band.h"
#include "insulation/pattern.h"
#include "insulation/pattern_library.h"
#include "resbuf/chain.h"
#include "services/builders/builder_slots.h"
#include "services/builders/builders.h"
#include "services/builders/list_preparation.h"
#include "services/import/tests/import_drawing.h"
#include "shared/entities/ent_props.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/python_script.h"

namespace {

using insulation::pattern;

// A tool module's view of vlcore: the builder slots of the function table.
const Export2D* builderTable() {
  static Export2D table{};
  fillBuilderSlots(table);
  return &table;
}

// One unit of period 1: a zigzag across the whole band, a solid bar and a
// small arc. At xScale 2 and thickness 2 the unit spans x and y from -1 to
// 1: zigzag (-1,-1)-(0,1)-(1,-1), bar from (-0.6,0) to (-0.2,0) 0.4 wide,
// arc from (0.2,0) over (0.4,0.2) to (0.6,0).
const char kZigzag[] =
    "*ZIG,band test\n"
    "R:0,-0.5\nL:0.5,0.5\nL:1,-0.5\n"
    "T:0.2,0.2\nR:0.2,0\nL:0.4,0\n"
    "R:0.6,0\nA:0.7,0.1,0.8,0\n";

pattern readPattern(const char* text) {
  pattern p;
  const char* next = nullptr;
  EXPECT_TRUE(insulation::parsePatternDefinition(p, text, &next)) << text;
  return p;
}

GcGeCompositeCurve2d* polyline(std::initializer_list<GcGePoint2d> points) {
  auto* path = new GcGeCompositeCurve2d;
  const GcGePoint2d* previous = nullptr;
  for (const GcGePoint2d& p : points) {
    if (previous) path->append(new GcGeLineSeg2d(*previous, p));
    previous = &p;
  }
  return path;
}

// The band's properties: each kind of entity on a layer of its own, the
// insulation with the pattern band's XData.
struct bandProps {
  entProps nearProps, farProps, insulationProps, closeProps;
  resbuf_16* bandXData = rbList(nullptr, 1001, "VL_LT_ELEM", 1000, "VL_ISOL-1", 1000, "ZIG,band test", kRbEnd);
  bandProps() {
    nearProps.layer = "PATH";
    farProps.layer = "BOUND";
    insulationProps.layer = "INS";
    insulationProps.extra = bandXData;
    closeProps.layer = "CLOSE";
  }
  ~bandProps() { rbFree(bandXData); }
  bandProps(const bandProps&) = delete;
  bandProps& operator=(const bandProps&) = delete;
};

class InsulationBand : public ImportDrawing {
 public:
  void SetUp() override {
    ImportDrawing::SetUp();
    if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
    // What vlcore does to every build before it is made, as the product
    // installs it (the XData applications registered among them).
    setBuilderPreparation(prepareBuiltLists);
  }
  void TearDown() override {
    setBuilderPreparation(nullptr);
    ImportDrawing::TearDown();
  }

  // One band in a builder run of its own, finished into the drawing.
  int lay(const pattern& p, const GcGeCurve2d& path, const GcGePoint2d& side, double xScale, double thickness,
          int outputFlags, const char* linetype = nullptr, double ltScale = 1.0, double ltCenterOffset = 0.0,
          double ltWidth = 0.0, int styleFlags = 0, const resbuf_16* closingMark = nullptr) {
    geTolScope millimetres(1000.0);
    DXF_HEADER_BIN();
    int result = p.layBand(path, true, side, props.nearProps, props.farProps, props.insulationProps,
                           props.closeProps, xScale, thickness, outputFlags, builderTable(), linetype, ltScale,
                           ltCenterOffset, ltWidth, styleFlags, closingMark);
    DXF_EOF_BIN(1);
    return result;
  }

  bandProps props;
  using ImportDrawing::ezdxf;
};

// Python helpers the checks share: entities flattened to points, rounded
// output.
const char kHelpers[] = R"(
from ezdxf import path as ezpath
def pts(e):
    if e.dxftype() == 'LINE':
        return [e.dxf.start, e.dxf.end]
    if e.dxftype() == 'HATCH':
        return [v for p in ezpath.from_hatch(e) for v in p.flattening(0.001)]
    return list(ezpath.make_path(e).flattening(0.001))
def r(v):
    v = round(v, 6)
    return 0.0 if v == 0 else v
msp = doc.modelspace()
)";

std::string check(InsulationBand& test, const std::string& file, const std::string& script) {
  return test.ezdxf(file, std::string(kHelpers) + script);
}

// A straight path 10 units long (U = period 1 x xScale 2 = 2) at the angle
// of (3, 4), thickness 2: ten whole units and nothing clipped. With the side
// on the left the middle line starts at (0,0) + (-0.8, 0.6) (half the
// thickness along the left normal (-4, 3) / 5); the unit centres follow at
// 1, 3, ... 19 along (0.6, 0.8). On the right it starts at (0.8, -0.6).
// Either way the units turn by the path's angle, atan2(4, 3) = 53.130102
// degrees, so their y axis points to the path's left.
// The straight path's band on one side, read back.
void straightPathBand(InsulationBand& test, const GcGePoint2d& sidePoint, double startX, double startY,
                      const std::string& file) {
  const pattern zigzag = readPattern(kZigzag);
  const GcGeLineSeg2d path(GcGePoint2d(0, 0), GcGePoint2d(12, 16));
  ASSERT_EQ(test.lay(zigzag, path, sidePoint, 2.0, 2.0, 0), insulation::kBandBuilt);
  std::string expected;
  for (int k = 0; k < 10; ++k) {
    char line[96];
    std::snprintf(line, sizeof line, "INSERT INS %.6g %.6g 53.130102 1.0 1.0\n", startX + 0.6 * (2 * k + 1),
                  startY + 0.8 * (2 * k + 1));
    expected += line;
  }
  std::string out = check(test, file, R"(
names = set()
for e in msp:
    if e.dxftype() != 'INSERT':
        print('other', e.dxftype())
        continue
    names.add(e.dxf.name)
    x = e.get_xdata('VL_LT_ELEM')
    print('INSERT', e.dxf.layer, '%.6g' % r(e.dxf.insert.x), '%.6g' % r(e.dxf.insert.y), '%.6f' % e.dxf.rotation,
          r(e.dxf.xscale), r(e.dxf.yscale))
    if [v for c, v in x] != ['VL_ISOL-1', 'ZIG,band test']:
        print('xdata', x)
for name in names:
    b = doc.blocks.get(name)
    print('block anonymous', b.block.dxf.flags & 1, sorted(e.dxftype() for e in b))
    for e in b:
        print(' ', e.dxftype(), e.dxf.layer, e.dxf.color, e.dxf.linetype.upper(), e.dxf.lineweight)
    print('extent', [r(min(p.x for e in b for p in pts(e))), r(max(p.x for e in b for p in pts(e))),
                     r(min(p.y for e in b for p in pts(e))), r(max(p.y for e in b for p in pts(e)))])
)");
  EXPECT_EQ(out, expected +
                     "block anonymous 1 ['ELLIPSE', 'LINE', 'LINE', 'SOLID']\n"
                     "  LINE 0 0 BYBLOCK -2\n  LINE 0 0 BYBLOCK -2\n  SOLID 0 0 BYBLOCK -2\n"
                     "  ELLIPSE 0 0 BYBLOCK -2\n"
                     "extent [-1.0, 1.0, -1.0, 1.0]\n");
}

TEST_F(InsulationBand, StraightPathGetsTenWholeUnitsOnTheLeft) {
  straightPathBand(*this, GcGePoint2d(-2, 5), -0.8, 0.6, "left.dxf");
}

TEST_F(InsulationBand, StraightPathGetsTenWholeUnitsOnTheRight) {
  straightPathBand(*this, GcGePoint2d(5, -2), 0.8, -0.6, "right.dxf");
}

// A path of 2.5 U along x, side on the left: units start at 0 and 2 whole
// (centres (1,1) and (3,1)); the third, centred at (5,1), is cut at x = 5:
// of its zigzag only (4,0)-(5,2) is left, its bar (x 4.4 to 4.8, y 0.8 to
// 1.2) stays whole, its arc (x 5.2 to 5.6) goes. Every piece lies inside
// the piece outline (0,0)-(5,2), within 1e-6.
TEST_F(InsulationBand, PathOfTwoAndAHalfUnitsEndsInAClippedUnit) {
  const pattern zigzag = readPattern(kZigzag);
  const GcGeLineSeg2d path(GcGePoint2d(0, 0), GcGePoint2d(5, 0));
  ASSERT_EQ(lay(zigzag, path, GcGePoint2d(1, 1), 2.0, 2.0, 0), insulation::kBandBuilt);
  std::string out = check(*this, "short.dxf", R"(
from shapely.geometry import LineString, Polygon, box
outline = box(0, 0, 5, 2).buffer(1e-6)
for e in msp:
    if e.dxftype() == 'INSERT':
        print('INSERT', r(e.dxf.insert.x), r(e.dxf.insert.y), r(e.dxf.rotation))
        continue
    p = [(v.x, v.y) for v in pts(e)]
    g = Polygon(p) if e.dxftype() in ('SOLID', 'HATCH') else LineString(p)
    print(e.dxftype(), e.dxf.layer, 'inside' if outline.contains(g) else 'OUTSIDE',
          [r(min(x for x, y in p)), r(max(x for x, y in p)), r(min(y for x, y in p)), r(max(y for x, y in p))],
          [v for c, v in e.get_xdata('VL_LT_ELEM')])
)");
  EXPECT_EQ(out,
            "LINE INS inside [4.0, 5.0, 0.0, 2.0] ['VL_ISOL-1', 'ZIG,band test']\n"
            "SOLID INS inside [4.4, 4.8, 0.8, 1.2] ['VL_ISOL-1', 'ZIG,band test']\n"
            "INSERT 1.0 1.0 0.0\n"
            "INSERT 3.0 1.0 0.0\n");
}

// An L: (0,0)-(20,0)-(20,20) with the band inside the corner. The far bound
// is (0,2)-(18,2)-(18,20), the near bound the path, the middle line
// (0,1)-(19,1)-(19,20); the piece outlines meet on the mitre x + y = 20.
// First piece: far ends at 18, near at 20, so units at 0, 2, ... 16 are
// whole (9) and the one at 18 is clipped. Second piece, axis from (19,1)
// upwards: far starts at 1, near at -1, both end at 19, so the unit at -1
// is clipped and those at 1, 3, ... 17 are whole (9). Every clipped piece
// lies in its own piece's outline, none crosses the mitre.
TEST_F(InsulationBand, CornerUnitsAreClippedAtTheMitre) {
  const pattern zigzag = readPattern(kZigzag);
  std::unique_ptr<GcGeCompositeCurve2d> path(polyline({{0, 0}, {20, 0}, {20, 20}}));
  ASSERT_EQ(lay(zigzag, *path, GcGePoint2d(10, 5), 2.0, 2.0, 0), insulation::kBandBuilt);
  std::string out = check(*this, "corner.dxf", R"(
from shapely.geometry import LineString, Polygon
first = Polygon([(0, 2), (18, 2), (20, 0), (0, 0)]).buffer(1e-6)
second = Polygon([(18, 2), (18, 20), (20, 20), (20, 0)]).buffer(1e-6)
rotations = {}
places = {'first': 0, 'second': 0, 'neither': 0}
for e in msp:
    if e.dxftype() == 'INSERT':
        rotations[r(e.dxf.rotation)] = rotations.get(r(e.dxf.rotation), 0) + 1
        continue
    p = [(v.x, v.y) for v in pts(e)]
    g = Polygon(p) if e.dxftype() in ('SOLID', 'HATCH') else LineString(p)
    places['first' if first.contains(g) else 'second' if second.contains(g) else 'neither'] += 1
print(sorted(rotations.items()))
print('neither', places['neither'], 'first', places['first'] > 0, 'second', places['second'] > 0)
)");
  EXPECT_EQ(out, "[(0.0, 9), (90.0, 9)]\nneither 0 first True second True\n");
}

// The quarter circle of radius 20 round the origin between (20,0) and
// (0,20), drawn counter-clockwise and clockwise, the band inside: both give
// the middle arc of radius 19, the step U / r = 2 / 19 and 14 whole units
// (14 steps fit into a quarter turn, 15 do not) at the same places; the
// clockwise ones are turned half a turn more.
TEST_F(InsulationBand, ClockwiseArcTurnsTheUnitsHalfATurn) {
  const pattern zigzag = readPattern(kZigzag);
  const double h = 20 / std::sqrt(2.0);
  const GcGeCircArc2d counterClockwise(GcGePoint2d(20, 0), GcGePoint2d(h, h), GcGePoint2d(0, 20));
  const GcGeCircArc2d clockwise(GcGePoint2d(0, 20), GcGePoint2d(h, h), GcGePoint2d(20, 0));
  ASSERT_FALSE(counterClockwise.isClockWise());
  ASSERT_TRUE(clockwise.isClockWise());
  props.insulationProps.layer = "CCW";
  ASSERT_EQ(lay(zigzag, counterClockwise, GcGePoint2d(5, 5), 2.0, 2.0, 0), insulation::kBandBuilt);
  props.insulationProps.layer = "CW";
  ASSERT_EQ(lay(zigzag, clockwise, GcGePoint2d(5, 5), 2.0, 2.0, 0), insulation::kBandBuilt);
  std::string out = check(*this, "arcs.dxf", R"(
import math
units = {'CCW': [], 'CW': []}
for e in msp.query('INSERT'):
    units[e.dxf.layer].append((r(e.dxf.insert.x), r(e.dxf.insert.y), e.dxf.rotation))
ccw, cw = sorted(units['CCW']), sorted(units['CW'])
print(len(ccw), len(cw))
print('same places', [(x, y) for x, y, a in ccw] == [(x, y) for x, y, a in cw])
print('half a turn', all(abs((b - a) % 360 - 180) < 1e-6 for (_, _, a), (_, _, b) in zip(ccw, cw)))
print('on radius', all(abs(math.hypot(x, y) - 19) < 0.05 for x, y, a in ccw))
)");
  EXPECT_EQ(out, "14 14\nsame places True\nhalf a turn True\non radius True\n");
}

// Three pieces (0,0)-(20,0)-(20,20)-(40,20), band on the left, each piece
// in a block of its own. Middle line (0,1)-(19,1)-(19,21)-(40,21): the
// blocks go in at (0,1), (19,1) and (19,21), unturned. Inside them the
// whole units, relative to the piece's start: first piece 9 (the first at
// (1,0)); second piece (far 1 to 21, near -1 to 19) 9, the first at (0,2)
// turned 90 degrees; third piece (far -1 to 21, near 1 to 21) 10, the first
// at (2,0). All three use the one unit block.
TEST_F(InsulationBand, PieceBlocksGoInAtEachPieceStart) {
  const pattern zigzag = readPattern(kZigzag);
  std::unique_ptr<GcGeCompositeCurve2d> path(polyline({{0, 0}, {20, 0}, {20, 20}, {40, 20}}));
  ASSERT_EQ(lay(zigzag, *path, GcGePoint2d(5, 5), 2.0, 2.0, insulation::kBandPieceBlocks), insulation::kBandBuilt);
  std::string out = check(*this, "blocks.dxf", R"(
unitBlocks = set()
pieceBlocks = set()
for e in msp:
    b = doc.blocks.get(e.dxf.name)
    pieceBlocks.add(e.dxf.name)
    inner = b.query('INSERT')
    unitBlocks.update(i.dxf.name for i in inner)
    first = inner[0]
    print(e.dxftype(), e.dxf.layer, r(e.dxf.insert.x), r(e.dxf.insert.y), r(e.dxf.rotation), r(e.dxf.xscale),
          'anonymous', b.block.dxf.flags & 1, 'units', len(inner),
          'first', r(first.dxf.insert.x), r(first.dxf.insert.y), r(first.dxf.rotation),
          'xdata', e.has_xdata('VL_LT_ELEM'), any(i.has_xdata('VL_LT_ELEM') for i in b))
print('unit blocks', len(unitBlocks), 'anonymous', doc.blocks.get(unitBlocks.pop()).block.dxf.flags & 1,
      'piece blocks', len(pieceBlocks))
)");
  EXPECT_EQ(out,
            "INSERT INS 0.0 1.0 0.0 1.0 anonymous 1 units 9 first 1.0 0.0 0.0 xdata True False\n"
            "INSERT INS 19.0 1.0 0.0 1.0 anonymous 1 units 9 first 0.0 2.0 90.0 xdata True False\n"
            "INSERT INS 19.0 21.0 0.0 1.0 anonymous 1 units 10 first 2.0 0.0 0.0 xdata True False\n"
            "unit blocks 1 anonymous 1 piece blocks 3\n");
}

// The bounds and closing lines of the three-piece band: far bound
// (0,2)-(18,2)-(18,22)-(40,22), near bound the path, closing lines
// (0,2)-(0,0) and (40,22)-(40,20).
const char kBoundsScript[] = R"(
for e in msp:
    if e.dxf.layer == 'INS':
        continue
    p = [(r(v.x), r(v.y)) for v in pts(e)] if e.dxftype() == 'LINE' else [(r(x), r(y)) for x, y in e.get_points('xy')]
    print(e.dxftype(), e.dxf.layer, p, [(c, v) for c, v in e.get_xdata('VL_LT_ELEM')] if e.has_xdata('VL_LT_ELEM') else '-',
          [(c, v) for c, v in e.get_xdata('VL_WW')] if e.has_xdata('VL_WW') else '-')
)";

// With a closing mark and the bounds piece by piece: every far-bound line
// and both closing lines carry the mark, the near bound does not.
TEST_F(InsulationBand, ClosingMarkGoesOnTheFarBoundAndTheClosingLines) {
  const pattern zigzag = readPattern(kZigzag);
  std::unique_ptr<GcGeCompositeCurve2d> path(polyline({{0, 0}, {20, 0}, {20, 20}, {40, 20}}));
  resbuf_16* mark = insulation::closingLineMark();
  const int flags = insulation::kBandFarBound | insulation::kBandNearBound | insulation::kBandSeparateBounds |
                    insulation::kBandEndClose;
  ASSERT_EQ(lay(zigzag, *path, GcGePoint2d(5, 5), 2.0, 2.0, flags, nullptr, 1.0, 0.0, 0.0, 0, mark),
            insulation::kBandBuilt);
  rbFree(mark);
  const std::string marked = "[(1000, '00')] [(1000, 'CLOP1')]\n";
  EXPECT_EQ(check(*this, "marked.dxf", kBoundsScript),
            "LINE BOUND [(0.0, 2.0), (18.0, 2.0)] " + marked +   //
                "LINE BOUND [(18.0, 2.0), (18.0, 22.0)] " + marked +
                "LINE BOUND [(18.0, 22.0), (40.0, 22.0)] " + marked +
                "LINE PATH [(0.0, 0.0), (20.0, 0.0)] - -\n"
                "LINE PATH [(20.0, 0.0), (20.0, 20.0)] - -\n"
                "LINE PATH [(20.0, 20.0), (40.0, 20.0)] - -\n"
                "LINE CLOSE [(0.0, 2.0), (0.0, 0.0)] " + marked +
                "LINE CLOSE [(40.0, 22.0), (40.0, 20.0)] " + marked);
}

// Without a mark nothing carries it; the bounds are joined into polylines.
TEST_F(InsulationBand, WithoutAClosingMarkNoBoundCarriesIt) {
  const pattern zigzag = readPattern(kZigzag);
  std::unique_ptr<GcGeCompositeCurve2d> path(polyline({{0, 0}, {20, 0}, {20, 20}, {40, 20}}));
  const int flags = insulation::kBandFarBound | insulation::kBandNearBound | insulation::kBandEndClose;
  ASSERT_EQ(lay(zigzag, *path, GcGePoint2d(5, 5), 2.0, 2.0, flags), insulation::kBandBuilt);
  EXPECT_EQ(check(*this, "unmarked.dxf", kBoundsScript),
            "LWPOLYLINE BOUND [(0.0, 2.0), (18.0, 2.0), (18.0, 22.0), (40.0, 22.0)] - -\n"
            "LWPOLYLINE PATH [(0.0, 0.0), (20.0, 0.0), (20.0, 20.0), (40.0, 20.0)] - -\n"
            "LINE CLOSE [(0.0, 2.0), (0.0, 0.0)] - -\n"
            "LINE CLOSE [(40.0, 22.0), (40.0, 20.0)] - -\n");
}

// Line-type mode along the L (0,0)-(20,0)-(20,20), band inside, T 2,
// xScale 1 (X_FACTOR 0.5):
// - line type without a width (ltWidth 0): the middle line (0,1)-(19,1)-
//   (19,20) as a polyline T = 2 wide, line-type scale X_FACTOR 0.5;
// - width 0.5 and centre offset 0.1 with LTSCALE 2: the middle moves by
//   -1 + 2 / 0.5 * 0.1 = -0.6 from the far bound, to (0,1.4)-(18.6,1.4)-
//   (18.6,20), scale 2 / (0.5 * 2) = 2, and with style 128 width 2;
// - the same without 128: no width;
// - no polylines asked: one LINE per piece.
TEST_F(InsulationBand, LineTypeModeDrawsTheMiddleLine) {
  const pattern zigzag = readPattern(kZigzag);
  std::unique_ptr<GcGeCompositeCurve2d> path(polyline({{0, 0}, {20, 0}, {20, 20}}));
  struct ltCase {
    const char* layer;
    double ltWidth, ltCenterOffset, ltScale;
    int styleFlags;
  };
  for (const ltCase& each : {ltCase{"LTA", 0.0, 0.0, 1.0, insulation::kBandLtPolylines},
                             ltCase{"LTB", 0.5, 0.1, 2.0, insulation::kBandLtPolylines | insulation::kBandLtWide},
                             ltCase{"LTC", 0.5, 0.1, 2.0, insulation::kBandLtPolylines},
                             ltCase{"LTD", 0.0, 0.0, 1.0, 0}}) {
    props.insulationProps.layer = each.layer;
    EXPECT_EQ(lay(zigzag, *path, GcGePoint2d(10, 5), 1.0, 2.0, 0, "DASHED", each.ltScale, each.ltCenterOffset,
                  each.ltWidth, each.styleFlags),
              insulation::kBandBuilt)
        << each.layer;
  }
  std::string out = check(*this, "linetype.dxf", R"(
for e in msp:
    if e.dxftype() == 'LWPOLYLINE':
        g = [(r(x), r(y), r(s), r(w)) for x, y, s, w in e.get_points('xyse')]
    else:
        g = [(r(e.dxf.start.x), r(e.dxf.start.y)), (r(e.dxf.end.x), r(e.dxf.end.y))]
    print(e.dxf.layer, e.dxftype(), e.dxf.linetype, r(e.dxf.ltscale), g, e.has_xdata('VL_LT_ELEM'))
)");
  EXPECT_EQ(out,
            "LTA LWPOLYLINE DASHED 0.5 [(0.0, 1.0, 2.0, 2.0), (19.0, 1.0, 2.0, 2.0), (19.0, 20.0, 2.0, 2.0)] True\n"
            "LTB LWPOLYLINE DASHED 2.0 [(0.0, 1.4, 2.0, 2.0), (18.6, 1.4, 2.0, 2.0), (18.6, 20.0, 2.0, 2.0)] True\n"
            "LTC LWPOLYLINE DASHED 2.0 [(0.0, 1.4, 0.0, 0.0), (18.6, 1.4, 0.0, 0.0), (18.6, 20.0, 0.0, 0.0)] True\n"
            "LTD LINE DASHED 0.5 [(0.0, 1.0), (19.0, 1.0)] True\n"
            "LTD LINE DASHED 0.5 [(19.0, 1.0), (19.0, 20.0)] True\n");
}

// The lists queued in the binary builder so far (it is made on the first).
int queuedLists() {
  const dxfBuilder* builder = binaryBuilder();
  return builder ? builder->count(ListKind::Entity) + builder->count(ListKind::Block) : 0;
}

// Bands that cannot be built write nothing: a unit that does not advance
// (period 0, or X_FACTOR 0 or negative, in pattern mode), no thickness (in
// both modes), no offset (a band of thickness 2 inside an arc of radius 1).
// Line-type mode never uses the period.
TEST_F(InsulationBand, BandsThatCannotBeBuiltWriteNothing) {
  geTolScope millimetres(1000.0);
  const pattern zigzag = readPattern(kZigzag);
  const pattern empty = readPattern("*EMPTY\n\n");
  ASSERT_EQ(empty.period, 0.0);
  const GcGeLineSeg2d line(GcGePoint2d(0, 0), GcGePoint2d(10, 0));
  const GcGeCircArc2d smallArc(GcGePoint2d(0, 0), 1.0, 0.0, 1.0);
  struct refusal {
    const char* label;
    const pattern& unit;
    const GcGeCurve2d& path;
    double xScale, thickness;
    const char* linetype;
    int result;
  };
  const refusal cases[] = {
      {"period 0", empty, line, 2.0, 2.0, nullptr, insulation::kBandNotBuilt},
      {"X_FACTOR 0", zigzag, line, 0.0, 2.0, nullptr, insulation::kBandNotBuilt},
      {"X_FACTOR negative", zigzag, line, -2.0, 2.0, nullptr, insulation::kBandNotBuilt},
      {"thickness 0", zigzag, line, 2.0, 0.0, nullptr, insulation::kBandNotBuilt},
      {"thickness 0, line type", zigzag, line, 2.0, 0.0, "DASHED", insulation::kBandNotBuilt},
      {"thickness negative, line type", zigzag, line, 2.0, -2.0, "DASHED", insulation::kBandNotBuilt},
      {"no offset inside a small arc", zigzag, smallArc, 2.0, 2.0, nullptr, insulation::kBandNotBuilt},
      {"period 0, line type", empty, line, 0.0, 2.0, "DASHED", insulation::kBandBuilt},
  };
  const int everything = insulation::kBandFarBound | insulation::kBandNearBound | insulation::kBandPieceBlocks |
                         insulation::kBandEndClose;
  for (const refusal& each : cases) {
    DXF_HEADER_BIN();
    EXPECT_EQ(each.unit.layBand(each.path, true, GcGePoint2d(0, 0.5), props.nearProps, props.farProps,
                                props.insulationProps, props.closeProps, each.xScale, each.thickness, everything,
                                builderTable(), each.linetype, 1.0, 0.0, 0.0, 0, nullptr),
              each.result)
        << each.label;
    const int queued = queuedLists();
    EXPECT_EQ(queued == 0, each.result == insulation::kBandNotBuilt) << each.label << ": " << queued;
    DXF_EOF_BIN(0);
  }
}

// Without a function table every output is skipped and the band still
// counts as built.
TEST_F(InsulationBand, WithoutATableNothingIsWrittenAndTheBandIsBuilt) {
  geTolScope millimetres(1000.0);
  const pattern zigzag = readPattern(kZigzag);
  std::unique_ptr<GcGeCompositeCurve2d> path(polyline({{0, 0}, {20, 0}, {20, 20}}));
  DXF_HEADER_BIN();
  EXPECT_EQ(zigzag.layBand(*path, true, GcGePoint2d(10, 5), props.nearProps, props.farProps, props.insulationProps,
                           props.closeProps, 2.0, 2.0, 31, nullptr, nullptr, 1.0, 0.0, 0.0, 0, nullptr),
            insulation::kBandBuilt);
  EXPECT_EQ(queuedLists(), 0);
  DXF_EOF_BIN(0);
}

}  // namespace
