// What a height note is in the drawing: its XData applications and the
// marks of its line, shared by the drawing and the reader.
#pragma once

namespace hnoteFormat {

// XData of the block reference: the note's kind and value settings.
inline constexpr const char* kNoteApp = "VLHNOTEDATA";
// The association id that ties a note to its line (one 1000 group).
inline constexpr const char* kAssocApp = "VL_ASSOCDESC1";
// A line without a note id carries VL_LT_ELEM "DIM_DUCK".
inline constexpr const char* kLineApp = "VL_LT_ELEM";
inline constexpr const char* kLineMark = "DIM_DUCK";
// The long form (the lintel notes): VL_LT_ELEM6 "100", kept on updates.
inline constexpr const char* kLongApp = "VL_LT_ELEM6";
inline constexpr const char* kLongMark = "100";
// The id of a note: kind, tick count, a pseudo-random number.
inline constexpr const char* kIdFormat = "HN_%u_%u_%u";
// The block of the parameters dialog's preview.
inline constexpr int kPreviewBlock = 1000;

}  // namespace hnoteFormat
