// The boundary page of the ceiling dialog.
#include "ceiling/dialogs/bound_tab.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ceiling/dialogs/ceiling_dlg.h"
#include "shared/controls/message_box_res.h"

namespace {

constexpr const char* kSection = "ceilingBoundTab";
constexpr int kSnapKinds = 0x3EF;
constexpr DWORD kAlwaysTip = 0x01;
constexpr double kPi = 3.141592653589793;
constexpr UINT kContextMenu = 122;
constexpr int kContextSubMenu = 4;
enum : UINT { kLeftNormal = 40022, kLeftPan = 40019, kLeftZoom = 40020, kZoomExtents = 40021 };

// The controls of the panels mode: the offsets and the tags.
constexpr int kPanelsOnly[] = {ceilingBoundTab::kOffsetSelectedId, ceilingBoundTab::kOffsetAllId,
                               ceilingBoundTab::kOffsetId,         ceilingBoundTab::kOffsetGroupId,
                               ceilingBoundTab::kTagGroupId,       ceilingBoundTab::kTagSelectedId,
                               ceilingBoundTab::kUntagSelectedId,  ceilingBoundTab::kTagAllId,
                               ceilingBoundTab::kUntagAllId};

// What rows in the layout lock: the boundary, the angle and the offsets.
constexpr int kLockedByRows[] = {ceilingBoundTab::kAngleId,          ceilingBoundTab::kBoundaryGroupId,
                                 ceilingBoundTab::kBoundaryObjectsId, ceilingBoundTab::kBoundaryPointsId,
                                 ceilingBoundTab::kOffsetSelectedId,  ceilingBoundTab::kOffsetAllId,
                                 ceilingBoundTab::kOffsetId,          ceilingBoundTab::kOffsetGroupId};

std::vector<previewEntityId> snapExcluded() {
  return {ceilingPreviewId::kYArrow, ceilingPreviewId::kXArrow, ceilingPreviewId::kUnselectable};
}

std::vector<previewEntityId> selectExcluded() {
  std::vector<previewEntityId> ids{ceilingPreviewId::kFixed};
  for (previewEntityId id = ceilingPreviewId::kFirstReferenceBlock; id >= -2000; --id)
    ids.push_back(id);
  return ids;
}

bool isSelected(const std::vector<previewEntityId>& selection, previewEntityId id) {
  return std::find(selection.begin(), selection.end(), id) != selection.end();
}

}  // namespace

BEGIN_MESSAGE_MAP(ceilingBoundTab, ceilingPage)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_CONTEXTMENU()
  ON_MESSAGE(WM_PREVIEW_SNAP, &ceilingBoundTab::onSnapPoint)
  ON_MESSAGE(WM_PREVIEW_SELCHANGE, &ceilingBoundTab::onSelectionChanged)
  ON_BN_CLICKED(ceilingBoundTab::kBoundaryObjectsId, &ceilingBoundTab::onBoundaryObjects)
  ON_BN_CLICKED(ceilingBoundTab::kBoundaryPointsId, &ceilingBoundTab::onBoundaryPoints)
  ON_BN_CLICKED(ceilingBoundTab::kReferenceObjectsId, &ceilingBoundTab::onReferenceObjects)
  ON_BN_CLICKED(ceilingBoundTab::kReferencePointsId, &ceilingBoundTab::onReferencePoints)
  ON_BN_CLICKED(ceilingBoundTab::kOriginId, &ceilingBoundTab::onOrigin)
  ON_CBN_KILLFOCUS(ceilingBoundTab::kAngleId, &ceilingBoundTab::onAngle)
  ON_CBN_SELENDOK(ceilingBoundTab::kAngleId, &ceilingBoundTab::onAngle)
  ON_BN_CLICKED(ceilingBoundTab::kUndoId, &ceilingBoundTab::onUndo)
  ON_BN_CLICKED(ceilingBoundTab::kOffsetSelectedId, &ceilingBoundTab::onOffsetSelected)
  ON_BN_CLICKED(ceilingBoundTab::kOffsetAllId, &ceilingBoundTab::onOffsetAll)
  ON_BN_CLICKED(ceilingBoundTab::kTagSelectedId, &ceilingBoundTab::onTagSelected)
  ON_BN_CLICKED(ceilingBoundTab::kUntagSelectedId, &ceilingBoundTab::onUntagSelected)
  ON_BN_CLICKED(ceilingBoundTab::kTagAllId, &ceilingBoundTab::onTagAll)
  ON_BN_CLICKED(ceilingBoundTab::kUntagAllId, &ceilingBoundTab::onUntagAll)
  ON_COMMAND(kLeftNormal, &ceilingBoundTab::onLeftNormal)
  ON_COMMAND(kLeftPan, &ceilingBoundTab::onLeftPan)
  ON_COMMAND(kLeftZoom, &ceilingBoundTab::onLeftZoom)
  ON_COMMAND(kZoomExtents, &ceilingBoundTab::onZoomExtents)
END_MESSAGE_MAP()

ceilingBoundTab::ceilingBoundTab(ceilingData& data) : ceilingPage(IDD, data), angleBox(20), offsetBox(20) {
  angleBox.setValueKind(comboEditBox::kindReal);
  angleBox.setDoubleRange(0, 360);
  angleBox.setPrecision(3);
  offsetBox.setValueKind(comboEditBox::kindReal);
  offsetBox.setDoubleRange(-10000, 10000);
  offsetBox.setPrecision(3);

  const std::vector<previewEntityId> snapIds = snapExcluded(), selectIds = selectExcluded();
  preview.setSnapSelectMode(kSnapKinds, &snapIds, false, &selectIds, false);
  preview.scene.colorMap.setMode(1, 0);
  preview.scene.markerSize = 15.0;
  preview.scene.markerFlags = (preview.scene.markerFlags | 1u) & ~2u;
  preview.enableHover(true);
  preview.setSnapDistance(10);
  // A plain click replaces the selection, Ctrl toggles, Shift removes.
  preview.setToggleFlags(false, true, false);
  preview.setKeepFlags(false, false, true);
}

void ceilingBoundTab::DoDataExchange(CDataExchange* dx) {
  ceilingPage::DoDataExchange(dx);
  DDX_Control(dx, kPreviewId, preview);
  DDX_Control(dx, kAngleId, angleBox);
  DDX_Control(dx, kOffsetId, offsetBox);
  const int groupIds[] = {kBoundaryGroupId, kAxisGroupId, kReferenceGroupId, kOffsetGroupId, kTagGroupId};
  for (int i = 0; i < 5; ++i)
    DDX_Control(dx, groupIds[i], groups[i]);
}

BOOL ceilingBoundTab::OnInitDialog() {
  ceilingPage::OnInitDialog();
  preview.loadDragCursors(AfxGetResourceHandle());
  toolTips.Create(this, kAlwaysTip);
  toolTips.Activate(TRUE);

  if (!panelsMode()) {
    for (int id : kPanelsOnly)
      if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(SW_HIDE);
    // The reference group takes the place of the hidden tag group.
    CWnd* tagGroup = GetDlgItem(kTagGroupId);
    CWnd* referenceGroup = GetDlgItem(kReferenceGroupId);
    if (tagGroup && referenceGroup) {
      CRect tagRect, referenceRect;
      tagGroup->GetWindowRect(&tagRect);
      referenceGroup->GetWindowRect(&referenceRect);
      const int up = referenceRect.top - tagRect.top;
      for (int id : {int(kReferenceGroupId), int(kReferenceObjectsId), int(kReferencePointsId)}) {
        if (CWnd* control = GetDlgItem(id)) {
          CRect rect;
          control->GetWindowRect(&rect);
          control->MoveWindow(rect.left, rect.top - up, rect.Width(), rect.Height());
        }
      }
    }
  }

  // The icon buttons (their window texts stay for the tool tips).
  const std::pair<int, int> icons[] = {{kUndoId, 194},   {kTagSelectedId, 196}, {kUntagSelectedId, 197},
                                       {kTagAllId, 195}, {kUntagAllId, 198}};
  for (auto [id, icon] : icons) {
    if (auto* button = static_cast<CButton*>(GetDlgItem(id))) {
      button->SetIcon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon)));
      CString text;
      button->GetWindowText(text);
      toolTips.AddTool(button, text.GetString());
    }
  }

  layout.addChildWindows(this, &preview);
  layout.captureInitialSize(this);

  if (prf_store2* store = data_.openSettingsStore(kSection)) {
    angleBox.loadState(*store, nullptr, false);
    offsetBox.loadState(*store, nullptr, true);
  }
  OnReset();
  return TRUE;
}

int ceilingBoundTab::refreshFlags(bool zoom) const {
  return (panelsMode() ? 0x76 : 0xE6) | (zoom ? ceilingData::kRefreshZoom : 0);
}

void ceilingBoundTab::rebuild() {
  data_.refreshPreview(preview.scene, refreshFlags(false));
  preview.redraw();
}

void ceilingBoundTab::updateControls() {
  double degrees = std::atan2(data_.xAxis.y, data_.xAxis.x) * 180 / kPi;
  if (degrees < 0)
    degrees += 360;
  angleBox.setDouble(degrees);
  const bool empty = data_.isLayoutEmpty();
  for (int id : kLockedByRows)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(empty);
  if (CWnd* undo = GetDlgItem(kUndoId))
    undo->EnableWindow(empty && data_.canUndoBoundaries());
}

void ceilingBoundTab::OnReset() {
  if (!m_hWnd)
    return;
  updateControls();
  data_.refreshPreview(preview.scene, refreshFlags(true));
  offerOrigin();
  preview.redraw();
}

void ceilingBoundTab::offerOrigin() {
  preview.extraSnapPoints.setLogicalLength(0);
  preview.extraSnapPoints.append(data_.origin);
}

bool ceilingBoundTab::applyAngle() {
  double degrees = 0;
  if (!angleBox.getDouble(degrees)) {
    angleBox.SetFocus();
    return false;
  }
  const double radians = degrees * kPi / 180;
  data_.xAxis = GcGeVector2d(std::cos(radians), std::sin(radians));
  rebuild();
  return true;
}

BOOL ceilingBoundTab::OnApply() {
  if (!m_hWnd)
    return TRUE;
  double degrees = 0;
  if (!angleBox.getDouble(degrees)) {
    angleBox.SetFocus();
    return FALSE;
  }
  const double radians = degrees * kPi / 180;
  data_.xAxis = GcGeVector2d(std::cos(radians), std::sin(radians));
  return TRUE;
}

void ceilingBoundTab::onPick(int action) {
  OnApply();
  if (ceilingDlg* dialog = owner())
    dialog->requestPick(action, 0, 0, 0);
}

LRESULT ceilingBoundTab::onSnapPoint(WPARAM, LPARAM point) {
  if (const auto* clicked = reinterpret_cast<const GcGePoint2d*>(point))
    data_.origin = *clicked;
  data_.refreshPreview(preview.scene, refreshFlags(false));
  offerOrigin();
  preview.redraw();
  return 0;
}

std::vector<const GcGeCurve2d*> ceilingBoundTab::selectedEdges() const {
  std::vector<const GcGeCurve2d*> edges;
  for (previewEntityId id : preview.scene.selection)
    if (id != ceilingPreviewId::kFixed && id != ceilingPreviewId::kXArrow && id != ceilingPreviewId::kYArrow &&
        id > 0)
      edges.push_back(reinterpret_cast<const GcGeCurve2d*>(id));
  return edges;
}

LRESULT ceilingBoundTab::onSelectionChanged(WPARAM, LPARAM) {
  const std::vector<previewEntityId> selection = preview.scene.selection;
  std::vector<previewEntityId> dropped;
  auto arrowClicked = [&](previewEntityId id, bool reverseAxis) {
    if (!isSelected(selection, id))
      return;
    dropped.push_back(id);
    if (selection.back() != id)
      return;
    if (reverseAxis)
      data_.xAxis.negate();
    data_.axisReversed = !data_.axisReversed;
    rebuild();
    updateControls();
  };
  arrowClicked(ceilingPreviewId::kXArrow, true);
  arrowClicked(ceilingPreviewId::kYArrow, false);
  if (isSelected(selection, ceilingPreviewId::kFixed))
    dropped.push_back(ceilingPreviewId::kFixed);

  const std::vector<const GcGeCurve2d*> edges = selectedEdges();
  if (!edges.empty()) {
    double typed = 0;
    if (!distanceHeld && offsetBox.getDouble(typed)) {
      heldDistance = typed;
      distanceHeld = true;
    }
    double common = 0;
    if (data_.commonEdgeOffset(edges, common) && data_.unitsPerMm != 0) {
      offsetBox.setDouble(common / data_.unitsPerMm);
    } else {
      CString mixed;
      mixed.LoadString(kMixedText);
      offsetBox.setText(mixed.GetString());
    }
  } else if (distanceHeld) {
    offsetBox.setDouble(heldDistance);
    distanceHeld = false;
  }
  if (!dropped.empty())
    preview.scene.select(previewScene::kSelectRemove, box2d(), &dropped, false);
  preview.redraw();
  return 0;
}

void ceilingBoundTab::onOffset(bool all) {
  double value = 0;
  if (!offsetBox.getDouble(value))
    return;
  if (!data_.setEdgeOffset(selectedEdges(), value * data_.unitsPerMm, all))
    messageBoxRes(m_hWnd, kOffsetFailed, MB_OK | MB_ICONERROR);
  rebuild();
}

void ceilingBoundTab::onTags(bool set, bool all) {
  data_.setEdgeTags(selectedEdges(), set ? 1u : 0u, set ? 0u : 1u, all);
  rebuild();
}

void ceilingBoundTab::onUndo() {
  if (!data_.canUndoBoundaries())
    return;
  OnApply();
  data_.undoBoundaries();
  OnReset();
}

BOOL ceilingBoundTab::PreTranslateMessage(MSG* msg) {
  toolTips.RelayEvent(msg);
  if (msg->message == WM_KEYDOWN) {
    CWnd* target = msg->hwnd ? CWnd::FromHandle(msg->hwnd) : nullptr;
    const bool toAngle = angleBox.m_hWnd && target && (target == &angleBox || target->GetParent() == &angleBox);
    if (msg->wParam == VK_RETURN && toAngle) {
      applyAngle();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE && !preview.scene.selection.empty()) {
      preview.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
      preview.redraw();
      onSelectionChanged(0, 0);
      return TRUE;
    }
  }
  return ceilingPage::PreTranslateMessage(msg);
}

void ceilingBoundTab::OnContextMenu(CWnd* window, CPoint point) {
  if (window != &preview || point.x == -1)
    return;
  CMenu menu;
  if (!menu.LoadMenu(kContextMenu))
    return;
  CMenu* sub = menu.GetSubMenu(kContextSubMenu);
  if (!sub)
    return;
  const UINT checked[] = {kLeftNormal, kLeftPan, kLeftZoom};
  const int mode = preview.leftDragAction();
  if (mode >= 0 && mode <= 2)
    sub->CheckMenuItem(checked[mode], MF_CHECKED);
  sub->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

void ceilingBoundTab::onLeftNormal() { preview.setLeftDragAction(0); }
void ceilingBoundTab::onLeftPan() { preview.setLeftDragAction(1); }
void ceilingBoundTab::onLeftZoom() { preview.setLeftDragAction(2); }

void ceilingBoundTab::onZoomExtents() {
  preview.zoomExtents(0.05);
  preview.redraw();
}

void ceilingBoundTab::OnSize(UINT, int cx, int cy) { layout.onSize(this, cx, cy); }

void ceilingBoundTab::saveBoxes() {
  if (prf_store2* store = data_.openSettingsStore(kSection)) {
    angleBox.saveState(*store, nullptr, false);
    offsetBox.saveState(*store, nullptr, true);
  }
}

void ceilingBoundTab::OnDestroy() {
  saveBoxes();
  ceilingPage::OnDestroy();
}
