#include "shared/preview/line_pattern.h"

#include <cmath>

linePattern::linePattern() : name_("CONTINUOUS") {}

void linePattern::addDash(double length) {
  if (length < 0) {
    if (pieces_.empty() || penDown_.back()) {
      pieces_.push_back(-length);
      penDown_.push_back(0);
    } else {
      pieces_.back() += -length;
    }
  } else {
    if (!pieces_.empty() && penDown_.back()) {
      pieces_.back() += length;
    } else {
      pieces_.push_back(length);
      penDown_.push_back(1);
    }
  }
  total_ += std::fabs(length);
}

void linePattern::setName(const char* name) {
  hasName_ = name != nullptr;
  name_ = name ? name : "";
}

void linePattern::applyToSegment(const GcGePoint2d& p, const GcGePoint2d& q, double s0, double s1,
                                 const double* scale, GcGePoint2dArray& pairs) const {
  double k = scale ? *scale : 1.0;
  if (!(s1 > s0) || !(total_ > 0) || !(k > 0) || pieces_.empty()) return;
  // A repeated point: the segment has no direction to lay dashes along.
  if (p.x == q.x && p.y == q.y) return;
  double a = s0 / k, b = s1 / k;
  if (!std::isfinite(a) || !std::isfinite(b) || !(b > a)) return;
  GcGeVector2d v = (q - p) / (b - a);
  double e = std::fmod(a, total_);
  if (e < 0) e += total_;
  std::size_t n = pieces_.size(), piece = 0;
  double end = pieces_[0];
  while (piece + 1 < n && !(end > e)) end += pieces_[++piece];
  double h = std::fmin(a + (end - e), b);
  GcGePoint2d current = p + v * (h - a);
  if (penDown_[piece]) {
    pairs.append(p);
    pairs.append(current);
  }
  while (b > h) {
    piece = (piece + 1) % n;
    double length = pieces_[piece];
    if (penDown_[piece]) {
      GcGePoint2d next = current + v * (h + length >= b ? b - h : length);
      pairs.append(current);
      pairs.append(next);
      current = next;
    } else {
      current += v * length;
    }
    h += length;
  }
}
