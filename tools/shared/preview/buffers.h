// The cached tessellations of the preview painters: per painter entity the
// outline in world coordinates together with the resolution and the clip
// frame it was made for, so that panning inside the frame and small zoom
// steps paint again from the cache. Painting a buffer takes its points to
// device pixels, clips them to the viewport and hands them to the batch of
// a pen or brush; without one the same walk is a hit test.
//
// Cache rule (both fill operations): with d the deviation of the scene's
// model view, the cache is kept while the buffer's frame holds the scene's
// window and its resolution lies between d times the scene's low and high
// cache factors (0.5 and 1.5); otherwise it is made again at the
// resolution d for the scene's world clip frame, and the scene's
// regeneration statistic counts it.
#pragma once

#include <atomic>
#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeEntity2d.h"
#include "gcge/GcGePoint2d.h"
#include "shared/geometry/box2d.h"
#include "shared/preview/caches.h"
#include "shared/preview/line_pattern.h"

class previewScene;

namespace GDI {

class entity;

class buffer_paint {
 public:
  buffer_paint();
  virtual ~buffer_paint();
  buffer_paint(const buffer_paint&) = delete;
  buffer_paint& operator=(const buffer_paint&) = delete;
  virtual void clear() = 0;

  // Buffers alive in the process.
  static int liveCount();

 private:
  static std::atomic<int> live_;
};

class buffer_curve : public buffer_paint {
 public:
  // Brings the cache up to date for the scene's view: the curve clipped to
  // the model view's frame (unless the scene clips nothing), sampled at
  // the deviation, taken to world coordinates; with a pattern whose
  // average piece as drawn exceeds half a pixel, the dashes too. The
  // curve's tight extents (model coordinates), when the caller keeps them,
  // spare working them out again.
  void fill(previewScene& scene, GcGeCurve2d& curve, const linePattern* pattern, const double* scale,
            const box2d* modelExtents = nullptr);
  // Each segment (the dashes when there are any) to device pixels, clipped
  // to the viewport and added to the pen's batch: true. Without a pen:
  // whether a segment crosses the viewport.
  bool paint(previewPen* pen, previewScene& scene);
  void clear() override;

  GcGePoint2dArray points;  // world
  std::vector<int> partEnds;
  GcGePoint2dArray dashSegments;  // pairs, world
  double resolution = 0;
  box2d cachedFrame;
};

class buffer_solid : public buffer_paint {
 public:
  ~buffer_solid() override;
  // The boundaries clipped to the model view's frame as the loops of the
  // common region, sampled into one outline: the first ring, each further
  // ring followed by the first ring's last point, so that an alternate
  // fill leaves the holes empty.
  // `modelExtents` as for curves: the box of all the boundaries.
  void fill(previewScene& scene, const GcGeCurve2dPtrArray& boundaries, const box2d* modelExtents = nullptr);
  // With a brush the outline as one ring of its batch: true. Without one:
  // whether the area touches the scene's window (its outline passes
  // through it, or its centre lies inside the area).
  bool paint(previewBrush* brush, previewScene& scene);
  void clear() override;

  GcGePoint2dArray points;  // world
  GcGeCurve2dPtrArray pieces;  // owned, model coordinates
  double resolution = 0;
  box2d cachedFrame;
};

// The buffers of a block's members, one entry per member (entries may be
// null).
class buffer_buffer_paint : public buffer_paint {
 public:
  ~buffer_buffer_paint() override;
  // Swaps the stored entries with the members' own buffers: each member
  // receives its entry and the entry becomes what the member held; members
  // past the stored entries receive none and what they held is appended.
  void exchange(const std::vector<entity*>& members);
  void clear() override;

  std::vector<buffer_paint*> entries;
};

}  // namespace GDI

// Snap kinds: the point kinds painters offer and the marker shapes.
inline constexpr int kSnapEnd = 1;
inline constexpr int kSnapMid = 2;
inline constexpr int kSnapCentre = 4;
inline constexpr int kSnapNode = 8;
inline constexpr int kSnapNearest = 16;
inline constexpr int kSnapAreaCentre = 32;
inline constexpr int kSnapQuadrant = 64;
inline constexpr int kSnapPlus = 128;
inline constexpr int kSnapIntersection = 256;  // also the generic cross of points
inline constexpr int kSnapPerpendicular = 512;

// Adds the marker of the kind (square, triangle, circle, ... ; a cross for
// kinds without a shape of their own) about the device point, `*halfSize`
// pixels each way, to the pen's batch.
void drawPointMarker(previewPen* pen, const GcGePoint2d& devicePoint, int kind, const double* halfSize);
