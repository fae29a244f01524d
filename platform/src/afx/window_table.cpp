// The table of headless windows: records by handle, their destruction,
// focus and capture, control notifications and posted messages.
#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/afx/wnd.h"
#include "platform/system.h"
#include "window_record.h"
#include "../window_system.h"

using vl::platform::ControlKind;

namespace vl::afx {

namespace {

std::recursive_mutex& tableLock() {
  static std::recursive_mutex lock;
  return lock;
}
std::map<HWND, std::unique_ptr<WindowRecord>>& windows() {
  static std::map<HWND, std::unique_ptr<WindowRecord>> table;
  return table;
}
std::deque<MSG>& postedMessages() {
  static std::deque<MSG> queue;
  return queue;
}
HWND& focused() {
  thread_local HWND window = nullptr;
  return window;
}
HWND& captured() {
  thread_local HWND window = nullptr;
  return window;
}



}  // namespace

WindowRecord* findWindow(HWND window) {
  if (!window) return nullptr;
  std::lock_guard lock(tableLock());
  auto found = windows().find(window);
  return found == windows().end() ? nullptr : found->second.get();
}

WindowRecord* findOrAdoptWindow(HWND window) {
  if (WindowRecord* found = findWindow(window)) return found;
  if (!window || !::IsWindow(window)) return nullptr;
  bool enabled = ::IsWindowEnabled(window) != FALSE;
  std::lock_guard lock(tableLock());
  auto& slot = windows()[window];
  if (!slot) {
    slot = std::make_unique<WindowRecord>();
    slot->handle = window;
    slot->thread = std::this_thread::get_id();
    slot->adopted = true;
    slot->enabled = enabled;
  }
  return slot.get();
}

WindowRecord& createWindowRecord(HWND parent, int id, ControlKind kind) {
  auto record = std::make_unique<WindowRecord>();
  record->handle = vl::platform::createWindowHandle();
  record->parent = parent;
  record->thread = std::this_thread::get_id();
  record->id = id;
  record->kind = kind;
  WindowRecord& made = *record;
  std::lock_guard lock(tableLock());
  windows().emplace(made.handle, std::move(record));
  if (WindowRecord* owner = findWindow(parent)) owner->children.push_back(made.handle);
  return made;
}

namespace {

void destroyRecord(HWND window, bool releaseHandle) {
  WindowRecord* record = findWindow(window);
  if (!record || record->destroying) return;
  record->destroying = true;
  // As at home: the window hears WM_DESTROY while its children still live,
  // then the children go, then the window.
  if (CWnd* object = record->object) object->WindowProc(WM_DESTROY, 0, 0);
  std::vector<HWND> children = record->children;
  for (HWND child : children) destroyRecord(child, true);
  if (CWnd* object = record->object) {
    object->m_hWnd = nullptr;
    record->object = nullptr;
    object->PostNcDestroy();
  }
  if (focused() == window) focused() = nullptr;
  if (captured() == window) captured() = nullptr;
  std::unique_ptr<WindowRecord> owned;
  {
    std::lock_guard lock(tableLock());
    if (WindowRecord* parent = findWindow(record->parent)) std::erase(parent->children, window);
    auto found = windows().find(window);
    owned = std::move(found->second);
    windows().erase(found);
  }
  if (owned->wrapper) owned->wrapper->m_hWnd = nullptr;
  if (owned->header) owned->header->m_hWnd = nullptr;
  if (releaseHandle) vl::platform::destroyWindowHandle(window);
}

}  // namespace

void destroyWindowRecord(HWND window) { destroyRecord(window, true); }

std::vector<HWND> threadWindows() {
  std::thread::id self = std::this_thread::get_id();
  std::lock_guard lock(tableLock());
  std::vector<HWND> out;
  for (const auto& [handle, record] : windows())
    if (record->thread == self && !record->adopted && !record->destroying) out.push_back(handle);
  return out;
}

std::vector<HWND> topLevelWindows() {
  std::lock_guard lock(tableLock());
  std::vector<HWND> out;
  for (const auto& [handle, record] : windows())
    if (!record->parent && !record->adopted && !record->destroying) out.push_back(handle);
  return out;
}

WindowRecord* findChild(HWND parent, int id) {
  WindowRecord* owner = findWindow(parent);
  if (!owner) return nullptr;
  for (HWND child : owner->children) {
    WindowRecord* record = findWindow(child);
    if (record && record->id == id) return record;
  }
  return nullptr;
}

HWND focusWindow() { return findWindow(focused()) ? focused() : nullptr; }

namespace {

// What a control tells its parent when it gains or loses the focus.
void notifyFocus(WindowRecord& control, bool gained) {
  using vl::platform::ControlKind;
  switch (control.kind) {
    case ControlKind::edit: sendCommand(control, gained ? EN_SETFOCUS : EN_KILLFOCUS); break;
    case ControlKind::comboBox: sendCommand(control, gained ? CBN_SETFOCUS : CBN_KILLFOCUS); break;
    case ControlKind::listBox:
    case ControlKind::checkListBox: sendCommand(control, gained ? LBN_SETFOCUS : LBN_KILLFOCUS); break;
    case ControlKind::listView:
    case ControlKind::treeView: {
      NMHDR header{};
      sendNotify(control, gained ? NM_SETFOCUS : NM_KILLFOCUS, header);
      break;
    }
    default: break;
  }
}

}  // namespace

void setFocusWindow(HWND window) {
  HWND previous = focusWindow();
  if (previous == window) return;
  focused() = window;
  if (findWindow(previous)) {
    CWnd::FromHandle(previous)->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (WindowRecord* still = findWindow(previous)) notifyFocus(*still, false);
  }
  if (findWindow(window)) {
    CWnd::FromHandle(window)->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    if (WindowRecord* still = findWindow(window)) notifyFocus(*still, true);
  }
}

LRESULT sendCommand(const WindowRecord& control, WORD code) {
  CWnd* parent = CWnd::FromHandle(control.parent);
  if (!parent) return 0;
  return parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(control.id), code),
                             reinterpret_cast<LPARAM>(control.handle));
}

LRESULT sendNotify(const WindowRecord& control, UINT code, NMHDR& header) {
  header.hwndFrom = control.handle;
  header.idFrom = UINT_PTR(control.id);
  header.code = code;
  CWnd* parent = CWnd::FromHandle(control.parent);
  if (!parent) return 0;
  return parent->SendMessage(WM_NOTIFY, WPARAM(control.id), reinterpret_cast<LPARAM>(&header));
}

bool sendNotifyBothForms(const WindowRecord& control, UINT wideCode, UINT narrowCode, NMHDR& header,
                         LRESULT* result) {
  CWnd* parent = CWnd::FromHandle(control.parent);
  if (!parent) return false;
  for (UINT code : {wideCode, narrowCode}) {
    header.hwndFrom = control.handle;
    header.idFrom = UINT_PTR(control.id);
    header.code = code;
    LRESULT answer = 0;
    if (parent->OnNotify(WPARAM(control.id), reinterpret_cast<LPARAM>(&header), &answer)) {
      if (result) *result = answer;
      return true;
    }
  }
  return false;
}

namespace {

int deliverPosted() {
  int delivered = 0;
  std::thread::id self = std::this_thread::get_id();
  while (true) {
    MSG message;
    {
      // The first message for a window of this thread; messages for windows
      // that are gone are dropped.
      std::lock_guard lock(tableLock());
      std::deque<MSG>& queue = postedMessages();
      auto next = queue.begin();
      while (next != queue.end()) {
        WindowRecord* target = findWindow(next->hwnd);
        if (!target) {
          next = queue.erase(next);
          continue;
        }
        if (target->thread == self) break;
        ++next;
      }
      if (next == queue.end()) return delivered;
      message = *next;
      queue.erase(next);
    }
    if (CWnd* window = CWnd::FromHandle(message.hwnd)) {
      window->SendMessage(message.message, message.wParam, message.lParam);
      ++delivered;
    }
  }
}

}  // namespace

int pumpMessages() {
  int delivered = deliverPosted();
  if (stepModelessDialogs() > 0) delivered += deliverPosted();
  paintWaitingWindows();
  return delivered;
}

void postMessage(const MSG& message) {
  std::lock_guard lock(tableLock());
  postedMessages().push_back(message);
}

HWND captureWindow() { return findWindow(captured()) ? captured() : nullptr; }

void setCaptureWindow(HWND window) {
  HWND previous = captureWindow();
  captured() = window;
  if (previous != window)
    if (CWnd* loser = CWnd::FromHandle(previous))
      loser->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
}

CWnd& kindWrapper(WindowRecord& window) {
  if (!window.wrapper) {
    window.wrapper = window.isDialog ? std::make_unique<CWnd>() : makeWrapper(window.kind);
    window.wrapper->m_hWnd = window.handle;
  }
  return *window.wrapper;
}


}  // namespace vl::afx

namespace vl::platform::framework {

using vl::afx::WindowRecord;

bool setEnabled(HWND window, bool enable, bool& wasDisabled) {
  WindowRecord* record = vl::afx::findWindow(window);
  if (!record) return false;
  wasDisabled = !record->enabled;
  record->enabled = enable;
  return true;
}

bool isEnabled(HWND window, bool& enabled) {
  WindowRecord* record = vl::afx::findWindow(window);
  if (!record) return false;
  enabled = record->enabled;
  return true;
}

bool peekPosted(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  std::thread::id self = std::this_thread::get_id();
  bool anyMessage = filterMin == 0 && filterMax == 0;
  std::lock_guard lock(vl::afx::tableLock());
  std::deque<MSG>& queue = vl::afx::postedMessages();
  for (auto next = queue.begin(); next != queue.end(); ++next) {
    WindowRecord* target = vl::afx::findWindow(next->hwnd);
    if (!target || target->thread != self) continue;
    if (window && next->hwnd != window) continue;
    if (!anyMessage && (next->message < filterMin || next->message > filterMax)) continue;
    if (msg) {
      *msg = *next;
      msg->time = GetTickCount();
    }
    if (remove) queue.erase(next);
    return true;
  }
  return false;
}

bool post(const MSG& message) {
  std::lock_guard lock(vl::afx::tableLock());
  if (!vl::afx::findWindow(message.hwnd)) return false;
  vl::afx::postedMessages().push_back(message);
  return true;
}

void forgetWindow(HWND window) { vl::afx::destroyRecord(window, false); }

}  // namespace vl::platform::framework

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  CWnd* target = vl::afx::findWindow(msg->hwnd) ? CWnd::FromHandle(msg->hwnd) : nullptr;
  return target ? target->SendMessage(msg->message, msg->wParam, msg->lParam) : 0;
}

LRESULT DispatchMessageA(const MSG* msg) { return DispatchMessageW(msg); }
