#include "piping/dialogs/bounce_items.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string_view>

namespace bounce {

namespace {

// The letter at the start of the fourth line of a point record's text
// (lines end at LF; a CR is no part of a line), 0 without one.
char connectionLetter(const char* text, std::size_t size) {
  std::string_view all(text, strnlen(text, size));
  std::size_t start = 0;
  for (int line = 0; line < 3; ++line) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos)
      return 0;
    start = end + 1;
  }
  while (start < all.size() && all[start] == '\r')
    ++start;
  return start < all.size() ? all[start] : 0;
}

}  // namespace

int routeItemCallback(const kvzDatabase::TRouteItem* item) {
  if (!item || !item->user)
    return 1;
  bool flagged = (item->flags & kBounceFlag) != 0;
  bool straight = item->type == unsigned(kStraightPipe);
  if (straight != flagged)
    return 1;
  bounceRouteItem kept;
  bool haveA = false, haveB = false;
  for (unsigned i = 0; i < item->pointCount; ++i) {
    const kvzDatabase::TPointRecord& record = item->points[i];
    GcGePoint2d point(record.point[0], record.point[1]);
    GcGeVector2d direction = point - GcGePoint2d(record.second[0], record.second[1]);
    char letter = connectionLetter(record.text, sizeof record.text);
    if (letter == 'A' || letter == 'a') {
      kept.pointA = point, kept.directionA = direction, haveA = true;
    } else if (letter == 'B' || letter == 'b') {
      kept.pointB = point, kept.directionB = direction, haveB = true;
    }
  }
  if (!haveA || !haveB)
    return 1;
  double turn = (kept.directionB.angle() - kept.directionA.angle()) * 180.0 / std::numbers::pi;
  double angle = turn < 0.0 ? -180.0 - turn : 180.0 - turn;
  kept.angle = int(std::lround(angle));
  if (!straight && (kept.angle == 0 || std::abs(kept.angle) > 90))
    return 1;
  kept.itemIndex = int(item->itemId);
  kept.itemType = int(item->type);
  kept.name = item->name ? item->name : "";
  static_cast<bounceRouteItems*>(item->user)->Add(kept);
  return 1;
}

std::vector<int> bounceAngles(const bounceRouteItems& items) {
  bool marked[91] = {};
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (items[i].itemType == kStraightPipe)
      continue;
    int step = std::abs(items[i].angle);
    if (step == 0)
      continue;
    for (int a = step; a <= 90; a += step)
      marked[a] = true;
  }
  std::vector<int> angles;
  for (int a = 90; a > 0; --a)
    if (marked[a])
      angles.push_back(a);
  return angles;
}

std::vector<int> elbowsFor(const bounceRouteItems& items, int angle) {
  std::vector<int> positions;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    int step = std::abs(items[i].angle);
    if (items[i].itemType != kStraightPipe && step != 0 && angle % step == 0)
      positions.push_back(int(i));
  }
  return positions;
}

CString elbowText(const bounceRouteItem& elbow, int angle) {
  int step = std::abs(elbow.angle);
  CString text;
  text.Format("%ix %i\xB0 \"%s\"", step ? angle / step : 0, step, elbow.name.GetString());
  return text;
}

int chooseDimension(const CStringArray& dimensions, const char* wanted) {
  if (dimensions.GetSize() == 0)
    return -1;
  CString text = wanted ? wanted : "";
  long value = std::atol(text);
  int best = -1;
  long bestValue = 0;
  for (INT_PTR i = 0; i < dimensions.GetSize(); ++i) {
    if (dimensions[i].CompareNoCase(text) == 0)
      return int(i);
    long entry = std::atol(dimensions[i]);
    if (entry >= value && (best < 0 || entry < bestValue))
      best = int(i), bestValue = entry;
  }
  return best >= 0 ? best : 0;
}

}  // namespace bounce
