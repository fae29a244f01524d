// Small numerical tools of the curve code: adaptive quadrature, bracketed
// root finding and one-dimensional minimisation, all with bounded work.
#pragma once

#include <functional>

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

} // namespace gcge
