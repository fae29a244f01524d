// CDialog: windows from templates and the headless modal loop.
#include "platform/afx/dialog.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/afx/dialog_driver.h"
#include "platform/afx/property_sheet.h"
#include "platform/mfc.h"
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
  // The owner is disabled while the dialog is open, as at home.
  WindowRecord* owner = findWindow(parent);
  bool ownerWasEnabled = owner && owner->enabled;
  if (owner) owner->enabled = false;
  SendMessage(WM_INITDIALOG, 0, 0);
  // The dialog becomes visible after its initialisation, as at home.
  if (!ended_ && m_hWnd) SendMessage(WM_SHOWWINDOW, TRUE, 0);
  pumpMessages();
  runModalLoop();
  modal_ = false;
  int result = result_;
  // Through the virtual DestroyWindow, as MFC's DoModal ends: dialogs that
  // save their state there see it.
  if (m_hWnd) DestroyWindow();
  if (ownerWasEnabled && (owner = findWindow(parent))) owner->enabled = true;
  return result;
}

void CDialog::runModalLoop() { vl::afx::runModalLoop(*this, m_nIDTemplate, ended_, result_); }

namespace {

// The driver's actions for the modeless dialogs of this thread.
thread_local std::map<HWND, std::deque<DialogAction>> modelessActions;

}  // namespace

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  if (m_hWnd) return FALSE;
  m_nIDTemplate = templateId;
  m_pParentWnd = parent;
  // A property page's template is a child's, as at home: made inside its
  // parent, it is part of that dialog and takes no answer of its own.
  const bool child = parent && dynamic_cast<CPropertyPage*>(this) != nullptr;
  if (!createFromTemplate(parent ? parent->m_hWnd : nullptr, child)) return FALSE;
  modal_ = false;
  SendMessage(WM_INITDIALOG, 0, 0);
  if (child) return TRUE;
  DialogAnswer answer;
  if (m_hWnd && dialogDriver().answerFor(m_nIDTemplate, *this, answer))
    modelessActions[m_hWnd].assign(answer.actions.begin(), answer.actions.end());
  return TRUE;
}

namespace vl::afx {

int stepModelessDialogs() {
  thread_local bool stepping = false;
  if (stepping || modelessActions.empty()) return 0;
  stepping = true;
  std::vector<HWND> dialogs;
  for (auto& [window, actions] : modelessActions) dialogs.push_back(window);
  int ran = 0;
  for (HWND window : dialogs) {
    auto found = modelessActions.find(window);
    CWnd* dialog = findWindow(window) ? CWnd::FromHandle(window) : nullptr;
    if (!dialog || found->second.empty()) {
      modelessActions.erase(found);
      continue;
    }
    DialogAction action = std::move(found->second.front());
    found->second.pop_front();
    std::string error;
    if (!applyAction(*dialog, action, error)) {
      DialogRecord log;
      log.id = UINT(dialog->GetDlgCtrlID());
      if (auto* own = dynamic_cast<CDialog*>(dialog)) log.id = own->templateId();
      log.caption = dialog->windowTextW();
      log.errors.push_back(error);
      recordDialog(std::move(log));
    }
    ++ran;
  }
  stepping = false;
  return ran;
}

}  // namespace vl::afx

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
  for (std::size_t i = 0; i < answer.actions.size(); ++i) {
    const DialogAction& action = answer.actions[i];
    if (ended || !window.m_hWnd) {
      // The dialog closed before the rest of its answer could be given.
      for (std::size_t left = i; left < answer.actions.size(); ++left) {
        const std::string& origin = answer.actions[left].origin;
        log.errors.push_back((origin.empty() ? "" : origin + ": ") + "action " + std::to_string(left + 1) +
                             " was not run: the dialog had closed");
      }
      break;
    }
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
    log.notes.push_back("the default button left the dialog open; cancelled");
    window.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    pumpMessages();
  }
  if (!ended) {
    log.forced = true;
    log.notes.push_back("the dialog stayed open; ended with IDCANCEL");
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
