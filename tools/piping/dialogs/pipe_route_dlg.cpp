// The route dialogs' frame (see pipe_route_dlg.h).
#include "piping/dialogs/pipe_route_dlg.h"

#include <vector>

#include "app/host_caption.h"
#include "shared/controls/delayed_wait.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/show_help.h"
#include "shared/preview/preview_scene.h"
#include "table/find_export2d.h"

namespace {

constexpr unsigned kNoRouteMessage = 333;
constexpr unsigned kTopologyMessage = 335;
constexpr unsigned kNoTypeMessage = 339;
constexpr unsigned kEscQuestion = 649;
constexpr int kDialogIcon = 103;
constexpr unsigned kWaitText = 327;
constexpr char kWindowPositionKey[] = "windowPosition";

}  // namespace

BEGIN_MESSAGE_MAP(pipeRouteDlg, CDialog)
  ON_BN_CLICKED(pipeRouteDlg::helpId, &pipeRouteDlg::onHelp)
  ON_BN_CLICKED(pipeRouteDlg::applyAllId, &pipeRouteDlg::onApplyToAll)
  ON_BN_CLICKED(pipeRouteDlg::straightRunsId, &pipeRouteDlg::onStraightRuns)
  ON_CBN_KILLFOCUS(pipeRouteDlg::spacingBoxId, &pipeRouteDlg::onSpacing)
  ON_CLBN_CHKCHANGE(pipeRouteDlg::typeListId, &pipeRouteDlg::onTypeChecked)
  ON_LBN_DBLCLK(pipeRouteDlg::typeListId, &pipeRouteDlg::onTypeDoubleClick)
  ON_MESSAGE(WM_PREVIEW_SELCHANGE, &pipeRouteDlg::onSelectionChanged)
  ON_WM_HELPINFO()
  ON_MESSAGE(0x7101, &pipeRouteDlg::onQueryHandled)
  ON_LBN_SELCHANGE(pipeRouteDlg::typeListId, &pipeRouteDlg::onTypeHighlighted)
  ON_COMMAND(pipeRouteDlg::selectCommand, &pipeRouteDlg::onDragSelect)
  ON_COMMAND(pipeRouteDlg::panCommand, &pipeRouteDlg::onDragPan)
  ON_COMMAND(pipeRouteDlg::zoomCommand, &pipeRouteDlg::onDragZoom)
  ON_COMMAND(pipeRouteDlg::zoomExtentsCommand, &pipeRouteDlg::onZoomExtents)
  ON_COMMAND(pipeRouteDlg::typeUpCommand, &pipeRouteDlg::onTypeUp)
  ON_COMMAND(pipeRouteDlg::typeDownCommand, &pipeRouteDlg::onTypeDown)
  ON_WM_CONTEXTMENU()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

pipeRouteDlg::pipeRouteDlg(UINT templateId, pipeDrawData& data, CWnd* parent, char defaultsLetter)
    : CDialog(templateId, parent), data_(data), defaults_(defaultsLetter) {
  section_.Format("pipeDrawDlg%c", data.profession);
  defaults_.fillVaries(data.variesText, -1, kVariesReal);
  preview_.scene.colorMap.setMode(1, 0);
  preview_.scene.penCache()->setOutline(6, 2, 0xAAFFFF);
  preview_.setSelectMode(nullptr, false);
  preview_.enableHover(true);
  preview_.setAddFlags(true, true, false);
  preview_.setToggleFlags(false, false, true);
  preview_.setKeepFlags(false, true, true);
  preview_.loadDragCursors(AfxGetResourceHandle());
  spacing_.setValueKind(comboEditBox::kindInt);
  spacing_.setIntRange(1, 100000);
}

void pipeRouteDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, previewId, preview_);
  DDX_Control(dx, typeListId, types_);
  DDX_Control(dx, spacingBoxId, spacing_);
  DDX_Control(dx, eraseId, erase_);
}

void pipeRouteDlg::initIcon() {
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  const UINT groupIds[3] = {typeGroupId, groupId2, groupId3};
  for (int i = 0; i < 3; ++i)
    if (GetDlgItem(groupIds[i]))
      groups_[i].SubclassDlgItem(groupIds[i], this);
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    const int id = child->GetDlgCtrlID();
    const int anchors = id == previewId                         ? 15
                        : id == eraseId                         ? 6
                        : id == typeGroupId || id == typeListId ? 13
                                                                : 12;
    layout_.addControl(child, anchors, false);
  }
  layout_.captureInitialSize(this);
  storeWindowPosition(false);
}

void pipeRouteDlg::storeWindowPosition(bool save) {
  if (!m_hWnd)
    return;
  prf_store* store = data_.optionStore(section_.GetString());
  if (!store)
    return;
  if (save)
    layout_.saveWindowSize(this, *store, kWindowPositionKey);
  else
    layout_.restoreWindowSize(this, *store, kWindowPositionKey);
}

void pipeRouteDlg::OnSize(UINT type, int width, int height) {
  CDialog::OnSize(type, width, height);
  layout_.onSize(this, width, height, true, nullptr);
}

void pipeRouteDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  CDialog::OnGetMinMaxInfo(info);
  layout_.applyMinTrackSize(info);
}

BOOL pipeRouteDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return FALSE;
}

void pipeRouteDlg::OnContextMenu(CWnd* window, CPoint point) {
  if (!window || (point.x == -1 && point.y == -1))
    return;
  CMenu menu;
  if (window->m_hWnd == preview_.m_hWnd) {
    CMenu* popup = menu.LoadMenu(kContextMenu) ? menu.GetSubMenu(kPreviewSubMenu) : nullptr;
    if (!popup)
      return;
    const UINT modes[3] = {selectCommand, panCommand, zoomCommand};
    const int mode = preview_.leftDragAction();
    if (mode >= 0 && mode < 3)
      popup->CheckMenuItem(modes[mode], MF_BYCOMMAND | MF_CHECKED);
    popup->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
  } else if (window->m_hWnd == types_.m_hWnd) {
    CPoint at = point;
    types_.ScreenToClient(&at);
    int row = -1;
    for (int i = types_.GetTopIndex(); i >= 0 && i < types_.GetCount() && row < 0; ++i) {
      CRect rect;
      if (types_.GetItemRect(i, &rect) != LB_ERR && rect.PtInRect(at))
        row = i;
    }
    if (row < 0)
      return;
    types_.SetCurSel(row);
    CMenu* popup = menu.LoadMenu(kContextMenu) ? menu.GetSubMenu(kTypeListSubMenu) : nullptr;
    if (popup)
      popup->TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
  }
}

void pipeRouteDlg::moveHighlightedType(bool down) {
  const int row = types_.GetCurSel();
  if (row >= 0)
    data_.moveType(types_, row, down);
}

// A highlighted type selects its pipes in the preview.
void pipeRouteDlg::onTypeHighlighted() {
  const int row = types_.GetCurSel();
  if (row < 0)
    return;
  CString name;
  types_.GetText(row, name);
  pipeDrawData::pieceList pipes;
  data_.piecesOfType(pipes, name.GetString());
  if (pipes.isEmpty())
    return;
  selectIds(pipes);
  preview_.redraw();
  onSelectionChanged(0, 0);
}

bool pipeRouteDlg::readRoute() {
  data_.fillTypeList(types_);
  readControls(defaults_);
  if (data_.readSelection(findExport2D(), defaults_, nullptr) != kRouteOk) {
    messageBoxRes(m_hWnd, kNoRouteMessage, MB_ICONINFORMATION);
    EndDialog(3);
    return false;
  }
  return true;
}

void pipeRouteDlg::spacingToBox() {
  if (data_.unitsPerMetre)
    spacing_.setInt(int(data_.pipeSpacing * 1000.0 / double(data_.unitsPerMetre)));
}

BOOL pipeRouteDlg::DestroyWindow() {
  storeWindowPosition(true);
  storeSettings(true);
  return CDialog::DestroyWindow();
}

void pipeRouteDlg::refreshPreview(int flags) {
  delayedWait wait(this, kWaitText, hostCaption());
  wait.start(kWaitDelay);
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  onSelectionChanged(0, 0);
  afterSelectionCleared();
  bool changed = false;
  data_.buildPipes(&changed);
  data_.draw(&preview_.scene, nullptr, flags);
  if (preview_.m_hWnd && preview_.IsWindowVisible())
    preview_.Invalidate();
  wait.stop();
  if (changed)
    messageBoxRes(m_hWnd, kTopologyMessage, MB_ICONINFORMATION);
}

std::vector<previewEntityId> pipeRouteDlg::selectedIds() {
  std::vector<previewEntityId> ids;
  preview_.scene.select(previewScene::kSelectRead, box2d(), &ids, false);
  return ids;
}

void pipeRouteDlg::selectOnly(const std::vector<previewEntityId>& ids) {
  std::vector<previewEntityId> copy = ids;
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  preview_.scene.select(previewScene::kSelectAdd, box2d(), &copy, false);
}

void pipeRouteDlg::selectedPieces(pipeDrawData::pieceList& pieces, GcGeCurve2dPtrArray& curves) {
  const std::vector<previewEntityId> ids = selectedIds();
  routeObjectIdList picked;
  for (previewEntityId id : ids)
    picked.append(routeObjectId(id));
  data_.findPieces(picked, pieces, curves);
}

void pipeRouteDlg::selectIds(const pipeDrawData::pieceList& pieces) {
  std::vector<previewEntityId> ids;
  for (const pipeDrawData::piece* p : pieces)
    ids.push_back(previewEntityId(routeObjectId(p)));
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  preview_.scene.select(previewScene::kSelectAdd, box2d(), &ids, false);
}

LRESULT pipeRouteDlg::onSelectionChanged(WPARAM, LPARAM) {
  showSelection(6);
  return 0;
}

void pipeRouteDlg::showSelection(int reverseFlags) {
  pipeDrawData::pieceList pieces;
  GcGeCurve2dPtrArray curves;
  selectedPieces(pieces, curves);
  if (!pieces.isEmpty())
    curves.removeAll();
  if (!curves.isEmpty()) {
    // Only direction markers were picked: their curves turn round.
    for (GcGeCurve2d* c : curves)
      c->reverseParam();
    refreshPreview(reverseFlags);
    return;
  }
  selectIds(pieces);
  if (pieces.isEmpty()) {
    showPiece(defaults_);
    defaultsShown_ = true;
    return;
  }
  if (defaultsShown_)
    readControls(defaults_);
  defaultsShown_ = false;
  pipeDrawData::piece shown(0);
  gatherFromList(shown, pieces, data_.variesText, -1, kVariesReal);
  showPiece(shown);
}

void pipeRouteDlg::OnOK() {
  pipeDrawData::piece values(0);
  readControls(values);
  pipeDrawData::pieceList pieces;
  GcGeCurve2dPtrArray curves;
  selectedPieces(pieces, curves);
  if (pieces.isEmpty())
    readControls(defaults_);
  else
    applyToList(values, pieces, data_.variesText, -1, kVariesReal);
}

void pipeRouteDlg::onApplyToAll() {
  pipeDrawData::piece values(0);
  readControls(values);
  data_.applyToPieces(values, data_.variesText, -1, kVariesReal);
}

void pipeRouteDlg::onStraightRuns() {
  pipeDrawData::pieceList pieces, runs;
  GcGeCurve2dPtrArray curves;
  selectedPieces(pieces, curves);
  data_.extendToStraightRuns(pieces, runs);
  selectIds(runs);
  preview_.redraw();
  OnOK();
}

void pipeRouteDlg::onSpacing() {
  int value = 0;
  if (spacing_.getInt(value) && data_.unitsPerMetre) {
    data_.pipeSpacing = double(value) / (1000.0 / double(data_.unitsPerMetre));
    refreshPreview(6);
  } else {
    spacingToBox();
  }
}

// A tick changed (the list's notification comes after the change): the
// bundle is read again.
void pipeRouteDlg::onTypeChecked() {
  if (data_.readTypeList(types_))
    refreshPreview(6);
}

void pipeRouteDlg::onTypeDoubleClick() { PostMessage(kTypeListMessage, 0, 0); }

void pipeRouteDlg::onHelp() { showHelp(helpTopic(), 0); }

bool pipeRouteDlg::beginDraw() {
  if (data_.bundle.isEmpty()) {
    messageBoxRes(m_hWnd, kNoTypeMessage, MB_ICONINFORMATION);
    return false;
  }
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  onSelectionChanged(0, 0);
  return true;
}

void pipeRouteDlg::storeUnderline(comboEditBox& box, bool save) {
  prf_store2* store = data_.dimDescStore();
  if (!store)
    return;
  CStringArray list;
  if (save) {
    box.collectHistory(list);
    store->setStringList("UNDERLINE_DESC_SL", &list);
  } else {
    store->getStringList("UNDERLINE_DESC_SL", &list);
    box.setHistory(list);
  }
}

CString pipeRouteDlg::dimensionKey(const CString& unit) const {
  const int index = data_.elements.findUnit(unit);
  if (index < 0)
    return "DIMENSIONS_USER";
  CString key;
  key.Format("DIMENSIONS_%u", unsigned(index));
  return key;
}

void pipeRouteDlg::loadDimension(prf_store2& store, comboEditBox& dimension, const CString& unit) {
  dimension.loadState(store, dimensionKey(unit), true);
  const int index = data_.elements.findUnit(unit);
  if (index < 0)
    return;
  const CStringArray& dimensions = data_.elements.getUnit(index).dimensions;
  dimension.setHistory(dimensions);
  CString text;
  if ((!dimension.getText(text) || text.IsEmpty()) && dimensions.GetSize() > 0)
    dimension.setText(dimensions[0]);
}

CString pipeRouteDlg::loadUnits(prf_store2& store, comboEditBox& units) {
  units.loadState(store, "UNITS", true);
  CStringArray unitNames;
  data_.elements.getUnitNames(unitNames);
  if (unitNames.GetSize() > 0) {
    units.setHistory(unitNames);
    CString text;
    if (!units.getText(text) || text.IsEmpty())
      units.setText(unitNames[0]);
  }
  return units.shownText();
}

BOOL pipeRouteDlg::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd == types_.m_hWnd &&
      (msg->message == WM_LBUTTONDOWN || (msg->message == WM_KEYDOWN && msg->wParam == VK_SPACE)))
    PostMessage(kTypeListMessage, 0, 0);
  if (msg->message == kTypeListMessage && msg->hwnd == m_hWnd) {
    if (data_.readTypeList(types_))
      refreshPreview(6);
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE &&
      messageBoxRes(m_hWnd, MAKEINTRESOURCEA(kEscQuestion), MB_YESNO | MB_ICONQUESTION,
                    hostCaption()) == IDNO)
    return TRUE;
  return CDialog::PreTranslateMessage(msg);
}
