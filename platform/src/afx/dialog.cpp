// CDialog: windows from templates and the headless modal loop.
#include "platform/afx/dialog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/afx/dialog_driver.h"
#include "platform/mfc.h"
#include "platform/system.h"
#include "window_record.h"

using vl::platform::ControlKind;
using namespace vl::afx;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_nIDTemplate(templateId) {}

CDialog::~CDialog() {
  if (m_hWnd) destroyWindowRecord(m_hWnd);
}

bool CDialog::createFromTemplate(HWND parent, bool asChild) {
  vl::platform::DialogTemplate layout;
  if (!vl::platform::loadDialogTemplate(AfxGetResourceHandle(), m_nIDTemplate, layout)) return false;
  WindowRecord& window = createWindowRecord(parent, asChild ? int(m_nIDTemplate) : 0, ControlKind::custom);
  window.isDialog = true;
  window.childDialog = asChild;
  window.text = layout.caption;
  window.style = layout.style;
  window.rect = RECT{layout.rect.x, layout.rect.y, layout.rect.x + layout.rect.width, layout.rect.y + layout.rect.height};
  window.object = this;
  m_hWnd = window.handle;
  for (const vl::platform::ControlTemplate& entry : layout.controls) {
    WindowRecord& control = createWindowRecord(m_hWnd, entry.id, entry.kind);
    applyControlTemplate(control, entry);
  }
  return true;
}

INT_PTR CDialog::DoModal() {
  if (m_hWnd) return -1;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!createFromTemplate(parent, false)) return -1;
  modal_ = true;
  ended_ = false;
  result_ = IDCANCEL;
  SendMessage(WM_INITDIALOG, 0, 0);
  pumpMessages();
  runModalLoop();
  modal_ = false;
  int result = result_;
  if (m_hWnd) destroyWindowRecord(m_hWnd);
  return result;
}

void CDialog::runModalLoop() { vl::afx::runModalLoop(*this, m_nIDTemplate, ended_, result_); }

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (m_hWnd) return FALSE;
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  if (!createFromTemplate(parent ? parent->m_hWnd : nullptr, false)) return FALSE;
  modal_ = false;
  SendMessage(WM_INITDIALOG, 0, 0);
  return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  if (message == WM_CLOSE) {
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  result_ = result;
  if (modal_) ended_ = true;
  else ShowWindow(SW_HIDE);
}

void CDialog::SetDefID(UINT id) {
  WindowRecord* own = record();
  if (!own) return;
  for (HWND child : own->children)
    if (WindowRecord* control = findWindow(child)) control->isDefault = control->id == int(id);
}

DWORD CDialog::GetDefID() const {
  WindowRecord* own = record();
  if (own)
    for (HWND child : own->children)
      if (WindowRecord* control = findWindow(child); control && control->isDefault)
        return MAKELONG(WORD(control->id), 0x534B);  // DC_HASDEFID in the high word
  return 0;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) control->SetFocus();
}

namespace {

// The controls that can take the focus, in template order.
std::vector<HWND> focusOrder(const WindowRecord& dialog) {
  std::vector<HWND> order;
  for (HWND child : dialog.children) {
    WindowRecord* control = findWindow(child);
    if (control && control->enabled && control->visible && control->kind != ControlKind::staticText &&
        control->kind != ControlKind::groupBox && !control->isDialog)
      order.push_back(child);
  }
  return order;
}

void moveFocus(CDialog& dialog, int step) {
  WindowRecord* own = dialog.record();
  if (!own) return;
  std::vector<HWND> order = focusOrder(*own);
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), focusWindow());
  std::ptrdiff_t index = at == order.end() ? (step > 0 ? -1 : 0) : at - order.begin();
  index = (index + step + std::ptrdiff_t(order.size())) % std::ptrdiff_t(order.size());
  CWnd::FromHandle(order[std::size_t(index)])->SetFocus();
}

}  // namespace

void CDialog::NextDlgCtrl() { moveFocus(*this, 1); }
void CDialog::PrevDlgCtrl() { moveFocus(*this, -1); }

BOOL CDialog::PreTranslateMessage(MSG*) { return FALSE; }

namespace vl::afx {

void runModalLoop(CWnd& window, UINT driverId, bool& ended, int& result) {
  DialogRecord log;
  log.id = driverId;
  log.caption = window.windowTextW();
  DialogAnswer answer;
  log.answered = !ended && dialogDriver().answerFor(driverId, window, answer);
  for (const DialogAction& action : answer.actions) {
    if (ended || !window.m_hWnd) break;
    std::string error;
    if (applyAction(window, action, error)) ++log.actionsRun;
    else log.errors.push_back(error);
    pumpMessages();
  }
  if (!ended && window.m_hWnd) {
    log.defaulted = true;
    window.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(defaultButtonOf(window)), BN_CLICKED), 0);
    pumpMessages();
  }
  if (!ended && window.m_hWnd) {
    log.errors.push_back("the default button left the dialog open; cancelled");
    window.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    pumpMessages();
  }
  if (!ended) {
    log.forced = true;
    log.errors.push_back("the dialog stayed open; ended with IDCANCEL");
    result = IDCANCEL;
    ended = true;
  }
  log.result = result;
  recordDialog(std::move(log));
}

int defaultButtonOf(CWnd& dialog) {
  WindowRecord* own = dialog.record();
  if (own)
    for (HWND child : own->children)
      if (WindowRecord* control = findWindow(child); control && control->isDefault) return control->id;
  return IDOK;
}

void pressKey(CWnd& control, UINT key) {
  MSG msg{control.m_hWnd, WM_KEYDOWN, WPARAM(key), 1, 0};
  CWnd* dialog = nullptr;
  // The control, then its parents up to the top-level dialog.
  for (CWnd* window = &control; window; window = window->GetParent()) {
    if (window->PreTranslateMessage(&msg)) return;
    WindowRecord* own = window->record();
    if (own && own->isDialog) {
      dialog = window;
      if (!own->childDialog) break;
    }
  }
  if (dialog && (key == VK_RETURN || key == VK_ESCAPE)) {
    int button = key == VK_RETURN ? defaultButtonOf(*dialog) : IDCANCEL;
    WindowRecord* target = findChild(dialog->m_hWnd, button);
    if (target && !target->enabled) return;
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(button), BN_CLICKED),
                        reinterpret_cast<LPARAM>(target ? target->handle : nullptr));
    return;
  }
  control.SendMessage(WM_KEYDOWN, WPARAM(key), 1);
}

}  // namespace vl::afx

// Data exchange.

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
  if (!control.Attach(window)) dx->Fail();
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
