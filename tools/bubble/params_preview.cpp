// The preview of the parameters tab (see params_page.h): the bubble a
// template gives, drawn in millimetres about the origin, with the sketch of
// its connection by kind.
#include <cmath>
#include <memory>

#include "bubble/bubble_data.h"
#include "bubble/params_page.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "shared/preview/buffers.h"
#include "shared/preview/preview_scene.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kTolerance = 0.001;
constexpr COLORREF kLineColour = 0x0000FF;
constexpr COLORREF kTextColour = 0xFFFFFF;
constexpr COLORREF kAnchorColour = 0x00FFFF;
constexpr double kStubFactor = 1.3;
constexpr double kSketch = 3.0;  // the short strokes of the leader sketches

GcGeVector2d turned(double radians) {
  GcGeVector2d v = GcGeVector2d::kXAxis;
  v.rotateBy(radians);
  return v;
}

// The frame: a circle, or the sides of a regular polygon in order.
struct frameShape {
  bool polygon = false;
  double radius = 0;
  std::vector<GcGePoint2d> vertices;  // closed: the last is the first again

  // The first hit of the ray from the origin along the direction: on the
  // first side (in order) it meets; false when it meets none.
  bool hit(const GcGeVector2d& direction, GcGePoint2d& out) const {
    if (!polygon) {
      if (radius <= 0) return false;
      out = GcGePoint2d::kOrigin + direction * radius;
      return true;
    }
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
      GcGeVector2d a = vertices[i].asVector(), side = vertices[i + 1] - vertices[i];
      double denominator = direction.x * side.y - direction.y * side.x;
      if (std::fabs(denominator) < 1e-12) continue;
      // origin + s * direction = a + v * side
      double s = (a.x * side.y - a.y * side.x) / denominator;
      double v = (a.x * direction.y - a.y * direction.x) / denominator;
      double length = side.length();
      double slack = length > 0 ? kTolerance / length : 0;
      if (s < -kTolerance || v < -slack || v > 1 + slack) continue;
      out = GcGePoint2d::kOrigin + direction * s;
      return true;
    }
    return false;
  }
};

void addLine(previewScene& scene, const GcGePoint2d& from, const GcGePoint2d& to) {
  const double scale = 1.0;
  scene.addCurve(new GcGeLineSeg2d(from, to), -1, kLineColour, 0, nullptr, &scale, -1, false, false);
}

// The stub of a hit: from P on to 1.3 P.
void addStub(previewScene& scene, const GcGePoint2d& p) {
  addLine(scene, p, GcGePoint2d(p.x * kStubFactor, p.y * kStubFactor));
}

void addText(previewScene& scene, const GcGePoint2d& at, const GcGeVector2d& direction, const CString& text,
             double height, int verticalAlign, double widthFactor) {
  scene.addText(at, direction, text, -1, kTextColour, &height, verticalAlign, 1, -1, false, &widthFactor);
}

}  // namespace

void bubbleParamsPage::buildOutline(previewScene& scene, const bubbleTemplate& record,
                                    const std::vector<double>& directions, GcGePoint2dArray& hits, bool anchors,
                                    int& chosen) {
  hits.setLogicalLength(0);
  scene.clear(false);
  double d = record.sizeBy == 1 ? record.size : record.sizeMultiplier * record.textHeight;
  double r = d / 2.0;
  GcGeVector2d u = turned(record.bubbleAngle * kDegree);
  GcGeVector2d t = turned(record.angle * kDegree);
  double h = 1.5 * record.textHeight;

  frameShape frame;
  frame.radius = r;
  frame.polygon = record.sideHas && record.sideNum > 0;
  if (frame.polygon)
    for (int k = 0; k <= record.sideNum; ++k) {
      GcGeVector2d v = u * r;
      v.rotateBy(2.0 * kPi * k / record.sideNum);
      frame.vertices.push_back(GcGePoint2d::kOrigin + v);
    }
  if (frame.polygon) frame.vertices.back() = frame.vertices.front();  // closed exactly

  for (double a : directions) {
    GcGePoint2d p;
    if (!frame.hit(turned(a), p)) p = GcGePoint2d::kOrigin;
    hits.append(p);
  }

  const double one = 1.0;
  if (frame.polygon) {
    for (std::size_t i = 0; i + 1 < frame.vertices.size(); ++i) addLine(scene, frame.vertices[i], frame.vertices[i + 1]);
  } else {
    scene.addCurve(new GcGeCircArc2d(GcGePoint2d::kOrigin, r, 0.0, 2.0 * kPi, u, false), -1, kLineColour, 0,
                   nullptr, &one, -1, false, false);
  }

  if (anchors) {
    GcGePoint2dArray candidates;
    candidates.append(GcGePoint2d::kOrigin);
    if (frame.polygon) {
      for (int k = 0; k < record.sideNum; ++k) {
        candidates.append(frame.vertices[std::size_t(k)]);
        const GcGePoint2d& a = frame.vertices[std::size_t(k)];
        const GcGePoint2d& b = frame.vertices[std::size_t(k) + 1];
        candidates.append(GcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
      }
    } else {
      for (int quarter = 0; quarter < 4; ++quarter) {
        GcGeVector2d v = u * r;
        v.rotateBy(quarter * kPi / 2.0);
        candidates.append(GcGePoint2d::kOrigin + v);
      }
    }
    scene.showPoints = false;
    scene.pointMarkerSize = 6;
    anchorPoints = candidates;
    for (int i = 0; i < candidates.length(); ++i)
      scene.addCurve(new GcGePosition2d(candidates[i]), -1, kAnchorColour, 0, nullptr, &one, i, false, false);
    if (chosen < 0 || chosen >= candidates.length()) chosen = 0;
    scene.addCurve(new GcGePosition2d(candidates[chosen]), -1, kAnchorColour, 2, nullptr, &one, -1, false, false);
  }

  CString upper = store_ ? store_->upperText : CString("A");
  CString lower = store_ ? store_->lowerText : CString("B");
  bool twoRows = store_ ? store_->twoRows : true;
  if (twoRows) {
    GcGePoint2d a, b;
    if (frame.hit(t, a) && frame.hit(-t, b)) {
      addLine(scene, a, b);
      GcGeVector2d o(0.0, (record.diffFactor - 0.225) * record.textHeight);
      o.rotateBy(record.angle * kDegree);
      addText(scene, GcGePoint2d::kOrigin + o, t, upper, h, 1, record.widthFactor);
      addText(scene, GcGePoint2d::kOrigin - o, t, lower, h, 3, record.widthFactor);
    }
  } else {
    addText(scene, GcGePoint2d::kOrigin, t, upper, h, 2, record.widthFactor);
  }
}

void bubbleParamsPage::updatePreview(const bubbleTemplate& record) {
  const double down = 1.5 * kPi, quarter = 0.25 * kPi, fiveQuarters = 1.25 * kPi, half = kPi;
  GcGePoint2dArray hits;
  int unused = 0;
  std::vector<previewBtn*> drawn;
  auto unit = [](const GcGePoint2d& p) {
    GcGeVector2d v = p.asVector();
    return v.length() > 0 ? v.normal() : v;
  };
  switch (kind()) {
    case 0:
      buildOutline(previews[0].scene, record, {down}, hits, false, unused);
      addStub(previews[0].scene, hits[0]);
      drawn = {&previews[0]};
      break;
    case 1: {
      std::vector<previewEntityId> ids;
      for (int i = 0; i < 100; ++i) ids.push_back(i);
      previews[0].setSnapMode(kSnapNode, &ids, true);
      buildOutline(previews[0].scene, record, {}, hits, true, anchorIndex);
      drawn = {&previews[0]};
      break;
    }
    case 2:
      buildOutline(previews[0].scene, record, {quarter, fiveQuarters}, hits, false, unused);
      addStub(previews[0].scene, hits[0]);
      addStub(previews[0].scene, hits[1]);
      drawn = {&previews[0]};
      break;
    case 3: {
      buildOutline(previews[0].scene, record, {half}, hits, false, unused);
      GcGePoint2d p = hits[0], q = p + unit(p) * record.leaderLeader;
      addLine(previews[0].scene, p, q);
      addLine(previews[0].scene, q, GcGePoint2d(q.x, q.y - kSketch));
      buildOutline(previews[1].scene, record, {down}, hits, false, unused);
      p = hits[0];
      q = p + unit(p) * record.leaderLeader;
      addLine(previews[1].scene, p, q);
      addLine(previews[1].scene, q, GcGePoint2d(q.x - kSketch, q.y));
      buildOutline(previews[2].scene, record, {fiveQuarters}, hits, false, unused);
      addStub(previews[2].scene, hits[0]);
      drawn = {&previews[0], &previews[1], &previews[2]};
      break;
    }
    case 4: {
      buildOutline(previews[0].scene, record, {half}, hits, false, unused);
      GcGePoint2d p = hits[0], q = p + unit(p) * record.multiLeaderLeader;
      addLine(previews[0].scene, p, q);
      for (double dx : {0.0, kSketch, -kSketch}) addLine(previews[0].scene, q, GcGePoint2d(q.x + dx, q.y - kSketch));
      buildOutline(previews[1].scene, record, {down}, hits, false, unused);
      p = hits[0];
      q = p + unit(p) * record.multiLeaderLeader;
      addLine(previews[1].scene, p, q);
      for (double dy : {-kSketch, kSketch, 0.0}) addLine(previews[1].scene, q, GcGePoint2d(q.x - kSketch, q.y + dy));
      buildOutline(previews[2].scene, record, {down}, hits, false, unused);
      p = hits[0];
      for (double dx : {-kSketch, 0.0, kSketch}) addLine(previews[2].scene, p, GcGePoint2d(p.x + dx, p.y - kSketch));
      buildOutline(previews[3].scene, record, {down, 1.3 * kPi, 1.7 * kPi}, hits, false, unused);
      for (int i = 0; i < hits.length(); ++i) addStub(previews[3].scene, hits[i]);
      drawn = {&previews[0], &previews[1], &previews[2], &previews[3]};
      break;
    }
    default:
      return;
  }
  for (previewBtn* shown : drawn) {
    shown->zoomExtents(0.05);
    shown->redraw();
  }
}
