// The route items of a bounce: the enumeration's callback over item
// records built by hand, the angles and elbows the lists offer, and the
// choice of a dimension.
#include "piping/dialogs/bounce_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

using bounce::kBounceFlag;

kvzDatabase::TPointRecord pointRecord(double x, double y, double dx, double dy, const char* letter) {
  kvzDatabase::TPointRecord record{};
  record.point[0] = x, record.point[1] = y;
  // The direction is the point minus the second point.
  record.second[0] = x - dx, record.second[1] = y - dy;
  std::string text = std::string("0\r\n0\n1\r\n") + letter + "\r\nDN\n";
  std::strncpy(record.text, text.c_str(), sizeof record.text - 1);
  return record;
}

// An item with A at the origin pointing to -X and B turned by `degrees`
// from +X (an elbow of that angle, a straight pipe for 0).
struct fakeItem {
  std::vector<kvzDatabase::TPointRecord> points;
  kvzDatabase::TRouteItem item{};
  fakeItem(void* user, unsigned type, unsigned flags, double degrees, const char* a = "A",
           const char* b = "B") {
    double r = degrees * std::numbers::pi / 180.0;
    points.push_back(pointRecord(0, 0, -1, 0, a));
    points.push_back(pointRecord(100 * std::sin(r), 100 * (1 - std::cos(r)), std::cos(r), std::sin(r), b));
    item.user = user;
    item.itemId = 7;
    item.name = "Koleno";
    item.points = points.data();
    item.pointCount = unsigned(points.size());
    item.type = type;
    item.flags = flags;
  }
};

TEST(BounceItems, TheCallbackKeepsFlaggedPipesAndUnflaggedElbowsOfAtMost90Degrees) {
  struct Case {
    const char* name;
    unsigned type, flags;
    double degrees;
    const char *a, *b;
    bool kept;
    int angle;
  } cases[] = {
      {"an elbow of 45", 899, 0, 45, "A", "B", true, -45},
      {"the other way", 899, 0, -30, "A", "B", true, 30},
      {"letters in lower case", 899, 0, 90, "a", "b", true, -90},
      {"to the nearest degree", 899, 0, 44.6, "A", "B", true, -45},
      {"a flagged elbow", 899, kBounceFlag | 1, 45, "A", "B", false, 0},
      {"an elbow of 120", 899, 0, 120, "A", "B", false, 0},
      {"an elbow of 0.4", 899, 0, 0.4, "A", "B", false, 0},
      {"an elbow without B", 899, 0, 45, "A", "S", false, 0},
      {"a flagged pipe", 387, kBounceFlag, 0, "A", "B", true, 0},
      {"a pipe not flagged", 387, 0, 0, "A", "B", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bounceRouteItems items;
    fakeItem item(&items, c.type, c.flags, c.degrees, c.a, c.b);
    EXPECT_EQ(bounce::routeItemCallback(&item.item), 1);
    ASSERT_EQ(items.GetSize(), c.kept ? 1 : 0);
    if (!c.kept)
      continue;
    EXPECT_EQ(items[0].angle, c.angle);
    EXPECT_EQ(items[0].itemIndex, 7);
    EXPECT_EQ(int(items[0].itemType), int(c.type));
    EXPECT_EQ(items[0].name, CString("Koleno"));
    EXPECT_TRUE(items[0].directionA.isEqualTo(GcGeVector2d(-1, 0)));
  }
}

TEST(BounceItems, AnglesAndElbowsOfElbowsOf15And30And45Degrees) {
  bounceRouteItems items;
  auto add = [&](int type, int angle, const char* name) {
    bounceRouteItem item;
    item.itemType = type, item.angle = angle, item.name = name;
    items.Add(item);
  };
  add(899, -15, "K15");
  add(387, 0, "Trubka");
  add(899, 30, "K30");
  add(899, -45, "K45");
  EXPECT_EQ(bounce::bounceAngles(items), (std::vector<int>{90, 75, 60, 45, 30, 15}));
  EXPECT_EQ(bounce::elbowsFor(items, 60), (std::vector<int>{0, 2}));
  EXPECT_EQ(bounce::elbowText(items[0], 60), CString("4x 15\xB0 \"K15\""));
  EXPECT_EQ(bounce::elbowText(items[2], 60), CString("2x 30\xB0 \"K30\""));
  EXPECT_EQ(bounce::elbowsFor(items, 75), (std::vector<int>{0}));
  EXPECT_EQ(bounce::elbowsFor(items, 90), (std::vector<int>{0, 2, 3}));
  EXPECT_TRUE(bounce::bounceAngles(bounceRouteItems()).empty());
}

TEST(BounceItems, TheDimensionChosenForAWantedText) {
  CStringArray dimensions;
  for (const char* d : {"50", "75", "110", "DN75", "dn40"})
    dimensions.Add(d);
  struct Case {
    const char* wanted;
    int chosen;
  } cases[] = {
      {"70", 1},     // the smallest not below
      {"75", 1},     // equal
      {"DN40", 4},   // a match but for the case wins over the numbers
      {"200", 0},    // nothing qualifies: the first
      {"", 3},       // 0 wanted: the smallest number, "DN75" and "dn40" read as 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(bounce::chooseDimension(dimensions, c.wanted), c.chosen) << c.wanted;
  EXPECT_EQ(bounce::chooseDimension(CStringArray(), "50"), -1);
}

}  // namespace
