// Texts of the plug-in's resource module (VARLEK2D.RES), the resource
// handle of the plug-in's module state.
#pragma once

#include <string>

#include "platform/win_types.h"

// Strings the wrappers and the services use.
inline constexpr UINT kStrPointPrompt = 10004;        // default point prompt
inline constexpr UINT kStrInvalidInput = 10016;       // the point prompt's invalid-input message
inline constexpr UINT kStrMovePrompt = 32003;         // position / move prompt of the drags
inline constexpr UINT kStrRotatePrompt = 32004;       // rotation prompt of the drags
inline constexpr UINT kStrAppCaption = 32007;         // the product title
inline constexpr UINT kStrWblockBasePrompt = 32010;   // base point of a written selection
inline constexpr UINT kStrWblockEraseQuestion = 32011;

// The string under the plug-in's module state; empty when it is missing.
std::u16string util_loadString(UINT id);
// The same in code page 1250 with escapes.
std::string util_loadStringNarrow(UINT id);
