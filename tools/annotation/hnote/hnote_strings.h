// Texts of the height notes in the module's resource file, by their ids.
#pragma once

#include "platform/afx/cstring.h"

namespace hnoteStrings {

// Attribute tags: the value, the label (second text) and the rounding mark.
inline constexpr unsigned kValueTag = 392;
inline constexpr unsigned kLabelTag = 393;
inline constexpr unsigned kMarkTag = 447;
// The layer of the rounding-mark attribute.
inline constexpr unsigned kMarkLayer = 448;
// The default layer of the notes and their texts.
inline constexpr unsigned kDefaultLayer = 399;
// The base-height prompts: the point, and the value (with the current value
// as its argument).
inline constexpr unsigned kBasePointPrompt = 646;
inline constexpr unsigned kBaseValuePrompt = 647;

inline CString load(unsigned id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace hnoteStrings
