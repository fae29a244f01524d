// Painting windows: update rectangles, WM_PAINT and WM_ERASEBKGND, the
// default look of each kind of control, owner drawing and control colours
// (platform/paint.h).
#include <algorithm>

#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "window_record.h"

using vl::platform::ControlKind;

namespace vl::afx {

namespace {

RECT clientOf(const WindowRecord& w) { return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top}; }
bool emptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
RECT unite(const RECT& a, const RECT& b) {
  if (emptyRect(a)) return b;
  if (emptyRect(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}
RECT cut(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return emptyRect(r) ? RECT{0, 0, 0, 0} : r;
}

bool waiting(const WindowRecord& w) {
  if (!w.visible || emptyRect(clientOf(w))) return false;
  return w.neverPainted || !emptyRect(w.update);
}

int depthOf(HWND window) {
  int depth = 0;
  for (WindowRecord* w = findWindow(window); w && w->parent; w = findWindow(w->parent)) ++depth;
  return depth;
}

}  // namespace

void invalidate(WindowRecord& window, const RECT* rect, bool erase, bool counted) {
  if (counted) ++window.repaints;
  if (!window.redraw) return;
  RECT client = clientOf(window);
  RECT part = rect ? cut(*rect, client) : client;
  window.update = unite(window.update, part);
  if (erase) window.erasePending = true;
}

void paintNow(HWND handle) {
  WindowRecord* w = findWindow(handle);
  if (!w) return;
  if (w->neverPainted) {
    w->neverPainted = false;
    w->update = clientOf(*w);
    w->erasePending = true;
  }
  int begun = w->paintsBegun;
  if (CWnd* window = CWnd::FromHandle(handle)) window->SendMessage(WM_PAINT, 0, 0);
  if ((w = findWindow(handle)) && w->paintsBegun == begun) {
    w->update = RECT{0, 0, 0, 0};
    w->erasePending = false;
  }
}

int paintWaitingWindows() {
  thread_local bool painting = false;
  if (painting) return 0;
  painting = true;
  std::vector<HWND> windows = threadWindows();
  std::vector<std::pair<int, HWND>> order;
  for (HWND handle : windows)
    if (WindowRecord* w = findWindow(handle); w && waiting(*w)) order.push_back({depthOf(handle), handle});
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int painted = 0;
  for (const auto& [depth, handle] : order) {
    WindowRecord* w = findWindow(handle);
    if (!w || !waiting(*w)) continue;
    paintNow(handle);
    ++painted;
  }
  painting = false;
  return painted;
}

int paintUntilSettled(int rounds) {
  int painted = 0;
  for (int i = 0; i < rounds; ++i) {
    int now = paintWaitingWindows();
    if (now == 0) break;
    painted += now;
  }
  return painted;
}

namespace {

// The brush and colours a control's parent gives it (WM_CTLCOLOR*).
HBRUSH controlColors(WindowRecord& control, HDC dc, UINT message) {
  CWnd* parent = CWnd::FromHandle(control.parent);
  LRESULT brush = 0;
  if (parent) brush = parent->SendMessage(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control.handle));
  else brush = CWnd::FromHandle(control.handle)->DefWindowProc(message, reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(control.handle));
  return reinterpret_cast<HBRUSH>(brush);
}

void fill(HDC dc, const RECT& r, HBRUSH brush) {
  if (brush) FillRect(dc, &r, brush);
}

void text(HDC dc, const std::u16string& s, RECT r, UINT format) {
  DrawTextW(dc, s.c_str(), int(s.size()), &r, format);
}

UINT itemState(const WindowRecord& w) {
  UINT state = 0;
  if (!w.enabled) state |= ODS_DISABLED;
  if (focusWindow() == w.handle) state |= ODS_FOCUS;
  if (w.isDefault) state |= ODS_DEFAULT;
  if (w.check == BST_CHECKED && (w.kind == ControlKind::checkBox || w.kind == ControlKind::radio))
    state |= ODS_CHECKED;
  return state;
}

// Owner drawing: WM_DRAWITEM to the parent.
void drawItem(WindowRecord& w, HDC dc, UINT type, UINT item, UINT state, const RECT& rect, ULONG_PTR data) {
  DRAWITEMSTRUCT draw{type, UINT(w.id), item, ODA_DRAWENTIRE, state, w.handle, dc, rect, data};
  CWnd* parent = CWnd::FromHandle(w.parent);
  if (parent) parent->SendMessage(WM_DRAWITEM, WPARAM(w.id), reinterpret_cast<LPARAM>(&draw));
}

// Owner-drawn boxes measure their entries once (fixed) or each (variable).
void measureItems(WindowRecord& w, UINT type, bool variable) {
  CWnd* parent = CWnd::FromHandle(w.parent);
  auto ask = [&](UINT item, ULONG_PTR data) {
    MEASUREITEMSTRUCT m{type, UINT(w.id), item, UINT(w.rect.right - w.rect.left), 16, data};
    if (parent) parent->SendMessage(WM_MEASUREITEM, WPARAM(w.id), reinterpret_cast<LPARAM>(&m));
    return int(m.itemHeight);
  };
  if (type == ODT_COMBOBOX && w.fieldHeight == 0) w.fieldHeight = std::max(1, ask(UINT(-1), 0));
  if (!variable) {
    if (w.itemHeight == 0) w.itemHeight = std::max(1, ask(0, 0));
    w.itemHeights.assign(w.entries.size(), w.itemHeight);
    return;
  }
  w.itemHeights.resize(w.entries.size(), 0);
  for (std::size_t i = 0; i < w.entries.size(); ++i)
    if (w.itemHeights[i] == 0) w.itemHeights[i] = std::max(1, ask(UINT(i), w.entries[i].data));
}

void paintButton(WindowRecord& w, HDC dc, const RECT& client) {
  DWORD type = w.style & BS_TYPEMASK;
  if (type == BS_OWNERDRAW) {
    drawItem(w, dc, ODT_BUTTON, 0, itemState(w), client, 0);
    return;
  }
  HBRUSH brush = controlColors(w, dc, w.kind == ControlKind::button && !(w.style & BS_PUSHLIKE) ? WM_CTLCOLORBTN
                                                                                                 : WM_CTLCOLORSTATIC);
  fill(dc, client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(w.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  if (w.kind == ControlKind::groupBox) {
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    RECT frame{client.left, client.top + tm.tmHeight / 2, client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (!w.text.empty()) {
      SIZE size;
      GetTextExtentPoint32W(dc, w.text.c_str(), int(w.text.size()), &size);
      RECT label{client.left + 8, client.top, client.left + 8 + size.cx + 4, client.top + tm.tmHeight};
      fill(dc, label, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      text(dc, w.text, RECT{label.left + 2, label.top, label.right, label.bottom}, DT_LEFT | DT_SINGLELINE);
    }
    return;
  }
  bool pushLike = w.kind == ControlKind::button || (w.style & BS_PUSHLIKE);
  if (pushLike) {
    RECT face = client;
    UINT state = DFCS_BUTTONPUSH | (w.check == BST_CHECKED ? DFCS_PUSHED : 0) | (w.enabled ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &face, DFC_BUTTON, state);
    if (w.bitmap) {
      BITMAP info{};
      GetObjectW(w.bitmap, sizeof info, &info);
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, w.bitmap);
      BitBlt(dc, (client.right - info.bmWidth) / 2, (client.bottom - info.bmHeight) / 2, info.bmWidth, info.bmHeight,
             source, 0, 0, SRCCOPY);
      SelectObject(source, old);
      DeleteDC(source);
    } else {
      text(dc, w.text, client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (focusWindow() == w.handle) {
      RECT focus{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
      DrawFocusRect(dc, &focus);
    }
    return;
  }
  // Check boxes and radio buttons: the mark at the left, the text after it.
  RECT mark{client.left, client.top, client.left + 13, client.bottom};
  UINT state = w.kind == ControlKind::radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
  if (w.check != BST_UNCHECKED) state |= DFCS_CHECKED;
  if (!w.enabled) state |= DFCS_INACTIVE;
  DrawFrameControl(dc, &mark, DFC_BUTTON, state);
  text(dc, w.text, RECT{client.left + 17, client.top, client.right, client.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void paintStatic(WindowRecord& w, HDC dc, const RECT& client) {
  DWORD type = w.style & SS_TYPEMASK;
  if (type == SS_OWNERDRAW) {
    drawItem(w, dc, ODT_STATIC, 0, itemState(w), client, 0);
    return;
  }
  HBRUSH brush = controlColors(w, dc, WM_CTLCOLORSTATIC);
  fill(dc, client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  if (type == SS_BITMAP && w.bitmap) {
    BITMAP info{};
    GetObjectW(w.bitmap, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, w.bitmap);
    BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    return;
  }
  if (type == SS_ICON || type == SS_BITMAP) return;
  SetBkMode(dc, TRANSPARENT);
  if (!w.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  UINT format = (type == 1 ? DT_CENTER : type == 2 ? DT_RIGHT : DT_LEFT) | DT_WORDBREAK;
  text(dc, w.text, client, format);
}

void sunkenWell(HDC dc, const RECT& client, HBRUSH brush) {
  fill(dc, client, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
}

void paintEdit(WindowRecord& w, HDC dc, const RECT& client) {
  bool readOnly = (w.style & ES_READONLY) || !w.enabled;
  HBRUSH brush = controlColors(w, dc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  sunkenWell(dc, client, brush);
  SetBkMode(dc, TRANSPARENT);
  text(dc, w.text, RECT{client.left + 3, client.top + 2, client.right - 3, client.bottom - 2},
       DT_LEFT | DT_NOPREFIX | ((w.style & 0x0004) ? DT_WORDBREAK : DT_SINGLELINE));
}

void paintCombo(WindowRecord& w, HDC dc, const RECT& whole) {
  bool owner = (w.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
  if (owner) measureItems(w, ODT_COMBOBOX, (w.style & CBS_OWNERDRAWVARIABLE) != 0);
  // The window shows its selection field; the rest of its height is the
  // list it drops down (not shown here), so the parent's face shows there.
  int fieldHeight = closedComboHeight(w);
  RECT client{whole.left, whole.top, whole.right, std::min<LONG>(whole.bottom, whole.top + fieldHeight)};
  RECT below{whole.left, client.bottom, whole.right, whole.bottom};
  FillRect(dc, &below, GetSysColorBrush(COLOR_BTNFACE));
  HBRUSH brush = controlColors(w, dc, WM_CTLCOLOREDIT);
  sunkenWell(dc, client, brush);
  int arrow = std::min<int>(16, client.right - client.left);
  RECT button{client.right - 2 - arrow, client.top + 2, client.right - 2, client.bottom - 2};
  DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
  // The arrow: a small triangle pointing down.
  int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  for (int i = 0; i < 4; ++i) {
    RECT line{cx - 3 + i, cy - 1 + i, cx + 4 - i, cy + i};
    FillRect(dc, &line, GetSysColorBrush(w.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  }
  RECT field{client.left + 3, client.top + 3, button.left - 1, client.bottom - 3};
  if (owner) {
    UINT state = ODS_COMBOBOXEDIT | itemState(w);
    UINT item = w.selection >= 0 ? UINT(w.selection) : UINT(-1);
    ULONG_PTR data = w.selection >= 0 && w.selection < int(w.entries.size()) ? w.entries[std::size_t(w.selection)].data : 0;
    drawItem(w, dc, ODT_COMBOBOX, item, state, field, data);
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  std::u16string shown = w.selection >= 0 && w.selection < int(w.entries.size())
                             ? w.entries[std::size_t(w.selection)].text
                             : w.text;
  text(dc, shown, RECT{field.left + 1, field.top, field.right, field.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void paintList(WindowRecord& w, HDC dc, const RECT& client) {
  bool owner = (w.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  HBRUSH brush = controlColors(w, dc, WM_CTLCOLORLISTBOX);
  sunkenWell(dc, client, brush);
  if (owner) measureItems(w, ODT_LISTBOX, (w.style & LBS_OWNERDRAWVARIABLE) != 0);
  int y = client.top + 2;
  for (std::size_t i = std::size_t(std::max(0, w.topIndex)); i < w.entries.size() && y < client.bottom - 2; ++i) {
    const ListEntry& entry = w.entries[i];
    int height = owner && i < w.itemHeights.size() ? w.itemHeights[i] : 16;
    RECT row{client.left + 2, y, client.right - 2, y + height};
    bool selected = w.multipleSelection() ? entry.selected : int(i) == w.selection;
    if (owner) {
      drawItem(w, dc, ODT_LISTBOX, UINT(i), (selected ? ODS_SELECTED : 0) | itemState(w), row, entry.data);
    } else {
      if (selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      RECT label = row;
      if (w.kind == ControlKind::checkListBox) {
        RECT box{row.left, row.top, row.left + 13, row.bottom};
        DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (entry.check ? DFCS_CHECKED : 0) | DFCS_FLAT);
        label.left += 16;
      }
      text(dc, entry.text, RECT{label.left + 1, label.top, label.right, label.bottom}, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    y += height;
  }
}

void paintListView(WindowRecord& w, HDC dc, const RECT& client) {
  HBRUSH brush = controlColors(w, dc, WM_CTLCOLORLISTBOX);
  sunkenWell(dc, client, brush);
  auto& list = static_cast<CListCtrl&>(kindWrapper(w));
  SetBkMode(dc, TRANSPARENT);
  bool report = (w.style & 0x3) == LVS_REPORT;
  if (report) {
    int left = 0;
    for (const ListColumn& column : w.columns) {
      RECT head{left, 0, left + column.width, CListCtrl::kHeaderHeight};
      DrawFrameControl(dc, &head, DFC_BUTTON, DFCS_BUTTONPUSH);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      text(dc, column.text, RECT{head.left + 4, head.top, head.right - 2, head.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
      left += column.width;
    }
  }
  for (std::size_t r = 0; r < w.rows.size(); ++r) {
    CRect bounds;
    if (!list.GetItemRect(int(r), &bounds, LVIR_BOUNDS) || bounds.top >= client.bottom) break;
    bool selected = (w.rows[r].state & LVIS_SELECTED) != 0;
    if (selected) FillRect(dc, &bounds, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    std::size_t columns = report ? std::max<std::size_t>(1, w.columns.size()) : 1;
    for (std::size_t c = 0; c < columns && c < w.rows[r].texts.size(); ++c) {
      CRect cell;
      if (report) list.GetSubItemRect(int(r), int(c), LVIR_LABEL, cell);
      else cell = bounds;
      text(dc, w.rows[r].texts[c], RECT{cell.left + 2, cell.top, cell.right - 2, cell.bottom},
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
}

void paintTree(WindowRecord& w, HDC dc, const RECT& client) {
  HBRUSH brush = controlColors(w, dc, WM_CTLCOLORLISTBOX);
  sunkenWell(dc, client, brush);
  auto& tree = static_cast<CTreeCtrl&>(kindWrapper(w));
  SetBkMode(dc, TRANSPARENT);
  std::vector<HTREEITEM> stack;
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) stack.push_back(item);
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    HTREEITEM item = stack.back();
    stack.pop_back();
    RECT label;
    if (tree.GetItemRect(item, &label, TRUE)) {
      if (label.top >= client.bottom) break;
      bool selected = tree.GetSelectedItem() == item || tree.GetDropHilightItem() == item;
      if (selected) FillRect(dc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      text(dc, tree.itemTextW(item), RECT{label.left + 2, label.top, label.right, label.bottom},
           DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) {
      std::vector<HTREEITEM> children;
      for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        children.push_back(child);
      stack.insert(stack.end(), children.rbegin(), children.rend());
    }
  }
}

void paintRange(WindowRecord& w, HDC dc, const RECT& client) {
  HBRUSH brush = controlColors(w, dc, WM_CTLCOLORSTATIC);
  fill(dc, client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  int span = std::max(1, w.maximum - w.minimum);
  double at = double(std::clamp(w.position, w.minimum, w.maximum) - w.minimum) / span;
  if (w.kind == ControlKind::progress) {
    RECT frame = client;
    DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT bar = frame;
    bar.right = frame.left + LONG((frame.right - frame.left) * at);
    FillRect(dc, &bar, GetSysColorBrush(COLOR_HIGHLIGHT));
  } else if (w.kind == ControlKind::slider) {
    int mid = (client.top + client.bottom) / 2;
    RECT channel{client.left + 4, mid - 2, client.right - 4, mid + 2};
    DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT);
    int x = channel.left + int((channel.right - channel.left - 10) * at);
    RECT thumb{x, client.top + 2, x + 10, client.bottom - 2};
    DrawFrameControl(dc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
  } else {
    int mid = (client.top + client.bottom) / 2;
    RECT up{client.left, client.top, client.right, mid}, down{client.left, mid, client.right, client.bottom};
    DrawFrameControl(dc, &up, DFC_BUTTON, DFCS_BUTTONPUSH);
    DrawFrameControl(dc, &down, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
}

void paintTab(WindowRecord& w, HDC dc, const RECT& client) {
  fill(dc, client, GetSysColorBrush(COLOR_BTNFACE));
  RECT page{client.left, client.top + 20, client.right, client.bottom};
  DrawEdge(dc, &page, EDGE_RAISED, BF_RECT);
  SetBkMode(dc, TRANSPARENT);
  int left = client.left + 2;
  for (std::size_t i = 0; i < w.entries.size(); ++i) {
    SIZE size;
    GetTextExtentPoint32W(dc, w.entries[i].text.c_str(), int(w.entries[i].text.size()), &size);
    RECT tab{left, client.top + (int(i) == w.selection ? 0 : 2), left + size.cx + 12, client.top + 21};
    DrawEdge(dc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
    text(dc, w.entries[i].text, tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    left = tab.right;
  }
}

}  // namespace

// The look of the window's kind, painted inside WM_PAINT without a handler.
void paintDefault(WindowRecord& w) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w.handle, &ps);
  if (!dc) return;
  RECT client = clientOf(w);
  if (!w.isDialog) {
    switch (w.kind) {
      case ControlKind::button:
      case ControlKind::checkBox:
      case ControlKind::threeState:
      case ControlKind::radio:
      case ControlKind::groupBox: paintButton(w, dc, client); break;
      case ControlKind::staticText: paintStatic(w, dc, client); break;
      case ControlKind::edit: paintEdit(w, dc, client); break;
      case ControlKind::comboBox: paintCombo(w, dc, client); break;
      case ControlKind::listBox:
      case ControlKind::checkListBox: paintList(w, dc, client); break;
      case ControlKind::listView: paintListView(w, dc, client); break;
      case ControlKind::treeView: paintTree(w, dc, client); break;
      case ControlKind::slider:
      case ControlKind::spin:
      case ControlKind::progress: paintRange(w, dc, client); break;
      case ControlKind::tab: paintTab(w, dc, client); break;
      case ControlKind::custom: break;
    }
  }
  EndPaint(w.handle, &ps);
}

// Erases with the background of the window's kind; answers TRUE.
LRESULT eraseDefault(WindowRecord& w, HDC dc) {
  RECT client = clientOf(w);
  HBRUSH brush = nullptr;
  if (w.isDialog) {
    CWnd* self = CWnd::FromHandle(w.handle);
    brush = reinterpret_cast<HBRUSH>(
        self->SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w.handle)));
  }
  bool window = w.kind == ControlKind::edit || w.kind == ControlKind::listBox || w.kind == ControlKind::checkListBox ||
                w.kind == ControlKind::listView || w.kind == ControlKind::treeView;
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(window && !w.isDialog ? COLOR_WINDOW : COLOR_BTNFACE));
  return TRUE;
}

// The default brush and colours of WM_CTLCOLOR*.
LRESULT controlColorDefault(UINT message, HDC dc) {
  bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
}

}  // namespace vl::afx

using namespace vl::afx;

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  WindowRecord* w = findOrAdoptWindow(window);
  if (!w || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  HDC dc = GetDC(window);
  if (!dc) return nullptr;
  paint->hdc = dc;
  paint->rcPaint = w->update;
  paint->fErase = FALSE;
  if (w->erasePending) {
    w->erasePending = false;
    CWnd* object = CWnd::FromHandle(window);
    LRESULT erased = object ? object->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) : 0;
    paint->fErase = erased ? FALSE : TRUE;
    if ((w = findWindow(window)) == nullptr) return dc;
  }
  IntersectClipRect(dc, paint->rcPaint.left, paint->rcPaint.top, paint->rcPaint.right, paint->rcPaint.bottom);
  w->update = RECT{0, 0, 0, 0};
  ++w->paintsBegun;
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (!paint) return FALSE;
  ReleaseDC(window, paint->hdc);
  return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  WindowRecord* w = findOrAdoptWindow(window);
  if (!w) return FALSE;
  invalidate(*w, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  WindowRecord* w = findOrAdoptWindow(window);
  if (!w) return FALSE;
  if (!rect || (rect->left <= w->update.left && rect->top <= w->update.top && rect->right >= w->update.right &&
                rect->bottom >= w->update.bottom)) {
    w->update = RECT{0, 0, 0, 0};
    w->erasePending = false;
    w->neverPainted = false;
  }
  return TRUE;
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
  RECT box{};
  if (region && GetRgnBox(region, &box) == ERROR) return FALSE;
  return InvalidateRect(window, region ? &box : nullptr, erase);
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL) {
  WindowRecord* w = findOrAdoptWindow(window);
  if (!w) return FALSE;
  RECT update = w->neverPainted ? clientOf(*w) : w->update;
  if (rect) *rect = update;
  return emptyRect(update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND window) {
  WindowRecord* w = findOrAdoptWindow(window);
  if (!w) return FALSE;
  if (waiting(*w)) paintNow(window);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  WindowRecord* w = findOrAdoptWindow(window);
  if (!w) return FALSE;
  RECT box{};
  const RECT* part = rect;
  if (!rect && region && GetRgnBox(region, &box) != ERROR) part = &box;
  std::vector<HWND> targets{window};
  if (flags & RDW_ALLCHILDREN)
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (WindowRecord* t = findWindow(targets[i])) targets.insert(targets.end(), t->children.begin(), t->children.end());
  for (HWND target : targets) {
    WindowRecord* t = findWindow(target);
    if (!t) continue;
    if (flags & RDW_INVALIDATE) invalidate(*t, target == window ? part : nullptr, (flags & RDW_ERASE) != 0);
    if (flags & RDW_VALIDATE) ValidateRect(target, target == window ? part : nullptr);
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
    for (HWND target : targets) UpdateWindow(target);
  return TRUE;
}

// The framework's side.

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
BOOL CWnd::RedrawWindow(LPCRECT rect, CRgn* region, UINT flags) {
  return ::RedrawWindow(m_hWnd, rect, region ? static_cast<HRGN>(region->m_hObject) : nullptr, flags);
}
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL erase) { return ::GetUpdateRect(m_hWnd, rect, erase); }
void CWnd::SetRedraw(BOOL redraw) {
  WindowRecord* own = record();
  if (!own) return;
  own->redraw = redraw != FALSE;
  // Turning redrawing back on does not repaint by itself; callers invalidate.
}
int CWnd::repaintRequests() const {
  WindowRecord* own = record();
  return own ? own->repaints : 0;
}

CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
CDC* CWnd::BeginPaint(LPPAINTSTRUCT paint) { return CDC::FromHandle(::BeginPaint(m_hWnd, paint)); }
void CWnd::EndPaint(const PAINTSTRUCT* paint) { ::EndPaint(m_hWnd, paint); }

BOOL CWnd::OnEraseBkgnd(CDC* dc) {
  return BOOL(DefWindowProc(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc ? dc->m_hDC : nullptr), 0));
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  LRESULT result = 0;
  if (CWnd* control = FromHandlePermanent(item->hwndItem))
    control->OnChildNotify(WM_DRAWITEM, WPARAM(item->CtlID), reinterpret_cast<LPARAM>(item), &result);
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT item) {
  LRESULT result = 0;
  CWnd* control = GetDlgItem(int(item->CtlID));
  if (control && (control = FromHandlePermanent(control->m_hWnd)))
    control->OnChildNotify(WM_MEASUREITEM, WPARAM(item->CtlID), reinterpret_cast<LPARAM>(item), &result);
}

HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  HDC handle = dc ? dc->m_hDC : nullptr;
  if (control && control != this) {
    if (CWnd* own = FromHandlePermanent(control->m_hWnd)) {
      LRESULT result = 0;
      VL_CTLCOLOR_ARGS args{control->m_hWnd, kind};
      if (own->OnChildNotify(VL_WM_CTLCOLOR, reinterpret_cast<WPARAM>(handle), reinterpret_cast<LPARAM>(&args), &result))
        return reinterpret_cast<HBRUSH>(result);
    }
  }
  return reinterpret_cast<HBRUSH>(controlColorDefault(WM_CTLCOLORMSGBOX + kind, handle));
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT reflected = message == VL_WM_CTLCOLOR ? VL_WM_REFLECT_CTLCOLOR
                   : message == WM_DRAWITEM  ? VL_WM_REFLECT_DRAWITEM
                   : message == WM_MEASUREITEM ? VL_WM_REFLECT_MEASUREITEM
                                               : 0;
  if (!reflected) return FALSE;
  return dispatchToMap(reflected, wParam, lParam, result) ? TRUE : FALSE;
}

namespace {

template <typename Control>
BOOL ownerDrawnNotify(Control& control, UINT message, LPARAM lParam, LRESULT* result, bool measures) {
  if (message == WM_DRAWITEM) {
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  if constexpr (requires { control.MeasureItem(nullptr); }) {
    if (measures && message == WM_MEASUREITEM) {
      control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      *result = TRUE;
      return TRUE;
    }
  }
  return FALSE;
}

}  // namespace

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CWnd::OnChildNotify(message, wParam, lParam, result)) return TRUE;
  return ownerDrawnNotify(*this, message, lParam, result, false);
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CWnd::OnChildNotify(message, wParam, lParam, result)) return TRUE;
  return ownerDrawnNotify(*this, message, lParam, result, false);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CWnd::OnChildNotify(message, wParam, lParam, result)) return TRUE;
  return ownerDrawnNotify(*this, message, lParam, result, true);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (CWnd::OnChildNotify(message, wParam, lParam, result)) return TRUE;
  return ownerDrawnNotify(*this, message, lParam, result, true);
}

namespace {

int itemHeightOf(const WindowRecord* w, int index) {
  if (!w) return CB_ERR;
  if (index < 0) return w->fieldHeight ? w->fieldHeight : 16;
  if (std::size_t(index) < w->itemHeights.size() && w->itemHeights[std::size_t(index)])
    return w->itemHeights[std::size_t(index)];
  return w->itemHeight ? w->itemHeight : 16;
}

int setItemHeight(WindowRecord* w, int index, UINT height) {
  if (!w || height == 0 || height > 255) return CB_ERR;
  if (index < 0) {
    // The closed window follows its selection field's new height.
    w->fieldHeight = int(height);
    if (isDropDownCombo(*w)) w->rect.bottom = w->rect.top + closedComboHeight(*w);
  }
  else if ((w->style & (CBS_OWNERDRAWVARIABLE | LBS_OWNERDRAWVARIABLE)) && std::size_t(index) < w->entries.size()) {
    w->itemHeights.resize(w->entries.size(), 0);
    w->itemHeights[std::size_t(index)] = int(height);
  } else {
    w->itemHeight = int(height);
    w->itemHeights.assign(w->entries.size(), int(height));
  }
  invalidate(*w, nullptr, true, false);
  return 0;
}

}  // namespace

int CComboBox::SetItemHeight(int index, UINT height) { return setItemHeight(record(), index, height); }
int CComboBox::GetItemHeight(int index) const { return itemHeightOf(record(), index); }
int CListBox::SetItemHeight(int index, UINT height) { return setItemHeight(record(), std::max(0, index), height); }
int CListBox::GetItemHeight(int index) const { return itemHeightOf(record(), std::max(0, index)); }
