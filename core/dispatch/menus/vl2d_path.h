// The LISP function GETVL2DPATH: a path below the profile or the common
// folder.
#pragma once

#include <string>

// The folder (kind 0 the profile folder, any other the common folder)
// directly followed by `text`; of any length.
std::u16string vl2dPath(int kind, const std::u16string& text);

// The handler: an integer argument chooses the folder (nonzero the common
// folder, the last one wins), a string argument is the text (the last one
// wins); returns the path as a string. RTNORM.
int lispGetVl2DPath();
