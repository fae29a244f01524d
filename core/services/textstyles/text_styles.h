// The drawing's text styles for the tool modules: the list (with a cache of
// their fonts), the way to write a superscript two or three in a style, and
// the host's text style dialog.
#pragma once

// Slot 59: the style names of the working drawing, ending in a null entry,
// valid until the next call; count receives their number.
char** GetTextStyles(int* count);
// Slot 79: "2"/"3", the bar form "|[2|]"/"|[3|]" or the character
// "\U+00B2"/"\U+00B3", as the style's fonts can show it; "" for which > 1.
const char* GetSuperscriptText(const char* styleName, unsigned which);
// Slot 62: the style the user chose in the host's dialog; the drawing's
// current style stays as it was. Kept until the next call.
const char* ChooseTextStyle();

// Frees the cache of GetTextStyles and the kept choice (module exit).
void freeFontListCache();

// Where the host version year comes from: the configuration's by default;
// null puts the default back.
using hostVersionSource = int (*)();
void setTextStyleVersionSource(hostVersionSource source);

struct Export2D;
void fillTextStyleSlots(Export2D& t);
