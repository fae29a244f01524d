// Small numerical tools of the curve code: adaptive quadrature, bracketed
// root finding and one-dimensional minimisation, all with bounded work.
#pragma once

#include <functional>

#include <cmath>

namespace gcge {

inline constexpr double kTwoPi = 6.283185307179586476925286766559;
inline constexpr double kPi = 3.141592653589793238462643383280;

// The integral of f over [a, b] to about the absolute tolerance.
double integrate(const std::function<double(double)>& f, double a, double b, double tol);

// A root of f in [a, b] where f(a) and f(b) differ in sign (or one is 0).
double findRoot(const std::function<double(double)>& f, double a, double b, double fa, double fb);

// The minimum of f in [a, b] (golden section with parabolic steps).
double findMinimum(const std::function<double(double)>& f, double a, double b, double& fmin);

// Brings an angle into [lower, lower + 2 pi).
double angleFrom(double angle, double lower);

// Raises end by whole turns to at least start and cuts a span beyond one turn.
inline void normaliseAngles(double& start, double& end) {
  if (end < start)
    end += kTwoPi * std::ceil((start - end) / kTwoPi);
  if (end - start > kTwoPi)
    end = start + kTwoPi;
}

// Moves both angles by whole turns so that start lies in [0, 2 pi).
inline void shiftIntoFirstTurn(double& start, double& end) {
  double s = angleFrom(start, 0.0);
  end += s - start;
  start = s;
}

} // namespace gcge
