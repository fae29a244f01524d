#include "shared/preview/buffers.h"

#include <cmath>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/preview/clip_geometry.h"
#include "shared/preview/painters.h"
#include "shared/preview/preview_scene.h"

namespace {

// Whether the cache of a buffer made at `resolution` for `frame` serves the
// scene's present view.
bool cacheServes(const previewScene& scene, double resolution, const box2d& frame) {
  double d = scene.modelView.deviation;
  return frame.isValid() && d * scene.cacheLowFactor <= resolution && resolution <= d * scene.cacheHighFactor &&
         frame.containsBox(scene.window);
}

// Whether the model box lies inside the model view's clip loop (the loop is
// the image of the world clip frame, so a point is inside when its world
// image is inside the frame's box).
bool insideFrame(const previewScene& scene, const box2d& model) {
  if (!model.isValid()) return false;
  const GcGeMatrix2d& m = scene.modelView.toWorld;
  const box2d& frame = scene.worldClipFrame.box;
  const GcGePoint2d corners[4] = {model.minPoint, model.maxPoint, model.upperLeft(), model.lowerRight()};
  for (const GcGePoint2d& c : corners)
    if (!frame.containsPoint(m * c)) return false;
  return true;
}

// Whether the curve is longer than `eps` (as the clip decides which pieces
// to drop), without integrating where a bound decides it: an arc is at
// least its smaller radius times its span long.
bool longerThan(const GcGeCurve2d& c, double eps) {
  switch (c.type()) {
    case GcGe::kLineSeg2d: {
      const auto& segment = static_cast<const GcGeLineSeg2d&>(c);
      return segment.startPoint().distanceTo(segment.endPoint()) > eps;
    }
    case GcGe::kCircArc2d: {
      const auto& arc = static_cast<const GcGeCircArc2d&>(c);
      return arc.radius() * (arc.endAng() - arc.startAng()) > eps;
    }
    case GcGe::kEllipArc2d: {
      const auto& arc = static_cast<const GcGeEllipArc2d&>(c);
      if (std::fmin(arc.majorRadius(), arc.minorRadius()) * (arc.endAng() - arc.startAng()) > eps) return true;
      break;
    }
    default: break;
  }
  GcGeInterval range;
  c.getInterval(range);
  if (!range.isBounded()) return true;
  return c.length(range.lowerBound(), range.upperBound()) > eps;
}

// Appends the samples of a bounded curve at the deviation.
void sample(const GcGeCurve2d& c, double deviation, GcGePoint2dArray& points) {
  if (c.type() == GcGe::kLineSeg2d) {
    const auto& segment = static_cast<const GcGeLineSeg2d&>(c);
    points.append(segment.startPoint());
    points.append(segment.endPoint());
    return;
  }
  GcGeInterval range(1e-12);
  c.getInterval(range);
  if (!range.isBounded()) return;
  GcGeDoubleArray params;
  c.getSamplePoints(range.lowerBound(), range.upperBound(), deviation, points, params);
}

}  // namespace

namespace GDI {

std::atomic<int> buffer_paint::live_{0};

buffer_paint::buffer_paint() { live_.fetch_add(1, std::memory_order_relaxed); }
buffer_paint::~buffer_paint() { live_.fetch_sub(1, std::memory_order_relaxed); }
int buffer_paint::liveCount() { return live_.load(std::memory_order_relaxed); }

// Curves.

void buffer_curve::clear() {
  points.setLogicalLength(0);
  partEnds.clear();
  dashSegments.setLogicalLength(0);
  resolution = 0;
}

void buffer_curve::fill(previewScene& scene, GcGeCurve2d& curve, const linePattern* pattern, const double* scale,
                        const box2d* modelExtents) {
  if (cacheServes(scene, resolution, cachedFrame)) return;
  clear();
  double d = scene.modelView.deviation;
  resolution = d * (scene.cacheLowFactor + scene.cacheHighFactor) / 2;
  cachedFrame = scene.worldClipFrame.box;
  ++scene.statistics.curveRegenerations;
  // No view yet: nothing to tessellate for.
  if (!(d > 0)) return;

  // 1-2. The pieces inside the frame, sampled part by part.
  double eps = GcGeContext::gTol.equalPoint();
  auto addPart = [&](const GcGeCurve2d& piece) {
    sample(piece, d, points);
    partEnds.push_back(points.length());
  };
  if (scene.noDeviceClip) {
    addPart(curve);
  } else {
    box2d model;
    if (modelExtents) model = *modelExtents;
    else previewCurveExtents(curve, model, false);
    if (insideFrame(scene, model)) {
      // Wholly inside: the curve's own pieces, as the clip would give them.
      if (curve.type() == GcGe::kCompositeCrv2d) {
        const auto& composite = static_cast<const GcGeCompositeCurve2d&>(curve);
        for (int i = 0; i < composite.numCurves(); ++i)
          if (longerThan(*composite.curveAt(i), eps)) addPart(*composite.curveAt(i));
      } else if (longerThan(curve, eps)) {
        addPart(curve);
      }
    } else {
      GcGeCurve2dPtrArray pieces;
      previewClipCurve(curve, scene.modelView.loop, pieces, true);
      for (int i = 0; i < pieces.length(); ++i) {
        addPart(*pieces[i]);
        delete pieces[i];
      }
    }
  }

  // 3. To world coordinates.
  const GcGeMatrix2d& m = scene.modelView.toWorld;
  if (m != GcGeMatrix2d::kIdentity)
    for (int i = 0; i < points.length(); ++i) points[i] = m * points[i];

  // 4. Dashes, when the pattern's pieces show at this zoom.
  if (pattern && pattern->pieceCount() > 0) {
    double k = scale ? *scale : 1.0;
    double average = pattern->totalLength() / pattern->pieceCount() * k;
    if (average > scene.deviation / 2) {
      int start = 0;
      for (int end : partEnds) {
        double s = 0;
        for (int i = start; i + 1 < end; ++i) {
          double length = points[i].distanceTo(points[i + 1]);
          pattern->applyToSegment(points[i], points[i + 1], s, s + length, scale, dashSegments);
          s += length;
        }
        start = end;
      }
    }
  }
}

bool buffer_curve::paint(previewPen* pen, previewScene& scene) {
  const GcGeMatrix2d& m = scene.worldToDevice;
  bool clip = !scene.noDeviceClip;
  auto segment = [&](GcGePoint2d p, GcGePoint2d q) {
    p = m * p;
    q = m * q;
    ++scene.statistics.verticesProcessed;
    if (clip && !scene.viewport.clipSegment(p, q)) return false;
    if (pen) pen->batch.addSegment(p, q);
    return true;
  };
  if (!dashSegments.isEmpty()) {
    for (int i = 0; i + 1 < dashSegments.length(); i += 2)
      if (segment(dashSegments[i], dashSegments[i + 1]) && !pen) return true;
    return pen != nullptr;
  }
  if (points.isEmpty()) return false;
  int start = 0;
  for (int end : partEnds) {
    for (int i = start; i + 1 < end; ++i)
      if (segment(points[i], points[i + 1]) && !pen) return true;
    start = end;
  }
  return pen != nullptr;
}

// Filled areas.

buffer_solid::~buffer_solid() { clear(); }

void buffer_solid::clear() {
  resolution = 0;
  cachedFrame.invalidate();
  points.setLogicalLength(0);
  for (int i = 0; i < pieces.length(); ++i) delete pieces[i];
  pieces.setLogicalLength(0);
}

void buffer_solid::fill(previewScene& scene, const GcGeCurve2dPtrArray& boundaries, const box2d* modelExtents) {
  if (cacheServes(scene, resolution, cachedFrame)) return;
  clear();
  double d = scene.modelView.deviation;
  resolution = d * (scene.cacheLowFactor + scene.cacheHighFactor) / 2;
  cachedFrame = scene.worldClipFrame.box;
  ++scene.statistics.curveRegenerations;
  if (!(d > 0)) return;

  // 1. The loops of each boundary's region inside the frame.
  bool allInside = modelExtents && insideFrame(scene, *modelExtents);
  for (int i = 0; i < boundaries.length(); ++i) {
    GcGeCurve2d& boundary = *boundaries[i];
    if (scene.noDeviceClip) {
      pieces.append(boundary.copy());
      continue;
    }
    bool inside = allInside;
    if (!inside) {
      box2d model;
      previewCurveExtents(boundary, model, false);
      inside = insideFrame(scene, model);
    }
    if (inside) {
      if (!boundary.isClosed()) continue;
      if (boundary.type() == GcGe::kCompositeCrv2d) {
        pieces.append(boundary.copy());
      } else {
        auto* loop = new GcGeCompositeCurve2d;
        loop->append(boundary.copy(), true);
        pieces.append(loop);
      }
    } else {
      previewClipCurve(boundary, scene.modelView.loop, pieces, false);
    }
  }

  // 2. One ring a piece; further rings entered from and left back to the
  // point before them.
  GcGePoint2dArray ring;
  for (int i = 0; i < pieces.length(); ++i) {
    ring.setLogicalLength(0);
    const GcGeCurve2d& piece = *pieces[i];
    if (piece.type() == GcGe::kCompositeCrv2d) {
      const auto& composite = static_cast<const GcGeCompositeCurve2d&>(piece);
      for (int k = 0; k < composite.numCurves(); ++k) {
        int before = ring.length();
        sample(*composite.curveAt(k), d, ring);
        if (k + 1 < composite.numCurves() && ring.length() > before) ring.setLogicalLength(ring.length() - 1);
      }
    } else {
      sample(piece, d, ring);
    }
    if (ring.isEmpty()) continue;
    bool later = !points.isEmpty();
    GcGePoint2d anchor = later ? points.last() : GcGePoint2d();
    points.append(ring);
    if (later) points.append(anchor);
  }

  // 3. To world coordinates.
  const GcGeMatrix2d& m = scene.modelView.toWorld;
  if (m != GcGeMatrix2d::kIdentity)
    for (int i = 0; i < points.length(); ++i) points[i] = m * points[i];
}

bool buffer_solid::paint(previewBrush* brush, previewScene& scene) {
  if (brush) {
    std::vector<GcGePoint2d> device(std::size_t(points.length()));
    for (int i = 0; i < points.length(); ++i) device[std::size_t(i)] = scene.worldToDevice * points[i];
    brush->batch.addRing(device.data(), int(device.size()), false);
    return true;
  }
  if (pieces.isEmpty()) return false;
  GcGePoint2d centre = scene.modelView.fromWorld * scene.window.centre();
  for (int i = 0; i < pieces.length(); ++i)
    if (scene.window.containsPoint(scene.modelView.toWorld * pieces[i]->closestPointTo(centre))) return true;
  bool inside = false;
  for (int i = 0; i < pieces.length(); ++i) inside ^= previewPointInCurve(centre, *pieces[i]);
  return inside;
}

// Block members.

buffer_buffer_paint::~buffer_buffer_paint() { clear(); }

void buffer_buffer_paint::clear() {
  for (buffer_paint* entry : entries) delete entry;
  entries.clear();
}

void buffer_buffer_paint::exchange(const std::vector<entity*>& members) {
  std::size_t stored = entries.size();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i < stored) entries[i] = members[i]->swapBuffer(entries[i]);
    else entries.push_back(members[i]->swapBuffer(nullptr));
  }
}

}  // namespace GDI

// Marker shapes in the square (-1, -1)-(1, 1), y down.

namespace {

struct markerSegment {
  double x0, y0, x1, y1;
};

const std::vector<markerSegment>& circleSegments() {
  static const std::vector<markerSegment> circle = [] {
    std::vector<markerSegment> s;
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < 16; ++k) {
      double a = pi + k * 2 * pi / 16, b = pi + (k + 1) * 2 * pi / 16;
      s.push_back({std::cos(a), std::sin(a), std::cos(b), std::sin(b)});
    }
    return s;
  }();
  return circle;
}

const std::vector<markerSegment>& markerShape(int kind) {
  static const std::vector<markerSegment> none{},
      square{{-1, -1, -1, 1}, {-1, 1, 1, 1}, {1, 1, 1, -1}, {1, -1, -1, -1}},
      triangle{{0, -1, -1, 1}, {-1, 1, 1, 1}, {1, 1, 0, -1}},
      node = [] {
        std::vector<markerSegment> s = circleSegments();
        s.push_back({-1, -1, 1, 1});
        s.push_back({-1, 1, 1, -1});
        return s;
      }(),
      hourglass{{-1, -1, 1, -1}, {1, -1, -1, 1}, {-1, 1, 1, 1}, {1, 1, -1, -1}},
      stepped{{-1, -1, -1, 0.2}, {-1, 0.2, -0.2, 0.2}, {-0.2, 0.2, -0.2, 1}, {-0.2, 1, 1, 1},
              {1, 1, 1, -0.2},   {1, -0.2, 0.2, -0.2}, {0.2, -0.2, 0.2, -1}, {0.2, -1, -1, -1}},
      diamond{{-1, 0, 0, 1}, {0, 1, 1, 0}, {1, 0, 0, -1}, {0, -1, -1, 0}},
      plus{{-1, 0, 1, 0}, {0, -1, 0, 1}},
      cross{{-1, -1, 1, 1}, {-1, 1, 1, -1}},
      rightAngle{{-1, -1, -1, 1}, {1, 1, -1, 1}, {-1, 0, 0, 0}, {0, 1, 0, 0}};
  switch (kind) {
    case 0: return none;
    case kSnapEnd: return square;
    case kSnapMid: return triangle;
    case kSnapCentre: return circleSegments();
    case kSnapNode: return node;
    case kSnapNearest: return hourglass;
    case kSnapAreaCentre: return stepped;
    case kSnapQuadrant: return diamond;
    case kSnapPlus: return plus;
    case kSnapPerpendicular: return rightAngle;
    default: return cross;
  }
}

}  // namespace

void drawPointMarker(previewPen* pen, const GcGePoint2d& devicePoint, int kind, const double* halfSize) {
  if (!pen) return;
  double s = halfSize ? *halfSize : 1.0;
  for (const markerSegment& m : markerShape(kind)) {
    GcGePoint2d p(devicePoint.x + m.x0 * s, devicePoint.y + m.y0 * s);
    GcGePoint2d q(devicePoint.x + m.x1 * s, devicePoint.y + m.y1 * s);
    pen->batch.addSegment(p, q);
  }
}
