#include "annotation/descriptions/dim_desc_line.h"

#include <algorithm>
#include <cctype>

#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/geometry/curve_array.h"

namespace {

// The point of the curve nearest to p and the unit normal (+90 degrees to
// the direction of travel) there; false when the curve has no pieces.
bool nearestPoint(const GcGeCurve2d& curve, const GcGePoint2d& p, GcGePoint2d& foot,
                  GcGeVector2d& normal) {
  GcGeCurve2dPtrArray pieces;
  pieces.append(curve.copy());
  explodeCurves(pieces);
  bool found = false;
  double best = 0.0;
  for (int i = 0; i < pieces.length(); ++i) {
    const GcGeCurve2d* piece = pieces[i];
    GcGePoint2d at = piece->closestPointTo(p);
    double distance = at.distanceTo(p);
    if (found && distance >= best)
      continue;
    found = true;
    best = distance;
    foot = at;
    normal = piece->evalDeriv(piece->paramOf(at), 1).perpVector();
  }
  deleteCurves(pieces);
  if (found && !normal.isZeroLength())
    normal.normalize();
  return found;
}

}  // namespace

bool findDimDescCrossings(std::vector<dimDescItem>& items, const GcGePoint2d& picked, bool angleZero,
                          const GcGeMatrix2d& ucsToWcs, GcGePoint2d& projected, GcGeVector2d& across) {
  GcGeVector2d userX = GcGeVector2d(1.0, 0.0).transformBy(ucsToWcs);
  GcGeVector2d userY = GcGeVector2d(0.0, 1.0).transformBy(ucsToWcs);
  GcGePoint2d foot;
  bool found = false;
  for (const dimDescItem& item : items)
    if ((found = nearestPoint(*item.curve, picked, foot, across)))
      break;
  if (!found)
    return false;

  if (angleZero && !across.isParallelTo(userX) && !across.isParallelTo(userY)) {
    GcGeLine2d vertical(picked, userY);
    for (const dimDescItem& item : items) {
      GcGeCurveCurveInt2d crossings(*item.curve, vertical);
      if (crossings.numIntPoints() == 0)
        continue;
      foot = crossings.intPoint(0);
      across = picked - foot;
      // The point on the route itself: the line is the vertical through it.
      if (across.isZeroLength())
        across = userY;
      break;
    }
  }

  GcGeLine2d line(foot, across);
  projected = picked;
  GcGePoint2d onLine;
  if (line.intersectWith(GcGeLine2d(picked, across.perpVector()), onLine))
    projected = onLine;

  for (dimDescItem& item : items) {
    item.crossed = false;
    GcGeCurveCurveInt2d crossings(*item.curve, line);
    for (int i = 0; i < crossings.numIntPoints(); ++i) {
      GcGePoint2d at = crossings.intPoint(i);
      if (!item.crossed || at.distanceTo(projected) < item.crossing.distanceTo(projected)) {
        item.crossing = at;
        item.crossed = true;
      }
    }
  }
  return true;
}

bool chooseDimDescProfession(std::vector<dimDescItem>& items, char commandLetter, char& profession) {
  std::string letters;
  for (const dimDescItem& item : items)
    if (letters.find(item.letter) == std::string::npos)
      letters.push_back(item.letter);
  std::string described = letters;
  described.erase(std::remove(described.begin(), described.end(), '\0'), described.end());
  if (described.size() >= 2) {
    char kept = char(std::toupper(static_cast<unsigned char>(commandLetter)));
    if (described.find(kept) == std::string::npos)
      return false;
    std::erase_if(items, [kept](const dimDescItem& item) { return item.letter && item.letter != kept; });
    std::erase_if(letters, [kept](char letter) { return letter && letter != kept; });
  }
  profession = letters.empty() ? 0 : letters[0];
  if (profession == 0 && letters.size() > 1)
    profession = letters[1];
  return true;
}

void placeDimDescEnds(std::vector<dimDescItem>& items, const GcGePoint2d& picked,
                      const GcGeVector2d& across, const dimDescSettings& settings, dimDescLine& line) {
  GcGePoint2d p = picked;
  auto byDistanceFrom = [&items](const GcGePoint2d& from) {
    std::stable_sort(items.begin(), items.end(), [&from](const dimDescItem& a, const dimDescItem& b) {
      return a.crossing.distanceTo(from) < b.crossing.distanceTo(from);
    });
  };
  byDistanceFrom(p);
  GcGePoint2d a = items.front().crossing;
  GcGePoint2d b = items.back().crossing;
  // B is an outer crossing; the point lies between the outer ones when it
  // lies between B and the crossing farthest from B (the nearest crossing
  // may be an inner one).
  GcGePoint2d otherOuter = a;
  for (const dimDescItem& item : items)
    if (item.crossing.distanceTo(b) > otherOuter.distanceTo(b))
      otherOuter = item.crossing;
  if (items.size() >= 2 && GcGeLineSeg2d(otherOuter, b).isOn(p)) {
    byDistanceFrom(b);
    a = items.front().crossing;
    b = items.back().crossing;
    if (b.distanceTo(p) < a.distanceTo(p)) {
      std::swap(a, b);
      std::reverse(items.begin(), items.end());
    }
    p = a;
  }
  GcGeVector2d w;
  if (a.distanceTo(b) >= 1e-6)
    w = a - b;
  else if (p.distanceTo(a) >= 1e-6)
    w = p - a;
  else
    w = across;
  if (!w.isZeroLength())
    w.normalize();
  if (settings.useFixedLine)
    p = a + w * settings.fixedLine;
  else if (p.distanceTo(a) < settings.lineOverLen)
    p = a + w * settings.lineOverLen;
  line.free = p;
  line.far = b - w * settings.lineOverLen;
  line.first = a;
  line.last = b;
  line.along = w;
  line.across = across;
}
