// The growable array and the global tolerance.
#include "gcge/GcArray.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeTol.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(GcArray, GrowsByItsGrowLength) {
  GcArray<int> a(0, 8);
  EXPECT_TRUE(a.isEmpty());
  a.append(1);
  EXPECT_EQ(a.physicalLength(), 8);
  for (int i = 2; i <= 9; ++i)
    a.append(i);
  EXPECT_EQ(a.physicalLength(), 16);
  EXPECT_EQ(a.length(), 9);
  // Long arrays grow by half their size.
  GcArray<int> big(0, 8);
  for (int i = 0; i < 1000; ++i)
    big.append(i);
  EXPECT_LT(big.physicalLength(), 2000);
  EXPECT_GE(big.physicalLength(), 1000);
}

TEST(GcArray, EditingOperations) {
  GcArray<int> a;
  for (int v : {5, 6, 7, 6})
    a.append(v);
  a.insertAt(0, 4).insertAt(5, 8);
  ASSERT_EQ(a.length(), 6);
  EXPECT_EQ(a.first(), 4);
  EXPECT_EQ(a.last(), 8);
  int at = -1;
  EXPECT_TRUE(a.find(6, at));
  EXPECT_EQ(at, 2);
  EXPECT_TRUE(a.find(6, at, 3));
  EXPECT_EQ(at, 4);
  EXPECT_FALSE(a.contains(9));
  EXPECT_TRUE(a.remove(6, 3));
  a.removeAt(0).reverse();
  GcArray<int> expected;
  for (int v : {8, 7, 6, 5})
    expected.append(v);
  EXPECT_EQ(a, expected);
  a.removeSubArray(1, 2);
  EXPECT_EQ(a.length(), 2);
  EXPECT_EQ(a[1], 5);
  a.setLogicalLength(4);
  EXPECT_EQ(a[3], 0);
  a.setPhysicalLength(1); // never below the logical length
  EXPECT_EQ(a.length(), 4);
  EXPECT_GE(a.physicalLength(), 4);
  a.removeAll();
  EXPECT_EQ(a.asArrayPtr(), nullptr);
}

TEST(GcArray, CopiesElementsWithTheirCopyConstructors) {
  auto shared = std::make_shared<int>(1);
  {
    GcArray<std::shared_ptr<int>> a;
    for (int i = 0; i < 20; ++i) // forces several reallocations
      a.append(shared);
    EXPECT_EQ(shared.use_count(), 21);
    GcArray<std::shared_ptr<int>> b = a;
    EXPECT_EQ(shared.use_count(), 41);
    b.removeAt(0);
    EXPECT_EQ(shared.use_count(), 40);
  }
  EXPECT_EQ(shared.use_count(), 1);
}

TEST(GcGePoint2dArray, HoldsPoints) {
  GcGePoint2dArray pts;
  pts.append({1, 2});
  pts.append({3, 4});
  EXPECT_TRUE(pts.contains(GcGePoint2d(3, 4))); // equality within the global tolerance
  EXPECT_EQ(pts.growLength(), 8);
}

TEST(GcGeContext, GlobalToleranceDefaultsAndChanges) {
  const GcGeTol saved = GcGeContext::gTol;
  EXPECT_DOUBLE_EQ(saved.equalPoint(), 1e-10);
  EXPECT_DOUBLE_EQ(saved.equalVector(), 1e-12);
  GcGeContext::gTol.setEqualPoint(0.5);
  EXPECT_TRUE(GcGePoint2d(0, 0) == GcGePoint2d(0.4, 0));
  GcGeContext::gTol = saved;
  EXPECT_FALSE(GcGePoint2d(0, 0) == GcGePoint2d(0.4, 0));
  IcGeTol plain(1e-3, 1e-5);
  GcGeTol bridge = plain;
  EXPECT_DOUBLE_EQ(bridge.equalPoint(), 1e-3);
}

} // namespace
