// The pages of the ceiling dialog as child windows, and the distance
// report.
#include "ceiling/dialogs/ceiling_pages.h"

#include <cstdio>

#include "ceiling/dialogs/ceiling_dlg.h"

BEGIN_MESSAGE_MAP(ceilingPage, CPropertyPage)
  ON_MESSAGE(ceilingDlg::kToolDialogMessage, &ceilingPage::onToolDialog)
END_MESSAGE_MAP()

bool ceilingPage::createInside(CWnd& dialog) {
  if (m_hWnd)
    return true;
  m_pParentWnd = &dialog;
  if (!createFromTemplate(dialog.m_hWnd, true))
    return false;
  SendMessage(WM_INITDIALOG, 0, 0);
  return true;
}

ceilingDlg* ceilingPage::owner() const { return dynamic_cast<ceilingDlg*>(m_pParentWnd); }

ceilingDistanceInfoDlg::ceilingDistanceInfoDlg(const double* value, CWnd* parent) : CDialog(IDD, parent) {
  if (value)
    distance = *value;
}

BOOL ceilingDistanceInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIconId));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  text.Format("%.0f", distance);
  SetDlgItemText(kTextId, text.GetString());
  return TRUE;
}
