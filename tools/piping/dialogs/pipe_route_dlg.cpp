// The route dialogs' frame (see pipe_route_dlg.h).
#include "piping/dialogs/pipe_route_dlg.h"

#include <vector>

#include "app/host_caption.h"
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

}  // namespace

BEGIN_MESSAGE_MAP(pipeRouteDlg, CDialog)
  ON_BN_CLICKED(pipeRouteDlg::helpId, &pipeRouteDlg::onHelp)
  ON_BN_CLICKED(pipeRouteDlg::applyAllId, &pipeRouteDlg::onApplyToAll)
  ON_BN_CLICKED(pipeRouteDlg::straightRunsId, &pipeRouteDlg::onStraightRuns)
  ON_CBN_KILLFOCUS(pipeRouteDlg::spacingBoxId, &pipeRouteDlg::onSpacing)
  ON_CLBN_CHKCHANGE(pipeRouteDlg::typeListId, &pipeRouteDlg::onTypeChecked)
  ON_LBN_DBLCLK(pipeRouteDlg::typeListId, &pipeRouteDlg::onTypeDoubleClick)
  ON_MESSAGE(WM_PREVIEW_SELCHANGE, &pipeRouteDlg::onSelectionChanged)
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
  storeSettings(true);
  return CDialog::DestroyWindow();
}

void pipeRouteDlg::refreshPreview(int flags) {
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  onSelectionChanged(0, 0);
  afterSelectionCleared();
  bool changed = false;
  data_.buildPipes(&changed);
  data_.draw(&preview_.scene, nullptr, flags);
  if (preview_.m_hWnd && preview_.IsWindowVisible())
    preview_.Invalidate();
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
