// The point hash against a plain search over every point: each point within
// the tolerance of a place is found, in the order it was stored, also when
// points are stored while a search runs.
#include "shared/geometry/point_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

TEST(PointHash, FindsEveryPointWithinTheTolerance) {
  const double tol = 0.01;
  std::mt19937 random(3);
  // Clusters of near points (also across cell borders and at negative
  // coordinates) among scattered ones, enough to make the table grow.
  std::uniform_real_distribution<double> place(-50.0, 50.0), jitter(-1.5 * tol, 1.5 * tol);
  std::vector<GcGePoint2d> points;
  for (int i = 0; i < 4000; ++i) {
    GcGePoint2d base(place(random), place(random));
    points.push_back(base);
    if (i % 3 == 0)
      for (int k = 0; k < 3; ++k) points.emplace_back(base.x + jitter(random), base.y + jitter(random));
  }
  points.emplace_back(0.0, 0.0);
  points.emplace_back(-tol * 0.5, tol * 0.5);
  geo::PointHash hash(tol);
  for (int i = 0; i < static_cast<int>(points.size()); ++i) hash.insert(points[i], i);
  for (const GcGePoint2d& p : points) {
    std::vector<int> seen;
    hash.forEachNear(p, [&](int key) { seen.push_back(key); });
    std::vector<int> near;
    for (int i = 0; i < static_cast<int>(points.size()); ++i)
      if (std::abs(points[i].x - p.x) <= tol && std::abs(points[i].y - p.y) <= tol) near.push_back(i);
    for (int key : near) ASSERT_NE(std::find(seen.begin(), seen.end(), key), seen.end()) << key;
  }
}

TEST(PointHash, KeepsTheOrderOfACellAndSkipsPointsStoredDuringASearch) {
  geo::PointHash hash(0.5);
  EXPECT_NO_FATAL_FAILURE(hash.forEachNear(GcGePoint2d(0, 0), [](int) { FAIL(); }));
  for (int key : {7, 3, 9}) hash.insert(GcGePoint2d(0.1, 0.1), key);
  std::vector<int> seen;
  hash.forEachNear(GcGePoint2d(0.1, 0.1), [&](int key) {
    seen.push_back(key);
    // Enough new points in the same cell and elsewhere to move the table.
    for (int k = 0; k < 50; ++k) hash.insert(GcGePoint2d(k % 2 ? 0.1 : 40.0 + k, 0.1), 100 + k);
  });
  EXPECT_EQ(seen, (std::vector<int>{7, 3, 9}));
  int count = 0;
  hash.forEachNear(GcGePoint2d(0.1, 0.1), [&](int) { ++count; });
  EXPECT_EQ(count, 3 + 3 * 25);
}

} // namespace
