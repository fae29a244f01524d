// Texts of the bubble tools that live in the module's resource file, by
// their string ids.
#pragma once

#include "platform/afx/cstring.h"

namespace bubbleStrings {

// Appended to the name of a template that a new one of the same name
// replaces.
inline constexpr unsigned kRenamedTemplate = 94;
// Column names of a marked opening: its name and its size ("800 x 2100").
inline constexpr unsigned kOpeningName = 270;
inline constexpr unsigned kOpeningSize = 512;
// Default layers of the bubble frame and of its texts.
inline constexpr unsigned kBubbleLayer = 332;
inline constexpr unsigned kTextLayer = 499;
// Appended to a text that is proposed but not stored yet.
inline constexpr unsigned kMarker = 504;
// The mask of a bubble whose text is taken as it stands.
inline constexpr unsigned kNoMask = 505;
// The name of the general list of the texts library.
inline constexpr unsigned kGeneralTexts = 523;

// The string of the current resource module, empty when it has none.
inline CString load(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace bubbleStrings
