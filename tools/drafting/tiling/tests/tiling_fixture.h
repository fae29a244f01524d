// What the tiling tests share: vltools' assembled resources as the current
// resource module, a millimetre drawing's tolerances, the world as the user
// coordinate system, and segment arrays that delete their segments.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "app/ucs_matrices.h"
#include "drafting/tiling/tiling_seg_info.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/geometry/tol_scope.h"
#include "testsupport/framework_fixture.h"

namespace tilingtest {

// Owns the segments it holds.
struct segments : tilingSegArray {
  segments() = default;
  segments(const segments&) = delete;
  ~segments() { tilingSegInfo::deleteSegments(*this); }
};

// A single segment along a line from a to b.
inline tilingSegInfo* lineSegment(GcGePoint2d a, GcGePoint2d b) {
  auto* s = new tilingSegInfo;
  s->curve = new GcGeLineSeg2d(a, b);
  s->startPoint = a;
  s->endPoint = b;
  return s;
}

// Links the segments into one chain in the order given.
inline void link(std::initializer_list<tilingSegInfo*> chain) {
  tilingSegInfo* before = nullptr;
  for (tilingSegInfo* s : chain) {
    if (before) {
      before->next = s;
      s->prev = before;
    }
    before = s;
  }
}

class TilingTest : public vl::testing::FrameworkTest {
 protected:
  TilingTest() : FrameworkTest(std::string(VL_RUN_DIR) + "/vltools.vlr") {}
  void SetUp() override {
    FrameworkTest::SetUp();
    updateUcsMatrices(nullptr);
  }

  geTolScope tolerances{1000.0};  // a millimetre drawing: points equal within 1e-3
};

}  // namespace tilingtest
