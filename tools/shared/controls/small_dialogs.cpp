#include "shared/controls/small_dialogs.h"

#include "stores/narrow_stores.h"

namespace {
constexpr char attribSection[] = "ATTRIB_VALUE";
}

BEGIN_MESSAGE_MAP(askBoundaryDlg, CDialog)
  ON_BN_CLICKED(askBoundaryDlg::secondChoice, &askBoundaryDlg::onSecond)
END_MESSAGE_MAP()

attribValue::attribValue(CWnd* parent, std::string settingsFile)
    : CDialog(IDD, parent), file_(std::move(settingsFile)) {}

BOOL attribValue::OnInitDialog() {
  prf_store2 store(file_.c_str(), attribSection);
  repeat_ = 1;
  if (store.getInt("REPEAT", &repeat_) >= vl::store_unusable) repeat_ = 1;
  CDialog::OnInitDialog();
  value_.setStoreKey(file_.c_str(), attribSection, true);
  return TRUE;
}

void attribValue::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, valueId, value_);
  DDX_Check(dx, repeatId, repeat_);
}

void attribValue::OnOK() {
  CDialog::OnOK();
  if (!modalEnded()) return;
  text_ = value_.shownText();
  prf_store2 store(file_.c_str(), attribSection);
  store.setInt("REPEAT", repeat_ ? 1 : 0);
}
