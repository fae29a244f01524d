// A stand-in of the other host's plug-in for the base-height hand-off: its
// export answers a fixed value.
#include "platform/win_types.h"

VL_EXPORT int HnoteSaveVarsDwgICAD() { return 42; }
