// Cursors: handles for the system's cursors and the modules' CURSOR
// resources, the current cursor and its display counter (the position is
// the input state's, platform/afx/input_state.h).
#include <map>
#include <mutex>

#include "platform/afx/templates.h"
#include "platform/gdi.h"
#include "platform/resources.h"

namespace {

constexpr ULONG_PTR kSystemBase = 0x50000;
constexpr ULONG_PTR kModuleBase = 0x58000;

struct CursorState {
  std::mutex lock;
  std::map<std::pair<HINSTANCE, WORD>, ULONG_PTR> moduleCursors;
  ULONG_PTR next = kModuleBase;
  HCURSOR current = nullptr;
  int shown = 0;
};

CursorState& state() {
  static CursorState s;
  return s;
}

bool systemCursor(WORD id) { return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651); }

template <typename Char>
HCURSOR loadCursor(HINSTANCE module, const Char* name) {
  if (!IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  WORD id = WORD(reinterpret_cast<ULONG_PTR>(name));
  if (!module) {
    if (!systemCursor(id)) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    return reinterpret_cast<HCURSOR>(kSystemBase + id);
  }
  if (!vl::platform::hasCursorResource(module, id)) return nullptr;
  CursorState& s = state();
  std::lock_guard guard(s.lock);
  auto [where, added] = s.moduleCursors.emplace(std::make_pair(module, id), s.next);
  if (added) ++s.next;
  return reinterpret_cast<HCURSOR>(where->second);
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE module, LPCSTR name) { return loadCursor(module, name); }
HCURSOR LoadCursorW(HINSTANCE module, LPCWSTR name) { return loadCursor(module, name); }

BOOL DestroyCursor(HCURSOR cursor) { return cursor ? TRUE : FALSE; }

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& s = state();
  std::lock_guard guard(s.lock);
  HCURSOR old = s.current;
  s.current = cursor;
  return old;
}

HCURSOR GetCursor() {
  CursorState& s = state();
  std::lock_guard guard(s.lock);
  return s.current;
}

int ShowCursor(BOOL show) {
  CursorState& s = state();
  std::lock_guard guard(s.lock);
  return show ? ++s.shown : --s.shown;
}
