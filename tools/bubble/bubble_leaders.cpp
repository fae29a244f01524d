#include "bubble/bubble_leaders.h"

#include <cmath>
#include <numbers>

namespace {

// Sums of angles that differ by less than this are equal: directions
// between two targets give the same sum but for rounding.
constexpr double kSumTolerance = 1e-9;

double radians(int degrees) { return degrees * std::numbers::pi / 180.0; }

double angleSum(const GcGePoint2d& centre, const GcGePoint2dArray& targets, int degrees) {
  GcGeVector2d direction(std::cos(radians(degrees)), std::sin(radians(degrees)));
  double sum = 0.0;
  for (const GcGePoint2d& target : targets) sum += std::fabs(direction.angleTo(target - centre));
  return sum;
}

}  // namespace

bubbleLeaderForm bubbleLeaderFormOf(unsigned kind, const bubbleTemplate& parameters) {
  if (kind == 5) {
    switch (parameters.leaderType) {
      case 0: return bubbleLeaderForm::horizontalShoulder;
      case 1: return bubbleLeaderForm::verticalShoulder;
      case 2: return bubbleLeaderForm::straight;
      default: return bubbleLeaderForm::commonPoint;
    }
  }
  if (kind == 6) {
    switch (parameters.multiLeaderType) {
      case 0: return bubbleLeaderForm::horizontalShoulder;
      case 1: return bubbleLeaderForm::verticalShoulder;
      case 3: return bubbleLeaderForm::straight;
      default: return bubbleLeaderForm::commonPoint;
    }
  }
  return bubbleLeaderForm::straight;
}

double bubbleCommonDirection(const GcGePoint2d& centre, const GcGePoint2dArray& targets) {
  int best = 0;
  double bestSum = angleSum(centre, targets, 0);
  for (int a = 5; a < 360; a += 5) {
    double sum = angleSum(centre, targets, a);
    if (sum < bestSum - kSumTolerance) {
      best = a;
      bestSum = sum;
    }
  }
  const int coarse = best;
  for (int a = coarse - 5; a <= coarse + 4; ++a) {
    double sum = angleSum(centre, targets, a);
    if (sum < bestSum - kSumTolerance) {
      best = a;
      bestSum = sum;
    }
  }
  return radians(best);
}

GcGeVector2d bubbleShoulderDirection(const GcGePoint2d& centre, const GcGePoint2dArray& targets,
                                     const GcGeVector2d& axis) {
  GcGeVector2d direction = axis.normal();
  int votes = 0;
  for (const GcGePoint2d& target : targets) votes += (target - centre).dotProduct(direction) >= 0.0 ? 1 : -1;
  return votes < 0 ? -direction : direction;
}
