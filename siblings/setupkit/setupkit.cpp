// SETUPKIT.VMX: the set-up kit. Its dialog is recorded (recorder.h); its
// colour procedure answers the colours of the colour numbers.
#include "recorder.h"
#include "setupkit/setupkit_entries.h"

namespace {

// The colour of colour number n (0 to 255) of the common 256-colour table:
// 1 to 7 red, yellow, green, cyan, blue, magenta, white; 8 and 9 greys; 10
// to 249 twenty-four hues 15 degrees apart, ten shades each (even numbers
// full, odd ones half saturated; values 255, 204, 153, 127, 76); 250 to 255
// greys up to white; 0 black.
DWORD colorValue(int n) {
  auto rgb = [](int r, int g, int b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); };
  static const DWORD kBasic[10] = {rgb(0, 0, 0),       rgb(255, 0, 0),     rgb(255, 255, 0), rgb(0, 255, 0),
                                   rgb(0, 255, 255),   rgb(0, 0, 255),     rgb(255, 0, 255), rgb(255, 255, 255),
                                   rgb(128, 128, 128), rgb(192, 192, 192)};
  static const int kGreys[6] = {51, 80, 105, 130, 190, 255};
  if (n < 10) return kBasic[n];
  if (n >= 250) return rgb(kGreys[n - 250], kGreys[n - 250], kGreys[n - 250]);
  static const double kValues[5] = {255, 204, 153, 127, 76};
  double v = kValues[(n % 10) / 2];
  double saturation = n % 2 ? 0.5 : 1.0;
  double hue = (n / 10 - 1) * 15.0;  // degrees
  int sector = int(hue / 60);
  double f = hue / 60 - sector;
  int p = int(v * (1 - saturation));
  int q = int(v * (1 - saturation * f));
  int t = int(v * (1 - saturation * (1 - f)));
  int value = int(v);
  switch (sector) {
    case 0: return rgb(value, t, p);
    case 1: return rgb(q, value, p);
    case 2: return rgb(p, value, t);
    case 3: return rgb(p, q, value);
    case 4: return rgb(t, p, value);
    default: return rgb(value, p, q);
  }
}

}  // namespace

VL_EXPORT int SetupKitDlg(HWND a0) { return recorder::record("SetupKitDlg", a0); }

// The caller's colour number comes as a signed byte (128 to 255 as -128 to
// -1); its low byte is the number. Each call is recorded with the number as
// it came.
VL_EXPORT int extensionColorProc(void*, void*, const int* color, DWORD* value, void*, void*) {
  if (!color || !value) return 0;
  recorder::record("extensionColorProc", *color);
  *value = colorValue(*color & 0xFF);
  return 1;
}

static_assert(std::is_same_v<decltype(&extensionColorProc), setupkit::ExtensionColorProc>);
