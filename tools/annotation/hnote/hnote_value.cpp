// hnoteData: which way a note measures, and its value text.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "annotation/hnote/hnote_data.h"
#include "app/ucs_matrices.h"
#include "gcge/GcGeVector2d.h"
#include "table/export2d_calls.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr double kEighth = 0.7853981633974483;
constexpr double kThreeEighths = 2.356194490192345;
constexpr double kFiveEighths = 3.9269908169872414;
constexpr double kSevenEighths = 5.497787143782138;
// The double next above 0.001: values within it of zero read as zero.
constexpr double kZeroBand = 0.0010000000000000002;

CString numberText(const char* prefix, double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%s%.*f", prefix, 3, value);
  return buffer;
}

}  // namespace

void hnoteData::updateMeasureMode() {
  if (type == 3) {
    measureMode = 0;
    return;
  }
  GcGeVector2d v(std::cos(angle), std::sin(angle));
  v.transformBy(wcsToUcsMatrix());
  double a = std::atan2(v.y, v.x);
  a = std::fmod(a, kTurn);
  if (a < 0.0) a += kTurn;
  const bool alongY = a < kEighth || (a > kThreeEighths && a < kFiveEighths) || a > kSevenEighths;
  measureMode = alongY ? 2 : 1;
}

void hnoteData::formatValue(const Export2D* table, const GcGePoint2d& basePoint, const double* baseValue) {
  if (measureMode == 0) return;
  // Without units per metre the value has no finite result: the note keeps
  // what it shows.
  const int units = export2d::getDrawingUnits(table);
  if (units == 0) return;
  const double base = baseValue ? *baseValue : 0.0;
  GcGeVector2d d = point - basePoint;
  d.transformBy(wcsToUcsMatrix());
  const double dx = d.x - base;
  const double dy = d.y + base;
  // + 0.0: a note exactly at the base reads as zero, never as -0.000
  // marked rounded.
  const double value = (measureMode == 1 ? -dx / units : dy / units) + 0.0;

  // Half away from zero to a whole multiple of the step; a step of 0 (a
  // hand-edited settings file) leaves the value as it is.
  double roundedValue = value;
  if (numAlign != 0.0) {
    const double r = value / numAlign;
    double fraction = std::fmod(r, 1.0);
    if (std::fabs(fraction) >= 0.5) fraction = fraction >= 0.0 ? fraction - 1.0 : fraction + 1.0;
    roundedValue = (r - fraction) * numAlign;
  }

  const char* prefix = "";
  if (roundedValue >= kZeroBand) {
    prefix = positivePlus ? "+" : "";
  } else if (roundedValue > -kZeroBand) {
    roundedValue = 0.0;
    prefix = plusMinusZero ? "%%p" : "";
  }
  const CString text = numberText(prefix, roundedValue);
  valueText = text;
  valueText.Replace(".", delim.GetString());
  rounded = text != numberText(prefix, value);
}
