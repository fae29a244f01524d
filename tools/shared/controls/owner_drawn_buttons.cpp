#include "shared/controls/owner_drawn_buttons.h"

namespace {

constexpr UINT ownerDrawStyle = 0xB;  // BS_OWNERDRAW

// The background colour of the control's kind, and the caption's colours.
HBRUSH background(CDC* dc, int color) {
  if (dc) {
    dc->SetBkColor(GetSysColor(color));
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  }
  return GetSysColorBrush(color);
}

void caption(CDC& dc, CWnd& control, RECT r, UINT format, bool enabled) {
  CString text;
  control.GetWindowText(text);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  dc.DrawText(text, &r, format);
}

// A check box or radio button: the mark at the left, the caption after it.
void markAndCaption(LPDRAWITEMSTRUCT item, CWnd& control, int color, UINT markState) {
  CDC& dc = *CDC::FromHandle(item->hDC);
  RECT r = item->rcItem;
  dc.FillRect(&r, CBrush::FromHandle(GetSysColorBrush(color)));
  bool enabled = !(item->itemState & ODS_DISABLED);
  RECT mark{r.left, r.top, r.left + 13, r.bottom};
  dc.DrawFrameControl(&mark, DFC_BUTTON, markState | (enabled ? 0 : DFCS_INACTIVE));
  RECT text{r.left + 17, r.top, r.right, r.bottom};
  caption(dc, control, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, enabled);
  if (item->itemState & ODS_FOCUS) {
    RECT focus{text.left - 1, r.top + 1, r.right, r.bottom - 1};
    dc.DrawFocusRect(&focus);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CMyGroupBox, CButton)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CMyGroupBox::CtlColor(CDC* dc, UINT) { return background(dc, color_); }

void CMyGroupBox::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC& dc = *CDC::FromHandle(item->hDC);
  RECT r = item->rcItem;
  dc.FillRect(&r, CBrush::FromHandle(GetSysColorBrush(color_)));
  TEXTMETRICA metrics{};
  dc.GetTextMetrics(&metrics);
  CString text;
  GetWindowText(text);
  CSize size = dc.GetTextExtent(text);
  int middle = r.top + metrics.tmHeight / 2;
  if (style_ == 0) {
    RECT frame{r.left, middle, r.right, r.bottom};
    dc.DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
  } else {
    RECT line{r.left, middle, r.right, middle + 2};
    dc.DrawEdge(&line, EDGE_ETCHED, BF_TOP);
  }
  if (!text.IsEmpty()) {
    RECT label{r.left + 6, r.top, r.left + 6 + size.cx + 4, r.top + metrics.tmHeight};
    dc.FillRect(&label, CBrush::FromHandle(GetSysColorBrush(color_)));
    label.left += 2;
    caption(dc, *this, label, DT_LEFT | DT_SINGLELINE, !(item->itemState & ODS_DISABLED));
  }
}

BEGIN_MESSAGE_MAP(CMyButton, CButton)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CMyButton::CtlColor(CDC* dc, UINT) { return background(dc, color_); }

void CMyButton::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC& dc = *CDC::FromHandle(item->hDC);
  RECT r = item->rcItem;
  dc.FillRect(&r, CBrush::FromHandle(GetSysColorBrush(color_)));
  bool pressed = (item->itemState & ODS_SELECTED) != 0;
  RECT edge = r;
  dc.DrawEdge(&edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  if (pressed) OffsetRect(&edge, 1, 1);
  caption(dc, *this, edge, DT_CENTER | DT_VCENTER | DT_SINGLELINE, !(item->itemState & ODS_DISABLED));
  if (item->itemState & ODS_FOCUS) {
    RECT focus{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    dc.DrawFocusRect(&focus);
  }
}

BEGIN_MESSAGE_MAP(CMyCheckBtn, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, &CMyCheckBtn::onClicked)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CMyCheckBtn::CtlColor(CDC* dc, UINT) { return background(dc, color_); }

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

void CMyCheckBtn::DrawItem(LPDRAWITEMSTRUCT item) {
  int state = GetCheck();
  UINT mark = DFCS_BUTTONCHECK | (state == BST_CHECKED ? DFCS_CHECKED : 0) |
              (state == BST_INDETERMINATE ? DFCS_BUTTON3STATE | DFCS_CHECKED : 0);
  markAndCaption(item, *this, color_, mark);
}

BEGIN_MESSAGE_MAP(CMyRadioBtn, CButton)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CMyRadioBtn::CtlColor(CDC* dc, UINT) { return background(dc, color_); }

void CMyRadioBtn::DrawItem(LPDRAWITEMSTRUCT item) {
  markAndCaption(item, *this, color_, DFCS_BUTTONRADIO | (GetCheck() == BST_CHECKED ? DFCS_CHECKED : 0));
}
