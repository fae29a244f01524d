// Property sheets over the headless windows.
#include "platform/afx/property_sheet.h"

#include <algorithm>

#include "platform/afx/controls.h"
#include "platform/afx/dialog_driver.h"
#include "platform/mfc.h"
#include "window_record.h"

using vl::platform::ControlKind;
using namespace vl::afx;

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), captionId_(captionId) {}

BOOL CPropertyPage::OnSetActive() {
  if (firstSetActive_) firstSetActive_ = false;
  else UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL changed) {
  modified_ = changed != FALSE;
  if (sheet_) sheet_->enableApply();
}

void CPropertyPage::CancelToClose() {
  if (!sheet_) return;
  if (WindowRecord* cancel = findChild(sheet_->m_hWnd, IDCANCEL)) cancel->text = u"Zavřít";
}

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_COMMAND(IDOK, &CPropertySheet::onOk)
  ON_COMMAND(IDCANCEL, &CPropertySheet::onCancel)
  ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::onApply)
  ON_MESSAGE(WM_CLOSE, &CPropertySheet::onClose)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent), captionId_(captionId), startPage_(selectPage) {
  loadString(captionId, caption_);
}

CPropertySheet::CPropertySheet(TextArg caption, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent), caption_(caption.wide()), startPage_(selectPage) {}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd) destroyWindowRecord(m_hWnd);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->sheet_ = this;
  pages_.push_back(page);
}

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CPropertyPage* page = pages_[std::size_t(index)];
  if (page->m_hWnd) destroyWindowRecord(page->m_hWnd);
  page->sheet_ = nullptr;
  pages_.erase(pages_.begin() + index);
  if (active_ >= GetPageCount()) active_ = GetPageCount() - 1;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[std::size_t(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(active_); }

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
  auto found = std::find(pages_.begin(), pages_.end(), page);
  return found == pages_.end() ? -1 : int(found - pages_.begin());
}

void CPropertySheet::SetTitle(TextArg title) {
  caption_ = title.wide();
  if (m_hWnd) SetWindowText(std::move(title));
}

UINT CPropertySheet::driverId() const {
  if (captionId_) return captionId_;
  return pages_.empty() ? 0 : pages_.front()->templateId();
}

BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page) return FALSE;
  if (!m_hWnd) {
    startPage_ = UINT(index);
    return TRUE;
  }
  if (index == active_) return TRUE;
  if (CPropertyPage* shown = GetActivePage(); shown && shown->m_hWnd && !shown->OnKillActive()) return FALSE;
  if (!page->m_hWnd) {
    if (!page->createFromTemplate(m_hWnd, true)) return FALSE;
    page->SendMessage(WM_INITDIALOG, 0, 0);
  }
  if (CPropertyPage* shown = GetActivePage(); shown && shown->m_hWnd) shown->ShowWindow(SW_HIDE);
  active_ = index;
  page->ShowWindow(SW_SHOW);
  if (WindowRecord* tabs = findChild(m_hWnd, AFX_IDC_TAB_CONTROL)) tabs->selection = index;
  page->OnSetActive();
  return TRUE;
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto header = reinterpret_cast<NMHDR*>(lParam);
  if (header->idFrom == UINT_PTR(AFX_IDC_TAB_CONTROL)) {
    if (header->code == TCN_SELCHANGING) {
      CPropertyPage* shown = GetActivePage();
      *result = shown && !shown->OnKillActive() ? TRUE : FALSE;
      return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
      WindowRecord* tabs = findChild(m_hWnd, AFX_IDC_TAB_CONTROL);
      int wanted = tabs ? tabs->selection : -1;
      // The old page already agreed to go: show the new one directly.
      if (CPropertyPage* shown = GetActivePage()) shown->ShowWindow(SW_HIDE);
      int previous = active_;
      active_ = -1;
      if (!SetActivePage(wanted)) SetActivePage(previous);
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, result);
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd || pages_.empty()) return -1;
  WindowRecord& window = createWindowRecord(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, 0, ControlKind::custom);
  window.isDialog = true;
  window.text = caption_;
  window.object = this;
  m_hWnd = window.handle;
  WindowRecord& tabs = createWindowRecord(m_hWnd, AFX_IDC_TAB_CONTROL, ControlKind::tab);
  WindowRecord& ok = createWindowRecord(m_hWnd, IDOK, ControlKind::button);
  ok.text = u"OK";
  ok.isDefault = true;
  createWindowRecord(m_hWnd, IDCANCEL, ControlKind::button).text = u"Storno";
  WindowRecord& apply = createWindowRecord(m_hWnd, ID_APPLY_NOW, ControlKind::button);
  apply.text = u"Použít";
  apply.enabled = false;

  ended_ = false;
  result_ = IDCANCEL;
  active_ = -1;
  OnInitDialog();
  int start = int(startPage_) < GetPageCount() ? int(startPage_) : 0;
  if (!SetActivePage(start)) {
    destroyWindowRecord(m_hWnd);
    return -1;
  }
  for (CPropertyPage* page : pages_) {
    std::u16string title;
    if (!page->captionId_ || !loadString(page->captionId_, title)) {
      vl::platform::DialogTemplate layout;
      if (vl::platform::loadDialogTemplate(AfxGetResourceHandle(), page->templateId(), layout)) title = layout.caption;
    }
    tabs.entries.push_back(ListEntry{title});
  }
  tabs.selection = active_;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  WindowRecord* owner = findWindow(parent);
  bool ownerWasEnabled = owner && owner->enabled;
  if (owner) owner->enabled = false;
  pumpMessages();
  runModalLoop(*this, driverId(), ended_, result_);
  for (CPropertyPage* page : pages_) page->firstSetActive_ = true;
  int result = result_;
  if (m_hWnd) destroyWindowRecord(m_hWnd);
  if (ownerWasEnabled && (owner = findWindow(parent))) owner->enabled = true;
  active_ = -1;
  return result;
}

void CPropertySheet::EndDialog(int result) {
  result_ = result;
  ended_ = true;
}

bool CPropertySheet::applyPages() {
  CPropertyPage* shown = GetActivePage();
  if (shown && !shown->OnKillActive()) return false;
  for (int index = 0; index < GetPageCount(); ++index) {
    CPropertyPage* page = pages_[std::size_t(index)];
    if (!page->m_hWnd) continue;
    if (!page->OnApply()) {
      SetActivePage(index);
      return false;
    }
  }
  for (CPropertyPage* page : pages_) page->modified_ = false;
  enableApply();
  return true;
}

void CPropertySheet::onOk() {
  if (applyPages()) EndDialog(IDOK);
}

BOOL CPropertySheet::applyNow() { return applyPages() ? TRUE : FALSE; }

void CPropertySheet::onApply() {
  if (applyPages()) {
    // The shown page stays shown: it is active again after its kill-active.
    if (CPropertyPage* shown = GetActivePage()) shown->OnSetActive();
  }
}

void CPropertySheet::onCancel() {
  CPropertyPage* shown = GetActivePage();
  if (shown && !shown->OnQueryCancel()) return;
  for (CPropertyPage* page : pages_)
    if (page->m_hWnd) page->OnReset();
  EndDialog(IDCANCEL);
}

LRESULT CPropertySheet::onClose(WPARAM, LPARAM) {
  onCancel();
  return 0;
}

void CPropertySheet::enableApply() {
  WindowRecord* apply = m_hWnd ? findChild(m_hWnd, ID_APPLY_NOW) : nullptr;
  if (!apply) return;
  apply->enabled = std::any_of(pages_.begin(), pages_.end(), [](CPropertyPage* page) { return page->modified_; });
}
