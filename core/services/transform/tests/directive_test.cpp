// The TRANSFORM directive: systems, words, the cached user system, errors.
#include <gtest/gtest.h>

#include <cmath>

#include "list_checks.h"
#include "services/transform/resbuf_transform.h"

namespace {

constexpr int kDxf = 0;
constexpr int kEnd = -9;

double kTilted[3] = {0, 0.6, 0.8};

struct UserSystem {
  static inline GcGeVector3d x{1, 0, 0}, y{0, 1, 0};
  static inline GcGePoint3d origin{0, 0, 0};
  static inline int reads = 0;
  static inline bool readable = true;
  static bool read(GcGeVector3d& xDir, GcGeVector3d& yDir, GcGePoint3d& o) {
    ++reads;
    xDir = x, yDir = y, o = origin;
    return readable;
  }
};

class Directive : public ::testing::Test {
protected:
  void SetUp() override {
    previous = setUserSystemReader(&UserSystem::read);
    UserSystem::x = {1, 0, 0};
    UserSystem::y = {0, 1, 0};
    UserSystem::origin = {0, 0, 0};
    UserSystem::reads = 0;
    UserSystem::readable = true;
  }
  void TearDown() override { setUserSystemReader(previous); }

  GcGePoint3d apply(resbuf_transform& t, GcGePoint3d p) {
    double v[3] = {p.x, p.y, p.z};
    List line(buildResbufA(kDxf, 0, "POINT", 10, v, kEnd));
    EXPECT_EQ(t.xformEnt(line.get()), 0);
    const double* r = line->rbnext->resval.rpoint;
    return {r[0], r[1], r[2]};
  }
  int parse(resbuf_transform& t, List l) { return t.parseTransform(l.get()); }

  UserSystemReader previous = nullptr;
};

void expectNear(const GcGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST_F(Directive, OnlyAListHeadedTransformIsADirective) {
  resbuf_transform t;
  EXPECT_EQ(t.parseTransform(nullptr), 1);
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "LINE", kEnd))), 1);
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "transform", kEnd))), 1);
  double p[3] = {1, 2, 3};
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 8, "TRANSFORM", 10, p, kEnd))), 1);
  EXPECT_EQ(t.kind(), resbuf_transform::kIdentity);
}

TEST_F(Directive, BareDirectiveAndWorldToWorldAreTheIdentity) {
  resbuf_transform t;
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", kEnd))), 0);
  EXPECT_EQ(t.kind(), resbuf_transform::kIdentity);
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 1, "WCS", 2, "WCS", kEnd))), 0);
  EXPECT_EQ(t.kind(), resbuf_transform::kIdentity);
  EXPECT_DOUBLE_EQ(t.scale(), 1.0);
}

TEST_F(Directive, MapsTheSourceSystemOntoTheTarget) {
  resbuf_transform t;
  double from[3] = {1, 1, 0}, to[3] = {10, 0, 0}, tx[3] = {0, 1, 0}, ty[3] = {-1, 0, 0};
  ASSERT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 10, from, 15, to, 16, tx, 17, ty,
                                       kEnd))),
            0);
  EXPECT_EQ(t.kind(), resbuf_transform::kGeneral);
  // (2, 1) is one unit along the source X axis: one unit along the target X.
  expectNear(apply(t, {2, 1, 0}), 10, 1, 0);
  expectNear(apply(t, {1, 1, 5}), 10, 0, 5);
}

TEST_F(Directive, UserSystemIsReadOnceAndCached) {
  UserSystem::x = {0, 1, 0};
  UserSystem::y = {-2, 0, 0};  // not unit long: normalised
  UserSystem::origin = {5, 5, 0};
  resbuf_transform t;
  ASSERT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 1, "WCS", 2, "UCS", kEnd))), 0);
  EXPECT_EQ(UserSystem::reads, 1);
  expectNear(apply(t, {1, 0, 0}), 5, 6, 0);

  // A later change of the drawing's system does not reach this state.
  UserSystem::origin = {100, 0, 0};
  ASSERT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 1, "UCS", 2, "UCS_2D", kEnd))), 0);
  EXPECT_EQ(UserSystem::reads, 1);
  EXPECT_EQ(t.kind(), resbuf_transform::kIdentity);

  // (1 "UCS") then (10 ...): the user axes with a new origin.
  double o[3] = {0, 0, 0};
  ASSERT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 1, "UCS", 10, o, kEnd))), 0);
  expectNear(apply(t, {0, 1, 0}), 1, 0, 0);
}

TEST_F(Directive, UnreadableOrTiltedUserSystemGivesMinusTwoAndKeepsTheTransform) {
  resbuf_transform t;
  double to[3] = {1, 0, 0};
  ASSERT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 15, to, kEnd))), 0);

  UserSystem::y = {0, kTilted[1], kTilted[2]};
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 1, "UCS_2D", kEnd))), -2);
  expectNear(apply(t, {0, 0, 0}), 1, 0, 0);

  resbuf_transform unread;
  UserSystem::readable = false;
  EXPECT_EQ(parse(unread, List(buildResbufA(kDxf, 0, "TRANSFORM", 2, "UCS", kEnd))), -2);
  setUserSystemReader(nullptr);
  EXPECT_EQ(parse(unread, List(buildResbufA(kDxf, 0, "TRANSFORM", 2, "UCS", kEnd))), -2);
  EXPECT_EQ(unread.kind(), resbuf_transform::kIdentity);

  // X and Y along one line span no system.
  setUserSystemReader(&UserSystem::read);
  UserSystem::readable = true;
  UserSystem::y = {3, 0, 0};
  resbuf_transform flat;
  EXPECT_EQ(parse(flat, List(buildResbufA(kDxf, 0, "TRANSFORM", 2, "UCS", kEnd))), -2);
}

TEST_F(Directive, UnknownWordsAndGroupsGiveMinusOneAndKeepTheTransform) {
  resbuf_transform t;
  double to[3] = {1, 0, 0}, zero[3] = {0, 0, 0};
  ASSERT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 15, to, kEnd))), 0);
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 1, "OCS", kEnd))), -1);
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 2, "wcs", kEnd))), -1);
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 20, 1.0, kEnd))), -1);
  EXPECT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 15, zero, 16, zero, kEnd))), -1);
  expectNear(apply(t, {0, 0, 0}), 1, 0, 0);
  EXPECT_EQ(t.kind(), resbuf_transform::kGeneral);
}

TEST_F(Directive, ScaleIsTheLengthOfTheImageOfZ) {
  resbuf_transform t;
  double x2[3] = {2, 0, 0}, y2[3] = {0, 2, 0}, z2[3] = {0, 0, 2};
  ASSERT_EQ(parse(t, List(buildResbufA(kDxf, 0, "TRANSFORM", 16, x2, 17, y2, 18, z2, kEnd))), 0);
  EXPECT_DOUBLE_EQ(t.scale(), 2.0);
  EXPECT_EQ(t.kind(), resbuf_transform::kGeneral);
  EXPECT_FALSE(t.setMatrix(GcGeMatrix3d::scaling(0.0)));
  EXPECT_DOUBLE_EQ(t.scale(), 2.0);
}

}  // namespace
