// The band XData found in entity data, and the closing line's layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gcge/GcGeLineSeg2d.h"
#include "insulation/insulation_edit.h"
#include "shared/rb/rb_chain.h"

namespace {

using insulation::closingLineLayer;
using insulation::readInsulationXData;

double* pt(double x, double y) {
  static thread_local double ring[8][3];
  static thread_local int next = 0;
  double* p = ring[next++ % 8];
  p[0] = x;
  p[1] = y;
  p[2] = 0;
  return p;
}

TEST(InsulationXData, PatternAndLineTypeBandsAndOtherArrangements) {
  struct row {
    const char* what;
    resbuf_16* data;
    bool found;
    const char* text;
    double x, y;
  } rows[] = {
      {"pattern band", rbList(nullptr, 0, "INSERT", 1001, "vl_lt_elem", 1000, "vl_isol-1", 1000, "SIKMA,x", kRbEnd),
       true, "SIKMA,x", 0, 0},
      {"line-type band",
       rbList(nullptr, 0, "LINE", 1001, "VL_LT_ELEM", 1000, "VL_ISOL-2", 1000, "DASHED", 1000, "popis", 1010,
              pt(2.5, 0.5), 1010, pt(1, 100), kRbEnd),
       true, "DASHED", 2.5, 0.5},
      {"a closing mark first, the band after it",
       rbList(nullptr, 0, "LINE", 1001, "VL_LT_ELEM", 1000, "00", 1001, "VL_LT_ELEM", 1000, "VL_ISOL-1", 1000, "A",
              kRbEnd),
       true, "A", 0, 0},
      {"a line-type band without its point",
       rbList(nullptr, 0, "LINE", 1001, "VL_LT_ELEM", 1000, "VL_ISOL-2", 1000, "DASHED", 1000, "popis", kRbEnd),
       false, nullptr, 0, 0},
      {"another application", rbList(nullptr, 0, "LINE", 1001, "VL_WW", 1000, "VL_ISOL-1", 1000, "A", kRbEnd), false,
       nullptr, 0, 0},
      {"no text after the marker", rbList(nullptr, 0, "LINE", 1001, "VL_LT_ELEM", 1000, "VL_ISOL-1", kRbEnd), false,
       nullptr, 0, 0},
  };
  for (const row& r : rows) {
    const char* text = nullptr;
    double point[3] = {9, 9, 9};
    EXPECT_EQ(readInsulationXData(r.data, &text, point), r.found) << r.what;
    if (r.found) {
      EXPECT_EQ(std::string(text), r.text) << r.what;
      EXPECT_EQ(point[0], r.x) << r.what;
      EXPECT_EQ(point[1], r.y) << r.what;
    }
    rbFree(r.data);
  }
}

TEST(InsulationXData, ClosingLineLayerMatchesEitherDirection) {
  std::vector<curveEnds> records;
  GcGeLineSeg2d a(GcGePoint2d(0, 0), GcGePoint2d(0, 100)), b(GcGePoint2d(1000, 100), GcGePoint2d(1000, 0));
  records.emplace_back(GcGeLineSeg2d(GcGePoint2d(0, 100), GcGePoint2d(1000, 100)), "HRANICE");
  records.emplace_back(GcGeLineSeg2d(GcGePoint2d(0, 100), GcGePoint2d(0, 0)), "UZAVRENI");
  records.emplace_back(b, "JINA");
  EXPECT_STREQ(closingLineLayer(a, records, false), "UZAVRENI") << "reversed ends";
  EXPECT_EQ(records.size(), 3u);
  EXPECT_STREQ(closingLineLayer(a, records, true), "UZAVRENI");
  EXPECT_EQ(records.size(), 2u);
  EXPECT_EQ(closingLineLayer(a, records, true), nullptr);
  EXPECT_STREQ(closingLineLayer(b, records, true), "JINA");
  EXPECT_EQ(records.size(), 1u);
}

}  // namespace
