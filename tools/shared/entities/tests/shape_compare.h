// Comparing curves by their shape: every sample of one lies on the other.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeLinearEnt2d.h"

inline ::testing::AssertionResult sameShape(const GcGeCurve2d& a, const GcGeCurve2d& b,
                                            double tol = 1e-9) {
  if (a.isKindOf(GcGe::kLinearEnt2d) && a.type() != GcGe::kLineSeg2d) {
    if (a.type() != b.type()) return ::testing::AssertionFailure() << "kinds differ";
    const auto& la = static_cast<const GcGeLinearEnt2d&>(a);
    const auto& lb = static_cast<const GcGeLinearEnt2d&>(b);
    if (la.pointOnLine().distanceTo(lb.pointOnLine()) > tol ||
        (la.direction() - lb.direction()).length() > tol)
      return ::testing::AssertionFailure() << "base or direction differ";
    return ::testing::AssertionSuccess();
  }
  if (std::fabs(a.length() - b.length()) > tol * 10)
    return ::testing::AssertionFailure() << "lengths " << a.length() << " and " << b.length();
  GcGePoint2dArray samples;
  a.getSamplePoints(33, samples);
  for (const GcGePoint2d& p : samples)
    if (b.distanceTo(p) > tol)
      return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is off the other curve";
  samples.removeAll();
  b.getSamplePoints(33, samples);
  for (const GcGePoint2d& p : samples)
    if (a.distanceTo(p) > tol)
      return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is off the first curve";
  return ::testing::AssertionSuccess();
}
