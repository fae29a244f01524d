// Segments read back from entity data: the XData a tiling line carries,
// the records that do not match, circles, and the entities refused.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "drafting/tiling/tiling_xdata.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"
#include "tiling_fixture.h"

using namespace tilingtest;

namespace {

// The entity data of an open or closed LWPOLYLINE through the points with
// the XData (taken over; null for none).
resbuf_16* polylineData(const std::vector<GcGePoint2d>& points, bool closed, resbuf_16* xdata) {
  GcGePoint2dArray vertices;
  for (const GcGePoint2d& p : points)
    vertices.append(p);
  entProps props;
  props.layer = "OBKLADY";
  props.extra = xdata;
  resbuf_16* data = entBuilder2D::polyline(props, vertices, closed);
  rbFree(xdata);
  return data;
}

// The XData of a tiling line: the header and the records as given, then
// the room block (when an id is given) and the offset block.
struct record {
  const char* label;
  int bottom, top, flags;
};
resbuf_16* xdataOf(const std::vector<record>& records, const char* room = nullptr,
                   double offset = 0.0, int typeId = 4) {
  resbuf_16* chain = rbList(nullptr, 1001, "VL_LT_ELEM6", 1000, "200", 1000, "Dlažba", 1070, 0,
                            1070, typeId, kRbEnd);
  for (const record& r : records)
    rbTail(chain)->rbnext = rbList(nullptr, 1000, r.label, 1070, r.bottom, 1070, r.top, 1070, 0,
                                   1070, r.flags, kRbEnd);
  if (room)
    rbTail(chain)->rbnext = rbList(nullptr, 1001, "VL_LT_TILING_ROOM", 1000, room, kRbEnd);
  rbTail(chain)->rbnext = rbList(nullptr, 1001, "VL_LT_TILING_OFFSET", 1040, offset, kRbEnd);
  return chain;
}

}  // namespace

class TilingReaders : public TilingTest {};

// Written by the layout's XData and read back, a chain keeps every
// segment's label, range and label mode, although each record carries the
// label mode of the segment after it and the last one that of the head.
TEST_F(TilingReaders, AChainOfThreeComesBackFromItsXData) {
  segments written;
  tilingSegInfo* a = lineSegment({0, 0}, {4000, 0});
  tilingSegInfo* b = lineSegment({4000, 0}, {4000, 3000});
  tilingSegInfo* c = lineSegment({4000, 3000}, {0, 3000});
  for (auto* s : {a, b, c})
    written.append(s);
  link({a, b, c});
  a->setRange(0, 1500);
  a->setLabelMode(2);
  b->setRange(300, 1200);
  b->setLabelMode(1);
  b->label = "(900)(300) sokl";
  c->setRange(0, 2000);
  c->setLabelMode(0);
  a->setChainTypeName("Dlažba");
  a->setChainTypeId(9);
  a->setChainRoom("12-AB-0");
  a->setChainOffset(50.0);

  resbuf_16* xdata = tilingXData(a);
  resbuf_16* data = polylineData({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, false, xdata);
  ASSERT_NE(data, nullptr);
  segments read;
  bool isTiling = false;
  ASSERT_TRUE(tilingSegInfo::load(data, read, &isTiling));
  EXPECT_TRUE(isTiling);
  ASSERT_EQ(read.length(), 3);
  for (int i = 0; i < 3; ++i) {
    const tilingSegInfo& w = *written[i];
    const tilingSegInfo& r = *read[i];
    EXPECT_EQ(r.label, w.label) << i;
    EXPECT_EQ(r.bottom, w.bottom) << i;
    EXPECT_EQ(r.top, w.top) << i;
    EXPECT_EQ(r.labelMode(), w.labelMode()) << i;
    EXPECT_EQ(r.tilingTypeName, "Dlažba");
    EXPECT_EQ(r.typeId, 9);
    EXPECT_EQ(r.roomId, "12-AB-0");
    EXPECT_EQ(r.offset, 50.0);
    EXPECT_TRUE(r.startPoint.isEqualTo(w.startPoint)) << i;
    EXPECT_TRUE(r.endPoint.isEqualTo(w.endPoint)) << i;
    EXPECT_EQ(r.sourceData.head(), read[0]->sourceData.head());
  }
  EXPECT_EQ(read[0]->prev, nullptr);
  EXPECT_EQ(read[0]->next, read[1]);
  EXPECT_EQ(read[2]->prev, read[1]);
  EXPECT_EQ(read[2]->next, nullptr);
  // The source is a copy of the entity data.
  EXPECT_NE(read[0]->sourceData.head(), data);
  EXPECT_STREQ(read[0]->sourceData.head()->resval.rstring, "LWPOLYLINE");
  rbFree(data);
}

TEST_F(TilingReaders, TheLayoutsXDataInDetail) {
  segments chain;
  tilingSegInfo* a = lineSegment({0, 0}, {10, 0});
  tilingSegInfo* b = lineSegment({10, 0}, {10, 20});
  chain.append(a);
  chain.append(b);
  link({a, b});
  a->labelOn = true;
  b->labelOn = b->leader = true;
  a->endClosing = 1;
  a->setChainTypeId(40000);  // 16-bit on the drawing
  a->setChainOffset(2.5);
  resbuf_16* xdata = tilingXData(a);
  std::string groups;
  for (const resbuf_16* rb = xdata; rb; rb = rb->rbnext) {
    groups += std::to_string(rb->restype) + "=";
    if (rb->restype == 1070)
      groups += std::to_string(rb->resval.rint);
    else if (rb->restype == 1040)
      groups += std::to_string(rb->resval.rreal);
    else
      groups += rb->resval.rstring;
    groups += " ";
  }
  // No room block without a room id; the head with end closing counts 0.
  EXPECT_EQ(groups,
            "1001=VL_LT_ELEM6 1000=200 1000= 1070=0 1070=-25536 "
            "1000=(1200) 1070=0 1070=1200 1070=0 1070=131 "
            "1000=(1200) 1070=0 1070=1200 1070=0 1070=1 "
            "1001=VL_LT_TILING_OFFSET 1040=2.500000 1040=0.000000 1040=20.000000 ");
  rbFree(xdata);
}

// Segments past the records keep their defaults, with neither the room id
// nor the offset of the tiling.
TEST_F(TilingReaders, SegmentsBeyondTheRecordsKeepTheirDefaults) {
  resbuf_16* xdata = xdataOf({{"A", 0, 1000, 128 + 1}, {"B", 200, 800, 256 + 0}, {"C", 100, 400, 384}},
                             "%%U2.01", 30.0);
  resbuf_16* data = polylineData({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, false, xdata);
  segments read;
  bool isTiling = false;
  ASSERT_TRUE(tilingSegInfo::load(data, read, &isTiling));
  EXPECT_TRUE(isTiling);
  ASSERT_EQ(read.length(), 4);
  const char* labels[] = {"A", "B", "C", "(1200)"};
  int bottoms[] = {0, 200, 100, 0}, tops[] = {1000, 800, 400, 1200};
  int modes[] = {0, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(read[i]->label, labels[i]) << i;
    EXPECT_EQ(read[i]->bottom, bottoms[i]) << i;
    EXPECT_EQ(read[i]->top, tops[i]) << i;
    EXPECT_EQ(read[i]->labelMode(), modes[i]) << i;
    EXPECT_EQ(read[i]->tilingTypeName, "Dlažba") << i;
    EXPECT_EQ(read[i]->typeId, 4) << i;
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(read[i]->roomId, "2.01") << i;
    EXPECT_EQ(read[i]->offset, 30.0) << i;
  }
  EXPECT_TRUE(read[3]->roomId.empty());
  EXPECT_EQ(read[3]->offset, 0.0);
  rbFree(data);
}

// A record that names another segment is skipped; the next segment reads
// the record after it, and the label mode the skipped one held is lost
// rather than given to the wrong segment.
TEST_F(TilingReaders, ARecordOfAnotherSegmentIsSkipped) {
  resbuf_16* xdata = xdataOf({{"A", 0, 1000, 128 + 1}, {"B", 200, 800, 128 * 5 + 1}, {"C", 100, 400, 3}});
  resbuf_16* data = polylineData({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, false, xdata);
  segments read;
  ASSERT_TRUE(tilingSegInfo::load(data, read));
  ASSERT_EQ(read.length(), 3);
  EXPECT_EQ(read[0]->label, "A");
  EXPECT_EQ(read[0]->labelMode(), 2);  // from the tail's record
  EXPECT_EQ(read[1]->label, "(1200)");
  EXPECT_EQ(read[1]->labelMode(), 0);
  EXPECT_EQ(read[2]->label, "C");
  EXPECT_EQ(read[2]->top, 400);
  EXPECT_EQ(read[2]->labelMode(), 0);
  rbFree(data);
}

// 1070 groups are 16-bit: a height of 40000 comes back as -25536 (which
// then is the bottom), and past 256 segments the record position wraps so
// that those records match no segment.
TEST_F(TilingReaders, SixteenBitGroupsWrap) {
  constexpr int count = 258;
  segments written;
  std::vector<GcGePoint2d> points;
  tilingSegInfo* before = nullptr;
  for (int i = 0; i < count; ++i) {
    tilingSegInfo* s = lineSegment({10.0 * i, 0}, {10.0 * (i + 1), 0});
    s->setRange(100, 500);
    s->labelOn = true;
    if (before)
      link({before, s});
    before = s;
    written.append(s);
    points.push_back(s->startPoint);
  }
  points.push_back(written.last()->endPoint);
  written[0]->top = 40000;
  resbuf_16* data = polylineData(points, false, tilingXData(written[0]));
  segments read;
  ASSERT_TRUE(tilingSegInfo::load(data, read));
  ASSERT_EQ(read.length(), count);
  EXPECT_EQ(read[0]->bottom, -25536);
  EXPECT_EQ(read[0]->top, 100);
  for (int i = 1; i < 255; ++i) {
    ASSERT_EQ(read[i]->top, 500) << i;
    ASSERT_TRUE(read[i]->labelOn) << i;
  }
  // Segment 256 (index 255) and 257: 128 * 256 does not fit.
  for (int i : {255, 256}) {
    EXPECT_EQ(read[i]->top, 1200) << i;
    EXPECT_FALSE(read[i]->labelOn) << i;
  }
  EXPECT_EQ(read[count - 1]->top, 500);
  EXPECT_FALSE(read[count - 1]->labelOn);  // its mode was in a record that wrapped
  EXPECT_TRUE(read[0]->labelOn);
  rbFree(data);
}

TEST_F(TilingReaders, CirclesAndTheEntitiesRefused) {
  const double at[] = {5, 5, 0};
  resbuf_16* circle = rbList(nullptr, 0, "CIRCLE", 8, "0", 10, at, 40, 2.0, kRbEnd);
  segments read;
  bool isTiling = true;
  ASSERT_TRUE(tilingSegInfo::load(circle, read, &isTiling));
  EXPECT_FALSE(isTiling);
  ASSERT_EQ(read.length(), 2);
  EXPECT_EQ(read[0]->next, read[1]);
  EXPECT_EQ(read[1]->prev, read[0]);
  EXPECT_EQ(read[0]->prev, nullptr);
  EXPECT_EQ(read[1]->next, nullptr);
  EXPECT_TRUE(read[0]->startPoint.isEqualTo({7, 5}));
  EXPECT_TRUE(read[0]->endPoint.isEqualTo({3, 5}));
  EXPECT_TRUE(read[1]->startPoint.isEqualTo({3, 5}));
  EXPECT_TRUE(read[1]->endPoint.isEqualTo({7, 5}));
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(read[i]->curve->type(), GcGe::kCircArc2d);
    EXPECT_NEAR(read[i]->curve->length(), 2 * std::numbers::pi, 1e-9);
    EXPECT_NE(read[i]->sourceData.head(), nullptr);
  }
  // The upper half first: its middle lies above the centre.
  EXPECT_GT(read[0]->curve->evalPoint(std::numbers::pi / 2).y, 5.0);

  const double centre[] = {0, 0, 0}, major[] = {4, 0, 0};
  resbuf_16* ellipse = rbList(nullptr, 0, "ELLIPSE", 8, "0", 10, centre, 11, major, 40, 0.5, 41, 0.0,
                              42, 2 * std::numbers::pi, kRbEnd);
  resbuf_16* text = rbList(nullptr, 0, "TEXT", 8, "0", 10, centre, 40, 1.0, 1, "x", kRbEnd);
  GcGeCompositeCurve2d withEllipse;
  withEllipse.append(new GcGeLineSeg2d(GcGePoint2d(0, 0), GcGePoint2d(1, 0)));
  withEllipse.append(new GcGeEllipArc2d(GcGePoint2d(1, 1), GcGeVector2d(0, -1), GcGeVector2d(1, 0),
                                        1, 0.5, 0, std::numbers::pi));
  for (const resbuf_16* refused : {(const resbuf_16*)ellipse, (const resbuf_16*)text}) {
    isTiling = true;
    EXPECT_FALSE(tilingSegInfo::load(refused, read, &isTiling));
    EXPECT_FALSE(isTiling);
  }
  EXPECT_FALSE(tilingSegInfo::fromCurve(withEllipse, nullptr, read));
  EXPECT_EQ(read.length(), 2);
  for (resbuf_16* chain : {circle, ellipse, text})
    rbFree(chain);
}

TEST_F(TilingReaders, PickedPointsGiveSingleSegmentChains) {
  GcGePoint2dArray points;
  segments read;
  EXPECT_TRUE(tilingSegInfo::fromPoints(points, read));
  points.append({0, 0});
  EXPECT_TRUE(tilingSegInfo::fromPoints(points, read));
  EXPECT_EQ(read.length(), 0);
  points.append({10, 0});
  points.append({10, 5});
  ASSERT_TRUE(tilingSegInfo::fromPoints(points, read));
  ASSERT_EQ(read.length(), 2);
  EXPECT_EQ(read[0]->next, nullptr);
  EXPECT_EQ(read[1]->prev, nullptr);
  EXPECT_TRUE(read[1]->startPoint.isEqualTo({10, 0}));
  EXPECT_TRUE(read[1]->endPoint.isEqualTo({10, 5}));
  EXPECT_TRUE(read[1]->sourceData.empty());
  EXPECT_EQ(read[1]->label, "(1200)");
}
