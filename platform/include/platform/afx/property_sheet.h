// Property sheets and pages.
//
// A sheet is a window with a tab control (id 0x3020) and the buttons OK,
// Cancel and Apply (ID_APPLY_NOW, 0x3021), over one page at a time. Pages
// are made from their templates when first shown (OnInitDialog then), as
// children of the sheet. Choosing a tab asks the shown page's OnKillActive
// (which saves its data; FALSE keeps it shown), then shows the new page and
// runs its OnSetActive (which loads the data again on later visits).
//
// OK: the shown page's OnKillActive, then OnApply of every page made so
// far, in order; a FALSE shows that page and keeps the sheet open; then the
// sheet ends with IDOK. Apply does the same without ending and clears the
// pages' modified flags. Cancel runs OnQueryCancel of the shown page (FALSE
// keeps the sheet open), then OnReset of every page made, and ends with
// IDCANCEL. The defaults: OnApply calls OnOK and answers TRUE, OnReset calls
// OnCancel; a page's OnOK and OnCancel do nothing.
//
// The dialog driver knows a sheet by its caption's string id, else by its
// first page's template id; the actions reach the sheet's buttons and the
// shown page's controls, and `select 0x3020 #<n>` chooses page n.
#pragma once

#include <vector>

#include "platform/afx/dialog.h"

constexpr int ID_APPLY_NOW = 0x3021;
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);

  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  virtual BOOL OnApply();
  virtual void OnReset();
  virtual BOOL OnQueryCancel();
  void OnOK() override;
  void OnCancel() override;
  void SetModified(BOOL changed = TRUE);
  bool isModified() const { return modified_; }
  void CancelToClose();

  CPropertySheet* sheet() const { return sheet_; }

 private:
  bool modified_ = false;
  bool firstSetActive_ = true;
  UINT captionId_ = 0;
  CPropertySheet* sheet_ = nullptr;
  friend class CPropertySheet;
};

class CPropertySheet : public CWnd {
 public:
  explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(vl::afx::TextArg caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  void AddPage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const { return int(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const { return active_; }
  int GetPageIndex(CPropertyPage* page) const;
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  void SetTitle(vl::afx::TextArg title);

  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog() { return TRUE; }
  void EndDialog(int result);
  // Presses Apply: the pages' OnApply as for OK, without ending.
  BOOL applyNow();

  CWnd* m_pParentWnd = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void onOk();
  void onCancel();
  void onApply();
  LRESULT onClose(WPARAM, LPARAM);
  // The sheet's driver id (see above).
  UINT driverId() const;

 private:
  bool applyPages();
  void enableApply();

  std::vector<CPropertyPage*> pages_;
  std::u16string caption_;
  UINT captionId_ = 0;
  int active_ = -1;
  UINT startPage_ = 0;
  int result_ = IDCANCEL;
  bool ended_ = false;
  friend class CPropertyPage;
};
