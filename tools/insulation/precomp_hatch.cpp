#include "insulation/precomp_hatch.h"

#include <cmath>
#include <numbers>

#include "shared/controls/assert_failed.h"

namespace insulation {

namespace {

constexpr int kRunLimit = 40;
constexpr int kRunsPerDoubling = 4;

double angleOf(const GcGeVector2d& v) {
  double a = std::atan2(v.y, v.x);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

}  // namespace

int precompHatch::precomputeAngles(const GcGeVector2d& tile, const GcGeVector2d& rowShift, unsigned rows,
                                   unsigned resolution) {
  const double w = tile.x, h = tile.y;
  if (!(w > 0) || !(h > 0) || !(h + rowShift.y > 0) || rows == 0 || resolution == 0 || !std::isfinite(w) ||
      !std::isfinite(h) || !std::isfinite(rowShift.x) || !std::isfinite(rowShift.y))
    return 0;
  GcGeVector2d shift = rowShift;
  shift.x = shift.x < 0 ? std::fmod(shift.x, w) + w : std::fmod(shift.x, w);
  if (shift.x >= w) shift.x -= w;

  resolution_ = resolution;
  bucketsPerRadian_ = resolution * 57.29577951308232;
  halfBucket_ = 0.008726646259971648 / resolution;
  bucketWidth_ = std::numbers::pi / resolution / 180;
  tile_ = tile;
  shift_ = shift;
  table.assign(std::size_t(resolution) * 180 + 1, angleEntry{});

  const GcGeVector2d r = tile_ + shift_;
  GcGeVector2d rk(0, 0);
  for (unsigned k = 1; k <= rows; ++k) {
    rk += r;
    for (double direction : {-1.0, 1.0}) {
      GcGeVector2d v = rk;
      double step = w;
      int previous = -1, run = 0;
      for (;;) {
        double a = angleOf(v);
        int i = bucketOf(a);
        double nominal = i * bucketWidth_;
        angleEntry& e = table[std::size_t(i)];
        if (e.row < 0 || std::fabs(nominal - a) < std::fabs(nominal - e.angle)) e = {a, std::int32_t(k)};
        if (i == previous) {
          ++run;
          if (run % kRunsPerDoubling == 0) step *= 2;
          if (run > kRunLimit) break;
        } else {
          run = 0;
        }
        previous = i;
        v.x += direction * step;
      }
    }
  }

  // The empty buckets take the nearer of their neighbours, the upper one
  // on a tie; the nearest one above is taken from the state before the
  // pass (the entries filled in it all lie below).
  const std::size_t n = table.size();
  std::vector<int> above(n, -1);
  for (int i = int(n) - 1, next = -1; i >= 0; --i) {
    above[std::size_t(i)] = next;
    if (table[std::size_t(i)].row >= 0) next = i;
  }
  int filled = 0, below = -1;
  for (std::size_t i = 0; i < n; ++i) {
    if (table[i].row >= 0) {
      below = int(i);
      continue;
    }
    ++filled;
    double nominal = i * bucketWidth_;
    int up = above[i];
    int source = -1;
    if (below >= 0 && up >= 0)
      source = std::fabs(table[std::size_t(up)].angle - nominal) <= std::fabs(table[std::size_t(below)].angle - nominal)
                   ? up
                   : below;
    else
      source = below >= 0 ? below : up;
    if (source < 0) {
      VL_ASSERT_REPORT_NARROW("precompHatch::precomputeAngles");
      continue;
    }
    table[i] = table[std::size_t(source)];
    below = int(i);
  }
  return filled;
}

int precompHatch::bucketOf(double angle) const {
  int i = static_cast<int>((angle + halfBucket_) * bucketsPerRadian_);
  if (i < 0) return 0;
  int last = table.empty() ? 0 : int(table.size()) - 1;
  return i > last ? last : i;
}

void precompHatch::addSegment(GcGePoint2d p1, GcGePoint2d p2, double horizontalTolerance) {
  if (table.empty()) return;
  if (p1.y > p2.y) std::swap(p1, p2);
  const GcGeVector2d v = p2 - p1;
  const double w = tile_.x;
  const GcGeVector2d r = rowVector();
  double a = angleOf(v);
  if (a > std::numbers::pi) a = 0;  // a horizontal segment drawn right to left
  const angleEntry& e = table[std::size_t(bucketOf(a))];
  const double len = v.length();
  const double theta = e.angle;
  const int k = e.row;
  const GcGePoint2d left = p2.x > p1.x ? p1 : p2;
  if (len <= kDotLength) {
    families.push_back({0, left, r, {0, -w}});
    return;
  }
  if (theta <= horizontalTolerance || theta + horizontalTolerance >= std::numbers::pi || k < 1) {
    families.push_back({0, left, r, {len, len - w}});
    return;
  }
  const GcGeVector2d u = GcGeVector2d(std::cos(theta), std::sin(theta)) * (len / 2);
  const GcGePoint2d q = p1 + v / 2 - u;
  const double d = k * r.y / std::sin(theta);
  const GcGeVector2d offset(w * std::cos(theta), -w * std::sin(theta));
  for (int i = 0; i < k; ++i)
    families.push_back({theta * 180 / std::numbers::pi, q + r * double(i), offset, {len, len - d}});
}

}  // namespace insulation
