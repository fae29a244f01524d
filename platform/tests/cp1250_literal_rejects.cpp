// Compiled by the tests, not built: a code page 1250 literal holding a
// character the code page lacks must not compile. With
// LITERAL_WITHIN_CP1250 defined the same file must compile, which shows the
// failure comes from the character alone.
#include "platform/cp1250_literal.h"

using namespace vl::literals;

#ifdef LITERAL_WITHIN_CP1250
const char* text = "Kraka a kůň"_cp1250;
#else
const char* text = "Kråka a kůň"_cp1250;
#endif
