#include "numeric.h"

#include <cmath>
#include <utility>

namespace gcge {

namespace {

// Seven-point Gauss-Legendre rule on [a, b].
double gauss7(const std::function<double(double)>& f, double a, double b) {
  static const double x[7] = {0.0, 0.4058451513773971669, -0.4058451513773971669,
                              0.7415311855993944399, -0.7415311855993944399,
                              0.9491079123427585245, -0.9491079123427585245};
  static const double w[7] = {0.4179591836734693878, 0.3818300505051189449, 0.3818300505051189449,
                              0.2797053914892766679, 0.2797053914892766679,
                              0.1294849661688696933, 0.1294849661688696933};
  double mid = 0.5 * (a + b), half = 0.5 * (b - a), sum = 0.0;
  for (int i = 0; i < 7; ++i)
    sum += w[i] * f(mid + half * x[i]);
  return sum * half;
}

double adapt(const std::function<double(double)>& f, double a, double b, double whole, double tol,
             int depth) {
  double mid = 0.5 * (a + b);
  double left = gauss7(f, a, mid), right = gauss7(f, mid, b);
  double both = left + right;
  if (depth <= 0 || std::fabs(both - whole) <= tol)
    return both;
  return adapt(f, a, mid, left, tol * 0.5, depth - 1) + adapt(f, mid, b, right, tol * 0.5, depth - 1);
}

} // namespace

double integrate(const std::function<double(double)>& f, double a, double b, double tol) {
  if (a == b)
    return 0.0;
  // Start from a few panels so that narrow features are seen.
  const int panels = 8;
  double h = (b - a) / panels, sum = 0.0;
  for (int i = 0; i < panels; ++i) {
    double lo = a + h * i, hi = i + 1 == panels ? b : a + h * (i + 1);
    sum += adapt(f, lo, hi, gauss7(f, lo, hi), tol / panels, 18);
  }
  return sum;
}

double findRoot(const std::function<double(double)>& f, double a, double b, double fa, double fb) {
  if (fa == 0.0)
    return a;
  if (fb == 0.0)
    return b;
  // Illinois variant of regula falsi: superlinear and always bracketed.
  int side = 0;
  double c = a;
  for (int i = 0; i < 100; ++i) {
    c = (fa * b - fb * a) / (fa - fb);
    if (!(c > std::fmin(a, b) && c < std::fmax(a, b)))
      c = 0.5 * (a + b);
    double fc = f(c);
    if (fc == 0.0 || std::fabs(b - a) <= 1e-15 * (1.0 + std::fabs(c)))
      return c;
    if ((fc > 0.0) == (fb > 0.0)) {
      b = c;
      fb = fc;
      if (side == -1)
        fa *= 0.5;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == 1)
        fb *= 0.5;
      side = 1;
    }
  }
  return c;
}

double findMinimum(const std::function<double(double)>& f, double a, double b, double& fmin) {
  // Brent's method.
  const double golden = 0.3819660112501051;
  double x = a + golden * (b - a), w = x, v = x;
  double fx = f(x), fw = fx, fv = fx;
  double d = 0.0, e = 0.0;
  for (int i = 0; i < 100; ++i) {
    double m = 0.5 * (a + b);
    double tol1 = 1e-14 * std::fabs(x) + 1e-300, tol2 = 2.0 * tol1;
    if (std::fabs(x - m) <= tol2 - 0.5 * (b - a))
      break;
    bool parabolic = false;
    if (std::fabs(e) > tol1) {
      double r = (x - w) * (fx - fv), q = (x - v) * (fx - fw), p = (x - v) * q - (x - w) * r;
      q = 2.0 * (q - r);
      if (q > 0.0)
        p = -p;
      else
        q = -q;
      if (std::fabs(p) < std::fabs(0.5 * q * e) && p > q * (a - x) && p < q * (b - x)) {
        e = d;
        d = p / q;
        double u = x + d;
        if (u - a < tol2 || b - u < tol2)
          d = x < m ? tol1 : -tol1;
        parabolic = true;
      }
    }
    if (!parabolic) {
      e = (x < m ? b : a) - x;
      d = golden * e;
    }
    double u = std::fabs(d) >= tol1 ? x + d : x + (d > 0 ? tol1 : -tol1);
    double fu = f(u);
    if (fu <= fx) {
      (u < x ? b : a) = x;
      v = w; fv = fw;
      w = x; fw = fx;
      x = u; fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w; fv = fw;
        w = u; fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u; fv = fu;
      }
    }
  }
  fmin = fx;
  return x;
}

double angleFrom(double angle, double lower) {
  double a = std::fmod(angle - lower, kTwoPi);
  if (a < 0.0)
    a += kTwoPi;
  if (a >= kTwoPi)
    a = 0.0;
  return lower + a;
}

} // namespace gcge
