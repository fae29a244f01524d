// Static texts, buttons and edits, the control messages sent to them, and
// controls made from template lines.
#include "platform/afx/controls.h"
#include "platform/paint.h"
#include "window_record.h"

using vl::platform::ControlKind;
using namespace vl::afx;

namespace vl::afx {

namespace {
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_SETIMAGE = 0x00F7;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT CB_SETCURSEL = 0x014E;
}  // namespace

bool controlDefaultMessage(WindowRecord& control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SETTEXT:
      control.text = lParam ? reinterpret_cast<const char16_t*>(lParam) : u"";
      *result = TRUE;
      return true;
    case WM_SETREDRAW:
      control.redraw = wParam != 0;
      return true;
    case BM_GETCHECK:
      *result = control.check;
      return true;
    case BM_SETCHECK:
      control.check = int(wParam);
      return true;
    case BM_SETIMAGE:
      invalidate(control, nullptr, true);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      if (control.kind != ControlKind::listView && control.kind != ControlKind::treeView) return false;
      listMouse(control, message, CPoint(lParam));
      return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      if (control.kind != ControlKind::listView && control.kind != ControlKind::treeView) return false;
      listMouseMove(control, message, wParam, CPoint(lParam));
      return true;
    case WM_VSCROLL:
      if (control.kind != ControlKind::treeView) return false;
      treeScroll(control, LOWORD(wParam));
      return true;
    case LB_SETCURSEL:
    case CB_SETCURSEL: {
      int index = int(wParam);
      bool valid = index >= 0 && index < int(control.entries.size());
      control.selection = valid ? index : -1;
      if (valid && control.kind == ControlKind::comboBox) control.text = control.entries[std::size_t(index)].text;
      *result = valid ? index : -1;
      return true;
    }
    default:
      return false;
  }
}

std::unique_ptr<CWnd> makeWrapper(ControlKind kind) {
  switch (kind) {
    case ControlKind::button:
    case ControlKind::checkBox:
    case ControlKind::threeState:
    case ControlKind::radio:
    case ControlKind::groupBox: return std::make_unique<CButton>();
    case ControlKind::edit: return std::make_unique<CEdit>();
    case ControlKind::staticText: return std::make_unique<CStatic>();
    case ControlKind::comboBox: return std::make_unique<CComboBox>();
    case ControlKind::listBox: return std::make_unique<CListBox>();
    case ControlKind::checkListBox: return std::make_unique<CCheckListBox>();
    case ControlKind::listView: return std::make_unique<CListCtrl>();
    case ControlKind::treeView: return std::make_unique<CTreeCtrl>();
    case ControlKind::tab: return std::make_unique<CTabCtrl>();
    case ControlKind::slider: return std::make_unique<CSliderCtrl>();
    case ControlKind::spin: return std::make_unique<CSpinButtonCtrl>();
    case ControlKind::progress: return std::make_unique<CProgressCtrl>();
    case ControlKind::custom: break;
  }
  return std::make_unique<CWnd>();
}

void applyControlTemplate(WindowRecord& control, const vl::platform::ControlTemplate& entry) {
  control.text = entry.text;
  control.style = entry.style;
  control.exStyle = entry.exStyle;
  control.rect = RECT{entry.rect.x, entry.rect.y, entry.rect.x + entry.rect.width, entry.rect.y + entry.rect.height};
  control.visible = !entry.hidden;
  control.enabled = !entry.disabled;
  control.isDefault = entry.isDefault || (entry.kind == ControlKind::button && (entry.style & 0xF) == BS_DEFPUSHBUTTON);
  if (entry.kind == ControlKind::comboBox || entry.kind == ControlKind::listBox ||
      entry.kind == ControlKind::checkListBox || entry.kind == ControlKind::tab || entry.kind == ControlKind::listView ||
      entry.kind == ControlKind::treeView)
    control.text.clear();
  if (entry.kind == ControlKind::slider || entry.kind == ControlKind::progress) control.maximum = 100;
  if (entry.kind == ControlKind::spin) control.minimum = 100, control.maximum = 0;
  applyClosedComboHeight(control);
}

bool isDropDownCombo(const WindowRecord& control) {
  return control.kind == ControlKind::comboBox && (control.style & 3) >= CBS_DROPDOWN;
}

int closedComboHeight(const WindowRecord& control) {
  bool owner = (control.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
  return (owner && control.fieldHeight ? control.fieldHeight : 16) + 6;
}

void applyClosedComboHeight(WindowRecord& control) {
  if (!isDropDownCombo(control)) return;
  control.rect.bottom = control.rect.top + closedComboHeight(control);
}

}  // namespace vl::afx

BOOL CStatic::Create(TextArg text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::staticText, std::move(text), style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) {
  WindowRecord* own = record();
  if (!own) return nullptr;
  HICON previous = own->icons[0];
  own->icons[0] = icon;
  invalidate(*own, nullptr, true);
  return previous;
}

HICON CStatic::GetIcon() const {
  WindowRecord* own = record();
  return own ? own->icons[0] : nullptr;
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  WindowRecord* own = record();
  if (!own) return nullptr;
  HBITMAP previous = own->bitmap;
  own->bitmap = bitmap;
  Invalidate();
  return previous;
}

HBITMAP CStatic::GetBitmap() const {
  WindowRecord* own = record();
  return own ? own->bitmap : nullptr;
}

// The kind follows the button style (a check box, radio button or group
// box made in code is one), as for CWnd::Create with "Button".
BOOL CButton::Create(TextArg text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, u"Button", std::move(text), style, rect, parent, id);
}

int CButton::GetCheck() const {
  WindowRecord* own = record();
  return own ? own->check : 0;
}

void CButton::SetCheck(int check) {
  WindowRecord* own = record();
  if (!own || own->check == check) return;
  own->check = check;
  invalidate(*own, nullptr, true, false);
}

UINT CButton::GetButtonStyle() const { return GetStyle() & 0xF; }

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
  WindowRecord* own = record();
  if (!own) return;
  own->style = (own->style & ~0xFu) | (style & 0xF);
  own->isDefault = (style & 0xF) == BS_DEFPUSHBUTTON;
  if (redraw) invalidate(*own, nullptr, true);
}

HICON CButton::SetIcon(HICON icon) {
  WindowRecord* own = record();
  if (!own) return nullptr;
  HICON previous = own->icons[0];
  own->icons[0] = icon;
  invalidate(*own, nullptr, true);
  return previous;
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
  WindowRecord* own = record();
  if (!own) return nullptr;
  HBITMAP previous = own->bitmap;
  own->bitmap = bitmap;
  Invalidate();
  return previous;
}

HBITMAP CButton::GetBitmap() const {
  WindowRecord* own = record();
  return own ? own->bitmap : nullptr;
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateControl(ControlKind::edit, u"", style, rect, parent, id);
}

void CEdit::SetLimitText(UINT limit) {
  if (WindowRecord* own = record()) own->limit = int(limit);
}

UINT CEdit::GetLimitText() const {
  WindowRecord* own = record();
  return own && own->limit > 0 ? UINT(own->limit) : 30000u;
}

void CEdit::SetSel(int start, int end, BOOL) {
  WindowRecord* own = record();
  if (!own) return;
  int length = int(own->text.size());
  if (start < 0) start = length, end = length;  // -1 removes the selection
  if (end < 0 || end > length) end = length;
  if (start > length) start = length;
  own->selectionStart = std::min(start, end);
  own->selectionEnd = std::max(start, end);
}

void CEdit::GetSel(int& start, int& end) const {
  WindowRecord* own = record();
  start = own ? own->selectionStart : 0;
  end = own ? own->selectionEnd : 0;
}

void CEdit::ReplaceSel(TextArg text, BOOL) {
  WindowRecord* own = record();
  if (!own) return;
  int length = int(own->text.size());
  int start = std::min(own->selectionStart, length), end = std::min(own->selectionEnd, length);
  std::u16string changed = own->text;
  changed.replace(std::size_t(start), std::size_t(end - start), text.wide());
  own->selectionStart = own->selectionEnd = start + int(text.wide().size());
  SetWindowText(changed);
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  WindowRecord* own = record();
  if (!own) return FALSE;
  own->style = readOnly ? (own->style | ES_READONLY) : (own->style & ~ES_READONLY);
  return TRUE;
}

int CEdit::GetLineCount() const {
  std::u16string text = windowTextW();
  return 1 + int(std::count(text.begin(), text.end(), u'\n'));
}
