// What a builder makes of the lists it is given: the preparations of every
// copy, the polyline conversion and the TRANSFORM directive.
#include <gtest/gtest.h>

#include "list_text.h"
#include "resbuf/chain.h"
#include "services/builders/builders.h"
#include "services/builders/dxf_builder.h"
#include "services/builders/queue_steps.h"

namespace {

const double kP1[3] = {1, 2, 0};
const double kP2[3] = {4, 6, 0};
const std::int32_t kNoName[2] = {0, 0};

struct Owned {
  resbuf_16* list;
  ~Owned() { freeResbufA(list, false); }
};

std::string queuedText(dxfBuilder& b, ListKind kind, std::size_t index) {
  const auto& lists = b.lists(kind);
  return index < lists.size() ? listText(lists[index]) : "(none)";
}

TEST(QueueSteps, EachCopyIsPrepared) {
  struct Case {
    const char* what;
    resbuf_16* list;
    const char* queued;
  };
  Case cases[] = {
      {"62 and 6 after AcDbEntity, 62 first",
       buildResbufA(0, 0, "LINE", 100, "AcDbEntity", 8, "0", 10, kP1, 11, kP2, kBuildEndDxf),
       "0=LINE 100=AcDbEntity 62=256 6=BYLAYER 8=0 10=(1,2,0) 11=(4,6,0)"},
      {"without AcDbEntity after the group 0",
       buildResbufA(0, 0, "LINE", 8, "0", 10, kP1, kBuildEndDxf),
       "0=LINE 62=256 6=BYLAYER 8=0 10=(1,2,0)"},
      {"first 100 not AcDbEntity",
       buildResbufA(0, 0, "LINE", 100, "AcDbLine", 6, "DASHED", kBuildEndDxf),
       "0=LINE 62=256 100=AcDbLine 6=DASHED"},
      {"both present: unchanged",
       buildResbufA(0, 0, "LINE", 62, 1, 6, "X", kBuildEndDxf), "0=LINE 62=1 6=X"},
      {"linetype of the XData does not count",
       buildResbufA(0, 0, "LINE", 62, 1, 1001, "APP", 1000, "6", kBuildEndDxf),
       "0=LINE 6=BYLAYER 62=1 -3 1001=APP 1000=6"},
      {"leading -1 left out", buildResbufA(0, -1, kNoName, 0, "POINT", 62, 1, 6, "X", kBuildEndDxf),
       "0=POINT 62=1 6=X"},
      {"lineweight 255", buildResbufA(0, 0, "LINE", 62, 1, 6, "X", 370, 255, kBuildEndDxf),
       "0=LINE 62=1 6=X 370=-1"},
      {"lineweight 300", buildResbufA(0, 0, "LINE", 62, 1, 6, "X", 370, 300, kBuildEndDxf),
       "0=LINE 62=1 6=X 370=44"},
      {"lineweight 211 kept", buildResbufA(0, 0, "LINE", 62, 1, 6, "X", 370, 211, kBuildEndDxf),
       "0=LINE 62=1 6=X 370=211"},
      {"lineweight -3 kept", buildResbufA(0, 0, "LINE", 62, 1, 6, "X", 370, -3, kBuildEndDxf),
       "0=LINE 62=1 6=X 370=-3"},
      {"lineweight 1000 at most 211",
       buildResbufA(0, 0, "LINE", 62, 1, 6, "X", 370, 1000, kBuildEndDxf),
       "0=LINE 62=1 6=X 370=211"},
      {"marker put before the XData",
       buildResbufA(0, 0, "LINE", 62, 1, 6, "X", 1001, "APP", 1070, 3, kBuildEndDxf),
       "0=LINE 62=1 6=X -3 1001=APP 1070=3"},
      {"marker already there",
       buildResbufA(0, 0, "LINE", 62, 1, 6, "X", -3, 1001, "APP", 1070, 3, kBuildEndDxf),
       "0=LINE 62=1 6=X -3 1001=APP 1070=3"},
      {"HATCH gets its extrusion after the first 10",
       buildResbufA(0, 0, "HATCH", 62, 1, 6, "X", 10, kP1, 10, kP2, kBuildEndDxf),
       "0=HATCH 62=1 6=X 10=(1,2,0) 210=(0,0,1) 10=(4,6,0)"},
      {"hatch (case ignored) with 210 unchanged",
       buildResbufA(0, 0, "hatch", 62, 1, 6, "X", 10, kP1, 210, kP2, kBuildEndDxf),
       "0=hatch 62=1 6=X 10=(1,2,0) 210=(4,6,0)"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.list, nullptr);
    Owned own{c.list};
    dxfBuilder b;
    EXPECT_EQ(b.queue(c.list, ListKind::Entity, true), QueueResult::Queued);
    EXPECT_EQ(queuedText(b, ListKind::Entity, 0), c.queued);
    EXPECT_NE(b.lists(ListKind::Entity)[0], c.list);  // a copy
  }
}

TEST(QueueSteps, LineweightClamp) {
  const int cases[][2] = {{255, -1}, {300, 44}, {211, 211}, {-3, -3}, {212, 211},
                          {-4, 211}, {256, 0}, {-200, 56}};
  for (const auto& c : cases) EXPECT_EQ(builders::clampLineweight(c[0]), c[1]) << c[0];
}

// POLYLINE on layer WALL, closed, start width 5, elevation 2, vertices with
// bulges 0, 0.5, 0, then SEQEND.
struct PolylineLists {
  resbuf_16* lists[5];
  PolylineLists() {
    const double elevation[3] = {0, 0, 2};
    const double v[3][3] = {{0, 0, 2}, {10, 0, 2}, {10, 5, 2}};
    lists[0] = buildResbufA(0, 0, "POLYLINE", 100, "AcDbEntity", 8, "WALL", 100, "AcDb2dPolyline",
                            66, 1, 10, elevation, 70, 1, 40, 5.0, 41, 5.0, kBuildEndDxf);
    const double bulges[3] = {0, 0.5, 0};
    for (int i = 0; i < 3; ++i)
      lists[i + 1] = buildResbufA(0, 0, "VERTEX", 8, "WALL", 10, v[i], 42, bulges[i], kBuildEndDxf);
    lists[4] = buildResbufA(0, 0, "SEQEND", 8, "WALL", kBuildEndDxf);
  }
  ~PolylineLists() {
    for (resbuf_16* l : lists) freeResbufA(l, false);
  }
};

constexpr const char* kConvertedPolyline =
    "0=LWPOLYLINE 100=AcDbEntity 62=256 6=BYLAYER 8=WALL 100=AcDbPolyline 90=3 70=1 43=5 38=2 "
    "10=(0,0,0) 10=(10,0,0) 42=0.5 10=(10,5,0)";

TEST(PolylineConversion, BecomesTheLightweightPolylineOfItsVertices) {
  PolylineLists p;
  dxfBuilder b;
  for (resbuf_16* l : p.lists) EXPECT_EQ(b.queue(l, ListKind::Entity, true), QueueResult::Queued);
  ASSERT_EQ(b.count(ListKind::Entity), 1);
  EXPECT_EQ(queuedText(b, ListKind::Entity, 0), kConvertedPolyline);
  EXPECT_FALSE(b.conversionPending());
}

TEST(PolylineConversion, BlockListsConvertedOnlyWithTheFlag) {
  PolylineLists p;
  dxfBuilder b;
  for (resbuf_16* l : p.lists) b.queue(l, ListKind::Block, true);
  ASSERT_EQ(b.count(ListKind::Block), 1);
  EXPECT_EQ(queuedText(b, ListKind::Block, 0), kConvertedPolyline);

  dxfBuilder plain;
  for (resbuf_16* l : p.lists) plain.queue(l, ListKind::Block, false);
  EXPECT_EQ(plain.count(ListKind::Block), 5);
}

TEST(PolylineConversion, XDataAndHeaderGroupsCarriedOver) {
  const double elevation[3] = {0, 0, 0};
  const double v[3] = {3, 4, 0};
  Owned pl{buildResbufA(0, -1, kNoName, 0, "POLYLINE", 5, "2A", 8, "L", 6, "DASHED", 62, 3, 48, 2.0,
                        92, 7, 39, 1.5, 10, elevation, 70, 0x85, 1001, "APP", 1000, "x", kBuildEndDxf)};
  Owned vx{buildResbufA(0, 0, "VERTEX", 10, v, kBuildEndDxf)};
  Owned end{buildResbufA(0, 0, "SEQEND", kBuildEndDxf)};
  dxfBuilder b;
  b.queue(pl.list, ListKind::Entity, true);
  b.queue(vx.list, ListKind::Entity, true);
  b.queue(end.list, ListKind::Entity, true);
  EXPECT_EQ(queuedText(b, ListKind::Entity, 0),
            "0=LWPOLYLINE 100=AcDbEntity 5=2A 8=L 6=DASHED 62=3 48=2 92=7 62=3 100=AcDbPolyline 90=1 "
            "70=129 38=0 39=1.5 10=(3,4,0) -3 1001=APP 1000=x");
}

TEST(PolylineConversion, ListsWithoutTheirKeyGroupsRefused) {
  const double v[3] = {1, 1, 0};
  Owned noLayer{buildResbufA(0, 0, "POLYLINE", 70, 0, kBuildEndDxf)};
  Owned pl{buildResbufA(0, 0, "POLYLINE", 8, "0", kBuildEndDxf)};
  Owned noPoint{buildResbufA(0, 0, "VERTEX", 8, "0", 42, 1.0, kBuildEndDxf)};
  Owned vx{buildResbufA(0, 0, "VERTEX", 8, "0", 10, v, kBuildEndDxf)};
  Owned end{buildResbufA(0, 0, "SEQEND", kBuildEndDxf)};
  dxfBuilder b;
  EXPECT_EQ(b.queue(noLayer.list, ListKind::Entity, true), QueueResult::Refused);
  EXPECT_FALSE(b.conversionPending());
  b.queue(pl.list, ListKind::Entity, true);
  EXPECT_EQ(b.queue(noPoint.list, ListKind::Entity, true), QueueResult::Refused);
  EXPECT_TRUE(b.conversionPending());
  b.queue(vx.list, ListKind::Entity, true);
  b.queue(end.list, ListKind::Entity, true);
  EXPECT_EQ(queuedText(b, ListKind::Entity, 0),
            "0=LWPOLYLINE 100=AcDbEntity 62=256 6=BYLAYER 8=0 100=AcDbPolyline 90=1 10=(1,1,0)");
  EXPECT_EQ(alt_entmake_txt(noLayer.list, 0), RTREJ);
  DXF_HEADER();
}

TEST(PolylineConversion, AListOtherThanSeqendIsKeptAfterThePolyline) {
  const double v[3] = {1, 1, 0};
  Owned pl{buildResbufA(0, 0, "POLYLINE", 8, "0", kBuildEndDxf)};
  Owned vx{buildResbufA(0, 0, "VERTEX", 10, v, kBuildEndDxf)};
  Owned line{buildResbufA(0, 0, "LINE", 62, 1, 6, "X", 10, v, kBuildEndDxf)};
  dxfBuilder b;
  b.queue(pl.list, ListKind::Entity, true);
  b.queue(vx.list, ListKind::Entity, true);
  b.queue(line.list, ListKind::Entity, true);
  ASSERT_EQ(b.count(ListKind::Entity), 2);
  EXPECT_EQ(queuedText(b, ListKind::Entity, 1), "0=LINE 62=1 6=X 10=(1,1,0)");
}

TEST(TransformDirective, MovesLaterEntityListsOfTheSameBuild) {
  const double zero[3] = {0, 0, 0};
  const double x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
  const double moved[3] = {100, 0, 0};
  Owned directive{buildResbufA(0, 0, "TRANSFORM", 1, "WCS", 10, zero, 11, x, 12, y, 13, z, 2, "WCS",
                               15, moved, 16, x, 17, y, 18, z, kBuildEndDxf)};
  Owned bad{buildResbufA(0, 0, "TRANSFORM", 1, "NOWHERE", kBuildEndDxf)};
  Owned line{buildResbufA(0, 0, "LINE", 62, 1, 6, "X", 10, kP1, 11, kP2, kBuildEndDxf)};

  DXF_HEADER_BIN();
  EXPECT_EQ(alt_entmake_bin(line.list, 0), RTNORM);
  EXPECT_EQ(alt_entmake_bin(directive.list, 0), RTNORM);
  EXPECT_EQ(alt_entmake_bin(bad.list, 0), RTNORM);  // refused, the move stays
  EXPECT_EQ(alt_entmake_bin(line.list, 0), RTNORM);
  EXPECT_EQ(alt_blkmake_bin(1, line.list, 0, 0, 0, 0), RTNORM);
  dxfBuilder* b = binaryBuilder();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->count(ListKind::Entity), 2);
  EXPECT_EQ(queuedText(*b, ListKind::Entity, 0), "0=LINE 62=1 6=X 10=(1,2,0) 11=(4,6,0)");
  EXPECT_EQ(queuedText(*b, ListKind::Entity, 1), "0=LINE 62=1 6=X 10=(101,2,0) 11=(104,6,0)");
  EXPECT_EQ(queuedText(*b, ListKind::Block, 0), "0=LINE 62=1 6=X 10=(1,2,0) 11=(4,6,0)");
  // A new build starts without the move.
  DXF_HEADER_BIN();
  alt_entmake_bin(line.list, 0);
  EXPECT_EQ(queuedText(*binaryBuilder(), ListKind::Entity, 0),
            "0=LINE 62=1 6=X 10=(1,2,0) 11=(4,6,0)");
  DXF_HEADER_BIN();
}

TEST(EntityMakers, NullListsAndTheCurrentMaker) {
  EXPECT_EQ(alt_entmake_txt(nullptr, 0), RTREJ);
  EXPECT_EQ(alt_entmake_bin(nullptr, 0), RTREJ);
  EXPECT_EQ(alt_entmake_binW(nullptr, nullptr), RTREJ);
  Owned line{buildResbufA(0, 0, "LINE", 10, kP1, kBuildEndDxf)};

  DXF_HEADER_BIN();
  alt_entmake(line.list, 0);
  EXPECT_EQ(binaryBuilder()->count(ListKind::Entity), 1);
  EXPECT_EQ(textBuilder(), nullptr);
  DXF_HEADER();
  alt_entmake(line.list, 0);
  EXPECT_EQ(textBuilder()->count(ListKind::Entity), 1);
  DXF_HEADER();
  DXF_HEADER_BIN();
}

}  // namespace
