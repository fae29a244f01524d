// What the GUIDE.DLL stand-in records of the calls it gets, for the tests of
// its callers: read through the export "guideCalls" while the test holds a
// reference to the loaded library (the callers free it after each use).
#pragma once

#include "platform/win_types.h"

inline constexpr int kGuideTextSize = 2048;

struct GuideCalls {
  int generations;  // PPGetResbufEx calls
  int dialogs;      // PPDlg calls
  int variant;
  unsigned char flags[64];  // the property flag bytes of the last call
  int flagCount;
  char keys[kGuideTextSize];  // the last key and value texts generated from
  char values[kGuideTextSize];
  char shownKeys[kGuideTextSize];  // what SetPPData set last
  char shownValues[kGuideTextSize];
  char shownFlags[kGuideTextSize];
  char date[256];  // the date set for the next call
  char qprod[256];
  char slope[256];
  char branch[256];
  char group[256];
  char qtype[256];
  int unitsPerMetre;  // of the last PPDlg
  int connection;
  char store[256];  // SetPPLastStoreExt
  int maskDefCalls;      // maskDefPreset calls
  int maskDefArgs[3];    // its three numbers (the third the letter)
  HWND maskDefWindow;
  char maskDefFound[1024];  // the plain mask key's value at the call
};

using GuideCallsProc = const GuideCalls* (*)();
