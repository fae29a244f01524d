// What the builders write, the readers read back: the same geometry and the
// same properties, entity type by entity type.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeRay2d.h"
#include "shape_compare.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"

namespace {

constexpr double kPi = std::numbers::pi;

GcGeCompositeCurve2d* composite(std::initializer_list<GcGeCurve2d*> pieces) {
  auto* c = new GcGeCompositeCurve2d;
  for (GcGeCurve2d* p : pieces) c->append(p);
  return c;
}

GcGeLineSeg2d* segment(double x1, double y1, double x2, double y2) {
  return new GcGeLineSeg2d(GcGePoint2d(x1, y1), GcGePoint2d(x2, y2));
}

struct ReadbackCase {
  const char* name;
  std::function<GcGeCurve2d*()> curve;
  GcGeMatrix2d matrix;
  const char* type;  // the entity written
};

GcGeMatrix2d moved() {
  return GcGeMatrix2d::rotation(0.7, {1, 1}) * GcGeMatrix2d::translation({10, -4});
}
GcGeMatrix2d stretched() {
  GcGeMatrix2d m;
  m(0, 0) = 2.0;
  return m;
}

const ReadbackCase kCases[] = {
    {"Line", [] { return segment(1, 2, 5, 7); }, GcGeMatrix2d(), "LINE"},
    {"LineMoved", [] { return segment(1, 2, 5, 7); }, moved(), "LINE"},
    {"Arc", [] { return new GcGeCircArc2d({3, 4}, 2, 0.3, 2.1); }, GcGeMatrix2d(), "ARC"},
    {"ArcAcrossZero", [] { return new GcGeCircArc2d({3, 4}, 2, 5.5, 7.0); }, GcGeMatrix2d(), "ARC"},
    {"ArcClockwise",
     [] { return new GcGeCircArc2d({3, 4}, 2, 0.3, 2.1, GcGeVector2d(0, 1), true); }, GcGeMatrix2d(),
     "ARC"},
    {"ArcMoved", [] { return new GcGeCircArc2d({3, 4}, 2, 0.3, 2.1); }, moved(), "ARC"},
    {"ArcStretchedIsAnEllipse", [] { return new GcGeCircArc2d({3, 4}, 2, 0.3, 2.1); }, stretched(),
     "ELLIPSE"},
    {"Circle", [] { return new GcGeCircArc2d({-3, 4}, 1.5); }, GcGeMatrix2d(), "CIRCLE"},
    {"Ellipse",
     [] { return new GcGeEllipArc2d({1, 1}, GcGeVector2d(1, 1), GcGeVector2d(-1, 1), 4, 1.5); },
     GcGeMatrix2d(), "ELLIPSE"},
    {"EllipseArcMinorLonger",
     [] { return new GcGeEllipArc2d({1, 1}, GcGeVector2d(1, 0), GcGeVector2d(0, 1), 1.5, 4, 0.5, 2.5); },
     GcGeMatrix2d(), "ELLIPSE"},
    {"EllipseArcClockwise",
     [] { return new GcGeEllipArc2d({1, 1}, GcGeVector2d(1, 0), GcGeVector2d(0, -1), 4, 1.5, 0.5, 2.5); },
     GcGeMatrix2d(), "ELLIPSE"},
    {"Ray", [] { return new GcGeRay2d(GcGePoint2d(1, 2), GcGeVector2d(3, 4)); }, GcGeMatrix2d(), "RAY"},
    {"Xline", [] { return new GcGeLine2d(GcGePoint2d(1, 2), GcGeVector2d(-3, 4)); }, moved(), "XLINE"},
    {"PolylineOpen",
     [] {
       return composite({segment(0, 0, 4, 0), new GcGeCircArc2d({4, 0}, {4, 4}, 0.6),
                         segment(4, 4, 0, 5)});
     },
     GcGeMatrix2d(), "LWPOLYLINE"},
    {"PolylineClosedWithClockwiseArc",
     [] {
       return composite({segment(0, 0, 4, 0), new GcGeCircArc2d({4, 0}, {4, 4}, -0.4),
                         segment(4, 4, 0, 0)});
     },
     moved(), "LWPOLYLINE"},
    {"PolylineOfAFullCircle", [] { return composite({new GcGeCircArc2d({2, 2}, 3)}); }, GcGeMatrix2d(),
     "LWPOLYLINE"},
};

void PrintTo(const ReadbackCase& c, std::ostream* os) { *os << c.name; }

class BuilderReadback : public ::testing::TestWithParam<ReadbackCase> {};

entProps richProps(resbuf_16* extra) {
  entProps p;
  p.layer = "ZDI";
  p.linetype = "DASHED";
  p.color = 3;
  p.lineweight = 50;
  p.linetypeScale = 2.5;
  p.space = 1;
  p.layout = "Layout1";
  p.extra = extra;
  return p;
}

TEST_P(BuilderReadback, SameGeometryAndProperties) {
  const ReadbackCase& c = GetParam();
  std::unique_ptr<GcGeCurve2d> source(c.curve());
  resbuf_16* extra = rbList(nullptr, 1001, "VL_TEST", 1000, "hodnota", kRbEnd);
  entProps props = richProps(extra);
  resbuf_16* data = entBuilder2D::curve(props, *source, c.matrix);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(entityType(data), c.type);

  GcGeCurve2d* read = nullptr;
  entProps back(true);
  ASSERT_TRUE(curveFromData(read, data, &back));
  std::unique_ptr<GcGeCurve2d> owned(read);
  std::unique_ptr<GcGeCurve2d> expected(source->copy());
  if (std::string(c.type) == "ELLIPSE" && source->type() == GcGe::kCircArc2d)
    expected.reset(new GcGeEllipArc2d(*static_cast<GcGeCircArc2d*>(source.get())));
  expected->transformBy(c.matrix);
  EXPECT_TRUE(sameShape(*read, *expected));

  EXPECT_STREQ(back.layer, "ZDI");
  EXPECT_STREQ(back.linetype, "DASHED");
  EXPECT_EQ(back.color, 3);
  EXPECT_EQ(back.lineweight, 50);
  EXPECT_EQ(back.linetypeScale, 2.5);
  EXPECT_EQ(back.space, 1);
  EXPECT_STREQ(back.layout, "Layout1");
  ASSERT_NE(back.extra, nullptr);
  EXPECT_EQ(back.extra->restype, 1001);
  EXPECT_NE(back.extra, extra);  // a copy, behind the geometry
  EXPECT_EQ(rbTail(data)->restype, 1000);
  rbFree(data);
  rbFree(extra);
}

INSTANTIATE_TEST_SUITE_P(Types, BuilderReadback, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(BuilderReadback, PolylineWidthsAndSource) {
  std::unique_ptr<GcGeCompositeCurve2d> c(
      composite({segment(0, 0, 4, 0), segment(4, 0, 4, 3)}));
  double elevation = 2.0;
  double up[3] = {0, 0, 1};
  resbuf_16* source = rbList(nullptr, 0, "LWPOLYLINE", 38, elevation, 39, 0.5, 210, up, kRbEnd);
  resbuf_16* data = entBuilder2D::polyline(entProps(), *c, GcGeMatrix2d(), source, 0.2, 0.4, 0.0);
  ASSERT_NE(data, nullptr);
  int starts = 0;
  for (resbuf_16* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 40) {
      ++starts;
      EXPECT_EQ(rb->resval.rreal, 0.2);
      EXPECT_EQ(rb->rbnext->restype, 41);
      EXPECT_EQ(rb->rbnext->resval.rreal, 0.4);
    }
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(rbFind(data, 90)->resval.rlong, 3);
  EXPECT_EQ(rbFind(data, 38)->resval.rreal, 2.0);
  EXPECT_EQ(rbFind(data, 39)->resval.rreal, 0.5);
  EXPECT_EQ(rbFind(data, 43), nullptr);
  rbFree(data);
  data = entBuilder2D::polyline(entProps(), *c, GcGeMatrix2d(), nullptr, 0.2, 0.4, 0.7);
  EXPECT_EQ(rbFind(data, 43)->resval.rreal, 0.7);
  EXPECT_EQ(rbFind(data, 40), nullptr);
  rbFree(data);
  rbFree(source);
  // An elliptical piece cannot be a polyline span.
  std::unique_ptr<GcGeCompositeCurve2d> bad(composite({new GcGeEllipArc2d()}));
  EXPECT_EQ(entBuilder2D::polyline(entProps(), *bad), nullptr);
}

TEST(BuilderReadback, PointsLinesByPointsAndTexts) {
  resbuf_16* data = entBuilder2D::point(entProps(), {2, 3}, GcGeMatrix2d::translation({1, 1}));
  GcGePoint2d p;
  ASSERT_TRUE(pointFromData(p, data));
  EXPECT_EQ(p, GcGePoint2d(3, 4));
  rbFree(data);

  data = entBuilder2D::line(entProps(), GcGePoint2d(1, 1), GcGePoint2d(1, 1));
  GcGeLineSeg2d seg;
  EXPECT_TRUE(lineFromData(seg, data));
  EXPECT_FALSE(lineFromData(seg, data, nullptr, true));
  rbFree(data);

  data = entBuilder2D::text(entProps(), {1, 2}, 2.5, "Text", 0.5, 0.8, 0.1, "ISO", 2, 1, {4, 2}, 2);
  textData t;
  ASSERT_TRUE(textFromData(t, data));
  EXPECT_EQ(t.position, GcGePoint2d(1, 2));
  EXPECT_EQ(t.alignment, GcGePoint2d(4, 2));
  EXPECT_EQ(t.height, 2.5);
  EXPECT_EQ(t.rotation, 0.5);
  EXPECT_EQ(t.widthFactor, 0.8);
  EXPECT_EQ(t.oblique, 0.1);
  EXPECT_STREQ(t.text, "Text");
  EXPECT_STREQ(t.style, "ISO");
  EXPECT_EQ(t.generation, 2);
  EXPECT_EQ(t.hAlign, 1);
  EXPECT_EQ(t.vAlign, 2);
  EXPECT_EQ(textPointCode(data), 11);
  rbFree(data);

  GcGePoint2d at(5, 6);
  double height = 1.25, rotation = 0.25;
  data = entBuilder2D::attrib(entProps(), &at, &height, "TAG", "value", &rotation, nullptr, nullptr,
                              nullptr, 0, 0, nullptr, 3, 1);
  ASSERT_TRUE(textFromData(t, data));
  EXPECT_EQ(t.position, at);
  EXPECT_EQ(t.alignment, at);  // none written
  EXPECT_STREQ(t.text, "value");
  EXPECT_EQ(t.vAlign, 3);  // 74 of an attribute
  EXPECT_EQ(rbFind(data, 70)->resval.rint, 9);
  EXPECT_EQ(rbFind(data, 73)->resval.rint, 0);
  EXPECT_STREQ(rbFind(data, 2)->resval.rstring, "TAG");
  rbFree(data);
}

TEST(BuilderReadback, OtherEntitiesAreNoCurves) {
  GcGeCurve2d* read = reinterpret_cast<GcGeCurve2d*>(1);
  resbuf_16* data = entBuilder2D::text(entProps(), {1, 2}, 2.5, "T", 0, 1, 0, nullptr, 0, 0, {1, 2}, 0);
  EXPECT_FALSE(curveFromData(read, data));
  EXPECT_EQ(read, nullptr);
  rbFree(data);
  EXPECT_FALSE(curveFromData(read, nullptr));
  // A circle without a radius, a polyline of one vertex.
  double c[3] = {0, 0, 0};
  data = rbList(nullptr, 0, "CIRCLE", 10, c, kRbEnd);
  EXPECT_FALSE(curveFromData(read, data));
  rbFree(data);
  data = rbList(nullptr, 0, "LWPOLYLINE", 70, 1, 10, c, kRbEnd);
  EXPECT_FALSE(curveFromData(read, data));
  rbFree(data);
}

TEST(Readers, ShapeComparisonSeesADifferentSweep) {
  EXPECT_FALSE(sameShape(GcGeCircArc2d({0, 0}, 1, 0, 1), GcGeCircArc2d({0, 0}, 1, 0, 1.01)));
  EXPECT_FALSE(sameShape(GcGeCircArc2d({0, 0}, 1, 0, 1), GcGeCircArc2d({0, 0}, 1, 1, 2)));
}

TEST(Readers, EntitiesSeenFromBelowAreMirrored) {
  double centre[3] = {2, 0, 0}, down[3] = {0, 0, -1};
  // An arc of the plane seen from below: object x runs along world -x.
  resbuf_16* data =
      rbList(nullptr, 0, "ARC", 10, centre, 40, 1.0, 50, 0.0, 51, kPi / 2, 210, down, kRbEnd);
  GcGeCircArc2d arc;
  ASSERT_TRUE(arcFromData(arc, data));
  EXPECT_TRUE(sameShape(arc, GcGeCircArc2d({-2, 0}, 1.0, kPi / 2, kPi)));
  rbFree(data);
  double a[3] = {1, 0, 0}, b[3] = {3, 0, 0};
  data = rbList(nullptr, 0, "LWPOLYLINE", 10, a, 42, 1.0, 10, b, 210, down, kRbEnd);
  GcGeCompositeCurve2d poly;
  ASSERT_TRUE(polylineFromData(poly, data));
  // From (-1, 0) to (-3, 0), bulging to -y seen from above.
  EXPECT_TRUE(sameShape(poly, GcGeCircArc2d({-2, 0}, 1.0, kPi, 2 * kPi)));
  rbFree(data);
}

}  // namespace
