// The in-place edits of the beams-and-fillings page: the bearing at a beam
// end, the width of a space row and the position along the row, typed into
// the editor that floats over the preview next to the cursor.
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "ceiling/dialogs/beams_tab.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/message_box_res.h"

namespace {

enum : UINT { kNoBeamEnd = 229, kNoSpace = 230, kMixedValue = 260, kNoMovable = 595, kNotParallel = 596 };
constexpr const char* kBearingKey = "BEAM_IMPOS_EDIT";
constexpr const char* kSpaceKey = "SPACE_WIDTH_EDIT";
constexpr const char* kMoveKey = "MOVE_Y_EDIT";
constexpr COLORREF kLeaderColour = RGB(255, 255, 0);

// The beam end nearer to the point (the start on a tie).
bool nearerEnd(const ceilingPosItem& beam, const GcGePoint2d& point, GcGePoint2d& end, bool& isStart) {
  GcGePoint2d a, b;
  if (beam.axisEnds(a, b) != 0)
    return false;
  isStart = point.distanceTo(a) <= point.distanceTo(b);
  end = isStart ? a : b;
  return true;
}

}  // namespace

void ceilingBeamAndFillingTab::placePreviewEdit(CPoint cursor, const GcGePoint2d& anchor, bool leader, bool show) {
  endPreviewEdit();
  CPoint at = cursor;
  preview.ScreenToClient(&at);
  CRect client;
  preview.GetClientRect(&client);
  client.DeflateRect(10, 10);
  CRect box;
  editor.GetWindowRect(&box);
  const int width = box.Width(), height = box.Height();
  CRect place(at.x, at.y, at.x + width, at.y + height);
  if (place.right > client.right)
    place.OffsetRect(client.right - place.right, 0);
  if (place.bottom > client.bottom)
    place.OffsetRect(0, client.bottom - place.bottom);
  if (place.left < client.left)
    place.OffsetRect(client.left - place.left, 0);
  if (place.top < client.top)
    place.OffsetRect(0, client.top - place.top);

  if (leader) {
    const GcGePoint2d cursorPoint = preview.scene.transformPoint(GcGePoint2d(at.x, at.y));
    const GcGeVector2d towards = cursorPoint - anchor;
    GcGePoint2d end;
    if (std::abs(towards.x) > std::abs(towards.y))
      end = GcGePoint2d(cursorPoint.x < anchor.x ? place.right : place.left, (place.top + place.bottom) / 2.0);
    else
      end = GcGePoint2d((place.left + place.right) / 2.0, cursorPoint.y < anchor.y ? place.top : place.bottom);
    const GcGePoint2d endPoint = preview.scene.transformPoint(end);
    preview.scene.addCurveOverlay(new GcGeLineSeg2d(anchor, endPoint), -1, kLeaderColour, 1, nullptr, nullptr, -1,
                                  false, false);
  }
  if (show) {
    preview.setIdleMode();
    CPoint topLeft(place.left, place.top);
    preview.ClientToScreen(&topLeft);
    ScreenToClient(&topLeft);
    CRect previewRect;
    preview.GetWindowRect(&previewRect);
    ScreenToClient(&previewRect);
    editor.SetWindowPos(nullptr, previewRect.left + place.left, previewRect.top + place.top, 0, 0, SWP_NOSIZE);
    editor.ShowWindow(SW_SHOW);
    editor.SetFocus();
    preview.redraw();
  }
}

void ceilingBeamAndFillingTab::clearEditLeaders() { preview.scene.clearOverlay(); }

void ceilingBeamAndFillingTab::endPreviewEdit() {
  if (!editor.m_hWnd || !editor.IsWindowVisible() || CWnd::GetFocus() == &editor)
    return;
  editor.ShowWindow(SW_HIDE);
  clearEditLeaders();
  preview.setSelectMode(nullptr, false);
  preview.redraw();
  savePreviewEdit();
}

void ceilingBeamAndFillingTab::OnCmBeamBearing() {
  std::vector<ceilingPosItem*> beams;
  for (ceilingPosItem* item : selectedPositions())
    if (item->kind == posBeam)
      beams.push_back(item);
  if (beams.empty()) {
    messageBoxRes(m_hWnd, kNoBeamEnd, MB_OK);
    return;
  }
  endPreviewEdit();
  std::vector<ceilingPosItem*> kept;
  std::vector<double> values;
  for (ceilingPosItem* beam : beams) {
    double bearing = 0;
    bool isStart = false;
    GcGePoint2d end;
    if (beam->shownBearing(editCursorPoint, bearing, isStart) != 0 || !nearerEnd(*beam, editCursorPoint, end, isStart))
      continue;
    GcGePoint2d anchor = end;
    if (beam->paintBeamEnd(data_, preview.scene, anchor, true) != 0)
      continue;
    placePreviewEdit(editCursor, anchor, true, false);
    kept.push_back(beam);
    values.push_back(bearing);
  }
  if (kept.empty()) {
    clearEditLeaders();
    messageBoxRes(m_hWnd, kNoBeamEnd, MB_OK);
    return;
  }
  placePreviewEdit(editCursor, editCursorPoint, false, true);
  editor.setValueKind(comboEditBox::kindReal);
  if (prf_store2* store = data_.openSettingsStore(kSection))
    editor.loadState(*store, kBearingKey, false);
  bool same = true;
  for (double value : values)
    same = same && value == values.front();
  if (same) {
    editor.setDouble(values.front());
    editShownValue = values.front();
    editor.getDouble(editShownValue);
  } else {
    editor.setText(resourceText(MAKEINTRESOURCEA(kMixedValue)).GetString());
    editShownValue = DBL_MAX;
  }
  editKind = kEditBearing;
  editedPositions = kept;
  editPoint = editCursorPoint;
}

void ceilingBeamAndFillingTab::OnCmSpaceWidth() {
  const std::vector<ceilingPosItem*> selection = selectedPositions();
  if (selection.empty()) {
    messageBoxRes(m_hWnd, kNoSpace, MB_OK | MB_ICONINFORMATION);
    return;
  }
  ceilingPosItem* space = selection.back();
  if (space->kind != posSpace) {
    messageBoxRes(m_hWnd, kNoSpace, MB_OK);
    return;
  }
  GcGePoint2d anchor;
  const int code = space->paintSpaceMark(data_, preview.scene, anchor);
  if (code != 0) {
    messageBoxRes(m_hWnd, positionErrorText(code).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  placePreviewEdit(editCursor, anchor, true, true);
  editor.setValueKind(comboEditBox::kindReal);
  editor.setDouble(space->width());
  editShownValue = space->width();
  editor.getDouble(editShownValue);
  if (prf_store2* store = data_.openSettingsStore(kSection))
    editor.loadState(*store, kSpaceKey, false);
  editKind = kEditSpaceWidth;
  editedPositions = {space};
}

void ceilingBeamAndFillingTab::OnCmMoveY() {
  std::vector<ceilingPosItem*> movable;
  for (ceilingPosItem* item : selectedPositions())
    if (item->kind == posBeam || item->kind == posFilling)
      movable.push_back(item);
  if (movable.empty()) {
    messageBoxRes(m_hWnd, kNoMovable, MB_OK);
    return;
  }
  for (ceilingPosItem* item : movable)
    if (!item->sameVectors(*movable.front())) {
      messageBoxRes(m_hWnd, kNotParallel, MB_OK);
      return;
    }
  endPreviewEdit();
  // The value of each at the cursor; the greatest wins.
  std::vector<ceilingPosItem*> kept;
  ceilingPosItem* winner = nullptr;
  double best = -DBL_MAX;
  for (ceilingPosItem* item : movable) {
    double value = 0;
    bool ok = false;
    if (item->kind == posBeam) {
      bool isStart = false;
      ok = item->shownBearing(editCursorPoint, value, isStart) == 0;
    } else if (item->kind == posFilling) {
      double sign = 0;
      GcGePoint2d nearEnd, projected;
      ok = item->fillingOffset(nullptr, value, sign, nearEnd, projected) == 0;
    } else {
      assertFailed("ceilingbeamandfillingtab", 2304, __TIMESTAMP__, __TIME__, __DATE__,
                   "ceilingBeamAndFillingTab::OnCmMoveY", 1600);
      continue;
    }
    if (!ok)
      continue;
    kept.push_back(item);
    if (value > best) {
      best = value;
      winner = item;
    }
  }
  if (!winner) {
    messageBoxRes(m_hWnd, kNoMovable, MB_OK);
    return;
  }
  double exact = 0;
  bool reversed = false;
  GcGePoint2d anchor;
  if (winner->kind == posBeam) {
    bool isStart = false;
    GcGePoint2d end;
    winner->shownBearing(editCursorPoint, exact, isStart);
    nearerEnd(*winner, editCursorPoint, end, isStart);
    reversed = isStart;
    anchor = end;
    winner->paintBeamEnd(data_, preview.scene, anchor, true);
  } else if (winner->kind == posFilling) {
    double sign = 0;
    GcGePoint2d nearEnd, projected;
    const GcGePoint2d* at = kept.size() == 1 ? &editCursorPoint : nullptr;
    winner->fillingOffset(at, exact, sign, nearEnd, projected);
    reversed = sign < 0;
    GcGePoint2d marks[3] = {nearEnd, projected, editCursorPoint};
    winner->paintMoveMarks(data_, preview.scene, marks);
    anchor = marks[2];
  } else {
    assertFailed("ceilingbeamandfillingtab", 2328, __TIMESTAMP__, __TIME__, __DATE__,
                 "ceilingBeamAndFillingTab::OnCmMoveY", 1600);
    return;
  }
  placePreviewEdit(editCursor, anchor, true, true);
  editor.setValueKind(comboEditBox::kindReal);
  if (prf_store2* store = data_.openSettingsStore(kSection))
    editor.loadState(*store, kMoveKey, false);
  editor.setDouble(exact);
  editShownValue = exact;
  editor.getDouble(editShownValue);
  editExactValue = exact;
  editReversed = reversed;
  editKind = kEditMove;
  editedPositions = kept;
}

void ceilingBeamAndFillingTab::savePreviewEdit() {
  const char* key = editKind == kEditBearing ? kBearingKey
                    : editKind == kEditSpaceWidth ? kSpaceKey
                    : editKind == kEditMove ? kMoveKey
                                            : nullptr;
  if (key)
    if (prf_store2* store = data_.openSettingsStore(kSection))
      editor.saveState(*store, key, false);
  double value = 0;
  int code = 0;
  bool changed = false;
  if (key && editor.getDouble(value) && value != editShownValue) {
    changed = true;
    for (ceilingPosItem* item : editedPositions) {
      if (editKind == kEditMove) {
        code = item->moveAlong((value - editExactValue) * (editReversed ? -1 : 1));
        if (code != 0)
          assertFailed("ceilingbeamandfillingtab", 1383, __TIMESTAMP__, __TIME__, __DATE__,
                       "ceilingBeamAndFillingTab::savePreviewEdit", 1600);
      } else if (editKind == kEditBearing) {
        code = item->setShownBearing(editPoint, value);
      } else {
        code = item->setSpaceWidth(data_, value);
      }
      if (code != 0)
        break;
    }
  }
  editKind = kEditNone;
  editedPositions.clear();
  if (changed) {
    data_.refreshPreview(preview.scene, 134);
    preview.redraw();
  }
  if (code != 0)
    messageBoxRes(m_hWnd, positionErrorText(code).c_str(), MB_OK | MB_ICONERROR);
}
