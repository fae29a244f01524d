// Texts of the description tools in the module's resource file, by their
// string ids.
#pragma once

#include "platform/afx/cstring.h"

namespace descStrings {

// The name that stands for the current layer in the description settings
// (shared with the fence tools).
inline constexpr unsigned kCurrentLayer = 383;
// Multi-selection descriptions: the selection prompt.
inline constexpr unsigned kSelectItems = 632;
// Dimension descriptions: the selection prompt and the point of the line.
inline constexpr unsigned kSelectRoutes = 625;
inline constexpr unsigned kLinePoint = 322;

inline CString load(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace descStrings
