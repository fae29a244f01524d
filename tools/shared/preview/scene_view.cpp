// The view of a scene: which world window the viewport shows, the
// transforms between them, the deviation and the clip frames.
#include <cmath>

#include "shared/preview/preview_scene.h"

namespace {

constexpr double kAspectEpsilon = 1.1920929e-7;

// The window spread to the viewport's proportions about its centre:
// widened (the height kept) or heightened (the width kept). False when
// neither can be done.
bool fitAspect(box2d& w, const box2d& v) {
  double a = w.maxX() - w.minX(), b = w.maxY() - w.minY();
  double c = v.maxX() - v.minX(), d = v.maxY() - v.minY();
  bool widen;
  if (a <= kAspectEpsilon) widen = true;
  else if (b <= kAspectEpsilon) widen = false;
  else if (c > kAspectEpsilon) widen = b / a >= d / c;
  else if (d <= kAspectEpsilon) return false;
  else widen = a / b < c / d;
  if (widen) {
    if (d <= kAspectEpsilon) return false;
    double grow = (c * b / d - a) / 2;
    w.minPoint.x -= grow;
    w.maxPoint.x += grow;
  } else {
    if (c <= kAspectEpsilon) return false;
    double grow = (d * a / c - b) / 2;
    w.minPoint.y -= grow;
    w.maxPoint.y += grow;
  }
  return true;
}

}  // namespace

bool previewScene::zoomWindow(const box2d* windowIn, const box2d* viewportIn) {
  box2d v = viewportIn ? *viewportIn : viewport;
  box2d w = windowIn ? *windowIn : window;
  if (!w.isProper()) w = v;
  if (!v.isProper()) return false;
  if (windowIn) requestedWindow = w;
  if (!fitAspect(w, v)) return false;
  return setView(&w, &v);
}

bool previewScene::setWindow(const box2d& w, const box2d& v) {
  if (!v.isProper()) return false;
  requestedWindow = w;
  return setView(&w, &v);
}

bool previewScene::setView(const box2d* windowIn, const box2d* viewportIn) {
  if (!windowIn && !viewportIn) return false;
  box2d v = viewportIn ? *viewportIn : viewport;
  if (!v.isProper()) return false;
  box2d w = windowIn ? *windowIn : v;
  if (!w.isProper()) w = v;

  // The window's diagonal between 1e-5 and 1e4 times the extents'.
  double t = tolerance();
  GcGeVector2d diagonal = w.diagonal();
  double length = diagonal.length();
  double target = 0;
  if (length * 0.001 < t) {
    target = t / 0.001;
    debugLog(kLogNotes, 2, "EXTENTS: too small - set to minimum");
  } else if (length * 1e-12 > t) {
    target = t / 1e-12;
    debugLog(kLogNotes, 2, "EXTENTS: too large - set to maximum");
  }
  if (target > 0) {
    GcGePoint2d centre = w.centre();
    GcGeVector2d half = diagonal * (target / length / 2);
    w.setCorners(centre - half, centre + half);
  }
  window = w;
  viewport = v;
  dirtyFlags |= kDirtyRestart;

  // The window's lower left corner on the viewport's lower left pixel, y down.
  GcGePoint2d deviceCorner(viewport.minX(), viewport.maxY());
  worldToDevice.setToAlignCoordSys(window.minPoint, window.widthVector(), window.heightVector(), deviceCorner,
                                   viewport.widthVector() * deviceScale, -viewport.heightVector() * deviceScale);
  deviceToWorld = worldToDevice.inverse();
  deviation = 0.5 * (deviceToWorld * GcGeVector2d(1, 1)).length();

  // Three times the window on each axis, about its centre.
  GcGeVector2d half = window.diagonal() * (cacheHighFactor * 0.5 / cacheLowFactor);
  GcGePoint2d centre = window.centre();
  worldClipFrame.setFrame(box2d(centre - half, centre + half), &deviation);
  modelView.setFrame(worldClipFrame.box, &deviation);

  resetSnapState();
  return true;
}

void previewScene::composeModelTransform(GcGeMatrix2d& toWorld, GcGeMatrix2d& fromWorld, const GcGeMatrix2d& matrix,
                                         const GcGeMatrix2d& inverse) {
  toWorld = toWorld * matrix;
  fromWorld = inverse * fromWorld;
}

void previewScene::pushModelTransform(const GcGeMatrix2d& matrix, const GcGeMatrix2d& inverse) {
  composeModelTransform(modelView.toWorld, modelView.fromWorld, matrix, inverse);
  modelView.setFrame(worldClipFrame.box, &deviation);
}
