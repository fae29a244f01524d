// Moving the pattern origin of hatch data, worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "insulation/hatch_base.h"
#include "shared/rb/rb_chain.h"
#include "testsupport/stand_in_host.h"

namespace {

using namespace insulation;

double* pt(double x, double y) {
  static thread_local double ring[16][3];
  static thread_local int next = 0;
  double* p = ring[next++ % 16];
  p[0] = x;
  p[1] = y;
  p[2] = 0;
  return p;
}

// A hatch of two pattern lines from (0, 0), its seed point at (1, 1).
resbuf_16* twoLineHatch(const char* type = "HATCH") {
  return rbList(nullptr, 0, type, 8, "0", 2, "ANSI31", 70, 0, 91, 0, 75, 0, 76, 1, 52, 0.0, 41, 1.0, 77, 0, 78, 2,
                53, 45.0, 43, 0.0, 44, 0.0, 45, -2.2, 46, 2.2, 79, 0,  //
                53, 135.0, 43, 0.0, 44, 0.0, 45, 2.2, 46, 2.2, 79, 2, 49, 1.0, 49, -1.0,  //
                98, 1, 10, pt(1, 1), kRbEnd);
}

std::vector<double> values(const resbuf_16* data, int code) {
  std::vector<double> out;
  for (const resbuf_16* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == code) out.push_back(rb->resval.rreal);
  return out;
}

TEST(HatchMoveOrigin, EveryLineShiftsAndTheFirstSeedMoves) {
  resbuf_16* h = twoLineHatch();
  ASSERT_EQ(hatchMoveOrigin(h, GcGePoint2d(5, 2)), kOriginMoved);
  EXPECT_EQ(values(h, 43), (std::vector<double>{5, 5}));
  EXPECT_EQ(values(h, 44), (std::vector<double>{2, 2}));
  EXPECT_EQ(values(h, 45), (std::vector<double>{-2.2, 2.2})) << "offsets stay";
  const resbuf_16* seed = rbFind(rbFind(h, 98), 10);
  ASSERT_NE(seed, nullptr);
  EXPECT_EQ(seed->resval.rpoint[0], 11);
  EXPECT_EQ(seed->resval.rpoint[1], 11);
  rbFree(h);

  // An origin (3, 3) kept in the host's XData: the shift is P - (3, 3) and
  // the kept point becomes P.
  rbPtr xdata;
  resbuf_16* kept = rbList(nullptr, 0, "HATCH", 78, 1, 53, 0.0, 43, 1.0, 44, 1.0, 45, 0.0, 46, 1.0, 79, 0, 98, 1,
                           10, pt(0, 0), 1001, "acad", 1010, pt(3, 3), kRbEnd);
  ASSERT_EQ(hatchMoveOrigin(kept, GcGePoint2d(5, 2)), kOriginMoved);
  EXPECT_EQ(values(kept, 43), (std::vector<double>{3}));
  EXPECT_EQ(values(kept, 44), (std::vector<double>{0}));
  const resbuf_16* origin = rbFind(kept, 1010);
  EXPECT_EQ(origin->resval.rpoint[0], 5);
  EXPECT_EQ(origin->resval.rpoint[1], 2);
  rbFree(kept);
}

TEST(HatchMoveOrigin, DataThatIsNoPatternIsRefused) {
  struct row {
    const char* what;
    resbuf_16* data;
    int result;
  } rows[] = {
      {"solid: no group 78", rbList(nullptr, 0, "HATCH", 2, "SOLID", 70, 1, 98, 1, 10, pt(0, 0), kRbEnd),
       kNoPatternData},
      {"78 without 43 and 44", rbList(nullptr, 0, "HATCH", 78, 1, 53, 0.0, kRbEnd), kNoPatternData},
      {"a seed point inside the lines",
       rbList(nullptr, 0, "HATCH", 78, 2, 53, 0.0, 43, 0.0, 44, 0.0, 10, pt(0, 0), 43, 0.0, 44, 0.0, kRbEnd),
       kForeignPatternGroup},
      {"cut after the first line", rbList(nullptr, 0, "HATCH", 78, 2, 53, 0.0, 43, 0.0, 44, 0.0, 45, 0.0, kRbEnd),
       kPatternDataCut},
  };
  for (const row& r : rows) {
    EXPECT_EQ(hatchMoveOrigin(r.data, GcGePoint2d(5, 2)), r.result) << r.what;
    rbFree(r.data);
  }
}

// The selection made again: only "HATCH" hatches with pattern data change.
std::vector<resbuf_16*> g_buffer;
std::size_t g_next = 0;
std::vector<resbuf_16*> g_made;

TEST(HatchChangeBase, OnlyPatternHatchesChange) {
  vltest::standInHost host;
  Export2D* t = host.table();
  g_buffer = {twoLineHatch(), twoLineHatch("hatch"),
              rbList(nullptr, 0, "LINE", 8, "0", 10, pt(0, 0), 11, pt(1, 0), kRbEnd),
              rbList(nullptr, 0, "HATCH", 2, "SOLID", 70, 1, kRbEnd)};
  g_next = 0;
  t->alt_entnext = [](int first) -> resbuf_16* {
    if (first) g_next = 0;
    return g_next < g_buffer.size() ? g_buffer[g_next++] : nullptr;
  };
  t->alt_entmake_bin = [](const resbuf_16* data, int) {
    g_made.push_back(rbCopy(data));
    return 5100;
  };
  EXPECT_EQ(hatchChangeBase(t, GcGePoint2d(5, 2)), 0);
  ASSERT_EQ(g_made.size(), 4u);
  EXPECT_EQ(values(g_made[0], 43), (std::vector<double>{5, 5}));
  EXPECT_EQ(values(g_made[1], 43), (std::vector<double>{0, 0})) << "\"hatch\" is no hatch";
  EXPECT_EQ(values(g_buffer[0], 43), (std::vector<double>{0, 0})) << "the buffer's own data stay";
  for (resbuf_16* rb : g_made) rbFree(rb);
  for (resbuf_16* rb : g_buffer) rbFree(rb);
  g_made.clear();
  g_buffer.clear();
}

}  // namespace
