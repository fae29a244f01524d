#include "shared/controls/owner_drawn_buttons.h"

BEGIN_MESSAGE_MAP(CMyCheckBtn, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &CMyCheckBtn::onClicked)
END_MESSAGE_MAP()

void CMyCheckBtn::setCheckState(int state) {
  if (state < 0 || state > 2) state = 0;
  SetCheck(state);
  lastState_ = state;
  Invalidate();
}

BOOL CMyCheckBtn::onClicked() {
  // The window of a check box kind has toggled itself already (its state
  // differs from the last one seen); a push button has not.
  int now = GetCheck();
  if (now == lastState_) now = lastState_ == 1 ? 0 : 1;
  else if (now == 2) now = 1;  // a three-state window going round
  setCheckState(now);
  return FALSE;  // the dialog hears the click too
}
