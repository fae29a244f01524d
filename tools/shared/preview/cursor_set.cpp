#include "shared/preview/cursor_set.h"

#include <algorithm>

#include "platform/afx/input_state.h"
#include "platform/paint.h"

previewCursorSet::previewCursorSet()
    : cursor3_(LoadCursor(nullptr, IDC_ARROW)),
      cursor4_(cursor3_),
      word_(7u | (32u << 8)) {}

namespace {

// Inverts the rectangle's part inside the client area with the DC's brush.
void invert(HDC dc, const RECT& client, LONG left, LONG top, LONG right, LONG bottom) {
  RECT r{std::max(left, client.left), std::max(top, client.top), std::min(right, client.right),
         std::min(bottom, client.bottom)};
  if (r.right <= r.left || r.bottom <= r.top) return;
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATINVERT);
}

}  // namespace

std::uint32_t previewCursorSet::draw(int x, int y, bool showing) {
  std::uint32_t previous = word_;
  if (showing == isShown()) return previous;
  int s = state();
  if (s == 1 || s == 2 || s == 5 || s == 6) {
    HDC dc = GetDC(window_);
    if (dc) {
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
      HBRUSH hatched = nullptr;
      RECT client{0, 0, 0, 0};
      GetClientRect(window_, &client);
      const int e = crossHalfLength(), b = pickBoxHalfSize();
      if (s == 1 || s == 5) {
        invert(dc, client, x, y - e - 1, x + 1, y + e + 1);
        invert(dc, client, x - e - 1, y, x + e + 1, y + 1);
      }
      if (s == 2 || s == 5) {
        invert(dc, client, x - b - 1, y - b - 1, x + b + 1, y - b);
        invert(dc, client, x - b - 1, y + b, x + b + 1, y + b + 1);
        invert(dc, client, x - b - 1, y - b - 1, x - b, y + b + 1);
        invert(dc, client, x + b, y - b - 1, x + b + 1, y + b + 1);
      }
      if (s == 6) {
        // Dragged to the left of the anchor: a crossing selection, dotted.
        if (x < anchor_.x) {
          hatched = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 0));
          if (hatched) SelectObject(dc, hatched);
        }
        RECT band{std::min<LONG>(anchor_.x, x), std::min<LONG>(anchor_.y, y), std::max<LONG>(anchor_.x, x),
                  std::max<LONG>(anchor_.y, y)};
        band = RECT{std::max(band.left, client.left), std::max(band.top, client.top),
                    std::min(band.right, client.right), std::min(band.bottom, client.bottom)};
        if (band.right > band.left && band.bottom > band.top) {
          invert(dc, client, band.left, band.top, band.left + 1, band.bottom);   // left, from the top-left
          invert(dc, client, band.left, band.top, band.right, band.top + 1);     // top
          invert(dc, client, band.right - 1, band.top, band.right, band.bottom);  // right, from the bottom-right
          invert(dc, client, band.left, band.bottom - 1, band.right, band.bottom);  // bottom
        }
      }
      SelectObject(dc, oldBrush);
      if (hatched) DeleteObject(hatched);
      ReleaseDC(window_, dc);
    }
  }
  word_ ^= kShown;
  return previous;
}

void previewCursorSet::redraw() {
  word_ &= ~kShown;
  show();
}

void previewCursorSet::setWindow(HWND window) {
  hide();
  window_ = window;
  show();
}

void previewCursorSet::moveTo(int x, int y) {
  hide();
  position_ = POINT{x, y};
  show();
}

POINT previewCursorSet::cursorInClient() const {
  POINT p{0, 0};
  GetCursorPos(&p);
  ScreenToClient(window_, &p);
  return p;
}

bool previewCursorSet::setState(int k) {
  hide();
  if (k > 6 || k < 0) {
    show();
    return false;
  }
  if (k == 0 || k == 3 || k == 4) {
    setStateBits(k);
    HCURSOR cursor = k == 0 ? cursor0_ : k == 3 ? cursor3_ : cursor4_;
    if (!cursor) return false;
    SetCursor(cursor);
    return true;
  }
  setStateBits(k);
  SetCursor(nullptr);
  position_ = cursorInClient();
  if (k == 6) anchor_ = position_;
  show();
  return true;
}

bool previewCursorSet::setCursor(int kind, HCURSOR cursor) {
  HCURSOR* slot = kind == 0 ? &cursor0_ : kind == 3 ? &cursor3_ : kind == 4 ? &cursor4_ : nullptr;
  if (!slot) return false;
  *slot = cursor;
  if (state() == kind && cursor) SetCursor(cursor);
  return true;
}

bool previewCursorSet::rubberBand(POINT& anchor, POINT& corner) const {
  if (state() != 6) return false;
  anchor = anchor_;
  corner = position_;
  return true;
}
