// Heap exhaustion: a list that would gain records is transformed whole or
// not at all. The binary is linked with calloc wrapped, so that the n-th
// record allocation can be made to fail; the sanitizer build catches a leak
// of the records reserved before the failure.
#include <gtest/gtest.h>

#include <cstdlib>

#include "list_checks.h"
#include "services/transform/resbuf_transform.h"

extern "C" void* __real_calloc(std::size_t count, std::size_t size);

namespace {

int failAt = 0;  // 0: nothing fails
int allocations = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) void* __wrap_calloc(std::size_t count,
                                                                      std::size_t size) {
  return failAt && ++allocations == failAt ? nullptr : __real_calloc(count, size);
}

namespace {

TEST(TransformAllocation, ListIsUnchangedWhenItsNewRecordsCannotBeMade) {
  double origin[3] = {0, 0, 0};
  resbuf_transform t;
  GcGeMatrix3d turnAndDouble = GcGeMatrix3d::rotation(0.5, {0, 1, 0}) * GcGeMatrix3d::scaling(2);
  ASSERT_TRUE(t.setMatrix(turnAndDouble));
  List reference(buildResbufA(0, 0, "INSERT", 2, "B", 10, origin, -9));
  ASSERT_EQ(t.xformEnt(reference.get()), 0);
  ASSERT_EQ(codesOf(reference.get()).size(), 8u);  // gained 41, 42, 43, 50 and 210

  int n = 1;
  for (;; ++n) {
    List insert(buildResbufA(0, 0, "INSERT", 2, "B", 10, origin, -9));
    List before = copyOf(insert.get());
    allocations = 0;
    failAt = n;
    int result = t.xformEnt(insert.get());
    bool failed = allocations >= n;
    failAt = 0;
    if (!failed) {
      EXPECT_EQ(result, 0);
      EXPECT_EQ(differences(reference.get(), insert.get(), 0), "");
      break;
    }
    SCOPED_TRACE(n);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(differences(before.get(), insert.get(), 0), "");
  }
  EXPECT_EQ(n, 6);  // five records reserved, each made to fail once
}

}  // namespace
