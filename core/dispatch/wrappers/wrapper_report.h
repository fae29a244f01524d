// The report box of a wrapper that caught what the host threw: the source
// name "acaddep", the wrapper's fixed number and its name.
#pragma once

#include "report/assert_report.h"

#define VL_WRAPPER_REPORT(number, function)                                          \
  assertFailed(u"acaddep", number, u"" __TIMESTAMP__, u"" __DATE__ " " __TIME__, function)
