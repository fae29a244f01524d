// The cursor tracker of the preview control: the system cursors it shows
// per state and the cursor images it draws itself on the control's window
// (a crosshair, a pick box, both, or the rubber band of a window
// selection), inverted so that drawing an image twice removes it and the
// picture never needs repainting for a cursor move.
//
// States: 0 normal (system cursor), 1 crosshair, 2 pick box, 3 and 4
// system cursors of their own (pan, zoom), 5 crosshair and pick box,
// 6 rubber band.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

class previewCursorSet {
 public:
  // Pick box half size 7, crosshair arm 32, state 0 not shown; the arrow
  // for states 3 and 4, no cursor for state 0.
  previewCursorSet();

  // Inverts the current state's image at (x, y) and toggles the shown bit:
  // with `show` only when the image is not on the screen, without it only
  // when it is. States 0, 3 and 4 have no image but toggle the bit too.
  // Answers the state word before the call.
  std::uint32_t draw(int x, int y, bool show);
  void show() { draw(position_.x, position_.y, true); }
  void hide() { draw(position_.x, position_.y, false); }
  // The window was repainted, so the image is gone: show it again.
  void redraw();
  // Hides the image, takes the window and shows it there.
  void setWindow(HWND window);
  // Hides the image at the old position and shows it at the new one.
  void moveTo(int x, int y);
  // See the states above: 0, 3 and 4 make their cursor current (true when
  // there is one); 1, 2 and 5 hide the system cursor and show the image at
  // the cursor's position, 6 anchors the band there too (true); above 6
  // nothing changes (false).
  bool setState(int state);
  // The cursor of state 0, 3 or 4 (applied at once when that state is the
  // current one); false for other states.
  bool setCursor(int state, HCURSOR cursor);
  // In state 6 the band's anchor and its moving corner.
  bool rubberBand(POINT& anchor, POINT& corner) const;

  int state() const { return int((word_ >> 16) & 0xF); }
  bool isShown() const { return (word_ & kShown) != 0; }
  int pickBoxHalfSize() const { return int(word_ & 0xFF); }
  int crossHalfLength() const { return int((word_ >> 8) & 0xFF); }
  void setPickBoxHalfSize(int size) { word_ = (word_ & ~0xFFu) | (std::uint32_t(size) & 0xFF); }
  void setCrossHalfLength(int length) { word_ = (word_ & ~0xFF00u) | ((std::uint32_t(length) & 0xFF) << 8); }
  std::uint32_t stateWord() const { return word_; }
  HWND window() const { return window_; }
  POINT position() const { return position_; }

 private:
  static constexpr std::uint32_t kShown = 1u << 20;
  void setStateBits(int state) { word_ = (word_ & ~0xF0000u) | (std::uint32_t(state & 0xF) << 16); }
  // The cursor position in the window's client coordinates.
  POINT cursorInClient() const;

  HWND window_ = nullptr;
  POINT position_{0, 0};
  POINT anchor_{0, 0};
  HCURSOR cursor3_;
  HCURSOR cursor4_;
  HCURSOR cursor0_ = nullptr;
  std::uint32_t word_;
};
