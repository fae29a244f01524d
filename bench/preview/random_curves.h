// The curves both preview benchmarks draw: lines, arcs, circles,
// four-piece polylines and ellipses, a fifth each, 2 to 30 units across,
// spread over a square of `size` units from one fixed seed, so that every
// run paints and queries the same scene.
#pragma once

#include <cmath>
#include <random>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/preview/preview_scene.h"

namespace vlbench {

// Adds `curves` curves to the scene, in colours 1 to 7; with `twoWidths`
// every other curve is drawn two pixels wide.
inline void addRandomCurves(previewScene& scene, int curves, double size, bool twoWidths) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(0, size), extent(2, 30), angle(0, 6.283185307179586);
  for (int i = 0; i < curves; ++i) {
    GcGePoint2d p(place(random), place(random));
    double s = extent(random);
    GcGeEntity2d* curve = nullptr;
    switch (i % 5) {
      case 0: {
        double a = angle(random);
        curve = new GcGeLineSeg2d(p, p + GcGeVector2d(std::cos(a), std::sin(a)) * s * 3);
        break;
      }
      case 1: curve = new GcGeCircArc2d(p, s, angle(random), angle(random)); break;
      case 2: curve = new GcGeCircArc2d(p, s / 2); break;
      case 3: {
        auto* polyline = new GcGeCompositeCurve2d;
        GcGePoint2d q = p;
        for (int k = 0; k < 4; ++k) {
          GcGePoint2d next = q + GcGeVector2d(extent(random) - 16, extent(random) - 16);
          polyline->append(new GcGeLineSeg2d(q, next));
          q = next;
        }
        curve = polyline;
        break;
      }
      default: curve = new GcGeEllipArc2d(p, GcGeVector2d(1, 0), GcGeVector2d(0, 1), s, s / 2); break;
    }
    scene.addCurve(curve, 1 + i % 7, kNoColor, twoWidths ? 1 + i % 2 : 1, nullptr, nullptr, i, false, false);
  }
}

}  // namespace vlbench
