#include "shared/preview/color_map.h"

#include <cmath>
#include <cstdlib>

namespace {

BYTE channel(double v) { return BYTE(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); }

// The hue-saturation-value colour (hue in degrees, value 0-255).
COLORREF fromHsv(double hue, double saturation, double value) {
  double c = value * saturation;
  double h = std::fmod(hue, 360.0) / 60.0;
  double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double m = value - c;
  double r = 0, g = 0, b = 0;
  switch (int(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
  }
  return RGB(channel(r + m), channel(g + m), channel(b + m));
}

}  // namespace

COLORREF aciToRgb(int index, COLORREF background) {
  switch (index) {
    case 1: return RGB(255, 0, 0);
    case 2: return RGB(255, 255, 0);
    case 3: return RGB(0, 255, 0);
    case 4: return RGB(0, 255, 255);
    case 5: return RGB(0, 0, 255);
    case 6: return RGB(255, 0, 255);
    case 8:
    case 251: return RGB(106, 106, 106);
    case 9:
    case 253: return RGB(196, 196, 196);
    case 250: return RGB(55, 55, 55);
    case 252: return RGB(154, 154, 154);
    case 254: return RGB(232, 232, 232);
    case 255: return RGB(255, 255, 255);
    default: break;
  }
  if (index >= 10 && index <= 249) {
    static const double values[5] = {255, 225, 180, 126, 66};
    double hue = (index / 10 - 1) * 15.0;
    double value = values[(index % 10) / 2];
    double saturation = index % 2 == 0 ? 1.0 : 0.5;
    return fromHsv(hue, saturation, value);
  }
  int sum = GetRValue(background) + GetGValue(background) + GetBValue(background);
  return sum > 381 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

bool previewColorMap::setMode(int mode, COLORREF background) {
  if (mode == 0) {
    mode_ = 0;
    return true;
  }
  if (mode != 1) return false;
  entries_.resize(257);
  for (int i = 0; i <= 256; ++i) entries_[std::size_t(i)] = aciToRgb(i, background);
  mode_ = 1;
  return true;
}

COLORREF previewColorMap::lookup(int index) const {
  if (mode_ == 0) return COLORREF(index);
  if (mode_ != 1 || entries_.empty()) return 0;
  if (index < 0 || std::size_t(index) >= entries_.size()) return entries_.back();
  return entries_[std::size_t(index)];
}

int previewColorMap::nearestIndex(COLORREF colour) const {
  if (mode_ == 0) return int(colour);
  if (mode_ != 1) return 0;
  int best = 1000, bestIndex = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    COLORREF e = entries_[i];
    int d = std::abs(int(GetRValue(e)) - int(GetRValue(colour))) + std::abs(int(GetGValue(e)) - int(GetGValue(colour))) +
            std::abs(int(GetBValue(e)) - int(GetBValue(colour)));
    if (d < best) {
      best = d;
      bestIndex = int(i);
      if (d == 0) break;
    }
  }
  return bestIndex;
}
