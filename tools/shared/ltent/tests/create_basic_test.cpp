// Entity data read into lightweight entities: the kind each type gives,
// the geometry read, and the same geometry after the data were rebuilt
// from it and read again.
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/ltent/lt_curves.h"
#include "shared/ltent/lt_hatch.h"
#include "shared/ltent/lt_image.h"
#include "shared/ltent/lt_insert.h"
#include "shared/ltent/lt_point_solid.h"
#include "shared/ltent/lt_text.h"
#include "shared/ltent/lt_unknown.h"
#include "lt_test_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectPoint(const GcGePoint2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

void expectBox(const ltEnt2D& ent, double x0, double y0, double x1, double y1) {
  GcGeBoundBlock2d box;
  ASSERT_TRUE(ent.extendBoundBlock(box, false));
  expectPoint(box.getMinPoint(), x0, y0);
  expectPoint(box.getMaxPoint(), x1, y1);
}

struct readCase {
  std::string name;
  std::function<resbuf_16*()> data;
  int kind;
  const char* type;
  std::function<void(const ltEnt2D&)> check;
};

const readCase kCases[] = {
    {"line", [] { return rbList(nullptr, 0, "LINE", 8, "WALLS", 10, pt(0, 0), 11, pt(3, 4), kRbEnd); },
     kLtAbscissa, "LINE",
     [](const ltEnt2D& e) {
       auto& seg = *static_cast<const ltAbscissa2D&>(e).curve();
       expectPoint(seg.startPoint(), 0, 0);
       expectPoint(seg.endPoint(), 3, 4);
       EXPECT_STREQ(e.props().layer, "WALLS");
     }},
    {"arc",
     [] { return rbList(nullptr, 0, "ARC", 8, "0", 10, pt(1, 1), 40, 2.0, 50, 0.0, 51, kPi / 2, kRbEnd); },
     kLtArc, "ARC",
     [](const ltEnt2D& e) {
       auto& arc = *static_cast<const ltArc2D&>(e).curve();
       expectPoint(arc.startPoint(), 3, 1);
       expectPoint(arc.endPoint(), 1, 3);
     }},
    {"circle", [] { return rbList(nullptr, 0, "CIRCLE", 8, "0", 10, pt(5, 5), 40, 1.5, kRbEnd); },
     kLtArc, "CIRCLE",
     [](const ltEnt2D& e) {
       EXPECT_TRUE(e.geometry()->isClosed());
       expectBox(e, 3.5, 3.5, 6.5, 6.5);
     }},
    {"polyline with a bulge",
     [] {
       return rbList(nullptr, 0, "LWPOLYLINE", 8, "0", 90, 3, 70, 0, 10, pt(0, 0), 42, 1.0, 10,
                     pt(2, 0), 10, pt(2, 2), kRbEnd);
     },
     kLtPolyline, "LWPOLYLINE",
     [](const ltEnt2D& e) {
       auto& poly = *static_cast<const ltPolyline2D&>(e).curve();
       ASSERT_EQ(poly.numCurves(), 2);
       // A bulge of 1 is a half circle, counter-clockwise from (0, 0) to (2, 0).
       EXPECT_NEAR(poly.length(), kPi + 2.0, 1e-9);
       expectBox(e, 0, -1, 2, 2);
     }},
    {"ellipse",
     [] {
       return rbList(nullptr, 0, "ELLIPSE", 8, "0", 10, pt(0, 0), 11, pt(0, 4), 40, 0.5, 41, 0.0,
                     42, 2 * kPi, kRbEnd);
     },
     kLtEllipse, "ELLIPSE", [](const ltEnt2D& e) { expectBox(e, -2, -4, 2, 4); }},
    {"ray", [] { return rbList(nullptr, 0, "RAY", 8, "0", 10, pt(1, 1), 11, pt(1, 0), kRbEnd); },
     kLtRay, "RAY",
     [](const ltEnt2D& e) {
       GcGeBoundBlock2d box;
       EXPECT_FALSE(e.extendBoundBlock(box, false));  // unbounded
       EXPECT_TRUE(e.geometry()->isOn(GcGePoint2d(100, 1)));
     }},
    {"xline", [] { return rbList(nullptr, 0, "XLINE", 8, "0", 10, pt(0, 2), 11, pt(0, 1), kRbEnd); },
     kLtLine, "XLINE", [](const ltEnt2D& e) { EXPECT_TRUE(e.geometry()->isOn(GcGePoint2d(0, -50))); }},
    {"point", [] { return rbList(nullptr, 0, "POINT", 8, "0", 10, pt(7, 8), kRbEnd); }, kLtPoint,
     "POINT", [](const ltEnt2D& e) { expectPoint(static_cast<const ltPoint2D&>(e).position(), 7, 8); }},
    {"solid",
     [] {
       return rbList(nullptr, 0, "SOLID", 8, "0", 10, pt(0, 0), 11, pt(2, 0), 12, pt(0, 1), 13,
                     pt(2, 1), kRbEnd);
     },
     kLtSolid, "SOLID",
     [](const ltEnt2D& e) {
       auto& outline = static_cast<const ltSolid2D&>(e).outline();
       ASSERT_EQ(outline.numCurves(), 4);
       EXPECT_TRUE(outline.isClosed());
       EXPECT_NEAR(outline.length(), 6.0, 1e-9);  // 1, 2, 4, 3: no crossing diagonals
     }},
    {"text",
     [] {
       return rbList(nullptr, 0, "TEXT", 8, "NOTES", 10, pt(1, 2), 40, 2.5, 1, "Ab", 50, kPi / 6,
                     7, "ISO", 72, 0, 73, 0, kRbEnd);
     },
     kLtText, "TEXT",
     [](const ltEnt2D& e) {
       auto& text = static_cast<const ltText2D&>(e);
       expectPoint(text.position(), 1, 2);
       EXPECT_DOUBLE_EQ(text.height(), 2.5);
       EXPECT_NEAR(text.rotation(), kPi / 6, 1e-12);
       EXPECT_STREQ(text.text(), "Ab");
       EXPECT_STREQ(text.style(), "ISO");
     }},
    {"hatch of a square with a round hole",
     [] {
       return rbList(nullptr, 0, "HATCH", 8, "0", 10, pt(0, 0), 2, "SOLID", 70, 1, 71, 0, 91, 2,
                     // a polyline path
                     92, 3, 72, 0, 73, 1, 93, 4, 10, pt(0, 0), 10, pt(4, 0), 10, pt(4, 4), 10,
                     pt(0, 4), 97, 0,
                     // an edge path: one full circle
                     92, 16, 93, 1, 72, 2, 10, pt(2, 2), 40, 1.0, 50, 0.0, 51, 2 * kPi, 73, 1, 97,
                     0, 75, 0, 76, 1, 98, 0, kRbEnd);
     },
     kLtHatch, "HATCH",
     [](const ltEnt2D& e) {
       auto& hatch = static_cast<const ltHatch2D&>(e);
       ASSERT_EQ(hatch.loopCount(), 2);
       EXPECT_EQ(hatch.loop(2), nullptr);
       EXPECT_TRUE(hatch.loop(0)->isClosed());
       EXPECT_TRUE(hatch.loop(1)->isClosed());
       double area = 0.0;
       ASSERT_TRUE(hatch.area(area));
       EXPECT_NEAR(area, 16.0 - kPi, 1e-6);
     }},
    {"hatch with clockwise arc edges",
     [] {
       // A half disc above the X axis, walked clockwise: the arc from (-1, 0)
       // over (0, 1) to (1, 0), then back along the axis. The clockwise edge
       // stores the complements of its counter-clockwise angles [0, pi].
       return rbList(nullptr, 0, "HATCH", 8, "0", 2, "SOLID", 70, 1, 91, 1, 92, 1, 93, 2, 72, 2,
                     10, pt(0, 0), 40, 1.0, 50, kPi, 51, 2 * kPi, 73, 0, 72, 1, 10, pt(1, 0), 11,
                     pt(-1, 0), 97, 0, 75, 0, 76, 1, 98, 0, kRbEnd);
     },
     kLtHatch, "HATCH",
     [](const ltEnt2D& e) {
       auto& loop = *static_cast<const ltHatch2D&>(e).loop(0);
       expectPoint(loop.startPoint(), -1, 0);
       EXPECT_TRUE(loop.isClosed());
       expectBox(e, -1, 0, 1, 1);
     }},
    {"image",
     [] {
       return rbList(nullptr, 0, "IMAGE", 8, "0", 100, "AcDbRasterImage", 90, 0, 10, pt(1, 1), 11,
                     pt(0.5, 0), 12, pt(0, 0.5), 13, pt(4, 2), 70, 7, 280, 0, kRbEnd);
     },
     kLtImage, "IMAGE", [](const ltEnt2D& e) { expectBox(e, 1, 1, 3, 2); }},
    {"wipeout with a rectangular clip",
     [] {
       // Pixel coordinates of a one-pixel wipeout: (-0.5, -0.5) is the top
       // left corner, so this clip is the right half of the frame.
       return rbList(nullptr, 0, "WIPEOUT", 8, "0", 10, pt(0, 0), 11, pt(10, 0), 12, pt(0, 5), 13,
                     pt(1, 1), 71, 1, 91, 2, 14, pt(0, -0.5), 14, pt(0.5, 0.5), kRbEnd);
     },
     kLtWipeout, "WIPEOUT", [](const ltEnt2D& e) { expectBox(e, 5, 0, 10, 5); }},
};

void PrintTo(const readCase& c, std::ostream* os) { *os << c.name; }

class createBasicTable : public ::testing::TestWithParam<readCase> {};

TEST_P(createBasicTable, ReadsKindAndGeometry) {
  const readCase& c = GetParam();
  ownedChain data(c.data());
  ASSERT_TRUE(data);
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data.get()));
  ASSERT_TRUE(ent);
  EXPECT_EQ(ent->kind(), c.kind);
  EXPECT_STREQ(ent->typeName(), c.type);
  EXPECT_FALSE(ent->isModified());
  // Unchanged, the entity hands back what it read.
  EXPECT_EQ(ent->getData(kLtDataIfModified), ent->data().head());
  c.check(*ent);
}

TEST_P(createBasicTable, RebuiltDataReadBackAlike) {
  const readCase& c = GetParam();
  ownedChain data(c.data());
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data.get()));
  ASSERT_TRUE(ent);
  resbuf_16* rebuilt = ent->getData(kLtDataRebuild);
  ASSERT_TRUE(rebuilt);
  EXPECT_STREQ(group(rebuilt, 0)->resval.rstring, c.type);
  std::unique_ptr<ltEnt2D> again(ltEnt2D::createBasic(rebuilt));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->kind(), c.kind);
  EXPECT_STREQ(again->props().layer, ent->props().layer);
  c.check(*again);
  // The rebuilt entity itself still reads right: its properties now point
  // into its new data.
  c.check(*ent);
}

INSTANTIATE_TEST_SUITE_P(kinds, createBasicTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name;
                           for (char ch : info.param.name)
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

TEST(createBasic, RefusesWhatItDoesNotModel) {
  ownedChain insert(rbList(nullptr, 0, "INSERT", 8, "0", 2, "DOOR", 10, pt(1, 2), kRbEnd));
  ownedChain mtext(rbList(nullptr, 0, "MTEXT", 8, "0", 10, pt(0, 0), 1, "x", kRbEnd));
  ownedChain flatText(rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(0, 0), 40, 0.0, 1, "x", kRbEnd));
  ownedChain splineHatch(rbList(nullptr, 0, "HATCH", 8, "0", 91, 1, 92, 0, 93, 1, 72, 4, 94, 3,
                                kRbEnd));
  ownedChain noType(rbList(nullptr, 8, "0", 10, pt(0, 0), kRbEnd));
  for (const resbuf_16* data : {insert.get(), mtext.get(), flatText.get(), splineHatch.get(),
                                noType.get()})
    EXPECT_EQ(ltEnt2D::createBasic(data), nullptr);

  // create takes block references and keeps everything else with a type.
  std::unique_ptr<ltEnt2D> ref(ltEnt2D::create(insert.get()));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->kind(), kLtInsert);
  for (const resbuf_16* data : {mtext.get(), flatText.get(), splineHatch.get()}) {
    std::unique_ptr<ltEnt2D> other(ltEnt2D::create(data));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->kind(), kLtUnknown);
    EXPECT_STREQ(other->typeName(), group(data, 0)->resval.rstring);
  }
  EXPECT_EQ(ltEnt2D::create(noType.get()), nullptr);
}

TEST(createBasic, KeepsAPrivateCopy) {
  ownedChain data(rbList(nullptr, 0, "LINE", 8, "A", 10, pt(0, 0), 11, pt(1, 0), kRbEnd));
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data.get()));
  ASSERT_TRUE(ent);
  data.reset();  // the buffer's chain goes away; the entity keeps its own
  EXPECT_STREQ(ent->props().layer, "A");
  EXPECT_STREQ(group(ent->getData(kLtDataAsHeld), 8)->resval.rstring, "A");
}

TEST(ltEnt2D, ModifiedEntityRebuildsItsData) {
  ownedChain data(rbList(nullptr, 0, "LINE", 8, "A", 10, pt(0, 0), 11, pt(1, 0), kRbEnd));
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data.get()));
  ASSERT_TRUE(ent->transformBy(GcGeMatrix2d::translation(GcGeVector2d(5, 0))));
  EXPECT_TRUE(ent->isModified());
  EXPECT_DOUBLE_EQ(group(ent->getData(kLtDataAsHeld), 10)->resval.rpoint[0], 0.0);
  const resbuf_16* rebuilt = ent->getData(kLtDataIfModified);
  EXPECT_DOUBLE_EQ(group(rebuilt, 10)->resval.rpoint[0], 5.0);
  EXPECT_DOUBLE_EQ(group(rebuilt, 11)->resval.rpoint[0], 6.0);
  EXPECT_FALSE(ent->isModified());

  // New properties reach the data; the record then points into them.
  entProps props;
  props.layer = "OUT";
  props.color = 3;
  ent->setProps(props);
  rebuilt = ent->getData(kLtDataIfModified);
  EXPECT_STREQ(group(rebuilt, 8)->resval.rstring, "OUT");
  EXPECT_EQ(group(rebuilt, 62)->resval.rint, 3);
  EXPECT_EQ(ent->props().layer, group(rebuilt, 8)->resval.rstring);
}

TEST(ltEnt2D, ReverseTurnsCurvesButNotRays) {
  ownedChain line(rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0, 0), 11, pt(1, 0), kRbEnd));
  ownedChain ray(rbList(nullptr, 0, "RAY", 8, "0", 10, pt(0, 0), 11, pt(1, 0), kRbEnd));
  ownedChain text(rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(0, 0), 40, 1.0, 1, "x", kRbEnd));
  std::unique_ptr<ltEnt2D> l(ltEnt2D::createBasic(line.get()));
  std::unique_ptr<ltEnt2D> r(ltEnt2D::createBasic(ray.get()));
  std::unique_ptr<ltEnt2D> t(ltEnt2D::createBasic(text.get()));
  ASSERT_TRUE(l->reverse());
  const resbuf_16* reversed = l->getData(kLtDataIfModified);
  expectPoint(rbToPoint2d(group(reversed, 10)), 1, 0);
  expectPoint(rbToPoint2d(group(reversed, 11)), 0, 0);
  EXPECT_FALSE(r->reverse());
  EXPECT_FALSE(t->reverse());
}

TEST(ltHatch2D, PatternFollowsTheHatch) {
  ownedChain data(rbList(nullptr, 0, "HATCH", 8, "0", 10, pt(0, 0), 2, "ANSI31", 70, 0, 71, 1,
                         91, 1, 92, 7, 72, 0, 73, 1, 93, 3, 10, pt(0, 0), 10, pt(1, 0), 10,
                         pt(0, 1), 97, 1, 330, "1F-0", 75, 1, 76, 1, 52, 0.0, 41, 1.0, 77, 0, 78,
                         1, 53, kPi / 4, 43, 0.0, 44, 0.0, 45, -0.5, 46, 0.5, 79, 0, 98, 0,
                         1001, "APP", 1000, "kept", kRbEnd));
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data.get()));
  ASSERT_TRUE(ent);
  EXPECT_FALSE(static_cast<ltHatch2D&>(*ent).isSolid());
  GcGeMatrix2d turnAndScale = GcGeMatrix2d::rotation(kPi / 2) * GcGeMatrix2d::scaling(2.0);
  ASSERT_TRUE(ent->transformBy(turnAndScale));
  const resbuf_16* rebuilt = ent->getData(kLtDataRebuild);
  ASSERT_TRUE(rebuilt);
  EXPECT_STREQ(group(rebuilt, 2)->resval.rstring, "ANSI31");
  EXPECT_EQ(group(rebuilt, 70)->resval.rint, 0);
  EXPECT_EQ(group(rebuilt, 71)->resval.rint, 0);  // no longer associative
  EXPECT_EQ(group(rebuilt, 92)->resval.rlong, 5);  // its flags, written as an edge path
  EXPECT_NEAR(group(rebuilt, 52)->resval.rreal, kPi / 2, 1e-12);
  EXPECT_NEAR(group(rebuilt, 53)->resval.rreal, 3 * kPi / 4, 1e-12);
  EXPECT_DOUBLE_EQ(group(rebuilt, 41)->resval.rreal, 2.0);
  // The offset turned and scaled: (-0.5, 0.5) -> (-1, -1).
  EXPECT_NEAR(group(rebuilt, 45)->resval.rreal, -1.0, 1e-12);
  EXPECT_NEAR(group(rebuilt, 46)->resval.rreal, -1.0, 1e-12);
  EXPECT_EQ(rbFind(rebuilt, 330), nullptr);
  EXPECT_STREQ(group(rebuilt, 1000)->resval.rstring, "kept");
  // A pattern does not survive a non-uniform scale.
  GcGeMatrix2d stretch;
  stretch(0, 0) = 2.0;
  EXPECT_FALSE(ent->transformBy(stretch));

  std::unique_ptr<ltEnt2D> again(ltEnt2D::createBasic(rebuilt));
  ASSERT_TRUE(again);
  auto& loop = *static_cast<ltHatch2D&>(*again).loop(0);
  GcGeBoundBlock2d box = loop.boundBlock();
  expectPoint(box.getMinPoint(), -2, 0);
  expectPoint(box.getMaxPoint(), 0, 2);
}

TEST(ltUnknown2D, KeepsDataAndTakesNewProperties) {
  ownedChain data(rbList(nullptr, 0, "MTEXT", 5, "2A", 8, "OLD", 10, pt(1, 0), 40, 2.0, 11,
                         pt(1, 0), 1, "text", 1001, "APP", kRbEnd));
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::create(data.get()));
  ASSERT_EQ(ent->kind(), kLtUnknown);
  entProps props = ent->props();
  props.layer = "NEW";
  props.color = 5;
  ent->setProps(props);
  ASSERT_TRUE(ent->transformBy(GcGeMatrix2d::rotation(kPi / 2) * GcGeMatrix2d::scaling(3.0)));
  const resbuf_16* rebuilt = ent->getData(kLtDataIfModified);
  ASSERT_TRUE(rebuilt);
  EXPECT_STREQ(group(rebuilt, 0)->resval.rstring, "MTEXT");
  EXPECT_STREQ(group(rebuilt, 5)->resval.rstring, "2A");
  EXPECT_STREQ(group(rebuilt, 8)->resval.rstring, "NEW");
  EXPECT_EQ(group(rebuilt, 62)->resval.rint, 5);
  EXPECT_NEAR(group(rebuilt, 10)->resval.rpoint[0], 0.0, 1e-12);
  EXPECT_NEAR(group(rebuilt, 10)->resval.rpoint[1], 3.0, 1e-12);
  EXPECT_NEAR(group(rebuilt, 40)->resval.rreal, 6.0, 1e-12);
  // The direction stays a unit vector.
  EXPECT_NEAR(group(rebuilt, 11)->resval.rpoint[0], 0.0, 1e-12);
  EXPECT_NEAR(group(rebuilt, 11)->resval.rpoint[1], 1.0, 1e-12);
  EXPECT_STREQ(group(rebuilt, 1001)->resval.rstring, "APP");
  EXPECT_STREQ(group(rebuilt, 1)->resval.rstring, "text");
  GcGeMatrix2d stretch;
  stretch(0, 0) = 2.0;
  EXPECT_FALSE(ent->transformBy(stretch));
}

TEST(curvesToLtEnts, OneEntityPerCurveWithTheProperties) {
  GcGeCurve2dPtrArray curves;
  curves.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 0)));
  curves.append(new GcGeCircArc2d(GcGePoint2d(0, 0), 1.0));
  entProps props;
  props.layer = "X";
  ltEnt2DArray ents;
  curvesToLtEnts(curves, props, ents);
  ASSERT_EQ(ents.length(), 2);
  EXPECT_EQ(ents[0]->kind(), kLtAbscissa);
  EXPECT_EQ(ents[1]->kind(), kLtArc);
  const resbuf_16* data = ents[1]->getData(kLtDataIfModified);
  EXPECT_STREQ(group(data, 0)->resval.rstring, "CIRCLE");
  EXPECT_STREQ(group(data, 8)->resval.rstring, "X");

  GcGeCurve2dPtrArray back;
  ltEntsToCurves(ents, back);
  EXPECT_EQ(back.length(), 2);
  for (GcGeCurve2d* c : curves)
    delete c;
  for (GcGeCurve2d* c : back)
    delete c;
  deleteLtEnts(ents);
  EXPECT_TRUE(ents.isEmpty());
}

}  // namespace

namespace {

TEST(ltWipeout2D, BuiltFromGeometryOverATemplate) {
  // A masking band: frame (-125, -50) + (250, 0) x (0, 100), one pixel.
  ownedChain templ(rbList(nullptr, 0, "LINE", 8, "MASK", 62, 2, 10, pt(0, 0), 11, pt(1, 0), kRbEnd));
  T_rb_container data;
  ASSERT_TRUE(data.assign(templ.get()));
  GcGeCompositeCurve2d band;
  const GcGePoint2d corners[] = {{-125, -50}, {125, -50}, {125, 50}, {-125, 50}};
  for (int i = 0; i < 4; ++i)
    band.append(new GcGeLineSeg2d(corners[i], corners[(i + 1) % 4]));
  ltWipeout2D wipeout(GcGePoint2d(-125, -50), GcGeVector2d(250, 0), GcGeVector2d(0, 100),
                      GcGeVector2d(1, 1), &band, data);
  EXPECT_EQ(wipeout.kind(), kLtWipeout);
  const resbuf_16* built = wipeout.getData(kLtDataIfModified);
  ASSERT_TRUE(built);
  EXPECT_STREQ(group(built, 0)->resval.rstring, "WIPEOUT");
  EXPECT_STREQ(group(built, 8)->resval.rstring, "MASK");
  EXPECT_EQ(group(built, 62)->resval.rint, 2);
  EXPECT_EQ(rbFind(built, 11)->resval.rpoint[0], 250.0);
  // The corners in pixel coordinates: the first, bottom left, is (-0.5, 0.5);
  // the polygon is closed by its first vertex again.
  EXPECT_EQ(group(built, 91)->resval.rlong, 5);
  expectPoint(rbToPoint2d(group(built, 14)), -0.5, 0.5);
  std::unique_ptr<ltEnt2D> back(ltEnt2D::createBasic(built));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind(), kLtWipeout);
  expectBox(*back, -125, -50, 125, 50);
}

TEST(ltPolyline2D, ConstantWidthStays) {
  ownedChain data(rbList(nullptr, 0, "LWPOLYLINE", 8, "0", 90, 2, 70, 0, 43, 0.25, 10, pt(0, 0),
                         10, pt(5, 0), kRbEnd));
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data.get()));
  ASSERT_TRUE(ent);
  ASSERT_TRUE(ent->reverse());
  const resbuf_16* rebuilt = ent->getData(kLtDataIfModified);
  ASSERT_TRUE(rebuilt);
  EXPECT_DOUBLE_EQ(group(rebuilt, 43)->resval.rreal, 0.25);
  expectPoint(rbToPoint2d(group(rebuilt, 10)), 5, 0);
}

}  // namespace
