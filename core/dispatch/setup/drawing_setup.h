// The drawing set-up check: a drawing not marked with the current set-up
// marker (USERR1 1511.2002) is prepared for the product before a command
// works in it.
#pragma once

#include <string>

// 1 when the drawing is (now) prepared, 0 when the user cancelled the
// LAUNCH dialog or LAUNCH.VMX is unusable (its message shown). Drawings
// with one of the older markers keep their units and scale and are
// prepared without the dialog.
int setupDrawing();

// Whether a set-up marker is one of the earlier versions'.
bool isOlderSetupMarker(double marker);

// Section STARTUP of the profile's DAT\VARLEKLT.DAT: values at scale 1:50.
struct startupSettings {
  bool useCeltscale = false;
  double dimScale = 50;
  double textSize = 100;
  double ltScale = 10;
  double hpScale = 500;
  double hpSpace = 100;
};
// Reads them from the file under the profile folder; a missing file or key
// gives the defaults.
startupSettings readStartupSettings(const std::u16string& profileFolder);

// A value at 1:50 for the drawing's scale and units (divided by 1000 when
// the units are 1).
double scaledSetting(double valueAt50, double scale, int units);

// For tests: LAUNCH.VMX is looked for again by the next set-up.
void forgetLaunchModule();
