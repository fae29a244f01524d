// What the builders refuse, and the groups of the entities the readers do
// not read back.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "table/pattern_records.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"

namespace {

std::vector<int> codesOf(const resbuf_16* rb) {
  std::vector<int> out;
  for (; rb; rb = rb->rbnext) out.push_back(rb->restype);
  return out;
}

GcGeCompositeCurve2d* outline(std::vector<GcGePoint2d> corners, bool close) {
  auto* c = new GcGeCompositeCurve2d;
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) c->append(new GcGeLineSeg2d(corners[i], corners[i + 1]));
  if (close) c->append(new GcGeLineSeg2d(corners.back(), corners.front()));
  return c;
}

TEST(Builders, SolidsOfThreeOrFourClosedSegmentsOnly) {
  std::unique_ptr<GcGeCompositeCurve2d> triangle(outline({{0, 0}, {2, 0}, {1, 1}}, true));
  resbuf_16* s = entBuilder2D::solid(entProps(), *triangle);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(rbFind(s, 12)->resval.rpoint[0], 1.0);  // the third corner twice
  EXPECT_EQ(rbFind(s, 13)->resval.rpoint[0], 1.0);
  rbFree(s);
  std::unique_ptr<GcGeCompositeCurve2d> open(outline({{0, 0}, {2, 0}, {1, 1}}, false));
  EXPECT_EQ(entBuilder2D::solid(entProps(), *open), nullptr);
  std::unique_ptr<GcGeCompositeCurve2d> five(outline({{0, 0}, {2, 0}, {3, 1}, {1, 2}, {0, 1}}, true));
  EXPECT_EQ(entBuilder2D::solid(entProps(), *five), nullptr);
  GcGeCompositeCurve2d rounded;
  rounded.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(2, 0)));
  rounded.append(new GcGeCircArc2d(GcGePoint2d(2, 0), GcGePoint2d(0, 0), 1.0));
  rounded.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(0, 0)));
  EXPECT_EQ(entBuilder2D::solid(entProps(), rounded), nullptr);
}

TEST(Builders, HatchesRefuseOpenLoops) {
  std::unique_ptr<GcGeCompositeCurve2d> closed(outline({{0, 0}, {2, 0}, {1, 1}}, true));
  std::unique_ptr<GcGeCompositeCurve2d> open(outline({{0, 0}, {2, 0}, {1, 1}}, false));
  const GcGeCurve2d* loops[] = {closed.get(), open.get()};
  EXPECT_EQ(entBuilder2D::hatch(entProps(), loops, 2), nullptr);
  EXPECT_EQ(entBuilder2D::hatch(entProps(), loops, 0), nullptr);
  GcGeLineSeg2d line(GcGePoint2d(0, 0), GcGePoint2d(1, 0));
  EXPECT_EQ(entBuilder2D::solidHatch(entProps(), line), nullptr);
  // A pattern named SOLID gives a solid hatch.
  char name[] = "solid", empty[] = "";
  patternRecord solid{name, empty, empty, nullptr, 0, 0, {0.0, 1.0, 1.0}, kStandardPatternFile};
  double scale = 3.0;
  resbuf_16* h = entBuilder2D::patternHatch(entProps(), loops, 1, &solid, 45.0, &scale);
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(rbFind(h, 2)->resval.rstring, "SOLID");
  EXPECT_EQ(rbFind(h, 70)->resval.rint, 1);
  EXPECT_EQ(rbFind(h, 78), nullptr);
  EXPECT_EQ(rbFind(h, 91)->resval.rlong, 1);
  EXPECT_EQ(rbFind(h, 93)->resval.rlong, 3);
  rbFree(h);
}

TEST(Builders, ExtraGroupsComeLast) {
  resbuf_16* mine = rbList(nullptr, 1001, "MINE", kRbEnd);
  resbuf_16* label = rbList(nullptr, 1001, "LABEL", 1070, 0, kRbEnd);
  entProps p;
  p.extra = mine;
  resbuf_16* t = entBuilder2D::text(p, {0, 0}, 1, "x", 0, 1, 0, nullptr, 0, 0, {0, 0}, 0, label);
  std::vector<int> codes = codesOf(t);
  std::vector<int> tail(codes.end() - 3, codes.end());
  EXPECT_EQ(tail, (std::vector<int>{1001, 1070, 1001}));
  EXPECT_STREQ(rbTail(t)->resval.rstring, "MINE");
  EXPECT_EQ(rbFind(t, 7), nullptr);  // no style named
  rbFree(t);
  rbFree(label);
  rbFree(mine);
}

TEST(Builders, InsertsWithAndWithoutRepetition) {
  resbuf_16* i = entBuilder2D::insertEx(entProps(), nullptr, "BLOK", nullptr, nullptr);
  // The block-reference marker before the block name: the import engine
  // reads the name (and renames it) in that section.
  EXPECT_EQ(codesOf(i), (std::vector<int>{0, 8, 6, 62, 370, 48, 100, 2, 10}));
  rbFree(i);
  double spacing[2] = {5, 6};
  i = entBuilder2D::insertEx(entProps(), nullptr, "BLOK", nullptr, nullptr, 0, 3, spacing, true);
  EXPECT_EQ(rbFind(i, 66)->resval.rint, 1);
  EXPECT_EQ(rbFind(i, 70)->resval.rint, 1);
  EXPECT_EQ(rbFind(i, 71)->resval.rint, 3);
  EXPECT_EQ(rbFind(i, 45)->resval.rreal, 6.0);
  rbFree(i);
  i = entBuilder2D::insert(entProps(), "BLOK", {1, 2}, GcGeScale2d(2, 3), 0.5);
  EXPECT_EQ(rbFind(i, 42)->resval.rreal, 3.0);
  EXPECT_EQ(rbFind(i, 43)->resval.rreal, 1.0);
  EXPECT_EQ(rbFind(i, 50)->resval.rreal, 0.5);
  rbFree(i);
}

TEST(Builders, MTextPiecesKeepEscapesWhole) {
  // 247 characters, then an escape across the 250th.
  std::string text(247, 'a');
  text += "\\U+0416";
  text += std::string(10, 'b');
  resbuf_16* m = entBuilder2D::mtext(entProps(), {0, 0}, 1, 10, 1, 1, text.c_str(), "Standard", 0, 1, 1.0);
  const resbuf_16* first = rbFind(m, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::strlen(first->resval.rstring), 247u);
  EXPECT_STREQ(rbFind(m, 1)->resval.rstring, ("\\U+0416" + std::string(10, 'b')).c_str());
  rbFree(m);
  // Exactly 250 characters fit one group 1.
  std::string full(250, 'c');
  m = entBuilder2D::mtext(entProps(), {0, 0}, 1, 10, 1, 1, full.c_str(), nullptr, 0, 1, 1.0);
  EXPECT_EQ(rbFind(m, 3), nullptr);
  EXPECT_EQ(std::strlen(rbFind(m, 1)->resval.rstring), 250u);
  rbFree(m);
}

TEST(Builders, LeaderStyleOverridesOnlyWithAnArrowBlock) {
  GcGePoint2dArray v;
  v.append(GcGePoint2d(0, 0));
  EXPECT_EQ(entBuilder2D::leader(entProps(), v, nullptr, "Standard"), nullptr);
  v.append(GcGePoint2d(1, 1));
  resbuf_16* l = entBuilder2D::leader(entProps(), v, nullptr, "ISO");
  EXPECT_EQ(rbFind(l, 1001), nullptr);
  EXPECT_EQ(rbFind(l, 76)->resval.rint, 2);
  rbFree(l);
  l = entBuilder2D::leader(entProps(), v, "2F", "ISO", 2.5);
  const resbuf_16* x = rbFind(l, 1001);
  ASSERT_NE(x, nullptr);
  std::vector<int> codes = codesOf(x);
  EXPECT_EQ(codes, (std::vector<int>{1001, 1000, 1002, 1070, 1005, 1070, 1040, 1002}));
  EXPECT_STREQ(rbFind(l, 1005)->resval.rstring, "2F");
  EXPECT_EQ(rbFind(l, 1040)->resval.rreal, 2.5);
  rbFree(l);
}

TEST(Builders, SeqendAndThreeDimensionalPoint) {
  resbuf_16* s = entBuilder2D::seqend();
  EXPECT_STREQ(rbFind(s, 0)->resval.rstring, "SEQEND");
  EXPECT_STREQ(rbFind(s, 8)->resval.rstring, "0");
  rbFree(s);
  double normal[3] = {0, 0, 1};
  resbuf_16* source = rbList(nullptr, 0, "POINT", 50, 0.25, 39, 2.0, 210, normal, 62, 1, kRbEnd);
  resbuf_16* p = entBuilder3D::point({1, 2, 3}, entProps(), source);
  EXPECT_EQ(rbFind(p, 10)->resval.rpoint[2], 3.0);
  EXPECT_EQ(rbFind(p, 50)->resval.rreal, 0.25);
  EXPECT_EQ(rbFind(p, 39)->resval.rreal, 2.0);
  EXPECT_EQ(rbFind(p, 62)->resval.rint, 256);  // the properties', not the source's
  rbFree(p);
  rbFree(source);
  // In the world plane the object coordinates are the world's.
  resbuf_16* t = entBuilder3D::text(entProps(), {1, 2, 0}, GcGeVector3d(0, 0, 2), 1, "x",
                                    GcGeVector3d(0, 1, 0), 1, 0, nullptr, 0, 0, {1, 2, 0}, 0);
  EXPECT_EQ(rbFind(t, 10)->resval.rpoint[0], 1.0);
  EXPECT_EQ(rbFind(t, 10)->resval.rpoint[1], 2.0);
  EXPECT_NEAR(rbFind(t, 50)->resval.rreal, std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(rbFind(t, 210)->resval.rpoint[2], 1.0);
  rbFree(t);
}

}  // namespace
