// Matching a text against a pattern with the wildcards '*' (any run of
// characters, also none) and '?' (any one character), without regard to
// case (Czech letters included), as layer and block names are compared.
#pragma once

// 0 when the text matches the pattern, 1 when it does not (or either is
// null).
int wildcardMatch(const char* pattern, const char* text);
