// CDialog, data exchange and the modal life cycle.
//
// A dialog is made from the template of the current resource handle
// (templates.h): the dialog window, then one control window per template
// line, in order, with its kind, id, text, style and rectangle. DoModal runs
// the life cycle as at home, headless:
//   1. the windows are made and the owner (m_pParentWnd) is disabled;
//      WM_INITDIALOG runs OnInitDialog (the default loads the members with
//      UpdateData(FALSE));
//   2. the dialog driver (dialog_driver.h) answers with the user's actions,
//      each applied to its control with the notifications a user's action
//      sends, posted messages delivered after each;
//   3. when the actions are spent and the dialog is still open, its default
//      button is pressed (the template's `default` button, else IDOK);
//      should the dialog stay open even so (its OnOK refused), IDCANCEL is
//      pressed, and should it stay open still, it ends with IDCANCEL. Each
//      of these fallbacks is noted in the dialog log;
//   4. WM_DESTROY, the windows go, the owner is enabled again, DoModal
//      answers EndDialog's result.
// A missing template makes DoModal answer -1 at once. OnOK saves the members
// with UpdateData(TRUE) and ends with IDOK unless the exchange failed;
// OnCancel ends with IDCANCEL and leaves the members untouched.
//
// Keys (the driver's `key` action) go first through PreTranslateMessage of
// the focused control and of its parents up to the dialog; when none takes
// them, Enter presses the default button and Escape presses IDCANCEL, as the
// dialog manager does at home.
#pragma once

#include <string>

#include "platform/afx/wnd.h"

class CDataExchange {
 public:
  // Thrown by Fail, caught by UpdateData.
  struct Failure {};

  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  // The control the next exchange works on; a missing id fails the exchange.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
  // Ends the exchange as failed, with the focus on the last prepared control.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

 private:
  HWND last_ = nullptr;
};

// Exchanges between a member and a control. Texts in the caller's build;
// numbers are parsed whole (blanks around allowed) and a text that is not
// one shows "Zadejte celé číslo." or "Zadejte číslo." and fails the
// exchange. Reals are shown with %.15g.
void DDX_TextW(CDataExchange* dx, int id, std::u16string& value);
template <typename Char>
void DDX_Text(CDataExchange* dx, int id, CStringT<Char>& value) {
  std::u16string text(CStringW(value).view());
  DDX_TextW(dx, id, text);
  if (dx->m_bSaveAndValidate) value = CStringT<Char>(CStringW(text.c_str()));
}
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
// Check box state (0, 1, 2).
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked button of the radio group starting at `id`
// (the radio buttons that follow it up to the next one with WS_GROUP or the
// next control of another kind); -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Attaches the member to its control on the first exchange.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Combo and list box text: saving reads the edit text (the selected entry's
// for a list); loading selects the first entry starting with the text
// (combo boxes also show the text when none does).
void DDX_CBStringW(CDataExchange* dx, int id, std::u16string& value);
template <typename Char>
void DDX_CBString(CDataExchange* dx, int id, CStringT<Char>& value) {
  std::u16string text(CStringW(value).view());
  DDX_CBStringW(dx, id, text);
  if (dx->m_bSaveAndValidate) value = CStringT<Char>(CStringW(text.c_str()));
}
void DDX_LBStringW(CDataExchange* dx, int id, std::u16string& value);
template <typename Char>
void DDX_LBString(CDataExchange* dx, int id, CStringT<Char>& value) {
  std::u16string text(CStringW(value).view());
  DDX_LBStringW(dx, id, text);
  if (dx->m_bSaveAndValidate) value = CStringT<Char>(CStringW(text.c_str()));
}
void DDX_Slider(CDataExchange* dx, int id, int& value);

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // A modeless dialog: made and initialised; it lives until DestroyWindow.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Ends a modal dialog with the result (a modeless one is only hidden).
  void EndDialog(int result);

  void SetDefID(UINT id);
  DWORD GetDefID() const;
  // Dialog units to pixels. The templates here place controls in pixels
  // (one dialog unit is one pixel), so the rectangle stays as it is.
  void MapDialogRect(LPRECT rect) const { (void)rect; }
  void GotoDlgCtrl(CWnd* control);
  void NextDlgCtrl();
  void PrevDlgCtrl();
  BOOL PreTranslateMessage(MSG* msg) override;

  UINT templateId() const { return m_nIDTemplate; }
  // Whether EndDialog ran in the current modal loop.
  bool modalEnded() const { return ended_; }
  // The result EndDialog was given last (IDCANCEL while a modal dialog has
  // not ended; DoModal answers the same).
  int modalResult() const { return result_; }

  CWnd* m_pParentWnd = nullptr;
  UINT m_nIDHelp = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Makes the dialog window and its controls from the template, as a child
  // of `parent` (null for a top-level dialog). False when the template is
  // missing.
  bool createFromTemplate(HWND parent, bool asChild);
  // The driver's answer and the default button, until the dialog ends.
  void runModalLoop();

  UINT m_nIDTemplate = 0;
  int result_ = 0;
  bool modal_ = false;
  bool ended_ = false;

  friend class CPropertySheet;
};

namespace vl::afx {

// Presses the key on the control: PreTranslateMessage of the control and its
// parents, then the dialog manager's Enter and Escape (see above).
void pressKey(CWnd& control, UINT key);
// Steps 2 and 3 of the life cycle for a modal window whose handlers set
// `ended` and `result`; the showing goes into the dialog log.
void runModalLoop(CWnd& window, UINT driverId, bool& ended, int& result);
// The dialog's default button id (the template's, SetDefID's, else IDOK).
int defaultButtonOf(CWnd& dialog);

}  // namespace vl::afx
