// Trimming entities by a boundary: each kind against a closed square (what
// stays inside and outside worked out by hand), the pick point of an open
// boundary, a hatch with a hole cut and united (areas against shapely), and
// block references re-made from what remains of their blocks.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeRay2d.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/point_in.h"
#include "table/export2d.h"
#include "shared/ltent/lt_curves.h"
#include "shared/ltent/lt_hatch.h"
#include "shared/ltent/lt_image.h"
#include "shared/ltent/lt_point_solid.h"
#include "shared/ltent/lt_text.h"
#include "shared/ltent/lt_trim.h"
#include "shared/ltent/lt_unknown.h"
#include "lt_test_support.h"
#include "testsupport/python_script.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct ents {
  ltEnt2DArray list;
  ~ents() { deleteLtEnts(list); }
};

GcGeCompositeCurve2d* polygon(std::vector<GcGePoint2d> corners) {
  auto* loop = new GcGeCompositeCurve2d;
  for (size_t i = 0; i < corners.size(); ++i)
    loop->append(new GcGeLineSeg2d(corners[i], corners[(i + 1) % corners.size()]));
  return loop;
}
GcGeCompositeCurve2d* openPolyline(std::vector<GcGePoint2d> points) {
  auto* line = new GcGeCompositeCurve2d;
  for (size_t i = 1; i < points.size(); ++i)
    line->append(new GcGeLineSeg2d(points[i - 1], points[i]));
  return line;
}
GcGeCompositeCurve2d* square(double x0, double y0, double x1, double y1) {
  return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

double lengthOf(const ltEnt2D& e) { return e.geometry()->length(); }

// Every piece lies on the kept side: its middle inside (or on) the square.
void expectSide(const ltEnt2DArray& pieces, const GcGeCurve2d& boundary, bool inside) {
  for (const ltEnt2D* piece : pieces) {
    const GcGeCurve2d& c = *piece->geometry();
    GcGePoint2d probe = geo::isBounded(c) ? geo::midOf(c) : c.evalPoint(0.0);
    if (!geo::isBounded(c)) {
      // A ray: a point well along it.
      const auto& ray = static_cast<const GcGeLinearEnt2d&>(c);
      probe = ray.pointOnLine() + ray.direction() * 1.0;
    }
    EXPECT_EQ(pointInCurve(probe, boundary) != 0, inside) << piece->typeName();
  }
}

struct kindCase {
  const char* name;
  std::function<ltEnt2D*()> make;
  // inside: count, kind of the pieces, total length (bounded pieces);
  // outside likewise; a negative length is not checked.
  int insideCount, insideKind;
  double insideLength;
  int outsideCount, outsideKind;
  double outsideLength;
};

TEST(TrimBy, EachKindAgainstAClosedSquare) {
  std::unique_ptr<GcGeCompositeCurve2d> box(square(0, 0, 10, 10));
  const std::vector<kindCase> cases = {
      {"line across", [] { return new ltAbscissa2D(GcGeLineSeg2d(GcGePoint2d(-5, 5), GcGePoint2d(15, 5))); },
       1, kLtAbscissa, 10, 2, kLtAbscissa, 10},
      {"line inside", [] { return new ltAbscissa2D(GcGeLineSeg2d(GcGePoint2d(2, 2), GcGePoint2d(8, 2))); },
       1, kLtAbscissa, 6, 0, kLtAbscissa, 0},
      {"circle on the right side",
       [] { return new ltArc2D(GcGeCircArc2d({10, 5}, 3)); },
       1, kLtArc, 3 * kPi, 1, kLtArc, 3 * kPi},
      {"polyline in and out",
       [] {
         return new ltPolyline2D(openPolyline({{5, 5}, {15, 5}, {15, 8}}));
       },
       1, kLtPolyline, 5, 1, kLtPolyline, 8},
      {"ellipse on the left side",
       [] {
         return new ltEllipse2D(GcGeEllipArc2d({0, 5}, {0, 1}, {-1, 0}, 4, 2));
       },
       1, kLtEllipse, -1, 1, kLtEllipse, -1},
      {"ellipse with its seam inside",
       [] {
         return new ltEllipse2D(GcGeEllipArc2d({0, 5}, {1, 0}, {0, 1}, 4, 2));
       },
       1, kLtEllipse, -1, 1, kLtEllipse, -1},
      {"ray out of the middle", [] { return new ltRay2D(GcGeRay2d({5, 5}, GcGeVector2d(1, 0))); },
       1, kLtAbscissa, 5, 1, kLtRay, -1},
      {"ray from behind",
       [] { return new ltRay2D(GcGeRay2d({-20, 5}, GcGeVector2d(1, 0))); },
       1, kLtAbscissa, 10, 2, -1, -1},
      {"ray clear of the square",
       [] { return new ltRay2D(GcGeRay2d({-20, 5}, GcGeVector2d(-1, 0))); },
       0, 0, 0, 1, kLtRay, -1},
      {"xline through", [] { return new ltLine2D(GcGeLine2d({5, 5}, GcGeVector2d(1, 1))); },
       1, kLtAbscissa, 10 * std::sqrt(2.0), 2, kLtRay, -1},
      {"point inside", [] { return new ltPoint2D({3, 3}); }, 1, kLtPoint, -1, 0, 0, 0},
      {"point on the side", [] { return new ltPoint2D({10, 3}); }, 1, kLtPoint, -1, 0, 0, 0},
      {"point outside", [] { return new ltPoint2D({13, 3}); }, 0, 0, 0, 1, kLtPoint, -1},
      {"text outside stays", [] { return new ltText2D(); }, 1, kLtText, -1, 1, kLtText, -1},
  };
  for (const kindCase& c : cases) {
    for (bool inside : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (inside ? " inside" : " outside"));
      std::unique_ptr<ltEnt2D> ent(c.make());
      ents out;
      bool removed = false;
      int count = ent->trimBy(*box, out.list, inside, &removed, nullptr, nullptr);
      int wantCount = inside ? c.insideCount : c.outsideCount;
      int wantKind = inside ? c.insideKind : c.outsideKind;
      double wantLength = inside ? c.insideLength : c.outsideLength;
      ASSERT_EQ(count, wantCount);
      ASSERT_EQ(out.list.length(), wantCount);
      double length = 0.0;
      for (const ltEnt2D* piece : out.list) {
        if (wantKind >= 0 && piece->kind() != kLtRay) {
          EXPECT_EQ(piece->kind(), wantKind);
        }
        if (piece->geometry() && geo::isBounded(*piece->geometry()))
          length += lengthOf(*piece);
      }
      if (wantLength >= 0) {
        EXPECT_NEAR(length, wantLength, 1e-9);
      }
      if (ent->kind() <= kLtLine)
        expectSide(out.list, *box, inside);
    }
  }
}

TEST(TrimBy, OpenBoundaryCutsAwayThePickedPart) {
  GcGeLineSeg2d boundary(GcGePoint2d(4, -5), GcGePoint2d(4, 5));
  ltAbscissa2D line(GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(10, 0)));
  ents out;
  bool removed = false;
  GcGePoint2d pick(8, 0.2);
  ASSERT_EQ(line.trimBy(boundary, out.list, false, &removed, &pick, nullptr), 1);
  EXPECT_TRUE(removed);
  const auto& kept = *static_cast<const ltAbscissa2D&>(*out.list[0]).curve();
  EXPECT_TRUE(kept.startPoint().isEqualTo({0, 0}));
  EXPECT_TRUE(kept.endPoint().isEqualTo({4, 0}));

  // A circle cut twice keeps the far arc, whole across its seam.
  ltArc2D circle(GcGeCircArc2d({0, 0}, 5));
  ents arcs;
  GcGePoint2d left(-5, 0);
  ASSERT_EQ(circle.trimBy(boundary, arcs.list, false, &removed, &left, nullptr), 1);
  EXPECT_EQ(arcs.list[0]->kind(), kLtArc);
  double half = std::acos(4.0 / 5.0);
  EXPECT_NEAR(lengthOf(*arcs.list[0]), 5 * 2 * half, 1e-9);

  // Without a pick point an open boundary decides nothing.
  ents whole;
  ASSERT_EQ(line.trimBy(boundary, whole.list, true, &removed, nullptr, nullptr), 1);
  EXPECT_FALSE(removed);
  EXPECT_NEAR(lengthOf(*whole.list[0]), 10, 1e-12);
}

// A closed polyline keeps one open polyline across its seam, its vertices
// in the rebuilt data; cut at a pick point likewise.
TEST(TrimBy, ClosedPolylineStaysOnePieceAcrossItsSeam) {
  ltPolyline2D outline(square(0, 0, 4, 4));
  GcGeCircArc2d corner({4, 4}, 2);
  ents out;
  ASSERT_EQ(outline.trimBy(corner, out.list, false, nullptr, nullptr, nullptr), 1);
  const auto& rest = *static_cast<const ltPolyline2D&>(*out.list[0]).curve();
  EXPECT_FALSE(rest.isClosed());
  EXPECT_NEAR(rest.length(), 12, 1e-9);
  EXPECT_EQ(rest.numCurves(), 4);
  ownedChain data(out.list[0]->buildData());
  ASSERT_TRUE(data);
  int vertices = 0;
  for (const resbuf_16* rb = data.get(); rb; rb = rb->rbnext)
    vertices += rb->restype == 10;
  EXPECT_EQ(vertices, 5);

  GcGeLineSeg2d knife(GcGePoint2d(2, -1), GcGePoint2d(2, 5));
  GcGePoint2d pick(4, 2);
  ents picked;
  ASSERT_EQ(outline.trimBy(knife, picked.list, false, nullptr, &pick, nullptr), 1);
  EXPECT_NEAR(lengthOf(*picked.list[0]), 8, 1e-9);
  EXPECT_EQ(picked.list[0]->kind(), kLtPolyline);
}

TEST(TrimBy, BoundaryBoxClearOfTheEntity) {
  std::unique_ptr<GcGeCompositeCurve2d> box(square(0, 0, 10, 10));
  GcGeBoundBlock2d bounds({0, 0}, {10, 10});
  ltArc2D far(GcGeCircArc2d({30, 30}, 2));
  ents inside, outside;
  bool removed = false;
  EXPECT_EQ(far.trimBy(*box, inside.list, true, &removed, nullptr, &bounds), 0);
  EXPECT_TRUE(removed);
  EXPECT_EQ(far.trimBy(*box, outside.list, false, &removed, nullptr, &bounds), 1);
  EXPECT_FALSE(removed);
}

// A solid cut to a rectangle stays a solid; cut by a circle it becomes a
// solid hatch with an arc in its loop.
TEST(TrimBy, SolidKeepsItsKindWhereItCan) {
  std::unique_ptr<GcGeCompositeCurve2d> cutter(square(-1, -1, 2, 5));
  ltSolid2D solid(*std::unique_ptr<GcGeCompositeCurve2d>(square(0, 0, 4, 4)));
  for (bool inside : {true, false}) {
    ents out;
    ASSERT_EQ(solid.trimBy(*cutter, out.list, inside, nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(out.list[0]->kind(), kLtSolid);
    EXPECT_NEAR(std::fabs(geo::signedArea(*out.list[0]->geometry())), 8, 1e-9);
  }
  std::unique_ptr<GcGeCompositeCurve2d> around(square(-1, -1, 5, 5));
  ents none;
  ASSERT_EQ(solid.trimBy(*around, none.list, false, nullptr, nullptr, nullptr), 0);

  GcGeCircArc2d circle({4, 4}, 2);
  ents cut;
  ASSERT_EQ(solid.trimBy(circle, cut.list, false, nullptr, nullptr, nullptr), 1);
  ASSERT_EQ(cut.list[0]->kind(), kLtHatch);
  double area = 0.0;
  ASSERT_TRUE(static_cast<const ltHatch2D&>(*cut.list[0]).area(area));
  EXPECT_NEAR(area, 16 - kPi, 1e-9);
  ownedChain data(cut.list[0]->buildData());
  ASSERT_TRUE(data);
  EXPECT_STREQ(rbFind(data.get(), 0)->resval.rstring, "HATCH");
}

// An image cut by a triangle is clipped to what remains of it.
TEST(TrimBy, ImageClippedToTheRest) {
  ltImage2D image({0, 0}, {1, 0}, {0, 1}, {4, 4}, nullptr);
  std::unique_ptr<GcGeCompositeCurve2d> corner(polygon({{2, 2}, {9, 2}, {9, 9}}));
  ents out;
  bool removed = false;
  ASSERT_EQ(image.trimBy(*corner, out.list, false, &removed, nullptr, nullptr), 1);
  EXPECT_TRUE(removed);
  const auto& clipped = static_cast<const ltImage2D&>(*out.list[0]);
  EXPECT_NEAR(geo::signedArea(clipped.outline()), 16 - 2, 1e-9);
  EXPECT_TRUE(clipped.origin().isEqualTo(image.origin()));
  // A circle leaves a rest with an arc, which a clip polygon cannot show.
  ents whole;
  GcGeCircArc2d circle({4, 4}, 2);
  ASSERT_EQ(image.trimBy(circle, whole.list, false, &removed, nullptr, nullptr), 1);
  EXPECT_FALSE(removed);
}

// Areas of the hatch of the next test as shapely works them out, its
// circles as polygons of 8192 sides (area error below 1e-5 here): the
// square 0..10 less the disc of radius 2 round (5, 5), against the disc of
// radius 4 round (10, 5): difference, intersection, union.
bool shapelyAreas(double& difference, double& intersection, double& unionArea) {
  std::string folder = ::testing::TempDir() + "/trim" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  vl::testing::CommandRun run = vl::testing::runPython(
      folder,
      "from shapely.geometry import Point, box\n"
      "a = box(0, 0, 10, 10).difference(Point(5, 5).buffer(2, 2048))\n"
      "b = Point(10, 5).buffer(4, 2048)\n"
      "print('%.12f %.12f %.12f' % (a.difference(b).area, a.intersection(b).area,"
      " a.union(b).area))\n",
      {}, false);
  std::filesystem::remove_all(folder);
  int n = std::sscanf(run.output.c_str(), "%lf %lf %lf", &difference, &intersection, &unionArea);
  return run.exitCode == 0 && n == 3;
}

double hatchesArea(const ltEnt2DArray& hatches) {
  double total = 0.0;
  for (const ltEnt2D* e : hatches) {
    double area = 0.0;
    EXPECT_EQ(e->kind(), kLtHatch);
    EXPECT_TRUE(static_cast<const ltHatch2D&>(*e).area(area));
    total += area;
  }
  return total;
}

// The loops keep exact arcs: some piece of the result is a circular arc.
bool hasArc(const ltEnt2DArray& hatches) {
  for (const ltEnt2D* e : hatches) {
    const auto& hatch = static_cast<const ltHatch2D&>(*e);
    for (int i = 0; i < hatch.loopCount(); ++i)
      for (int j = 0; j < hatch.loop(i)->numCurves(); ++j)
        if (hatch.loop(i)->curveAt(j)->type() == GcGe::kCircArc2d)
          return true;
  }
  return false;
}

TEST(TrimBy, HatchWithAHoleCutAndUnitedAgreesWithShapely) {
  double difference = 0, intersection = 0, unionArea = 0;
  ASSERT_TRUE(shapelyAreas(difference, intersection, unionArea))
      << "needs /usr/bin/python3 with shapely (python3-shapely)";
  const double tolerance = 1e-4;

  ownedChain data(rbList(nullptr, 0, "HATCH", 8, "FLOOR", 62, 3, 10, pt(0, 0), 2, "ANSI31", 70, 0,
                         71, 0, 91, 2, 92, 1, 93, 4, 72, 1, 10, pt(0, 0), 11, pt(10, 0), 72, 1, 10,
                         pt(10, 0), 11, pt(10, 10), 72, 1, 10, pt(10, 10), 11, pt(0, 10), 72, 1,
                         10, pt(0, 10), 11, pt(0, 0), 97, 0, 92, 16, 93, 1, 72, 2, 10, pt(5, 5), 40,
                         2.0, 50, 0.0, 51, 2 * kPi, 73, 1, 97, 0, 75, 0, 76, 1, 52, 0.0, 41, 1.0,
                         77, 0, 78, 1, 53, 0.785398, 43, 0.0, 44, 0.0, 45, -0.088388, 46, 0.088388,
                         79, 0, 98, 0, kRbEnd));
  std::unique_ptr<ltEnt2D> read(ltEnt2D::createBasic(data.get()));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->kind(), kLtHatch);
  auto& hatch = static_cast<ltHatch2D&>(*read);
  GcGeCircArc2d disc({10, 5}, 4);

  ents cut, kept, united;
  bool removed = false;
  hatch.trimBy(disc, cut.list, false, &removed, nullptr, nullptr);
  EXPECT_TRUE(removed);
  EXPECT_NEAR(hatchesArea(cut.list), difference, tolerance);
  hatch.trimBy(disc, kept.list, true, &removed, nullptr, nullptr);
  EXPECT_NEAR(hatchesArea(kept.list), intersection, tolerance);
  hatch.setUnion(true);
  hatch.trimBy(disc, united.list, false, &removed, nullptr, nullptr);
  EXPECT_FALSE(removed);
  EXPECT_NEAR(hatchesArea(united.list), unionArea, tolerance);
  // The exact results add up where the polygons only come close.
  EXPECT_NEAR(hatchesArea(cut.list) + hatchesArea(kept.list), 100 - 4 * kPi, 1e-9);
  EXPECT_NEAR(hatchesArea(united.list), 100 - 4 * kPi + 16 * kPi - hatchesArea(kept.list), 1e-9);
  EXPECT_TRUE(hasArc(cut.list) && hasArc(kept.list) && hasArc(united.list));

  // The results keep the hatch's properties and pattern.
  ASSERT_EQ(cut.list.length(), 1);
  ownedChain rebuilt(cut.list[0]->buildData());
  ASSERT_TRUE(rebuilt);
  EXPECT_STREQ(rbFind(rebuilt.get(), 8)->resval.rstring, "FLOOR");
  EXPECT_STREQ(rbFind(rebuilt.get(), 2)->resval.rstring, "ANSI31");
  EXPECT_EQ(rbFind(rebuilt.get(), 62)->resval.rint, 3);
}

// Two parts left by the boundary become two hatches.
TEST(TrimBy, HatchSplitIntoSeparateParts) {
  std::unique_ptr<GcGeCompositeCurve2d> strip(square(0, 0, 10, 2));
  const GcGeCurve2d* loops[] = {strip.get()};
  ltHatch2D hatch(loops, 1);
  std::unique_ptr<GcGeCompositeCurve2d> bar(square(4, -1, 6, 3));
  ents out;
  ASSERT_EQ(hatch.trimBy(*bar, out.list, false, nullptr, nullptr, nullptr), 2);
  EXPECT_NEAR(hatchesArea(out.list), 16, 1e-9);
}

// The drawing's blocks as the function table walks them, and the blocks
// the table's builder was asked to make.
struct madeBlock {
  std::string wished, made;
  int flags = 0;
  GcGePoint2d base;
  std::vector<ownedChain> lists;
};
struct drawing {
  std::vector<ownedChain> blocks;
  size_t next = 0;
  std::vector<madeBlock> made;
};
drawing* g_drawing = nullptr;

resbuf_16* walkBlocks(int first) {
  if (first)
    g_drawing->next = 0;
  if (g_drawing->next >= g_drawing->blocks.size())
    return nullptr;
  return g_drawing->blocks[g_drawing->next++].get();
}

int makeBlock(int part, void* nameOrList, void* flagsOrText, double x, double y, double) {
  switch (part) {
  case 0: {
    madeBlock block;
    block.wished = static_cast<const char*>(nameOrList);
    block.flags = static_cast<int>(reinterpret_cast<std::intptr_t>(flagsOrText));
    block.base = GcGePoint2d(x, y);
    g_drawing->made.push_back(std::move(block));
    return 5100;
  }
  case 1:
    g_drawing->made.back().lists.emplace_back(rbCopy(static_cast<const resbuf_16*>(nameOrList)));
    return 5100;
  case 2: {
    madeBlock& block = g_drawing->made.back();
    block.made = block.wished + "$" + std::to_string(g_drawing->made.size());
    std::snprintf(static_cast<char*>(nameOrList), 256, "%s", block.made.c_str());
    return 5100;
  }
  default:
    return -5001;
  }
}

class trimInsertTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_drawing = &m_drawing;
    m_table.alt_blknext = walkBlocks;
    m_table.CreateBlockDef = makeBlock;
    auto add = [&](resbuf_16* list) { m_drawing.blocks.emplace_back(list); };
    // "Box", base point (1, 1): a line, a circle and a point.
    add(rbList(nullptr, 0, "BLOCK", 2, "Box", 10, pt(1, 1), 70, 0, kRbEnd));
    add(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(1, 1), 11, pt(5, 1), kRbEnd));
    add(rbList(nullptr, 0, "CIRCLE", 8, "0", 10, pt(3, 3), 40, 1.0, kRbEnd));
    add(rbList(nullptr, 0, "POINT", 8, "0", 10, pt(4, 4), kRbEnd));
    add(rbList(nullptr, 0, "ENDBLK", kRbEnd));
    // "Outer": a reference of Box at its origin, scale 1.
    add(rbList(nullptr, 0, "BLOCK", 2, "Outer", 10, pt(0, 0), 70, 0, kRbEnd));
    add(rbList(nullptr, 0, "INSERT", 8, "0", 2, "Box", 10, pt(0, 0), 41, 1.0, 42, 1.0, 43, 1.0,
               50, 0.0, kRbEnd));
    add(rbList(nullptr, 0, "ENDBLK", kRbEnd));
  }
  void TearDown() override { g_drawing = nullptr; }

  static ltInsert2D reference(const char* block, GcGePoint2d at, double sx, double sy,
                              double rotation) {
    ownedChain data(rbList(nullptr, 0, "INSERT", 8, "PARTS", 2, block, 10, pt(at.x, at.y), 41, sx,
                           42, sy, 43, 1.0, 50, rotation, kRbEnd));
    ltInsert2D ref;
    EXPECT_EQ(ref.setData(data.get()), kLtReadOk);
    return ref;
  }

  // The entities of a made block placed by the reference.
  void placed(const madeBlock& block, const ltInsert2D& ref, ltEnt2DArray& out) {
    for (const ownedChain& list : block.lists) {
      ltEnt2D* e = ltEnt2D::create(list.get());
      ASSERT_TRUE(e);
      ASSERT_TRUE(e->transformBy(ref.blockTransform(block.base)));
      out.append(e);
    }
  }

  drawing m_drawing;
  Export2D m_table{};
};

// Box at (10, 10) scale 2: the line runs (10, 10)-(18, 10), the circle has
// radius 2 round (14, 14), the point sits at (16, 16). The square
// (9, 9)-(15, 20) keeps 5 of the line, the circle's arc left of x = 15
// (240 degrees) and not the point; outside stay 3 of the line, the arc of
// 120 degrees and the point.
TEST_F(trimInsertTest, KeepsWhatLiesInsideAndNothingElse) {
  std::unique_ptr<GcGeCompositeCurve2d> boundary(square(9, 9, 15, 20));
  ltInsert2D ref = reference("Box", {10, 10}, 2, 2, 0);
  struct sideCase {
    bool inside;
    double lineLength, arcLength;
    int points;
  };
  for (const sideCase& c : {sideCase{true, 5, 8 * kPi / 3, 0}, sideCase{false, 3, 4 * kPi / 3, 1}}) {
    SCOPED_TRACE(c.inside ? "inside" : "outside");
    m_drawing.made.clear();
    ltBlockCache cache;
    bool removed = false;
    std::unique_ptr<ltEnt2D> result(trimLtEntByBoundary(*boundary, ref, &m_table,
                                                        GcGeMatrix2d::kIdentity, c.inside, &cache,
                                                        true, &removed, nullptr, nullptr, false));
    ASSERT_TRUE(result);
    EXPECT_TRUE(removed);
    ASSERT_EQ(result->kind(), kLtInsert);
    const auto& made = static_cast<const ltInsert2D&>(*result);
    ASSERT_EQ(m_drawing.made.size(), 1u);
    const madeBlock& block = m_drawing.made[0];
    EXPECT_EQ(block.wished, "Box");
    EXPECT_EQ(block.flags, 0);
    EXPECT_STREQ(made.blockName(), block.made.c_str());
    EXPECT_TRUE(made.attributesFollow());
    EXPECT_TRUE(made.position().isEqualTo(ref.position()));
    EXPECT_DOUBLE_EQ(made.scaleX(), 2);
    EXPECT_STREQ(made.props().layer, "PARTS");

    ents placedEnts;
    placed(block, made, placedEnts.list);
    double line = 0, arc = 0;
    int points = 0;
    for (const ltEnt2D* e : placedEnts.list) {
      if (e->kind() == kLtPoint) {
        ++points;
        EXPECT_EQ(pointInCurve(static_cast<const ltPoint2D&>(*e).position(), *boundary) != 0,
                  c.inside);
        continue;
      }
      ASSERT_TRUE(e->kind() == kLtAbscissa || e->kind() == kLtArc) << e->typeName();
      (e->kind() == kLtAbscissa ? line : arc) += lengthOf(*e);
      int relation = classifyCurve(*e->geometry(), *boundary);
      if (c.inside)
        EXPECT_TRUE(relation == kCurveInside || relation == kCurveInsideTouching) << relation;
      else
        EXPECT_TRUE(relation == kCurveOutside || relation == kCurveOutsideTouching) << relation;
    }
    EXPECT_NEAR(line, c.lineLength, 1e-9);
    EXPECT_NEAR(arc, c.arcLength, 1e-9);
    EXPECT_EQ(points, c.points);
  }
}

TEST_F(trimInsertTest, WholeGoneOrUntouched) {
  ltInsert2D ref = reference("Box", {10, 10}, 2, 2, 0);
  std::unique_ptr<GcGeCompositeCurve2d> far(square(100, 100, 110, 110));
  bool removed = false;
  EXPECT_EQ(trimLtEntByBoundary(*far, ref, &m_table, GcGeMatrix2d::kIdentity, true, nullptr,
                                false, &removed, nullptr, nullptr, false),
            nullptr);
  EXPECT_TRUE(removed);
  // Nothing cut away: a copy of the reference, no new block.
  std::unique_ptr<ltEnt2D> same(trimLtEntByBoundary(*far, ref, &m_table, GcGeMatrix2d::kIdentity,
                                                     false, nullptr, false, &removed, nullptr,
                                                     nullptr, false));
  ASSERT_TRUE(same);
  EXPECT_FALSE(removed);
  EXPECT_STREQ(static_cast<const ltInsert2D&>(*same).blockName(), "Box");
  EXPECT_TRUE(m_drawing.made.empty());
  // Unequal scales cannot be cut: the reference stays rather than being lost.
  std::unique_ptr<GcGeCompositeCurve2d> boundary(square(9, 9, 15, 20));
  std::unique_ptr<ltEnt2D> kept(trimLtEntByBoundary(*boundary, reference("Box", {10, 10}, 2, 3, 0),
                                                     &m_table, GcGeMatrix2d::kIdentity, true,
                                                     nullptr, false, &removed, nullptr, nullptr,
                                                     false));
  ASSERT_TRUE(kept);
  EXPECT_FALSE(removed);
  EXPECT_TRUE(m_drawing.made.empty());
}

// The copies of a repeated reference go into the one new block, which a
// single reference places: Box in two columns 20 apart, the second copy
// cut at x = 35.
TEST_F(trimInsertTest, RepeatedReferenceBecomesOneBlock) {
  ltInsert2D ref = reference("Box", {10, 10}, 2, 2, 0);
  ref.setArray(2, 1, 20, 0);
  std::unique_ptr<GcGeCompositeCurve2d> boundary(square(9, 9, 35, 20));
  std::unique_ptr<ltEnt2D> result(trimLtEntByBoundary(*boundary, ref, &m_table,
                                                      GcGeMatrix2d::kIdentity, true, nullptr,
                                                      false, nullptr, nullptr, nullptr, false));
  ASSERT_TRUE(result);
  ASSERT_EQ(m_drawing.made.size(), 1u);
  const auto& made = static_cast<const ltInsert2D&>(*result);
  EXPECT_LE(made.columns(), 1);
  ents placedEnts;
  placed(m_drawing.made[0], made, placedEnts.list);
  double line = 0, arc = 0;
  int points = 0;
  for (const ltEnt2D* e : placedEnts.list) {
    if (e->kind() == kLtPoint) {
      ++points;
      continue;
    }
    (e->kind() == kLtAbscissa ? line : arc) += lengthOf(*e);
    EXPECT_NE(classifyCurve(*e->geometry(), *boundary), kCurveOutside);
  }
  EXPECT_NEAR(line, 8 + 5, 1e-9);
  EXPECT_NEAR(arc, 4 * kPi + 8 * kPi / 3, 1e-9);
  EXPECT_EQ(points, 1);
}

// A turned reference of a block holding a reference: the inner block is
// made again first, the outer one refers to it; an anonymous name asked.
TEST_F(trimInsertTest, NestedReferenceTurnedAndUnnamed) {
  ltInsert2D ref = reference("Outer", {0, 0}, 1, 1, kPi / 2);
  // Turned a quarter, Box's line runs (0, 0)-(0, 4), the circle sits
  // round (-2, 2); the square keeps x >= -1.5.
  std::unique_ptr<GcGeCompositeCurve2d> boundary(square(-1.5, -1, 1, 5));
  std::unique_ptr<ltEnt2D> result(trimLtEntByBoundary(*boundary, ref, &m_table,
                                                      GcGeMatrix2d::kIdentity, true, nullptr,
                                                      false, nullptr, nullptr, nullptr, true));
  ASSERT_TRUE(result);
  ASSERT_EQ(m_drawing.made.size(), 2u);
  const madeBlock& inner = m_drawing.made[0];
  const madeBlock& outer = m_drawing.made[1];
  EXPECT_EQ(inner.wished, "*U");
  EXPECT_EQ(inner.flags, 1);
  EXPECT_STREQ(static_cast<const ltInsert2D&>(*result).blockName(), outer.made.c_str());
  ASSERT_EQ(outer.lists.size(), 1u);
  EXPECT_STREQ(rbFind(outer.lists[0].get(), 2)->resval.rstring, inner.made.c_str());
  // Inner block: the whole line (4) and the circle's arc right of x = -1.5.
  double line = 0, arc = 0;
  for (const ownedChain& list : inner.lists) {
    std::unique_ptr<ltEnt2D> e(ltEnt2D::create(list.get()));
    ASSERT_TRUE(e);
    (e->kind() == kLtAbscissa ? line : arc) += e->kind() == kLtPoint ? 0 : lengthOf(*e);
    EXPECT_NE(e->kind(), kLtPoint);  // (4, 4) turns to (-3, 4): outside
  }
  EXPECT_NEAR(line, 4, 1e-9);
  EXPECT_NEAR(arc, 2 * std::acos(0.5), 1e-9);
}

}  // namespace
