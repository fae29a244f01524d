// Sending command text from a module to the host.
#pragma once

#include <string>

#include "platform/win_types.h"

// What happens to a module's command text before it is sent (the layer-key
// replacement of command strings); unchanged until set.
using CommandTextPreparer = std::string (*)(const char* commands);
void setCommandTextPreparer(CommandTextPreparer prepare);

// Every part of the prepared text that ends at a line feed is run, in
// order, as one host command of that single string (the line feed itself
// is the end of the input, not sent); text after the last
// line feed is not sent. Without a line feed the whole text is one command,
// also when it is empty.
VL_EXPORT void ext_send(const char* commands);
// The prepared text typed on the current document's command line.
VL_EXPORT void alt_send(const char* commands);
