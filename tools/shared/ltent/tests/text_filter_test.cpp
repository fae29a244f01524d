// The text frame worked out by hand, a text's transform, and the entity
// filter's bits.
#include <gtest/gtest.h>

#include "gcge/GcGeLine2d.h"

#include "platform/cp1250_literal.h"
#include "shared/ltent/ent_filter.h"
#include "shared/ltent/lt_ent.h"
#include "shared/ltent/lt_text.h"
#include "lt_test_support.h"

using namespace vl::literals;

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectVector(const GcGeVector2d& v, double x, double y) {
  EXPECT_NEAR(v.x, x, 1e-9);
  EXPECT_NEAR(v.y, y, 1e-9);
}

struct frameCase {
  int hAlign, vAlign;
  GcGePoint2d position, alignment;
  double rotation;
  double margin;
  GcGePoint2d origin;
  GcGeVector2d x, y;
};

TEST(ltText2D, FrameByHand) {
  // "AB%%d" shows three characters: 3 x height 2 x 0.9 x width factor 0.5.
  const double L = 2.7;
  const frameCase cases[] = {
      {0, 0, {1, 1}, {0, 0}, 0.0, 0.0, {1, 1}, {L, 0}, {0, 2}},
      {1, 0, {0, 0}, {10, 0}, 0.0, 0.0, {10 - L / 2, 0}, {L, 0}, {0, 2}},
      {2, 0, {0, 0}, {0, 0}, kPi / 2, 0.0, {0, -L}, {0, L}, {-2, 0}},
      {4, 0, {0, 0}, {0, 0}, 0.0, 0.0, {-L / 2, -1}, {L, 0}, {0, 2}},
      {0, 3, {0, 0}, {5, 5}, 0.0, 0.0, {5, 3}, {L, 0}, {0, 2}},
      {0, 2, {0, 0}, {5, 5}, 0.0, 0.0, {5, 4}, {L, 0}, {0, 2}},
      {3, 0, {1, 1}, {9, 1}, 0.0, 0.0, {1, 1}, {L, 0}, {0, 2}},
      {0, 0, {1, 1}, {0, 0}, 0.0, 0.5, {0.5, 0.5}, {L + 1, 0}, {0, 3}},
  };
  for (const frameCase& c : cases) {
    ltText2D text;
    text.setText("AB%%d");
    text.setHeight(2.0);
    text.setWidthFactor(0.5);
    text.setRotation(c.rotation);
    text.setPosition(c.position);
    text.setAlignment(c.alignment);
    text.setJustification(c.hAlign, c.vAlign);
    GcGePoint2d origin;
    GcGeVector2d x, y;
    text.getFrame(origin, x, y, c.margin);
    SCOPED_TRACE(testing::Message() << "72 " << c.hAlign << ", 73 " << c.vAlign);
    expectVector(origin.asVector(), c.origin.x, c.origin.y);
    expectVector(x, c.x.x, c.x.y);
    expectVector(y, c.y.x, c.y.y);
  }
}

TEST(ltText2D, DefaultsAndData) {
  ltText2D text;
  EXPECT_DOUBLE_EQ(text.height(), 1.0);
  EXPECT_DOUBLE_EQ(text.widthFactor(), 1.0);
  EXPECT_STREQ(text.style(), "STANDARD");
  text.setText("x");
  const resbuf_16* data = text.getData(kLtDataIfModified);
  ASSERT_TRUE(data);
  EXPECT_STREQ(group(data, 7)->resval.rstring, "STANDARD");
  EXPECT_DOUBLE_EQ(group(data, 40)->resval.rreal, 1.0);

  ownedChain flat(rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(0, 0), 40, 0.0, 1, "x", kRbEnd));
  ownedChain mtext(rbList(nullptr, 0, "MTEXT", 8, "0", 10, pt(0, 0), 40, 1.0, 1, "x", kRbEnd));
  ltText2D reader;
  EXPECT_EQ(reader.setData(flat.get()), kLtReadWrongKind);
  EXPECT_EQ(reader.setData(mtext.get()), kLtReadWrongKind);
}

TEST(ltText2D, MirrorMakesItReadBackwards) {
  ownedChain data(rbList(nullptr, 0, "TEXT", 8, "0", 10, pt(1, 0), 40, 1.0, 1, "ab", 50, 0.0,
                         kRbEnd));
  std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data.get()));
  ASSERT_TRUE(ent);
  // Mirror in the Y axis, then scale 2.
  GcGeMatrix2d m = GcGeMatrix2d::scaling(2.0) *
                   GcGeMatrix2d::mirroring(GcGeLine2d(GcGePoint2d(0, 0), GcGeVector2d(0, 1)));
  ASSERT_TRUE(ent->transformBy(m));
  auto& text = static_cast<ltText2D&>(*ent);
  expectVector(text.position().asVector(), -2, 0);
  EXPECT_DOUBLE_EQ(text.height(), 2.0);
  EXPECT_NEAR(text.rotation(), 0.0, 1e-12);  // its up direction stays
  EXPECT_EQ(text.generation() & 2, 2);
  GcGePoint2d origin;
  GcGeVector2d x, y;
  text.getFrame(origin, x, y);
  expectVector(x, -2 * 2 * 0.9, 0);  // runs to the left of its point
  GcGeMatrix2d stretch;
  stretch(0, 0) = 3.0;
  EXPECT_FALSE(ent->transformBy(stretch));
}

TEST(entFilter, Defaults) {
  entFilter filter;
  EXPECT_EQ(filter.flags, 4095);
  EXPECT_STREQ(filter.name, "");  // no resource module in this test
}

TEST(entFilter, BitsMatchKindsLayerAndExtra) {
  entProps props;
  props.layer = "Stěny"_cp1250;
  struct matchCase {
    int flags;
    int kind;
    bool extra;
    bool expected;
  };
  const int kinds = entFilter::kAll & ~entFilter::kLayer;
  const matchCase cases[] = {
      {kinds, kLtAbscissa, false, true},
      {kinds, kLtWipeout, false, false},  // no bit for wipeouts,
      {kinds, kLtUnknown, false, false},  // other entities
      {kinds, kLtText, false, false},     // and texts
      {kinds & ~entFilter::kArc, kLtArc, false, false},
      {entFilter::kArc, kLtArc, false, true},
      {entFilter::kEllipse, kLtEllipse, false, true},
      {entFilter::kPolyline, kLtPolyline, false, true},
      {entFilter::kRay, kLtRay, false, true},
      {entFilter::kLine, kLtLine, false, true},
      {entFilter::kHatch, kLtHatch, false, true},
      {entFilter::kPoint, kLtPoint, false, true},
      {entFilter::kSolid, kLtSolid, false, true},
      {entFilter::kImage, kLtImage, false, true},
      {entFilter::kInsert, kLtInsert, false, true},
      {entFilter::kInsert, kLtText, true, true},  // the extra flag counts as a reference
      {entFilter::kAbscissa, kLtText, true, false},
      {entFilter::kLayer, kLtText, false, true},  // the layer, any case
      {entFilter::kLayer | entFilter::kAbscissa, kLtArc, false, true},
      {entFilter::kAll, kLtUnknown, false, true},  // by its layer
  };
  entFilter filter;
  filter.name = "STĚNY"_cp1250;
  for (const matchCase& c : cases) {
    filter.flags = c.flags;
    EXPECT_EQ(filter.matches(props, c.kind, c.extra), c.expected)
        << "flags " << c.flags << ", kind " << c.kind << ", extra " << c.extra;
  }
  filter.name = "Okna";
  filter.flags = entFilter::kLayer;
  EXPECT_FALSE(filter.matches(props, kLtText, false));
}

}  // namespace
