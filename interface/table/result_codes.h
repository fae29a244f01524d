// The result codes of the function table's slots and of the host's calls,
// under the host's names (the bridge's gcdb/gds.h names each once):
// RTNORM success, RTNONE no value, RTERROR error, RTCAN cancelled, RTREJ
// rejected, RTFAIL failed, RTKWORD a keyword; RTSTR (text) as an answer of
// keyword input. Product code uses these names, never the numbers.
#pragma once

#include "gcdb/gds.h"
