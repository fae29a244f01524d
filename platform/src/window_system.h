// What the window calls of ui.h ask of the framework's window table
// (afx/window_table.cpp), so that a window has one enabled state and a
// thread one queue whichever interface is used.
#pragma once

#include "platform/ui.h"

namespace vl::platform::framework {

// The window's enabled state when it is a window of the framework; false
// (and nothing changed) when it is not.
bool setEnabled(HWND window, bool enable, bool& wasDisabled);
bool isEnabled(HWND window, bool& enabled);
// The first message posted to a framework window of the calling thread
// that passes the filters (a null window: any; 0 and 0: any message);
// removed when asked. False when none waits.
bool peekPosted(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove);
// Queues a message for the framework window's thread, from any thread;
// false when the window does not exist.
bool post(const MSG& message);
// Drops the framework's record of a window of ui.h that goes away.
void forgetWindow(HWND window);

}  // namespace vl::platform::framework
