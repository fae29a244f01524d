// The keyboard's and the mouse's state as the product asks for it while it
// handles a message: which keys and buttons are held and where the cursor
// is. Nothing is held and the cursor rests at (0, 0) until the dialog
// driver's mouse actions move it; a mouse action holds its modifier keys
// and buttons while its messages are handled and lets them go after.
#pragma once

#include "platform/afx/messages.h"

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;

// The high bit (negative value) while the key is held.
short GetKeyState(int key);
short GetAsyncKeyState(int key);
// Screen coordinates; here a window's client coordinates are the screen's.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

namespace vl::afx {

void setKeyHeld(int key, bool held);

}  // namespace vl::afx
