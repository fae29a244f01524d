// Heap copies of narrow texts for callers in any module of the tools.
#pragma once

// A copy of the text made with malloc; a null text gives an empty copy. The
// caller releases it with free(); null only when memory runs out.
char* dupString(const char* text);
