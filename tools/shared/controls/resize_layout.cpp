#include "shared/controls/resize_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

RECT resizeLayout::anchoredRect(const RECT& original, int anchors, int dx, int dy) {
  RECT moved = original;
  if (!(anchors & keepTop)) moved.top += dy;
  if ((anchors & followBottom) || !(anchors & keepTop)) moved.bottom += dy;
  if (!(anchors & keepLeft)) moved.left += dx;
  if ((anchors & followRight) || !(anchors & keepLeft)) moved.right += dx;
  return moved;
}

resizeLayout::record* resizeLayout::find(HWND window) {
  for (record& r : records_)
    if (r.window == window) return &r;
  return nullptr;
}

RECT resizeLayout::rectOf(CWnd* control) const {
  RECT rect{};
  control->GetWindowRect(&rect);
  if (CWnd* parent = control->GetParent()) parent->ScreenToClient(&rect);
  return rect;
}

void resizeLayout::addControl(CWnd* control, int anchors, bool replace) {
  if (!control || !control->m_hWnd) return;
  if (replace) {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const record& r) { return r.window == control->m_hWnd; }),
                   records_.end());
  }
  RECT rect = rectOf(control);
  // Kept as at the captured size, so that a control added after a resize
  // moves like the others.
  rect = anchoredRect(rect, anchors, -currentDx_, -currentDy_);
  records_.push_back({control->m_hWnd, rect, anchors & 15});
}

void resizeLayout::addChildWindows(CWnd* dialog, CWnd* pivot) {
  if (!dialog || !pivot) return;
  RECT p = rectOf(pivot);
  int pivotMiddle = (p.left + p.right) / 2;
  for (CWnd* child = dialog->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    if (child->m_hWnd == pivot->m_hWnd) {
      addControl(child, 15, true);
      continue;
    }
    RECT c = rectOf(child);
    bool leftHalf = (c.left + c.right) / 2 < pivotMiddle;
    int anchors;
    if (c.top >= p.bottom) anchors = leftHalf ? 6 : 12;
    else if (c.bottom <= p.top) anchors = leftHalf ? 3 : 9;
    else if (c.left >= p.right) anchors = 9;
    else if (c.right <= p.left) anchors = 3;
    else anchors = 15;
    addControl(child, anchors, true);
  }
}

void resizeLayout::addSplitter(CWnd* control, int side, CWnd* linked) {
  if (!control || !control->m_hWnd || side < 1 || side > 4) return;
  splitters_.push_back({control->m_hWnd, side, linked ? linked->m_hWnd : nullptr});
}

void resizeLayout::captureInitialSize(CWnd* dialog) {
  if (!dialog) return;
  RECT client{};
  dialog->GetClientRect(&client);
  initialWidth_ = client.right - client.left;
  initialHeight_ = client.bottom - client.top;
  currentDx_ = currentDy_ = 0;
  captured_ = true;
}

void resizeLayout::onSize(CWnd* dialog, int width, int height, bool moveNow, HDWP moves) {
  if (!captured_ || !dialog) return;
  currentDx_ = width - initialWidth_;
  currentDy_ = height - initialHeight_;
  for (const record& r : records_) {
    RECT target = anchoredRect(r.original, r.anchors, currentDx_, currentDy_);
    if (moves) {
      DeferWindowPos(moves, r.window, nullptr, target.left, target.top, target.right - target.left,
                     target.bottom - target.top, SWP_NOZORDER);
    } else if (CWnd* control = CWnd::FromHandle(r.window)) {
      control->MoveWindow(&target, moveNow ? TRUE : FALSE);
    }
  }
}

void resizeLayout::applyMinTrackSize(MINMAXINFO* info) const {
  if (!captured_ || !info) return;
  info->ptMinTrackSize.x = initialWidth_;
  info->ptMinTrackSize.y = initialHeight_;
}

void resizeLayout::setAnchors(CWnd* control, const RECT& rect) {
  if (!control) return;
  record* found = find(control->m_hWnd);
  if (!found) return;
  found->original = anchoredRect(rect, found->anchors, -currentDx_, -currentDy_);
}

bool resizeLayout::onSetCursor(CWnd* window) const {
  if (!window) return false;
  return std::any_of(splitters_.begin(), splitters_.end(), [&](const splitter& s) { return s.window == window->m_hWnd; });
}

bool resizeLayout::beginDrag(CWnd*, CPoint point) {
  for (std::size_t i = 0; i < splitters_.size(); ++i) {
    CWnd* bar = CWnd::FromHandle(splitters_[i].window);
    if (bar && CRect(rectOf(bar)).PtInRect(point)) {
      dragging_ = int(i);
      dragFrom_ = point;
      bar->SetCapture();
      return true;
    }
  }
  return false;
}

bool resizeLayout::drag(CWnd*, CPoint point) {
  if (dragging_ < 0) return false;
  const splitter& s = splitters_[std::size_t(dragging_)];
  bool horizontalMove = s.side == 2 || s.side == 4;  // a vertical bar moves left and right
  int delta = horizontalMove ? point.x - dragFrom_.x : point.y - dragFrom_.y;
  if (delta == 0) return true;
  CWnd* bar = CWnd::FromHandle(s.window);
  CWnd* linked = s.linked ? CWnd::FromHandle(s.linked) : nullptr;
  if (linked) {
    CRect edge = rectOf(linked);
    // The linked control keeps at least one pixel.
    if (s.side == 1) delta = std::min(delta, edge.Height() - 1), edge.top += delta;
    if (s.side == 2) delta = std::min(delta, edge.Width() - 1), edge.left += delta;
    if (s.side == 3) delta = std::max(delta, 1 - edge.Height()), edge.bottom += delta;
    if (s.side == 4) delta = std::max(delta, 1 - edge.Width()), edge.right += delta;
    linked->MoveWindow(&edge);
    setAnchors(linked, edge);
  }
  CRect moved = rectOf(bar);
  if (horizontalMove) moved.OffsetRect(delta, 0);
  else moved.OffsetRect(0, delta);
  bar->MoveWindow(&moved);
  setAnchors(bar, moved);
  if (horizontalMove) dragFrom_.x += delta;
  else dragFrom_.y += delta;
  return true;
}

bool resizeLayout::endDrag(CWnd* dialog, CPoint point) {
  if (dragging_ < 0) return false;
  drag(dialog, point);
  dragging_ = -1;
  ReleaseCapture();
  return true;
}

bool resizeLayout::saveWindowSize(CWnd* dialog, ini_store& store, const char* key) const {
  if (!dialog || !dialog->m_hWnd || !key) return false;
  RECT rect{};
  dialog->GetWindowRect(&rect);
  char text[96];
  std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", long(rect.left), long(rect.top), long(rect.right),
                long(rect.bottom));
  return store.setString(key, text);
}

bool resizeLayout::restoreWindowSize(CWnd* dialog, ini_store& store, const char* key, int flags) {
  if (!dialog || !dialog->m_hWnd || !key) return false;
  char* text = nullptr;
  if (!store.getString(key, &text, nullptr) || !text) return false;
  long l = 0, t = 0, r = 0, b = 0;
  char tail = 0;
  int read = std::sscanf(text, "%ld,%ld,%ld,%ld%c", &l, &t, &r, &b, &tail);
  std::free(text);
  if (read != 4) return false;
  int width = int(r - l), height = int(b - t);
  if (captured_ && (width < initialWidth_ || height < initialHeight_)) return false;
  if (width <= 0 || height <= 0) return false;
  RECT now{};
  dialog->GetWindowRect(&now);
  int x = (flags & 1) ? int(l) : int(now.left);
  int y = (flags & 1) ? int(t) : int(now.top);
  dialog->MoveWindow(x, y, width, height);
  return true;
}
