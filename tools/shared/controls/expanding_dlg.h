// The layout of a collapsible dialog: below a collapse line the dialog can
// hide its lower part, moving a few registered windows (its buttons, say)
// up to the line so that they stay at hand.
//
// Collapsing moves every other child window whose top lies at or below the
// line 10000 units up (out of sight), moves the registered windows up
// together, keeping their layout, and shortens the dialog so that the
// registered windows keep the distance from its bottom edge they had at
// initialisation. Expanding puts the registered windows back at their
// recorded places, brings back every child window above the dialog's top
// and restores the full height. The dialog counts as collapsed while its
// height differs from its full height.
#pragma once

#include "platform/afx/afx.h"

class expandingDlg {
 public:
  struct moveWndInfo {
    CWnd* window = nullptr;
    int left = 0, top = 0;  // the window's place in the dialog's client area
    int flags = 0;          // 1: moves with the collapse
  };

  // The dialog at its full size (the window's size as it stands now).
  void init(CWnd* dialog);
  // A window that moves with the collapse; its place now is the one that
  // expanding brings it back to.
  void addMovingWindow(CWnd* window);

  // Collapses at the client y of the line; false when it is collapsed or
  // has no dialog.
  bool collapse(int line);
  bool expand();
  bool isCollapsed() const;

  CWnd* dialog() const { return dialog_; }
  int fullHeight() const { return fullHeight_; }

 private:
  RECT clientRectOf(CWnd* window) const;
  bool isRegistered(const CWnd* window) const;

  CArray<moveWndInfo> windows_;
  CWnd* dialog_ = nullptr;
  int fullWidth_ = 0, fullHeight_ = 0;
  int width_ = 0, height_ = 0;
  int initialBottom_ = 0, initialRight_ = 0;
  int topmostScreenTop_ = 0;
  int dialogScreenTop_ = 0;
  bool haveTopmost_ = false;
};
