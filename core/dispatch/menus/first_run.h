// The first run of a host profile (VL_PROFILE_FIRST above 0): the font
// path, a few host variables and the auto-save time; and on every host run
// the product's plot styles put into the host's plot-style folder.
#pragma once

void setupFirstRunProfile();
