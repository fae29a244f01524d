// Data exchange between dialog members and controls.
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/afx/dialog.h"
#include "platform/mfc.h"
#include "platform/system.h"
#include "window_record.h"

using vl::platform::ControlKind;
using namespace vl::afx;

HWND CDataExchange::PrepareCtrl(int id) {
  WindowRecord* control = m_pDlgWnd ? findChild(m_pDlgWnd->m_hWnd, id) : nullptr;
  if (!control) {
    // The exchange names a control the template lacks: the exchange fails.
    CStringA note;
    note.Format("data exchange: no control %d\n", id);
    OutputDebugStringA(note);
    throw Failure{};
  }
  last_ = control->handle;
  return last_;
}

void CDataExchange::Fail() {
  if (CWnd* control = CWnd::FromHandle(last_)) control->SetFocus();
  throw Failure{};
}

namespace {

WindowRecord& controlOf(CDataExchange* dx, int id) { return *findWindow(dx->PrepareCtrl(id)); }

void refuse(CDataExchange* dx, const char16_t* message) {
  MessageBoxW(dx->m_pDlgWnd ? dx->m_pDlgWnd->m_hWnd : nullptr, message, AfxGetAppName(), MB_OK | MB_ICONEXCLAMATION);
  dx->Fail();
}

std::string trimmedNarrow(const std::u16string& text) {
  std::string narrow = toNarrow(text);
  std::size_t first = narrow.find_first_not_of(" \t");
  std::size_t last = narrow.find_last_not_of(" \t");
  return first == std::string::npos ? std::string() : narrow.substr(first, last - first + 1);
}

bool parseInteger(const std::u16string& text, long long minimum, long long maximum, long long& value) {
  std::string digits = trimmedNarrow(text);
  if (digits.empty()) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(digits.c_str(), &end, 10);
  return errno == 0 && *end == 0 && value >= minimum && value <= maximum;
}

template <typename Integer>
void exchangeInteger(CDataExchange* dx, int id, Integer& value, long long minimum, long long maximum) {
  WindowRecord& control = controlOf(dx, id);
  if (!dx->m_bSaveAndValidate) {
    CStringA text;
    text.Format(minimum < 0 ? "%lld" : "%llu", static_cast<long long>(value));
    CWnd::FromHandle(control.handle)->SetWindowText(text);
    return;
  }
  long long parsed = 0;
  if (!parseInteger(control.text, minimum, maximum, parsed)) refuse(dx, u"Zadejte celé číslo.");
  value = Integer(parsed);
}

}  // namespace

void DDX_TextW(CDataExchange* dx, int id, std::u16string& value) {
  WindowRecord& control = controlOf(dx, id);
  if (dx->m_bSaveAndValidate) value = control.text;
  else CWnd::FromHandle(control.handle)->SetWindowText(TextArg(value));
}

void DDX_Text(CDataExchange* dx, int id, int& value) { exchangeInteger(dx, id, value, -2147483648LL, 2147483647LL); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { exchangeInteger(dx, id, value, 0, 4294967295LL); }
void DDX_Text(CDataExchange* dx, int id, long& value) { exchangeInteger(dx, id, value, -2147483648LL, 2147483647LL); }

void DDX_Text(CDataExchange* dx, int id, double& value) {
  WindowRecord& control = controlOf(dx, id);
  if (!dx->m_bSaveAndValidate) {
    CStringA text;
    text.Format("%.15g", value);
    CWnd::FromHandle(control.handle)->SetWindowText(text);
    return;
  }
  std::string digits = trimmedNarrow(control.text);
  char* end = nullptr;
  double parsed = digits.empty() ? 0 : std::strtod(digits.c_str(), &end);
  if (digits.empty() || *end != 0) refuse(dx, u"Zadejte číslo.");
  value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  WindowRecord& control = controlOf(dx, id);
  if (dx->m_bSaveAndValidate) value = control.check;
  else control.check = value;
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  WindowRecord& first = controlOf(dx, id);
  WindowRecord* dialog = findWindow(first.parent);
  std::vector<WindowRecord*> group;
  bool started = false;
  for (HWND child : dialog->children) {
    WindowRecord* control = findWindow(child);
    if (control == &first) started = true;
    else if (started && (control->kind != ControlKind::radio || (control->style & WS_GROUP))) break;
    if (started) group.push_back(control);
  }
  if (dx->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i)
      if (group[i]->check == BST_CHECKED) value = int(i);
    return;
  }
  for (std::size_t i = 0; i < group.size(); ++i) group[i]->check = int(i) == value ? BST_CHECKED : BST_UNCHECKED;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND window = dx->PrepareCtrl(id);
  if (!control.SubclassWindow(window)) dx->Fail();
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  WindowRecord& control = controlOf(dx, id);
  if (dx->m_bSaveAndValidate) {
    index = control.selection;
    return;
  }
  bool valid = index >= 0 && index < int(control.entries.size());
  control.selection = valid ? index : -1;
  if (control.kind == ControlKind::comboBox) control.text = valid ? control.entries[std::size_t(index)].text : u"";
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) { DDX_CBIndex(dx, id, index); }

namespace {

int findPrefix(const WindowRecord& list, const std::u16string& text) {
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    std::u16string_view head = std::u16string_view(list.entries[i].text).substr(0, text.size());
    if (head.size() == text.size() && compareNoCase(head, text) == 0) return int(i);
  }
  return -1;
}

}  // namespace

void DDX_CBStringW(CDataExchange* dx, int id, std::u16string& value) {
  WindowRecord& control = controlOf(dx, id);
  if (dx->m_bSaveAndValidate) {
    value = control.text;
    return;
  }
  int found = findPrefix(control, value);
  control.selection = found;
  control.text = found >= 0 ? control.entries[std::size_t(found)].text : value;
}

void DDX_LBStringW(CDataExchange* dx, int id, std::u16string& value) {
  WindowRecord& control = controlOf(dx, id);
  if (dx->m_bSaveAndValidate) {
    value = control.selection >= 0 ? control.entries[std::size_t(control.selection)].text : u"";
    return;
  }
  control.selection = findPrefix(control, value);
}

void DDX_Slider(CDataExchange* dx, int id, int& value) {
  WindowRecord& control = controlOf(dx, id);
  if (dx->m_bSaveAndValidate) value = control.position;
  else control.position = std::clamp(value, std::min(control.minimum, control.maximum),
                                     std::max(control.minimum, control.maximum));
}
