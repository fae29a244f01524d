#include "shared/controls/owner_drawn_buttons.h"

BEGIN_MESSAGE_MAP(CMyCheckBtn, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &CMyCheckBtn::onClicked)
END_MESSAGE_MAP()

namespace {
constexpr UINT ownerDrawStyle = 0xB;  // BS_OWNERDRAW
}

void CMyCheckBtn::setCheckState(int state) {
  if (state < 0 || state > 2) state = 0;
  SetCheck(state);
  Invalidate();
}

BOOL CMyCheckBtn::onClicked() {
  // An owner-drawn button keeps its state itself; a check box window has
  // toggled already.
  if (GetButtonStyle() == ownerDrawStyle) setCheckState(GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  else Invalidate();
  return FALSE;  // the dialog hears the click too
}
