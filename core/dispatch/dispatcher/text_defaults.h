// The text defaults every command starts with, in two host environment
// values the tool modules read: VLLTTEXTS (text heights and styles, set to
// the product's defaults when empty) and VLLTTXT_LAYERS (the three default
// text layers of DAT\LTTEXT.DAT in the profile folder, "Aktuální" standing
// for the current layer as the previous command cached it).
#pragma once

inline constexpr char kDefaultTextSizes[] = "2.5,STANDARD,5.0,STANDARD,7.0,STANDARD,1.5,STANDARD";

void refreshTextDefaults();
