#include "shared/preview/preview_button.h"

#include <algorithm>

#include "platform/afx/input_state.h"
#include "platform/system.h"

BEGIN_MESSAGE_MAP(previewBtn, CButton)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_KILLFOCUS()
ON_WM_TIMER()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_WM_MBUTTONDBLCLK()
ON_WM_MOUSEWHEEL()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace {

constexpr UINT_PTR kFocusTimer = 1;
constexpr int kPointInputKinds = 0x3EF;  // every kind but the nearest point

}  // namespace

previewBtn::previewBtn() {
  cursor.setPickBoxHalfSize(7);
  cursor.setCrossHalfLength(32);
}

// Modes.

void previewBtn::setIdleMode() {
  cancelPointInput(true);
  setMode(kIdle);
  refreshCursor();
}

void previewBtn::setSnapMode(int kinds, const std::vector<previewEntityId>* ids, bool onlyListed) {
  cancelPointInput(true);
  snapFilter_ = ids ? *ids : std::vector<previewEntityId>{};
  snapOnlyListed_ = ids ? onlyListed : false;
  snapKinds_ = kinds;
  setMode(kSnap);
  refreshCursor();
}

void previewBtn::setSelectMode(const std::vector<previewEntityId>* ids, bool onlyListed) {
  cancelPointInput(true);
  selectFilter_ = ids ? *ids : std::vector<previewEntityId>{};
  selectOnlyListed_ = ids ? onlyListed : false;
  hover_ = hovering_ = false;
  setMode(kSelect);
  refreshCursor();
}

void previewBtn::setSnapSelectMode(int kinds, const std::vector<previewEntityId>* snapIds, bool snapOnlyListed,
                                   const std::vector<previewEntityId>* selectIds, bool selectOnlyListed) {
  cancelPointInput(true);
  setSnapMode(kinds, snapIds, snapOnlyListed);
  setSelectMode(selectIds, selectOnlyListed);
  setMode(kSnapSelect);
  refreshCursor();
}

void previewBtn::setBehaviour(int first, bool plain, bool ctrl, bool shift) {
  std::uint32_t bits = (plain ? 1u : 0u) | (ctrl ? 2u : 0u) | (shift ? 4u : 0u);
  selectionBehaviour = (selectionBehaviour & ~(7u << first)) | (bits << first);
}

// Point input.

void previewBtn::startPointInput(const GcGePoint2d* base) {
  pointInput_ = true;
  basePresent_ = base != nullptr;
  if (base) basePoint_ = *base;
  takeFocus();
  refreshCursor();
}

void previewBtn::cancelPointInput(bool notify) {
  if (!pointInput_) return;
  pointInput_ = false;
  clearSnapCandidates();
  redraw();
  refreshCursor();
  if (notify) {
    scene.debugLog(kLogStatistics, 0, "TEST 4");
    notifyParent(WM_PREVIEW_POINT, 0);
  }
}

void previewBtn::clearSnapCandidates() { scene.snapQuery(snapKinds_, box2d(), nullptr, false, nullptr, nullptr); }

// Drags.

bool previewBtn::beginDrag(int kind) {
  if (kind != kPan && kind != kZoom && kind != kBand) return false;
  endDrag();
  if (m_hWnd) SetCapture();
  setDrag(kind);
  cursor.setState(kind);
  return true;
}

void previewBtn::endDrag() {
  bool running = dragState() != kNoDrag;
  setDrag(kNoDrag);  // first: losing the capture must not end it twice
  if (m_hWnd && CWnd::GetCapture() == this) ReleaseCapture();
  if (running) refreshCursor();
}

bool previewBtn::loadDragCursors(HINSTANCE resources) {
  HCURSOR pan = LoadCursorA(resources, MAKEINTRESOURCEA(kPreviewPanCursorId));
  HCURSOR zoom = LoadCursorA(resources, MAKEINTRESOURCEA(kPreviewZoomCursorId));
  if (pan) setPanCursor(pan);
  if (zoom) setZoomCursor(zoom);
  return pan || zoom;
}

// View.

bool previewBtn::zoomExtents(double factor) {
  box2d extents = scene.getExtents();
  if (!extents.isValid()) return false;
  extents.inflateRelative(factor);
  box2d before = scene.window;
  scene.zoomWindow(&extents, nullptr);
  const box2d& after = scene.window;
  bool changed = before.isValid() != after.isValid() || before.minPoint != after.minPoint ||
                 before.maxPoint != after.maxPoint;
  if (changed) redraw();
  return changed;
}

void previewBtn::zoomBy(double factor) {
  box2d window = scene.requestedWindow;
  window.inflate(window.diagonal() * factor);
  scene.zoomWindow(&window, nullptr);
  redraw();
}

void previewBtn::zoomAt(double factor, const GcGePoint2d& devicePoint) {
  GcGePoint2d before = scene.transformPoint(devicePoint);
  zoomBy(factor);
  GcGePoint2d after = scene.transformPoint(devicePoint);
  box2d window = scene.window;
  window.translate(before - after);
  scene.zoomWindow(&window, nullptr);
  redraw();
}

void previewBtn::attachWindow() {
  RECT client{0, 0, 0, 0};
  if (m_hWnd) GetClientRect(&client);
  box2d viewport(GcGePoint2d(client.left, client.top), GcGePoint2d(client.right, client.bottom));
  scene.zoomWindow(nullptr, &viewport);
  auto* dash = new linePattern;
  dash->setName("DASH");
  for (double piece : {10.0, -10.0, 0.0, -10.0}) dash->addDash(piece);
  scene.linetypeTable()->add(dash);
  cursor.setWindow(m_hWnd);
}

void previewBtn::redraw() {
  if (m_hWnd && IsWindowVisible()) Invalidate(TRUE);
}

// Helpers.

int previewBtn::cursorKind() const {
  if (pointInput_) return 1;
  if (dragState() != kNoDrag) return dragState();
  int kind = mode();
  if ((kind == kSnap || kind == kSelect || kind == kSnapSelect) && hover_ && !hovering_) kind = 0;
  return kind;
}

void previewBtn::refreshCursor() {
  if (m_hWnd) cursor.setState(cursorKind());
}

void previewBtn::takeFocus() {
  if (m_hWnd) SetFocus();
}

void previewBtn::notifyParent(UINT message, LPARAM lParam) {
  if (!m_hWnd) return;
  if (CWnd* parent = GetParent()) parent->SendMessage(message, 0, lParam);
}

box2d previewBtn::pickBoxAt(int x, int y) const {
  int half = cursor.pickBoxHalfSize();
  return box2d(GcGePoint2d(x - half, y - half), GcGePoint2d(x + half, y + half));
}

void previewBtn::defer(UINT message, WPARAM wParam, LPARAM lParam) {
  POINT at{0, 0};
  GetCursorPos(&at);
  deferredMessage record{m_hWnd, message, wParam, lParam, GetTickCount(), int(at.x), int(at.y)};
  for (deferredMessage& stored : deferred_)
    if (stored.message == message) {
      stored = record;
      return;
    }
  deferred_.push_back(record);
}

void previewBtn::replayDeferred() {
  std::vector<deferredMessage> queue;
  queue.swap(deferred_);
  for (const deferredMessage& stored : queue)
    if (m_hWnd) PostMessage(stored.message, stored.wParam, stored.lParam);
}

bool previewBtn::probeHover(const box2d& pick) {
  std::vector<previewEntityId> saved, picked;
  scene.select(previewScene::kSelectRead, box2d(), &saved, false);
  scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  scene.select(previewScene::kSelectPick, pick, selectFilter_.empty() && !selectOnlyListed_ ? nullptr : &selectFilter_,
               selectOnlyListed_);
  scene.select(previewScene::kSelectRead, box2d(), &picked, false);
  scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  scene.select(previewScene::kSelectAdd, box2d(), &saved, false);
  return !picked.empty();
}

// Messages.

void previewBtn::OnMouseMove(UINT keys, CPoint at) {
  const int x = at.x, y = at.y;
  const int state = dragState() != kNoDrag ? dragState() : pointInput_ ? kSnap : mode();
  const bool hoveringBefore = hovering_;
  bool found = false;
  const bool* hoverFound = nullptr;
  switch (state) {
    case kPan: {
      GcGeVector2d shift = scene.deviceToWorldVector(GcGeVector2d(last_.x - x, last_.y - y));
      box2d window = scene.window;
      window.translate(shift);
      scene.zoomWindow(&window, nullptr);
      redraw();
      break;
    }
    case kZoom:
      zoomAt(0.001 * (y - last_.y), scene.viewport.centre());
      break;
    case kSelect:
    case kSnapSelect:
      if (autoFocus_ && m_hWnd) {
        CWnd* had = CWnd::GetFocus();
        if (had != this) {
          previousFocus_ = had ? had->m_hWnd : nullptr;
          SetFocus();
        }
        SetTimer(kFocusTimer, 100, nullptr);
      }
      if (hover_) {
        if (!painted()) {
          defer(WM_MOUSEMOVE, keys, pointParam(at));
          return;
        }
        found = hovering_ = probeHover(pickBoxAt(x, y));
        hoverFound = &found;
      }
      if (state == kSelect) break;
      [[fallthrough]];
    case kSnap:
      if (!painted()) {
        defer(WM_MOUSEMOVE, keys, pointParam(at));
        return;
      }
      if (!snapStep(x, y, hoverFound, hoveringBefore)) return;
      break;
    default:
      break;
  }
  last_ = POINT{x, y};
  cursor.moveTo(x, y);
}

void previewBtn::addExtraSnapPoints(const box2d& pick) {
  if (extraSnapPoints.isEmpty() || !pick.isValid())
    return;
  const box2d world(scene.transformPoint(pick.minPoint), scene.transformPoint(pick.maxPoint));
  const GcGePoint2d centre = world.centre();
  std::vector<previewSnapCandidate>& list = scene.snapCandidates;
  // Without a filter the query ends the list with the cursor itself.
  const bool cursorLast = snapFilter_.empty() && !list.empty();
  std::vector<previewSnapCandidate>::iterator end = cursorLast ? list.end() - 1 : list.end();
  std::vector<previewSnapCandidate> extra;
  for (int i = 0; i < extraSnapPoints.length(); ++i) {
    const GcGePoint2d& p = extraSnapPoints[i];
    bool excluded = false;
    for (int k = 0; k < excludedPoints.length() && !excluded; ++k)
      excluded = excludedPoints[k].isEqualTo(p);
    if (excluded || !world.containsPoint(p))
      continue;
    previewSnapCandidate candidate;
    candidate.point = p;
    candidate.distance = p.distanceTo(centre);
    candidate.kind = kSnapNode;
    candidate.entityId = -1;
    extra.push_back(candidate);
  }
  if (extra.empty())
    return;
  const std::ptrdiff_t at = end - list.begin();
  list.insert(list.begin() + at, extra.begin(), extra.end());
  std::stable_sort(list.begin(), list.begin() + at + std::ptrdiff_t(extra.size()),
                   [](const previewSnapCandidate& a, const previewSnapCandidate& b) { return a.distance < b.distance; });
  scene.snapIndex = -1;
}

bool previewBtn::snapStep(int x, int y, const bool* hoverFound, bool hoveringBefore) {
  box2d pick = pickBoxAt(x, y);
  scene.debugLog(kLogStatistics, 0, "EXT VALID %i", int(pick.valid));
  if (snapBox_.isValid() && snapBox_.containsPoint(pick.centre()) && (!pointInput_ || !basePresent_)) {
    hovering_ = hoveringBefore;
    return false;
  }
  if (pointInput_) {
    scene.debugLog(kLogStatistics, 0, "TEST 1");
    scene.snapQuery(kPointInputKinds, pick, nullptr, false, nullptr, basePresent_ ? &basePoint_ : nullptr);
  } else {
    scene.debugLog(kLogStatistics, 0, "TEST 0");
    scene.snapQuery(snapKinds_, pick, snapFilter_.empty() ? nullptr : &snapFilter_, snapOnlyListed_, &excludedPoints,
                    nullptr);
    addExtraSnapPoints(pick);
  }
  GcGePoint2d point;
  if (scene.nextSnapCandidate(point)) {
    double measure = 2 * point.distanceTo(scene.transformPoint(pick.centre())) / scene.deviation;
    scene.debugLog(kLogStatistics, 0, "TEST 2A %.16f", measure);
    if (snapDistance_ >= 0 && snapDistance_ >= measure) {
      snappedPoint_ = point;
      snapBox_ = pick;
      snapped_ = true;
      hovering_ = true;
      redraw();
      return true;
    }
    scene.debugLog(kLogStatistics, 0, "TEST 2");
    clearSnapCandidates();
  }
  if (snapped_) redraw();
  snapped_ = false;
  snapBox_ = box2d();
  hovering_ = hoverFound ? *hoverFound : false;
  redraw();
  return true;
}

void previewBtn::OnLButtonDown(UINT keys, CPoint at) {
  const int x = at.x, y = at.y;
  // 1. Point input: the snapped point, else the point under the cursor.
  if (pointInput_) {
    if (snapped_) {
      scene.debugLog(kLogStatistics, 0, "TEST 3");
      basePoint_ = snappedPoint_;
      clearSnapCandidates();
    } else {
      basePoint_ = scene.transformPoint(GcGePoint2d(x, y));
    }
    basePresent_ = true;
    cancelPointInput(false);
    notifyParent(WM_PREVIEW_POINT, reinterpret_cast<LPARAM>(&basePoint_));
    return;
  }
  // 2. A left drag of its own.
  if (leftDragAction_ == 1 || leftDragAction_ == 2) {
    last_ = POINT{x, y};
    beginDrag(leftDragAction_ == 1 ? kPan : kZoom);
    return;
  }
  const int state = dragState() != kNoDrag ? dragState() : mode();
  // 3. A snap.
  if ((state == kSnap || state == kSnapSelect) && snapped_) {
    notifyParent(WM_PREVIEW_SNAP, reinterpret_cast<LPARAM>(&snappedPoint_));
    takeFocus();
    return;
  }
  // 4. The rectangle and the code.
  box2d rectangle;
  int code;
  if (state == kBand) {
    rectangle = box2d(GcGePoint2d(bandAnchor_.x, bandAnchor_.y), GcGePoint2d(x, y));
    code = x < bandAnchor_.x ? previewScene::kSelectCrossing : previewScene::kSelectWindow;
    endDrag();
  } else if (state == kSelect || state == kSnapSelect) {
    rectangle = pickBoxAt(x, y);
    code = previewScene::kSelectPick;
  } else {
    takeFocus();
    if (frameMode_) CButton::OnLButtonDown(keys, at);
    return;
  }
  // 5.
  if (!rectangle.isValid()) {
    takeFocus();
    if (frameMode_) CButton::OnLButtonDown(keys, at);
    return;
  }
  // 6. What the click picks, apart from the selection.
  const std::vector<previewEntityId>* filter = selectFilter_.empty() && !selectOnlyListed_ ? nullptr : &selectFilter_;
  std::vector<previewEntityId> previous, picked;
  scene.select(previewScene::kSelectRead, box2d(), &previous, false);
  scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  scene.select(code, rectangle, const_cast<std::vector<previewEntityId>*>(filter), selectOnlyListed_);
  scene.select(previewScene::kSelectRead, box2d(), &picked, false);
  scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  if (!picked.empty()) {
    // 7. The behaviour of the keys held: Shift first, then Ctrl, else plain.
    int which = (keys & MK_SHIFT) ? 2 : (keys & MK_CONTROL) ? 1 : 0;
    bool add = (selectionBehaviour >> which) & 1;
    bool toggle = (selectionBehaviour >> (3 + which)) & 1;
    bool keep = (selectionBehaviour >> (6 + which)) & 1;
    if (!keep) previous.clear();
    for (previewEntityId id : picked) {
      auto found = std::find(previous.begin(), previous.end(), id);
      if (add) {
        if (found == previous.end()) previous.push_back(id);
        else if (toggle) previous.erase(found);
      } else if (toggle && found != previous.end()) {
        previous.erase(found);
      }
    }
    scene.select(previewScene::kSelectAdd, box2d(), &previous, false);
  } else {
    // 8. Nothing picked: the selection stays; an empty pick starts a band.
    scene.select(previewScene::kSelectAdd, box2d(), &previous, false);
    if (code == previewScene::kSelectPick) {
      bandAnchor_ = POINT{x, y};
      beginDrag(kBand);
      redraw();
      takeFocus();
      return;
    }
  }
  // 9.
  notifyParent(WM_PREVIEW_SELCHANGE, 0);
  redraw();
  takeFocus();
}

void previewBtn::OnLButtonUp(UINT keys, CPoint at) {
  if (leftDragAction_ != 0 && dragState() != kNoDrag) endDrag();
  if (frameMode_) CButton::OnLButtonUp(keys, at);
}

void previewBtn::OnLButtonDblClk(UINT, CPoint) {
  if (!m_hWnd) return;
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID()), BN_DOUBLECLICKED),
                        reinterpret_cast<LPARAM>(m_hWnd));
}

void previewBtn::OnMButtonDown(UINT, CPoint at) {
  takeFocus();
  last_ = POINT{at.x, at.y};
  beginDrag(kPan);
}

void previewBtn::OnMButtonUp(UINT, CPoint at) {
  last_ = POINT{at.x, at.y};
  if (dragState() == kPan) endDrag();
}

void previewBtn::OnMButtonDblClk(UINT, CPoint) {
  takeFocus();
  zoomExtents(0.05);
}

BOOL previewBtn::OnMouseWheel(UINT, short delta, CPoint) {
  POINT at{0, 0};
  GetCursorPos(&at);
  if (m_hWnd) ScreenToClient(&at);
  last_ = at;
  zoomAt(-(double(delta) / 120.0) * 0.05, GcGePoint2d(at.x, at.y));
  return TRUE;
}

void previewBtn::OnCaptureChanged(CWnd*) {
  if (dragState() != kNoDrag) endDrag();
}

BOOL previewBtn::OnSetCursor(CWnd* window, UINT hit, UINT message) {
  if (pointInput_) {
    cursor.setState(1);
    return TRUE;
  }
  if (cursor.setState(cursorKind())) return TRUE;
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (!parent) return FALSE;
  return BOOL(parent->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(window ? window->m_hWnd : m_hWnd),
                                  LPARAM(MAKELONG(WORD(hit), WORD(message)))));
}

BOOL previewBtn::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_TAB && (mode() == kSnap || pointInput_)) {
      GcGePoint2d point;
      if (scene.nextSnapCandidate(point)) {
        snappedPoint_ = point;
        snapped_ = true;
      } else {
        snapped_ = false;
      }
      redraw();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) {
      if (dragState() != kNoDrag) {
        endDrag();  // a band is dropped without selecting
        redraw();
        return TRUE;
      }
      if (pointInput_) {
        cancelPointInput(true);
        return TRUE;
      }
    }
  }
  return CButton::PreTranslateMessage(msg);
}

void previewBtn::OnKillFocus(CWnd* next) {
  CButton::OnKillFocus(next);
  cancelPointInput(true);
}

void previewBtn::OnTimer(UINT_PTR id) {
  if (id != kFocusTimer || !autoFocus_ || !m_hWnd) return;
  POINT at{0, 0};
  GetCursorPos(&at);
  RECT rect{0, 0, 0, 0};
  GetWindowRect(&rect);
  bool inside = at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom;
  if (!inside && previousFocus_) {
    if (CWnd* back = CWnd::FromHandle(previousFocus_)) back->SetFocus();
    previousFocus_ = nullptr;
  }
}

void previewBtn::OnSize(UINT type, int cx, int cy) {
  CButton::OnSize(type, cx, cy);
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  box2d viewport(GcGePoint2d(client.left, client.top), GcGePoint2d(client.right, client.bottom));
  box2d window = scene.requestedWindow;
  scene.zoomWindow(&window, &viewport);
  Invalidate(TRUE);
}

void previewBtn::PreSubclassWindow() {
  attachWindow();
  CButton::PreSubclassWindow();
  ModifyStyle(0, BS_BITMAP);
}

void previewBtn::OnPaint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  modeWord &= ~kPainted;
  HDC hdc = dc ? dc->GetSafeHdc() : ps.hdc;
  bool attached = false;
  if (!(scene.drawFlags & kDrawOwnsDc)) attached = scene.attachDC(hdc);
  if (scene.paint()) {
    if (frameMode_ && GetCheck() == BST_CHECKED && hdc) {
      RECT rect{0, 0, 0, 0};
      GetClientRect(&rect);
      HBRUSH brush = CreateSolidBrush(frameColour_);
      FrameRect(hdc, &rect, brush);
      InflateRect(&rect, -1, -1);
      FrameRect(hdc, &rect, brush);
      DeleteObject(brush);
      if (CWnd::GetFocus() == this) {
        InflateRect(&rect, -3, -3);
        DrawFocusRect(hdc, &rect);
      }
    }
    replayDeferred();
    modeWord |= kPainted;
  } else {
    Invalidate(FALSE);  // the rest in the next cycle
  }
  if (attached) scene.attachDC(nullptr);
  EndPaint(&ps);
  cursor.redraw();
}
