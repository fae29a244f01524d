// CWnd over the headless window records.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/afx/dialog.h"
#include "platform/text.h"
#include "window_record.h"
#include "../case_fold.h"

using vl::platform::ControlKind;
using namespace vl::afx;

CWnd::CWnd() = default;

CWnd::~CWnd() {
  if (!m_hWnd) return;
  WindowRecord* own = record();
  if (own && own->object == this) {
    // A control object going away before its window: the window stays,
    // without this object. A top-level window of ours goes with it.
    own->object = nullptr;
    if (own->isDialog) destroyWindowRecord(m_hWnd);
  }
  m_hWnd = nullptr;
}

WindowRecord* CWnd::record() const { return findWindow(m_hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND window) {
  WindowRecord* found = findWindow(window);
  return found ? found->object : nullptr;
}

CWnd* CWnd::FromHandle(HWND window) {
  WindowRecord* found = findOrAdoptWindow(window);
  if (!found) return nullptr;
  if (found->object) return found->object;
  return &kindWrapper(*found);
}

BOOL CWnd::Attach(HWND window) {
  WindowRecord* found = findOrAdoptWindow(window);
  if (!found || m_hWnd || (found->object && found->object != this)) return FALSE;
  found->object = this;
  m_hWnd = window;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND window = m_hWnd;
  if (WindowRecord* own = record(); own && own->object == this) own->object = nullptr;
  m_hWnd = nullptr;
  return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
  if (!Attach(window)) return FALSE;
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  WindowRecord* control = parent ? findChild(parent->m_hWnd, int(id)) : nullptr;
  return control ? SubclassWindow(control->handle) : FALSE;
}

BOOL CWnd::CreateControl(ControlKind kind, TextArg text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (m_hWnd) return FALSE;
  WindowRecord& made = createWindowRecord(parent ? parent->m_hWnd : nullptr, int(id), kind);
  made.text = text.wide();
  made.style = style;
  made.visible = (style & WS_VISIBLE) != 0;
  made.enabled = (style & WS_DISABLED) == 0;
  made.rect = rect;
  applyClosedComboHeight(made);
  made.object = this;
  m_hWnd = made.handle;
  return TRUE;
}

namespace {

ControlKind kindOfClass(const std::u16string& className) {
  struct Named {
    std::u16string_view name;
    ControlKind kind;
  };
  static const Named classes[] = {
      {u"button", ControlKind::button},          {u"edit", ControlKind::edit},
      {u"static", ControlKind::staticText},      {u"combobox", ControlKind::comboBox},
      {u"listbox", ControlKind::listBox},        {u"syslistview32", ControlKind::listView},
      {u"systreeview32", ControlKind::treeView}, {u"systabcontrol32", ControlKind::tab},
      {u"msctls_trackbar32", ControlKind::slider}, {u"msctls_updown32", ControlKind::spin},
      {u"msctls_progress32", ControlKind::progress},
  };
  std::u16string lower = className;
  makeLower(lower);
  for (const Named& named : classes)
    if (named.name == lower) return named.kind;
  return ControlKind::custom;
}

}  // namespace

BOOL CWnd::Create(TextArg className, TextArg windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, std::move(className), std::move(windowName), style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, TextArg className, TextArg windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id) {
  ControlKind kind = kindOfClass(className.wide());
  if (kind == ControlKind::button) {
    switch (style & BS_TYPEMASK) {
      case BS_CHECKBOX: case BS_AUTOCHECKBOX: kind = ControlKind::checkBox; break;
      case BS_3STATE: case BS_AUTO3STATE: kind = ControlKind::threeState; break;
      case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: kind = ControlKind::radio; break;
      case BS_GROUPBOX: kind = ControlKind::groupBox; break;
      default: break;
    }
  }
  std::u16string name = className.wide();
  if (!CreateControl(kind, std::move(windowName), style, rect, parent, id)) return FALSE;
  WindowRecord* own = record();
  if (kind == ControlKind::custom) own->className = name;
  own->exStyle = exStyle;
  own->isDefault = kind == ControlKind::button && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  if (kind == ControlKind::spin) own->minimum = 100, own->maximum = 0;
  return TRUE;
}

int CWnd::MessageBox(TextArg text, TextArg caption, UINT type) {
  return MessageBoxW(m_hWnd, text.wide().c_str(), caption.isNull() ? nullptr : caption.wide().c_str(), type);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  destroyWindowRecord(m_hWnd);
  return TRUE;
}

CWnd* CWnd::GetParent() const {
  WindowRecord* own = record();
  return own ? FromHandle(own->parent) : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
  WindowRecord* control = findChild(m_hWnd, id);
  return control ? FromHandle(control->handle) : nullptr;
}

int CWnd::GetDlgCtrlID() const {
  WindowRecord* own = record();
  return own ? own->id : 0;
}

CWnd* CWnd::GetWindow(UINT relation) const {
  WindowRecord* own = record();
  if (!own) return nullptr;
  if (relation == GW_CHILD) return own->children.empty() ? nullptr : FromHandle(own->children.front());
  WindowRecord* parent = findWindow(own->parent);
  if (!parent) return nullptr;
  auto at = std::find(parent->children.begin(), parent->children.end(), m_hWnd);
  if (relation == GW_HWNDNEXT && at != parent->children.end() && at + 1 != parent->children.end())
    return FromHandle(*(at + 1));
  if (relation == GW_HWNDPREV && at != parent->children.begin() && at != parent->children.end())
    return FromHandle(*(at - 1));
  return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* window = this;
  while (CWnd* parent = window->GetParent()) window = parent;
  return const_cast<CWnd*>(window);
}

void CWnd::SetWindowText(TextArg text) {
  WindowRecord* own = record();
  if (!own || own->text == text.wide()) return;
  own->text = text.wide();
  if (!own->isDialog) invalidate(*own, nullptr, true, false);
  if (own->isEdit()) sendCommand(*own, EN_CHANGE);
}

std::u16string CWnd::windowTextW() const {
  WindowRecord* own = record();
  return own ? own->text : std::u16string();
}

void CWnd::GetWindowText(CStringA& text) const { text = fromWide<char>(windowTextW()); }
void CWnd::GetWindowText(CStringW& text) const { text = fromWide<char16_t>(windowTextW()); }
int CWnd::GetWindowTextLength() const { return int(windowTextW().size()); }

void CWnd::SetDlgItemText(int id, TextArg text) {
  if (CWnd* control = GetDlgItem(id)) control->SetWindowText(std::move(text));
}

int CWnd::GetDlgItemText(int id, CStringA& text) const {
  CWnd* control = GetDlgItem(id);
  text = control ? fromWide<char>(control->windowTextW()) : CStringA();
  return text.GetLength();
}

int CWnd::GetDlgItemText(int id, CStringW& text) const {
  CWnd* control = GetDlgItem(id);
  text = control ? fromWide<char16_t>(control->windowTextW()) : CStringW();
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  CStringA text;
  if (isSigned) text.Format("%d", int(value));
  else text.Format("%u", value);
  SetDlgItemText(id, text);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  CStringA text;
  GetDlgItemText(id, text);
  text.Trim();
  const char* start = text.GetString();
  char* end = nullptr;
  long long value = std::strtoll(start, &end, 10);
  bool ok = end != start && *end == 0 && (isSigned || value >= 0) && value >= -2147483648LL &&
            value <= (isSigned ? 2147483647LL : 4294967295LL);
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? UINT(value) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) {
  if (WindowRecord* control = findChild(m_hWnd, id)) control->check = int(check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
  WindowRecord* control = findChild(m_hWnd, id);
  return control ? UINT(control->check) : 0;
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id)
    if (IsDlgButtonChecked(id) == BST_CHECKED) return id;
  return 0;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  BOOL wasDisabled = own->enabled ? FALSE : TRUE;
  own->enabled = enable != FALSE;
  if (bool(wasDisabled) == own->enabled) invalidate(*own, nullptr, true, false);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
  WindowRecord* own = record();
  return own && own->enabled ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int command) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  BOOL wasVisible = own->visible ? TRUE : FALSE;
  own->visible = command != SW_HIDE;
  if (own->visible && !wasVisible) invalidate(*own, nullptr, true, false);
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  WindowRecord* own = record();
  return own && own->visible ? TRUE : FALSE;
}

DWORD CWnd::GetStyle() const {
  WindowRecord* own = record();
  if (!own) return 0;
  DWORD style = own->style & ~(WS_VISIBLE | WS_DISABLED);
  if (own->visible) style |= WS_VISIBLE;
  if (!own->enabled) style |= WS_DISABLED;
  return style;
}

DWORD CWnd::GetExStyle() const {
  WindowRecord* own = record();
  return own ? own->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  DWORD before = GetStyle();
  DWORD after = (before & ~remove) | add;
  own->style = after;
  own->visible = (after & WS_VISIBLE) != 0;
  own->enabled = (after & WS_DISABLED) == 0;
  return before != after;
}

CWnd* CWnd::SetFocus() {
  CWnd* previous = GetFocus();
  if (record()) setFocusWindow(m_hWnd);
  return previous;
}

CWnd* CWnd::GetFocus() { return FromHandle(focusWindow()); }

HICON CWnd::SetIcon(HICON icon, BOOL big) {
  WindowRecord* own = record();
  if (!own) return nullptr;
  HICON previous = own->icons[big ? 1 : 0];
  own->icons[big ? 1 : 0] = icon;
  return previous;
}

HICON CWnd::GetIcon(BOOL big) const {
  WindowRecord* own = record();
  return own ? own->icons[big ? 1 : 0] : nullptr;
}

CWnd* CWnd::SetCapture() {
  CWnd* previous = GetCapture();
  if (record()) setCaptureWindow(m_hWnd);
  return previous;
}

CWnd* CWnd::GetCapture() { return FromHandle(captureWindow()); }

BOOL ReleaseCapture() {
  setCaptureWindow(nullptr);
  return TRUE;
}

CWnd* CWnd::FindWindow(vl::afx::TextArg className, vl::afx::TextArg windowName) {
  for (HWND window : topLevelWindows()) {
    WindowRecord* record = findWindow(window);
    if (!record) continue;
    if (!windowName.isNull() && record->text != windowName.wide()) continue;
    if (!className.isNull()) {
      char16_t name[256];
      int length = GetClassNameW(window, name, 256);
      if (!vl::platform::equalNoCase(std::u16string_view(name, std::size_t(length)), className.wide())) continue;
    }
    return FromHandle(window);
  }
  return nullptr;
}

int GetClassNameW(HWND window, LPWSTR name, int size) {
  WindowRecord* own = findWindow(window);
  if (!own || !name || size <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  std::u16string text = own->isDialog ? u"#32770" : own->className;
  switch (own->kind) {
    case ControlKind::button: case ControlKind::checkBox: case ControlKind::threeState:
    case ControlKind::radio: case ControlKind::groupBox: text = u"Button"; break;
    case ControlKind::edit: text = u"Edit"; break;
    case ControlKind::staticText: text = u"Static"; break;
    case ControlKind::comboBox: text = u"ComboBox"; break;
    case ControlKind::listBox: case ControlKind::checkListBox: text = u"ListBox"; break;
    case ControlKind::listView: text = u"SysListView32"; break;
    case ControlKind::treeView: text = u"SysTreeView32"; break;
    case ControlKind::tab: text = u"SysTabControl32"; break;
    case ControlKind::slider: text = u"msctls_trackbar32"; break;
    case ControlKind::spin: text = u"msctls_updown32"; break;
    case ControlKind::progress: text = u"msctls_progress32"; break;
    case ControlKind::custom: break;
  }
  std::size_t length = std::min(text.size(), std::size_t(size - 1));
  std::copy_n(text.begin(), length, name);
  name[length] = u'\0';
  return int(length);
}

int GetClassNameA(HWND window, LPSTR name, int size) {
  char16_t wide[256];
  int length = GetClassNameW(window, wide, 256);
  if (length == 0 || !name || size <= 0) return 0;
  std::string narrow = vl::text::narrow(std::u16string(wide, std::size_t(length)));
  std::size_t copied = std::min(narrow.size(), std::size_t(size - 1));
  std::copy_n(narrow.begin(), copied, name);
  name[copied] = '\0';
  return int(copied);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*) {
  WindowRecord* own = record();
  if (!own) return 0;
  own->timers[id] = elapse;
  return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
  WindowRecord* own = record();
  return own && own->timers.erase(id) ? TRUE : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return 0;
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!record()) return FALSE;
  postMessage(MSG{m_hWnd, message, wParam, lParam, 0});
  return TRUE;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* control = GetDlgItem(id);
  return control ? control->SendMessage(message, wParam, lParam) : 0;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) return 0;
    return DefWindowProc(message, wParam, lParam);
  }
  if (message == WM_NOTIFY) {
    if (OnNotify(wParam, lParam, &result)) return result;
    return DefWindowProc(message, wParam, lParam);
  }
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    // One entry for all control colours, with the control and its kind.
    VL_CTLCOLOR_ARGS args{reinterpret_cast<HWND>(lParam), message - WM_CTLCOLORMSGBOX};
    if (dispatchToMap(VL_WM_CTLCOLOR, wParam, reinterpret_cast<LPARAM>(&args), &result)) return result;
    return reinterpret_cast<LRESULT>(
        OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(args.control), args.kind));
  }
  if (dispatchToMap(message, wParam, lParam, &result)) return result;
  if (message == WM_DRAWITEM) {
    OnDrawItem(int(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    OnMeasureItem(int(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return TRUE;
  }
  return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (lParam && reflectFromChild(VL_WM_REFLECT_COMMAND, wParam, lParam, &result)) return TRUE;
  return dispatchToMap(WM_COMMAND, wParam, lParam, &result) ? TRUE : FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (reflectFromChild(VL_WM_REFLECT_NOTIFY, wParam, lParam, result)) return TRUE;
  return dispatchToMap(WM_NOTIFY, wParam, lParam, result) ? TRUE : FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* own = record();
  if (!own) return 0;
  if (message == WM_SETICON) return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(lParam), wParam == ICON_BIG));
  if (message == WM_GETICON) return reinterpret_cast<LRESULT>(GetIcon(wParam == ICON_BIG));
  if (message == WM_PAINT) {
    paintDefault(*own);
    return 0;
  }
  if (message == WM_ERASEBKGND) return eraseDefault(*own, reinterpret_cast<HDC>(wParam));
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
    return controlColorDefault(message, reinterpret_cast<HDC>(wParam));
  // A right button released that nobody took asks for the window's context
  // menu at the point, as at home (list views and trees ask on the press;
  // the host's screen points are the window's client points).
  if (message == WM_RBUTTONUP && own->kind != ControlKind::listView && own->kind != ControlKind::treeView)
    return SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), lParam);
  // A child window's context menu is its parent's to show, as at home.
  if (message == WM_CONTEXTMENU) {
    if (own->isDialog && !own->childDialog) return 0;
    CWnd* parent = FromHandle(own->parent);
    return parent ? parent->SendMessage(message, wParam, lParam) : 0;
  }
  LRESULT result = 0;
  if (controlDefaultMessage(*own, message, wParam, lParam, &result)) return result;
  return 0;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  try {
    DoDataExchange(&exchange);
  } catch (const CDataExchange::Failure&) {
    return FALSE;
  }
  return TRUE;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

bool CWnd::reflectFromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  HWND from = message == VL_WM_REFLECT_NOTIFY ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom
                                              : reinterpret_cast<HWND>(lParam);
  CWnd* child = FromHandlePermanent(from);
  if (!child || child == this) return false;
  return child->dispatchToMap(message, wParam, lParam, result);
}

bool CWnd::dispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  UINT code = 0, id = 0;
  bool routed = false;
  if (message == WM_COMMAND || message == VL_WM_REFLECT_COMMAND) {
    code = HIWORD(wParam);
    id = LOWORD(wParam);
    routed = true;
  } else if (message == WM_NOTIFY || message == VL_WM_REFLECT_NOTIFY) {
    auto header = reinterpret_cast<const NMHDR*>(lParam);
    code = header->code;
    id = UINT(header->idFrom);
    routed = true;
  }
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->handler; ++entry) {
      if (entry->message != message) continue;
      if (routed && (entry->code != code || id < entry->idFirst || id > entry->idLast)) continue;
      if (entry->handler(this, wParam, lParam, result)) return true;
    }
  }
  return false;
}
