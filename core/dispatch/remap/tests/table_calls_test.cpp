// vlcore's own calls into the function table.
#include <gtest/gtest.h>

#include "dispatch/remap/table_calls.h"
#include "table/export2d.h"

namespace {

int lastDisplacement = -1;

int shiftBy10(double* point, int displacement) {
  lastDisplacement = displacement;
  point[0] += 10;
  return 5100;
}

TEST(TableCalls, UcsToWcsAsADisplacement) {
  double point[3] = {1, 2, 3};
  EXPECT_EQ(callUcsToWcs(nullptr, point), -1);
  Export2D table{};
  EXPECT_EQ(callUcsToWcs(&table, point), -1);
  table.UcsToWcs = shiftBy10;
  EXPECT_EQ(callUcsToWcs(&table, point), 5100);
  EXPECT_EQ(lastDisplacement, 1);
  EXPECT_DOUBLE_EQ(point[0], 11);
}

TEST(TableCalls, CaptionWithoutATable) { EXPECT_STREQ(getAppCaption(), "ERROR"); }

}  // namespace
