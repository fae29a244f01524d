// The colours of the previews: the table of the 256 drawing colour numbers
// and the colour map of a scene, which reads colour numbers either as
// colour values (mode 0) or through that table (mode 1).
//
// Colours are Windows colour values (0x00BBGGRR); kNoColor (-1) means that
// a colour is not given.
#pragma once

#include <vector>

#include "platform/gdi.h"

inline constexpr COLORREF kNoColor = 0xFFFFFFFF;

// The colour of a drawing colour number on the background: 1-6 the pure
// colours, 8-9 and 250-254 greys, 255 white, 10-249 the hue wheel (hue by
// the tens, value by the units halved, half saturation for odd numbers);
// 0, 7, 256 and anything else the contrast colour: black when the
// background's red + green + blue exceed 381, else white.
COLORREF aciToRgb(int index, COLORREF background);

class previewColorMap {
 public:
  // Mode 0: colour numbers are colour values; mode 1: the 257 entries
  // aciToRgb(0..256, background). Other modes are refused (false) and
  // leave the map as it is.
  bool setMode(int mode, COLORREF background);
  int mode() const { return mode_; }
  // Mode 0 the index itself, mode 1 the table entry (the last one for an
  // index past either end), otherwise 0.
  COLORREF lookup(int index) const;
  // Mode 0 the colour itself; mode 1 the index of the entry nearest to the
  // colour by the summed channel differences (the lowest index of a tie);
  // otherwise 0.
  int nearestIndex(COLORREF colour) const;
  const std::vector<COLORREF>& entries() const { return entries_; }

 private:
  std::vector<COLORREF> entries_;
  int mode_ = 0;
};
