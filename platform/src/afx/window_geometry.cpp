// Window rectangles, placements and deferred moves.
#include <map>
#include <mutex>
#include <vector>

#include "platform/afx/wnd.h"
#include "window_record.h"

using namespace vl::afx;

void CWnd::GetWindowRect(LPRECT rect) const {
  WindowRecord* own = record();
  *rect = own ? own->rect : RECT{};
}

void CWnd::GetClientRect(LPRECT rect) const {
  WindowRecord* own = record();
  RECT whole = own ? own->rect : RECT{};
  *rect = RECT{0, 0, whole.right - whole.left, whole.bottom - whole.top};
}

BOOL GetClientRect(HWND window, RECT* rect) {
  WindowRecord* own = findOrAdoptWindow(window);
  if (!own || !rect) return FALSE;
  *rect = RECT{0, 0, own->rect.right - own->rect.left, own->rect.bottom - own->rect.top};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  WindowRecord* own = findOrAdoptWindow(window);
  if (!own || !rect) return FALSE;
  *rect = own->rect;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) { return findOrAdoptWindow(window) && point ? TRUE : FALSE; }
BOOL ClientToScreen(HWND window, POINT* point) { return findOrAdoptWindow(window) && point ? TRUE : FALSE; }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  WindowRecord* own = record();
  if (!own) return;
  bool resized = own->rect.right - own->rect.left != width || own->rect.bottom - own->rect.top != height;
  own->rect = RECT{x, y, x + width, y + height};
  if (repaint) invalidate(*own, nullptr, true);
  else if (resized) invalidate(*own, nullptr, true, false);
  if (resized) SendMessage(WM_SIZE, SIZE_RESTORED, LPARAM(MAKELONG(WORD(width), WORD(height))));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  RECT rect = own->rect;
  if (!(flags & SWP_NOMOVE)) {
    rect.right += x - rect.left;
    rect.bottom += y - rect.top;
    rect.left = x;
    rect.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    rect.right = rect.left + cx;
    rect.bottom = rect.top + cy;
  }
  MoveWindow(&rect, TRUE);
  return TRUE;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
  WindowRecord* own = record();
  if (!own || !placement) return FALSE;
  *placement = WINDOWPLACEMENT{sizeof(WINDOWPLACEMENT), 0, UINT(own->visible ? SW_SHOWNORMAL : SW_HIDE),
                               POINT{-1, -1}, POINT{-1, -1}, own->rect};
  return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
  if (!record() || !placement) return FALSE;
  MoveWindow(&placement->rcNormalPosition, TRUE);
  ShowWindow(int(placement->showCmd));
  return TRUE;
}

namespace {

struct DeferredMove {
  HWND window;
  int x, y, cx, cy;
  UINT flags;
};

std::mutex& deferLock() {
  static std::mutex lock;
  return lock;
}

std::map<HDWP, std::vector<DeferredMove>>& deferredMoves() {
  static std::map<HDWP, std::vector<DeferredMove>> moves;
  return moves;
}

}  // namespace

HDWP BeginDeferWindowPos(int) {
  static ULONG_PTR next = 0x40000;
  std::lock_guard lock(deferLock());
  HDWP handle = reinterpret_cast<HDWP>(next++);
  deferredMoves()[handle];
  return handle;
}

HDWP DeferWindowPos(HDWP moves, HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
  std::lock_guard lock(deferLock());
  auto found = deferredMoves().find(moves);
  if (found == deferredMoves().end() || !findWindow(window)) return nullptr;
  found->second.push_back(DeferredMove{window, x, y, cx, cy, flags});
  return moves;
}

BOOL EndDeferWindowPos(HDWP moves) {
  std::vector<DeferredMove> pending;
  {
    std::lock_guard lock(deferLock());
    auto found = deferredMoves().find(moves);
    if (found == deferredMoves().end()) return FALSE;
    pending = std::move(found->second);
    deferredMoves().erase(found);
  }
  for (const DeferredMove& move : pending)
    if (CWnd* window = CWnd::FromHandle(move.window))
      window->SetWindowPos(nullptr, move.x, move.y, move.cx, move.cy, move.flags);
  return TRUE;
}

