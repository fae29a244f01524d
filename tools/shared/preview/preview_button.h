// The preview control of the tool dialogs: a dialog button that owns a
// preview scene and paints it (progressively: a paint that does not finish
// asks for the next). Attached to its window (DDX_Control, SubclassDlgItem)
// it takes its client rectangle as the scene's viewport at one world unit
// a pixel until the owner zooms.
//
// The owner fills `scene`, chooses a mode and answers the control's
// messages to its parent:
//   WM_PREVIEW_SNAP (lParam: the snapped world point) on a left click in a
//     snap mode while a snap is current;
//   WM_PREVIEW_SELCHANGE (lParam 0) after every selecting click or band;
//   WM_PREVIEW_POINT (lParam: the picked world point, or 0 when point
//     input was cancelled) at the end of point input;
//   WM_COMMAND with BN_DOUBLECLICKED on a left double click.
// The points are valid while the message is handled. The wheel zooms about
// the cursor, the middle button pans, its double click fits the drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "gcge/GcGePoint2d.h"
#include "platform/afx/afx.h"
#include "shared/preview/cursor_set.h"
#include "shared/preview/preview_scene.h"

inline constexpr UINT WM_PREVIEW_SNAP = 0x8065;
inline constexpr UINT WM_PREVIEW_SELCHANGE = 0x8066;
inline constexpr UINT WM_PREVIEW_POINT = 0x8067;

// The cursor resources of the pan and zoom drags in the resource module.
inline constexpr int kPreviewPanCursorId = 181;
inline constexpr int kPreviewZoomCursorId = 180;

class previewBtn : public CButton {
 public:
  // Interaction modes (bits 0-3 of modeWord).
  enum { kIdle = 0, kSnap = 1, kSelect = 2, kSnapSelect = 5 };
  // Drag states (bits 4-7 of modeWord).
  enum { kNoDrag = 0, kPan = 3, kZoom = 4, kBand = 6 };
  // The bit of `modeWord` set at the end of a complete paint and cleared
  // at the start of every paint.
  static constexpr std::uint32_t kPainted = 0x100;

  previewBtn();
  ~previewBtn() override = default;

  // --- Modes. Each cancels point input (notifying) and refreshes the cursor.
  void setIdleMode();
  // Snap to `kinds` (snap kinds of buffers.h); the ids (null: none) are
  // skipped, or with onlyListed the only ones offering points.
  void setSnapMode(int kinds, const std::vector<previewEntityId>* ids, bool onlyListed);
  // Select by click and band; the ids filter what can be selected. Hover
  // is switched off.
  void setSelectMode(const std::vector<previewEntityId>* ids, bool onlyListed);
  void setSnapSelectMode(int kinds, const std::vector<previewEntityId>* snapIds, bool snapOnlyListed,
                         const std::vector<previewEntityId>* selectIds, bool selectOnlyListed);
  int mode() const { return int(modeWord & 0xF); }
  int dragState() const { return int((modeWord >> 4) & 0xF); }

  // --- Point input: the next left click picks a point (every snap kind but
  // the nearest point offered, perpendiculars from the base point).
  void startPointInput(const GcGePoint2d* basePoint);
  // Ends point input, when it runs; with `notify` WM_PREVIEW_POINT with 0.
  void cancelPointInput(bool notify);
  bool isPointInput() const { return pointInput_; }

  // --- Settings.
  // A snap is accepted while 2 x its distance from the cursor / the
  // scene's deviation is at most this (the dialogs pass 10); negative:
  // never.
  void setSnapDistance(double distance) { snapDistance_ = distance; }
  void enableHover(bool on) {
    hover_ = on;
    hovering_ = false;
  }
  void setAutoFocus(bool on) { autoFocus_ = on; }
  bool autoFocus() const { return autoFocus_; }
  // What a left press starts: 0 the interaction, 1 pan, 2 zoom.
  void setLeftDragAction(int action) { leftDragAction_ = action; }
  int leftDragAction() const { return leftDragAction_; }
  // Bits 0-2 (add), 3-5 (toggle), 6-8 (keep) of the selection behaviour
  // for a plain, Ctrl and Shift click.
  void setAddFlags(bool plain, bool ctrl, bool shift) { setBehaviour(0, plain, ctrl, shift); }
  void setToggleFlags(bool plain, bool ctrl, bool shift) { setBehaviour(3, plain, ctrl, shift); }
  void setKeepFlags(bool plain, bool ctrl, bool shift) { setBehaviour(6, plain, ctrl, shift); }
  std::uint32_t selectionBehaviour = 0x1F3;
  // Frame mode: a checked button is framed in the colour.
  void setFrameMode(bool on, COLORREF colour) {
    frameMode_ = on;
    frameColour_ = colour;
  }
  void setPanCursor(HCURSOR c) { cursor.setCursor(kPan, c); }
  void setZoomCursor(HCURSOR c) { cursor.setCursor(kZoom, c); }
  // The pan and zoom cursors from cursor resources 181 and 180 of the
  // resource module (those it lacks stay the arrow); false when it has
  // neither.
  bool loadDragCursors(HINSTANCE resources);
  // Captures the mouse for a pan (3), zoom (4) or band (6); other kinds
  // are refused.
  bool beginDrag(int kind);
  void endDrag();

  // --- View.
  // Shows the scene's extents widened on each side by factor x their
  // diagonal; true when the view changed.
  bool zoomExtents(double factor);
  // Widens (positive factor) or narrows the scene's requested window by
  // the factor times its diagonal on each side, shows it and repaints.
  void zoomBy(double factor);
  // zoomBy, keeping the world point under the device point in place.
  void zoomAt(double factor, const GcGePoint2d& devicePoint);
  // The client rectangle becomes the viewport (zoomWindow with the current
  // window), the line pattern "DASH" (10, -10, 0, -10) joins the scene's
  // line types and the cursor tracker is bound to the window.
  void attachWindow();
  // Invalidates the control (with erasing) when its window exists and is
  // visible.
  void redraw();

  // --- What the owner may read.
  bool snapped() const { return snapped_; }
  const GcGePoint2d& snappedPoint() const { return snappedPoint_; }
  bool hovering() const { return hovering_; }
  const GcGePoint2d& basePoint() const { return basePoint_; }
  POINT lastMousePosition() const { return last_; }

  previewScene scene;
  previewCursorSet cursor;
  std::uint32_t modeWord = 0;
  // World points never offered as snaps.
  GcGePoint2dArray excludedPoints;
  // World points offered as snaps besides the entities' (snap modes; as
  // node points without an entity, id -1).
  GcGePoint2dArray extraSnapPoints;

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSize(UINT type, int cx, int cy);
  void OnKillFocus(CWnd* next);
  void OnTimer(UINT_PTR id);
  BOOL OnSetCursor(CWnd* window, UINT hit, UINT message);
  void OnMouseMove(UINT keys, CPoint at);
  void OnLButtonDown(UINT keys, CPoint at);
  void OnLButtonUp(UINT keys, CPoint at);
  void OnLButtonDblClk(UINT keys, CPoint at);
  void OnMButtonDown(UINT keys, CPoint at);
  void OnMButtonUp(UINT keys, CPoint at);
  void OnMButtonDblClk(UINT keys, CPoint at);
  BOOL OnMouseWheel(UINT keys, short delta, CPoint at);
  void OnCaptureChanged(CWnd* window);
  DECLARE_MESSAGE_MAP()

 private:
  struct deferredMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD tick;
    int x, y;
  };
  bool painted() const { return (modeWord & kPainted) != 0; }
  void setMode(int mode) { modeWord = (modeWord & ~0xFu) | std::uint32_t(mode & 0xF); }
  void setDrag(int drag) { modeWord = (modeWord & ~0xF0u) | (std::uint32_t(drag & 0xF) << 4); }
  void setBehaviour(int first, bool plain, bool ctrl, bool shift);
  // The kind the cursor tracker shows now (the drag, 1 in point input, the
  // mode; 0 over nothing in hover).
  int cursorKind() const;
  void refreshCursor();
  void takeFocus();
  void notifyParent(UINT message, LPARAM lParam);
  void defer(UINT message, WPARAM wParam, LPARAM lParam);
  void replayDeferred();
  box2d pickBoxAt(int x, int y) const;
  // Whether a selectable entity lies under the pick box (the selection
  // unchanged).
  bool probeHover(const box2d& pick);
  // Adds the extra snap points inside the device pick box to the scene's
  // candidates, in order of distance (the cursor's own entry stays last).
  void addExtraSnapPoints(const box2d& pick);
  // The snap part of a mouse move; false when the move ends at once.
  bool snapStep(int x, int y, const bool* hoverFound, bool hoveringBefore);
  void clearSnapCandidates();

  int leftDragAction_ = 0;
  bool autoFocus_ = false;
  HWND previousFocus_ = nullptr;
  POINT last_{0, 0};
  std::vector<deferredMessage> deferred_;
  bool frameMode_ = false;
  COLORREF frameColour_ = 0xFFFFFF;
  bool pointInput_ = false;
  bool basePresent_ = false;
  GcGePoint2d basePoint_;
  std::vector<previewEntityId> snapFilter_;
  bool snapOnlyListed_ = false;
  double snapDistance_ = 10;
  int snapKinds_ = 0;
  GcGePoint2d snappedPoint_;
  bool snapped_ = false;
  box2d snapBox_;
  std::vector<previewEntityId> selectFilter_;
  bool selectOnlyListed_ = false;
  bool hover_ = false;
  bool hovering_ = false;
  POINT bandAnchor_{0, 0};
};
