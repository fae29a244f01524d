// Strip foundation items: reading foundation parts from entity data, the
// projection into the profile (a table of places worked out by hand), the
// order along the route and the alignment on the base line.
#include "drafting/foundation/strip_foundation_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chain_text.h"
#include "foundation_fixture.h"
#include "shared/geometry/tol_scope.h"
#include "testsupport/stand_in_host.h"

namespace {

using namespace foundationtest;
using chaintext::owned;

using pairs = std::vector<std::pair<std::string, std::string>>;

const pairs kDefaults = {{"ZP_A", "0.000"}, {"ZP_B", "1.000"}, {"ZP_C", "0.100"},
                         {"ZP_D", "0.100"}, {"ZP_E", "0.200"}, {"ZP_F", "0.500"},
                         {"ZP_G", "0.400"}, {"ZP_H", "0.100"}};

// The defaults with one pair's key and value changed (an empty key drops
// the pair).
pairs with(int index, const std::string& key, const std::string& value) {
  pairs changed = kDefaults;
  changed[std::size_t(index)] = {key, value};
  if (key.empty())
    changed.erase(changed.begin() + index);
  return changed;
}

// A plumbing part's entity data.
std::string partChain(const char* id, const pairs& values = kDefaults,
                      const char* insertion = "10 1500,-200,0", const char* type = "0") {
  std::string text = std::string("0 INSERT | 8 ZTI | 2 *U5 | ") + insertion +
                     " | 1001 KVZ_DATA | 1000 " + id + " | 1000 _TYPE | 1000 " + type;
  for (const auto& [key, value] : values)
    text += " | 1000 " + key + " | 1000 " + value;
  return text;
}

TEST(FoundationItem, ReadFromEntity) {
  vltest::standInHost host;  // a table without a part database
  struct Case {
    const char* what;
    std::string chain;
    double d;  // ZP_D read, in metres; NAN: rejected
  } cases[] = {
      {"the dialog's values", partChain("ZKS0000-0001"), 0.1},
      {"an id in another case", partChain("zks0000-0001"), NAN},
      {"another id", partChain("ZKS0000-0002"), NAN},
      {"a value beginning with a letter", partChain("ZKS0000-0001", with(3, "ZP_D", "m0.1")), NAN},
      {"letters after a number", partChain("ZKS0000-0001", with(3, "ZP_D", "0.25m")), 0.25},
      {"space before a number", partChain("ZKS0000-0001", with(3, "ZP_D", " 0.3")), 0.3},
      {"not a finite number", partChain("ZKS0000-0001", with(3, "ZP_D", "inf")), NAN},
      {"a key in small letters", partChain("ZKS0000-0001", with(3, "zp_d", "0.050")), 0.05},
      {"a key missing", partChain("ZKS0000-0001", with(7, "", "")), NAN},
      {"no insertion point", partChain("ZKS0000-0001", kDefaults, "41 1"), NAN},
      {"another profession", partChain("EKS0000-0001"), NAN},
      {"a part of the profile without a part database",
       partChain("ZVP0000-0010", {}, "10 1,2,0", "2097281"), NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owned chain(c.chain);
    stripFoundationItem item;
    int read = item.readFromEntity(chain, 1000, host.table());
    if (std::isnan(c.d)) {
      EXPECT_NE(read, 0);
      continue;
    }
    ASSERT_EQ(read, 0);
    EXPECT_EQ(item.kind, kItemFoundation);
    EXPECT_EQ(point(item.planPoint), "1500,-200");
    EXPECT_DOUBLE_EQ(item.values[kValueB], 1000.0);
    EXPECT_DOUBLE_EQ(item.values[kValueD], c.d * 1000.0);
    EXPECT_DOUBLE_EQ(item.values[kValueG], 400.0);
    // The item holds a copy of its own.
    ASSERT_FALSE(item.entity.empty());
    EXPECT_NE(item.entity.head(), chain.chain);
    EXPECT_EQ(chaintext::show(item.entity.head()), chaintext::show(chain));
  }
  // Not an insert.
  owned line("0 LINE | 10 0,0,0 | 11 1,0,0 | 1001 KVZ_DATA | 1000 ZKS0000-0001");
  stripFoundationItem item;
  EXPECT_NE(item.readFromEntity(line, 1000, host.table()), 0);
}

// The route of one segment (0,0)-(10,0) shown at (0,-20)-(10,-21), or of
// two with (10,0)-(20,0) at (10,-21)-(20,-23); 1.5 beyond the ends, 0.5
// beside the route.
TEST(FoundationItem, ProjectionIntoTheProfile) {
  geTolScope tolerance(1.0);
  const profileSegment first{{0, 0}, {10, 0}, {0, -20}, {10, -21}};
  const profileSegment second{{10, 0}, {20, 0}, {10, -21}, {20, -23}};
  struct Case {
    const char* what;
    std::vector<profileSegment> route;
    GcGePoint2d plan;
    int segment;  // -1: on no segment
    double position;
    int beyond;
    const char* profile;
  } cases[] = {
      {"on the span", {first}, {5, 0.4}, 0, 0.5, 0, "5,-20.5"},
      {"0.6 beside the route", {first}, {5, 0.6}, -1, 0, 0, ""},
      {"before the start", {first}, {-1, 0.2}, 0, -1, 1, "-1,-20"},
      {"1.5 before the start", {first}, {-1.5, 0}, -1, 0, 0, ""},
      {"after the end of the only segment", {first}, {11, 0}, -1, 0, 0, ""},
      {"after the end of the last segment", {first, second}, {11, 0}, 1, 0.1, 0, "11,-21.2"},
      {"1 after the end of the last one", {first, second}, {21, 0}, 1, 1, 1, "21,-23"},
      {"at the corner", {first, second}, {10, 0}, 0, 1, 0, "10,-21"},
      {"a span without length in the plan", {{{3, 3}, {3, 3}, {0, -20}, {0, -25}}}, {3.2, 3}, 0,
       0.5, 0, "0,-22.5"},
      {"a span without length in the profile", {{{0, 0}, {10, 0}, {4, -20}, {4, -20}}}, {5, 0.1},
       0, 0.5, 0, "4,-20"},
      {"before a vertical span: along it", {{{0, 0}, {10, 0}, {0, -20}, {0, -30}}}, {-1, 0}, 0, -1,
       1, "0,-19"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profileSegmentArray segments;
    for (const profileSegment& s : c.route)
      segments.append(s);
    for (int kind : {kItemFoundation, kItemInnerPart}) {
      stripFoundationItem item;
      item.kind = kind;
      item.planPoint = c.plan;
      bool placed = item.projectToProfile(segments, 1.5, 0.5);
      ASSERT_EQ(placed, c.segment >= 0);
      if (!placed)
        continue;
      EXPECT_EQ(item.segmentIndex, c.segment);
      EXPECT_NEAR(item.position, c.position, 1e-12);
      EXPECT_EQ(item.beyondEnd, c.beyond);
      EXPECT_EQ(point(item.profilePoint), c.profile);
      const profileSegment& s = c.route[std::size_t(c.segment)];
      EXPECT_EQ(point(GcGePoint2d::kOrigin + item.cutDirection),
                point(GcGePoint2d::kOrigin + (s.cutEnd - s.cutStart)));
    }
  }
  // Only foundations and inner parts are projected.
  profileSegmentArray segments;
  segments.append(first);
  for (int kind : {kItemNone, kItemOuterPart}) {
    stripFoundationItem item;
    item.kind = kind;
    item.planPoint.set(5, 0);
    EXPECT_FALSE(item.projectToProfile(segments, 1.5, 0.5));
  }
}

TEST(FoundationItem, OrderAlongTheRoute) {
  struct place {
    int segment;
    int beyond;
    double position;
  };
  // In the order expected: segment 0 from before its start (farthest
  // first) over its span to after its end (nearest first), then segment 1.
  const std::vector<place> expected = {{0, 1, -1.2}, {0, 1, -0.3}, {0, 1, 0.0}, {0, 0, 0.0},
                                       {0, 0, 0.7},  {0, 0, 1.0},  {0, 1, 0.2}, {0, 1, 1.1},
                                       {1, 1, -0.5}, {1, 0, 0.1},  {1, 1, 0.4}};
  itemList list;
  for (int i : {7, 3, 10, 0, 5, 8, 2, 9, 1, 6, 4}) {
    stripFoundationItem* item = list.add(new stripFoundationItem);
    item->segmentIndex = expected[std::size_t(i)].segment;
    item->beyondEnd = expected[std::size_t(i)].beyond;
    item->position = expected[std::size_t(i)].position;
  }
  std::sort(list.items.begin(), list.items.end(),
            [](const stripFoundationItem* a, const stripFoundationItem* b) {
              return a->compare(*b) < 0;
            });
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.items[int(i)]->segmentIndex, expected[i].segment);
    EXPECT_EQ(list.items[int(i)]->beyondEnd, expected[i].beyond);
    EXPECT_EQ(list.items[int(i)]->position, expected[i].position);
  }
  EXPECT_EQ(list.items[0]->compare(*list.items[0]), 0);
}

TEST(FoundationItem, AlignmentOnTheBaseLine) {
  geTolScope tolerance(1.0);
  itemList list;
  const int kinds[] = {kItemInnerPart, kItemFoundation, kItemInnerPart, kItemFoundation,
                       kItemInnerPart};
  for (int i = 0; i < 5; ++i) {
    stripFoundationItem* item = list.add(new stripFoundationItem);
    item->kind = kinds[i];
    item->profilePoint.set(i, -21.0 - i);
  }
  alignToBaseLine(GcGeLine2d(GcGePoint2d(0, -20), GcGeVector2d(1, 0)), list.items);
  const int kindsAfter[] = {kItemOuterPart, kItemFoundation, kItemInnerPart, kItemFoundation,
                            kItemOuterPart};
  const char* points[] = {"0,-21", "1,-20", "2,-20", "3,-20", "4,-25"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.items[i]->kind, kindsAfter[i]);
    EXPECT_EQ(point(list.items[i]->profilePoint), points[i]);
  }
}

}  // namespace
