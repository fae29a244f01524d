#include <array>
#include <string>
#include <vector>

#include "resbuf/chain.h"
#include "services/selection/kept_selection.h"
#include "services/selection/selection_slots.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/resource_text.h"

namespace selection {
namespace {

using Point = std::array<double, 3>;

// The prompt from the third point on: the caller's prompt without its
// trailing blanks and colons, a blank and the resource's continuation.
std::string nextPointPrompt(const char* prompt) {
  std::string text = prompt ? prompt : "";
  while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
  return text + " " + util_loadStringNarrow(kStrPolygonNextPoint);
}

// Points from the user until the first answer that is not a point. The
// answer's result when fewer than two points were given, else 5100.
int pickPoints(const char* prompt, std::vector<Point>& points) {
  std::string later;
  for (;;) {
    const char* text = points.size() < 2 ? prompt : later.c_str();
    Point p = {0, 0, 0};
    int rc = util_acedGetPointNarrow(text, points.empty() ? nullptr : points.back().data(), p.data());
    if (rc != RTNORM) return points.size() >= 2 ? RTNORM : rc;
    util_acutPrintf("\n");
    if (!points.empty()) util_acedGrDraw(points.back().data(), p.data());
    points.push_back(p);
    if (points.size() == 2) later = nextPointPrompt(prompt);
  }
}

resbuf_16* pointChain(const Point* points, std::size_t count) {
  resbuf_16* head = nullptr;
  resbuf_16** tail = &head;
  for (std::size_t i = 0; i < count; ++i) {
    resbuf_16* rb = newResbufA();
    if (!rb) {
      freeResbufA(head, false);
      return nullptr;
    }
    rb->restype = RT3DPOINT;
    for (int k = 0; k < 3; ++k) rb->resval.rpoint[k] = points[i][k];
    *tail = rb;
    tail = &rb->rbnext;
  }
  return head;
}

// The thin rectangle along the segment a-b: half as wide as a thousandth
// of its length on each side.
std::array<Point, 4> segmentCorners(const Point& a, const Point& b) {
  double d[3] = {(a[0] - b[0]) * 0.001, (a[1] - b[1]) * 0.001, (a[2] - b[2]) * 0.001};
  Point v = {-d[1], d[0], d[2]};
  auto plus = [](const Point& p, const Point& q, double s) {
    return Point{p[0] + s * q[0], p[1] + s * q[1], p[2] + s * q[2]};
  };
  return {plus(a, v, 1), plus(a, v, -1), plus(b, v, -1), plus(b, v, 1)};
}

void addMissing(const gds_name from, gds_name to) {
  forEachMember(from, [&](const gds_name entity) {
    if (util_acedSSMemb(entity, to) != RTNORM) util_acedSSAdd(entity, to, to);
  });
}

}  // namespace

int polygonSelection(const char* prompt, const resbuf_16* chain, bool pick, gds_name result) {
  State& s = state();
  freeResbufA(s.points, false);
  s.points = nullptr;

  std::vector<Point> points;
  if (pick) {
    if (int rc = pickPoints(prompt, points); rc != RTNORM) return rc;
  } else {
    for (const resbuf_16* rb = chain; rb; rb = rb->rbnext)
      points.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]});
    if (points.size() < 2) return RTERROR;
  }

  if (util_acedSSAdd(nullptr, nullptr, result) != RTNORM) return RTERROR;
  bool any = false;
  int last = RTERROR;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    std::array<Point, 4> corners = segmentCorners(points[i], points[i + 1]);
    resbuf_16* polygon = pointChain(corners.data(), corners.size());
    if (!polygon) {
      last = RTERROR;
      continue;
    }
    gds_name found;
    last = util_acedSSGet("_CP", polygon, nullptr, s.filter, found);
    freeResbufA(polygon, false);
    if (last != RTNORM) continue;
    any = true;
    addMissing(found, result);
    util_acedSSFree(found);
  }
  if (any) s.points = pointChain(points.data(), points.size());
  else util_acedSSFree(result);
  util_acedRedraw(nullptr, 0);
  return any ? RTNORM : last;
}

}  // namespace selection
