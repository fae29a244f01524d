// The export acltRunMenuString: menu strings in the host's notation run as
// commands, their layer keys mapped.
#pragma once

#include "platform/win_types.h"

// Runs the strings in order while each gives 5100 ("NOCANCEL" in any case
// is skipped; a string with the repeat mark runs again while it gives 5100);
// 5100, or the first other result.
VL_EXPORT int acltRunMenuString(int count, const WCHAR** strings);
