// The held keys and the cursor position.
#include "platform/afx/input_state.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<bool> g_held[256];
std::mutex g_cursorMutex;
POINT g_cursor{0, 0};

}  // namespace

short GetKeyState(int key) { return key >= 0 && key < 256 && g_held[key].load() ? short(0x8000) : short(0); }
short GetAsyncKeyState(int key) { return GetKeyState(key); }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  std::lock_guard lock(g_cursorMutex);
  *point = g_cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  std::lock_guard lock(g_cursorMutex);
  g_cursor = POINT{x, y};
  return TRUE;
}

namespace vl::afx {

void setKeyHeld(int key, bool held) {
  if (key >= 0 && key < 256) g_held[key] = held;
}

}  // namespace vl::afx
