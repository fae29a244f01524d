// Trimming by a boundary and moving a hatch's pattern origin end to end
// through vlcore.irx in the headless host, the drawings read back by ezdxf.
#include <gtest/gtest.h>

#include <string>

#include "drafting_host.h"

namespace {

// Lengths of lines, polylines, arcs and circles per layer.
constexpr char kLengths[] = R"(
import math
from collections import defaultdict
length = defaultdict(float)
for e in msp:
    t = e.dxftype()
    if t == 'LINE':
        length[e.dxf.layer] += math.dist((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
    elif t == 'LWPOLYLINE':
        pts = [q[:2] for q in e.get_points()]
        if e.closed: pts.append(pts[0])
        length[e.dxf.layer] += sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
    elif t == 'ARC':
        span = (e.dxf.end_angle - e.dxf.start_angle) % 360
        length[e.dxf.layer] += math.radians(span) * e.dxf.radius
    elif t == 'CIRCLE':
        length[e.dxf.layer] += 2 * math.pi * e.dxf.radius
print(" ".join("%s=%s" % (k, n(v)) for k, v in sorted(length.items())))
)";

constexpr char kSquareAndCross[] =
    "doc.layers.add('B'); doc.layers.add('L')\n"
    "msp.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True, dxfattribs={'layer': 'B'})\n"
    "msp.add_line((-50, 50), (150, 50), dxfattribs={'layer': 'L'})\n"
    "msp.add_line((50, -50), (50, 150), dxfattribs={'layer': 'L'})\n";

using TrimHost = draftingTest::draftingHost;

// Outside and inside of a square; the boundary kept or removed.
TEST_F(TrimHost, PolygonTrimKeepsOutsideOrInside) {
  struct row {
    const char* answer;
    const char* lengths;
  } rows[] = {
      {"dialog 104: check 1026; ok\n", "L=200\n"},
      {"dialog 104: check 1029; ok\n", "L=200\n"},
      {"dialog 104: check 1029; check 1030 off; ok\n", "B=400 L=200\n"},
  };
  for (const row& r : rows) {
    drawing(kSquareAndCross);
    std::string log = run(std::string(r.answer) + "TRIMBYPOLY\npick 100,20\npick -40,50\npick 50,-40\n\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query(kLengths), r.lengths) << r.answer;
  }
  // Outside kept: the pieces beyond the square, 50 at each end of each line.
  drawing(kSquareAndCross);
  run("dialog 104: check 1026; ok\nTRIMBYPOLY\npick 100,20\npick -40,50\npick 50,-40\n\n");
  std::string pieces = query("print(sorted(entity(e) for e in msp))");
  EXPECT_NE(pieces.find("LINE L 256 -50,50 0,50"), std::string::npos) << pieces;
  EXPECT_NE(pieces.find("LINE L 256 100,50 150,50"), std::string::npos) << pieces;
  // Inside kept: the middle parts.
  drawing(kSquareAndCross);
  run("dialog 104: check 1029; ok\nTRIMBYPOLY\npick 100,20\npick -40,50\npick 50,-40\n\n");
  pieces = query("print(sorted(entity(e) for e in msp))");
  EXPECT_NE(pieces.find("LINE L 256 0,50 100,50"), std::string::npos) << pieces;
  EXPECT_NE(pieces.find("LINE L 256 50,0 50,100"), std::string::npos) << pieces;
}

// With the mask of lines only, arcs and polylines come back unchanged; an
// open polyline as boundary is refused with everything back; Cancel too.
TEST_F(TrimHost, MaskOpenBoundaryAndCancel) {
  writeDat("Trim.DAT", "[Trim]\r\nMask=4\r\nInner=1\r\n");
  drawing(std::string(kSquareAndCross) +
          "msp.add_arc((50, 50), 80, 0, 180, dxfattribs={'layer': 'A'})\n"
          "msp.add_lwpolyline([(-50, 20), (150, 20)], dxfattribs={'layer': 'P'})\n");
  std::string before = query("print(sorted(entity(e) for e in msp if e.dxf.layer in ('A', 'P')))", "in.dxf");
  std::string log = run("dialog 104: ok\nTRIMBYPOLY\npick 100,80\npick -40,50\npick 50,-40\npick 50,130\npick -40,20\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("print(sorted(entity(e) for e in msp if e.dxf.layer in ('A', 'P')))"), before);
  // Only the lines were cut: their parts inside the square, 100 each.
  EXPECT_NE(query(kLengths).find("L=200"), std::string::npos);

  drawing("msp.add_lwpolyline([(0, 0), (100, 0), (100, 100)])\nmsp.add_line((-50, 50), (150, 50))");
  before = query("print(sorted(entity(e) for e in msp))", "in.dxf");
  log = run("TRIMBYPOLY\npick 50,0\npick -40,50\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_NE(log.find("musí být uzavřená"), std::string::npos) << log;
  EXPECT_EQ(query("print(sorted(entity(e) for e in msp))"), before);

  drawing(kSquareAndCross);
  before = query("print(sorted(entity(e) for e in msp))", "in.dxf");
  log = run("dialog 104: cancel\nTRIMBYPOLY\npick 100,20\npick -40,50\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("print(sorted(entity(e) for e in msp))"), before);
}

// A block reference followed by its attributes: the new block holds only
// the part inside.
TEST_F(TrimHost, ABlockReferenceIsTrimmedInsideItsBlock) {
  drawing(
      "b = doc.blocks.new('TRUBKA'); b.add_line((-100, 0), (100, 0)); b.add_attdef('POPIS', (0, 5))\n"
      "msp.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True)\n"
      "r = msp.add_blockref('TRUBKA', (50, 50)); r.add_attrib('POPIS', 'A1', (50, 55))\n");
  std::string log = run("dialog 104: check 1029; ok\nTRIMBYPOLY\npick 100,20\npick 140,50\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  std::string block = query(R"(
refs = [e for e in msp if e.dxftype() == 'INSERT']
print(len(refs), [entity(x) for x in doc.blocks[refs[0].dxf.name] if x.dxftype() == 'LINE'] if refs else None)
)");
  EXPECT_EQ(block, "1 ['LINE 0 256 -50,0 50,0']\n") << log;
}

// The entity trim: with an open line no dialog and the picked side goes;
// with a circle the dialog, inside or outside; the picked entity is never
// lost and the boundary never doubled.
TEST_F(TrimHost, EntityTrimByALineAndByACircle) {
  drawing("doc.layers.add('L')\nmsp.add_line((50, -50), (50, 150))\n"
          "msp.add_line((-50, 50), (150, 50), dxfattribs={'layer': 'L'})\n");
  std::string log = run("TRIMBYENTITY\npick 50,120\npick 0,50\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query(kLengths), "0=200 L=100\n") << query("print(sorted(entity(e) for e in msp))");

  for (const char* answer : {"dialog 104: check 1029; ok\n", "dialog 104: check 1029; check 1030 off; ok\n"}) {
    drawing("doc.layers.add('L')\nmsp.add_circle((50, 50), 30)\n"
            "msp.add_line((-50, 50), (150, 50), dxfattribs={'layer': 'L'})\n");
    log = run(std::string(answer) + "TRIMBYENTITY\npick 50,80\npick 0,50\n");
    ASSERT_EQ(exitCode_, 0) << output_ << log;
    EXPECT_EQ(query("print(sum(1 for e in msp if e.dxftype() == 'CIRCLE'))"), "1\n") << answer;
    // The circle (2 pi 30) once, the line's part inside it.
    EXPECT_EQ(query(kLengths), "0=188.495559 L=60\n") << answer;
  }
}

// The pattern origin moved to (5, 2): both pattern lines' base points by
// (5, 2); another entity of the selection stays.
TEST_F(TrimHost, HatchBasePointMovesThePattern) {
  drawing(
      "msp.add_line((20, 0), (30, 0))\n"
      "h = msp.add_hatch(); h.set_pattern_fill('ANSI37', scale=1)\n"
      "h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)\n");
  std::string before = query("print([p(l.base_point) for l in next(iter(msp.query('HATCH'))).pattern.lines])", "in.dxf");
  ASSERT_EQ(before, "['0,0', '0,0']\n");
  std::string log = run("HATCH_CHANGE_BASE\n5,2\npick last\npick 25,0\n\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("print([p(l.base_point) for l in next(iter(msp.query('HATCH'))).pattern.lines])"),
            "['5,2', '5,2']\n");
  EXPECT_EQ(query("print(sorted(entity(e) for e in msp.query('LINE')))"), "['LINE 0 256 20,0 30,0']\n");

  drawing("msp.add_line((20, 0), (30, 0))");
  log = run("HATCH_CHANGE_BASE\nescape\n");
  ASSERT_EQ(exitCode_, 0) << output_ << log;
  EXPECT_EQ(query("print(sorted(entity(e) for e in msp.query('LINE')))"), "['LINE 0 256 20,0 30,0']\n");
}

}  // namespace
