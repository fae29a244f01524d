// Entity lists written as short texts for comparison, and lists built from
// such texts' parts.
#pragma once

#include <string>

#include "resbuf/resbuf16.h"

// "0=LINE 8=WALL 10=(1,2,0) 62=256 ...": every record as code=value;
// reals and points with up to 6 significant digits.
std::string listText(const resbuf_16* list);
