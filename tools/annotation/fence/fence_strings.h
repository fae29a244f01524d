// Texts of the fence tools in the module's resource file, by their string
// ids, and the dialogs' templates.
#pragma once

#include "platform/afx/cstring.h"

namespace fenceStrings {

// Point prompts shared with the other point-by-point commands: the first
// point, the second one, and the later ones (Enter ends).
inline constexpr unsigned kFirstPoint = 110;
inline constexpr unsigned kSecondPoint = 111;
inline constexpr unsigned kNextPoint = 179;
// The name that stands for the current layer in the description settings.
inline constexpr unsigned kCurrentLayer = 383;
// Automatic dimensioning: the layer of the dimensions when the remap table
// names none, the fence prompt, the dimension-line point prompt, and the
// prompt heads of the angle and length picks.
inline constexpr unsigned kDimensionLayer = 125;
inline constexpr unsigned kDimFence = 133;
inline constexpr unsigned kDimLinePoint = 134;
inline constexpr unsigned kPickAngle = 135;
inline constexpr unsigned kPickLength = 136;

// The string of the current resource module; false when it has none.
inline bool load(unsigned id, CString& text) { return text.LoadString(id) != 0; }
inline CString load(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace fenceStrings
