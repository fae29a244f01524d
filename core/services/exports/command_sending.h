// Sending command text from a module to the host.
#pragma once

#include "platform/win_types.h"

// Both send the text prepared as every command string of a module is
// (postCommandString: layer keys after layer command words become names).
// Every part of the prepared text that ends at a line feed is sent, in
// order, as one host command of that single string (the line feed itself is
// the end of the input, not sent); in the host a part sent while a command
// waits for input answers that command. Text after the last line feed is
// not sent. Without a line feed the whole text is one command, also when it
// is empty.
VL_EXPORT void ext_send(const char* commands);
// The prepared text typed on the current document's command line.
VL_EXPORT void alt_send(const char* commands);
