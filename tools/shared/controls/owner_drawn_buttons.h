// The owner-drawn frames and buttons of the tool dialogs. They paint over a
// background of a system colour (the menu colour in the tool dialogs):
// made owner-drawn in the template they draw themselves (DrawItem);
// otherwise they give their window the colour (WM_CTLCOLOR reflected) and
// the window paints its kind's look over it.
#pragma once

#include "platform/afx/afx.h"

// A group frame. Style 0: an etched frame with the caption in its top
// edge; any other style: an etched line under the caption only.
class CMyGroupBox : public CButton {
 public:
  explicit CMyGroupBox(int systemColor = COLOR_MENU, int style = 0) : color_(systemColor), style_(style) {}
  int backgroundColor() const { return color_; }
  int frameStyle() const { return style_; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  HBRUSH CtlColor(CDC* dc, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  int color_;
  int style_;
};

// A push button: a raised face (sunken while pressed) with its caption.
class CMyButton : public CButton {
 public:
  explicit CMyButton(int systemColor = COLOR_MENU) : color_(systemColor) {}
  int backgroundColor() const { return color_; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  HBRUSH CtlColor(CDC* dc, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  int color_;
};

// A check box with three states: 0 clear, 1 checked, 2 indeterminate. A
// click turns an indeterminate or clear box checked and a checked box
// clear (the third state is set by code only). A box made as an owner-drawn
// button (style BS_OWNERDRAW, 0xB) is toggled here; a check box window
// toggles itself.
class CMyCheckBtn : public CButton {
 public:
  explicit CMyCheckBtn(int systemColor = COLOR_MENU) : color_(systemColor) {}
  int backgroundColor() const { return color_; }
  void setCheckState(int state);
  int checkState() const { return GetCheck(); }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  BOOL onClicked();
  HBRUSH CtlColor(CDC* dc, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  int color_;
};

// A radio button of an owner-drawn group: a click checks it and clears the
// other radio buttons of its group (as the window does for its kind).
class CMyRadioBtn : public CButton {
 public:
  explicit CMyRadioBtn(int systemColor = COLOR_MENU) : color_(systemColor) {}
  int backgroundColor() const { return color_; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 protected:
  HBRUSH CtlColor(CDC* dc, UINT kind);
  DECLARE_MESSAGE_MAP()

 private:
  int color_;
};
