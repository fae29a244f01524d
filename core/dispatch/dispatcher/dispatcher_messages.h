// The dispatcher's own message boxes: owned by the cached main window,
// captioned "VARLEK 2D", with the information icon.
#pragma once

inline constexpr char16_t kCannotLoadModuleText[] = u"Cannot load VMX aplication";
inline constexpr char16_t kCannotLoadFunctionText[] = u"Cannot load VMX function";
inline constexpr char16_t kDispatcherCaption[] = u"VARLEK 2D";

void showDispatcherMessage(const char16_t* text);
