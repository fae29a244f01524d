// What the strip foundation tests share: items made by hand, lists that
// delete them, and curves written as text.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "drafting/foundation/strip_foundation_item.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"

namespace foundationtest {

// The dialog's defaults, in metres: A 0, B 1, C 0.1, D 0.1, E 0.2, F 0.5,
// G 0.4, H 0.1.
struct sectionValues {
  double v[kFoundationValueCount] = {0.0, 1.0, 0.1, 0.1, 0.2, 0.5, 0.4, 0.1};
};

inline stripFoundationItem* foundationAt(double x, double y, sectionValues values = {},
                                         double units = 1.0) {
  auto* item = new stripFoundationItem;
  item->kind = kItemFoundation;
  item->profilePoint.set(x, y);
  for (int i = 0; i < kFoundationValueCount; ++i)
    item->values[i] = values.v[i] * units;
  return item;
}

// Owns its items.
struct itemList {
  stripFoundationItemArray items{0, 8};
  itemList() = default;
  itemList(const itemList&) = delete;
  ~itemList() { deleteFoundationItems(items); }
  stripFoundationItem* add(stripFoundationItem* item) {
    items.append(item);
    return item;
  }
};

// Owns its curves.
struct curveList {
  GcGeCurve2dPtrArray curves{0, 8};
  curveList() = default;
  curveList(const curveList&) = delete;
  ~curveList() {
    for (GcGeCurve2d* c : curves)
      delete c;
  }
};

inline std::string number(double v) {
  if (std::fabs(v) < 5e-10)
    v = 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

inline std::string point(const GcGePoint2d& p) { return number(p.x) + "," + number(p.y); }

// "x,y x,y" of a curve's ends.
inline std::string ends(const GcGeCurve2d& curve) {
  GcGePoint2d s, e;
  if (!curve.hasStartPoint(s) || !curve.hasEndPoint(e))
    return "(unbounded)";
  return point(s) + " " + point(e);
}

inline std::vector<std::string> allEnds(const GcGeCurve2dPtrArray& curves) {
  std::vector<std::string> out;
  for (const GcGeCurve2d* c : curves)
    out.push_back(ends(*c));
  return out;
}

// The four sides of the rectangle between the corners.
inline void addRectangle(GcGeCurve2dPtrArray& curves, double x0, double y0, double x1,
                         double y1) {
  curves.append(new GcGeLineSeg2d(GcGePoint2d(x0, y0), GcGePoint2d(x1, y0)));
  curves.append(new GcGeLineSeg2d(GcGePoint2d(x1, y0), GcGePoint2d(x1, y1)));
  curves.append(new GcGeLineSeg2d(GcGePoint2d(x1, y1), GcGePoint2d(x0, y1)));
  curves.append(new GcGeLineSeg2d(GcGePoint2d(x0, y1), GcGePoint2d(x0, y0)));
}

}  // namespace foundationtest
