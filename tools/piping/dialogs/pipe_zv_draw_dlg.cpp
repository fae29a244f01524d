// The plumbing and air route dialog (see pipe_zv_draw_dlg.h).
#include "piping/dialogs/pipe_zv_draw_dlg.h"

#include <cstdio>

#include "app/host_caption.h"
#include "piping/route/route_part.h"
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
constexpr char kHelpTopic[] = "::/zdroje\\potrubi-trasa.htm";
constexpr double kUnset = kVariesReal;

}  // namespace

BEGIN_MESSAGE_MAP(pipeZVdrawDlg, CDialog)
  ON_BN_CLICKED(pipeZVdrawDlg::helpId, &pipeZVdrawDlg::onHelp)
  ON_BN_CLICKED(pipeZVdrawDlg::drawId, &pipeZVdrawDlg::onDraw)
  ON_BN_CLICKED(pipeZVdrawDlg::applyAllId, &pipeZVdrawDlg::onApplyToAll)
  ON_BN_CLICKED(pipeZVdrawDlg::straightRunsId, &pipeZVdrawDlg::onStraightRuns)
  ON_BN_CLICKED(pipeZVdrawDlg::reductionPaintId, &pipeZVdrawDlg::onReductionPaint)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::spacingBoxId, &pipeZVdrawDlg::onSpacing)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::unitBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::materialBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::dimensionBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::branchBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::underlineBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::heightBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CLBN_CHKCHANGE(pipeZVdrawDlg::typeListId, &pipeZVdrawDlg::onTypeChecked)
  ON_LBN_DBLCLK(pipeZVdrawDlg::typeListId, &pipeZVdrawDlg::onTypeDoubleClick)
  ON_MESSAGE(WM_PREVIEW_SELCHANGE, &pipeZVdrawDlg::onSelectionChanged)
END_MESSAGE_MAP()

pipeZVdrawDlg::pipeZVdrawDlg(pipeDrawData& data, CWnd* parent)
    : CDialog(IDD, parent), data_(data), defaults_(data.profession) {
  section_.Format("pipeDrawDlg%c", data.profession);
  defaults_.fillVaries(data.variesText, -1, kUnset);
  preview_.scene.colorMap.setMode(1, 0);
  preview_.scene.penCache()->setOutline(6, 2, 0xAAFFFF);
  preview_.setSelectMode(nullptr, false);
  preview_.enableHover(true);
  preview_.setAddFlags(true, true, false);
  preview_.setToggleFlags(false, false, true);
  preview_.setKeepFlags(false, true, true);
  spacing_.setValueKind(comboEditBox::kindInt);
  spacing_.setIntRange(1, 100000);
  height_.setValueKind(comboEditBox::kindReal);
  reductionOffset_.setValueKind(comboEditBox::kindReal);
  reductionOffset_.setDoubleRange(0.001, 10000000000.0);
  for (comboEditBox* box : {&units_, &material_, &underline_})
    box->setHistoryNewestFirst();
  dimension_.setHistoryAppend();
}

void pipeZVdrawDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, previewId, preview_);
  DDX_Control(dx, typeListId, types_);
  DDX_Control(dx, spacingBoxId, spacing_);
  DDX_Control(dx, unitBoxId, units_);
  DDX_Control(dx, materialBoxId, material_);
  DDX_Control(dx, dimensionBoxId, dimension_);
  DDX_Control(dx, branchBoxId, branch_);
  DDX_Control(dx, underlineBoxId, underline_);
  DDX_Control(dx, heightBoxId, height_);
  DDX_Control(dx, reductionOffsetId, reductionOffset_);
  DDX_Control(dx, eraseId, erase_);
  DDX_Control(dx, branchDrawId, branchDraw_);
  DDX_Control(dx, reductionPaintId, reductionPaint_);
}

void pipeZVdrawDlg::storeSettings(bool save) {
  prf_store2* store = data_.iniStore(section_);
  if (!store)
    return;
  struct { comboEditBox* box; const char* key; } keyed[] = {
      {&units_, "UNITS"}, {&material_, "MATERIAL"}, {&dimension_, "DIMENSIONS_USER"},
      {&height_, "HEIGHT"}, {&branch_, "BRANCH_DESCRIPTION"}, {&reductionOffset_, "REDUCTION_OFF"}};
  for (const auto& k : keyed) {
    if (save)
      k.box->saveState(*store, k.key, true);
    else
      k.box->loadState(*store, k.key, true);
  }
  if (save)
    data_.branchDescDraw = branchDraw_.GetCheck() == BST_CHECKED;
  else
    branchDraw_.SetCheck(data_.branchDescDraw ? BST_CHECKED : BST_UNCHECKED);
}

void pipeZVdrawDlg::spacingToBox() {
  if (data_.unitsPerMetre)
    spacing_.setInt(int(data_.pipeSpacing * 1000.0 / double(data_.unitsPerMetre)));
}

BOOL pipeZVdrawDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  reductionPaint_.SetCheck(data_.reductionPaint ? BST_CHECKED : BST_UNCHECKED);
  onReductionPaint();
  reductionOffset_.setDouble(data_.reductionOffset);
  spacingToBox();
  storeSettings(false);
  data_.fillTypeList(types_);
  readControls(defaults_);
  if (data_.readSelection(findExport2D(), defaults_, nullptr) != kRouteOk) {
    messageBoxRes(m_hWnd, kNoRouteMessage, MB_ICONINFORMATION);
    EndDialog(3);
    return TRUE;
  }
  for (comboEditBox* box : {&units_, &material_, &underline_, &height_, &dimension_, &branch_})
    box->setKeepEnter(false);
  erase_.SetCheck(data_.eraseSource ? BST_CHECKED : BST_UNCHECKED);
  branchDraw_.SetCheck(data_.branchDescDraw ? BST_CHECKED : BST_UNCHECKED);
  refreshPreview(7);
  return TRUE;
}

BOOL pipeZVdrawDlg::DestroyWindow() {
  storeSettings(true);
  return CDialog::DestroyWindow();
}

void pipeZVdrawDlg::refreshPreview(int flags) {
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  onSelectionChanged(0, 0);
  bool changed = false;
  data_.buildPipes(&changed);
  data_.draw(&preview_.scene, nullptr, flags);
  if (preview_.m_hWnd && preview_.IsWindowVisible())
    preview_.Invalidate();
  if (changed)
    messageBoxRes(m_hWnd, kTopologyMessage, MB_ICONINFORMATION);
}

void pipeZVdrawDlg::readControls(pipeDrawData::piece& p) {
  p.fillVaries(data_.variesText, -1, kUnset);
  units_.getText(p.unitOfMeasure);
  material_.getText(p.material);
  underline_.getText(p.underlineDesc);
  dimension_.getText(p.dimension);
  branch_.getText(p.branchDesc);
  height_.getDouble(p.height);
}

void pipeZVdrawDlg::showPiece(const pipeDrawData::piece& p) {
  units_.setText(p.unitOfMeasure);
  material_.setText(p.material);
  underline_.setText(p.underlineDesc);
  dimension_.setText(p.dimension);
  branch_.setText(p.branchDesc);
  if (p.height == kUnset)
    height_.setText(data_.variesText);
  else
    height_.setDouble(p.height);
}

void pipeZVdrawDlg::selectedPieces(pipeDrawData::pieceList& pieces, GcGeCurve2dPtrArray& curves) {
  std::vector<previewEntityId> ids;
  preview_.scene.select(previewScene::kSelectRead, box2d(), &ids, false);
  routeObjectIdList picked;
  for (previewEntityId id : ids)
    picked.append(routeObjectId(id));
  data_.findPieces(picked, pieces, curves);
}

void pipeZVdrawDlg::selectIds(const pipeDrawData::pieceList& pieces) {
  std::vector<previewEntityId> ids;
  for (const pipeDrawData::piece* p : pieces)
    ids.push_back(previewEntityId(routeObjectId(p)));
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  preview_.scene.select(previewScene::kSelectAdd, box2d(), &ids, false);
}

LRESULT pipeZVdrawDlg::onSelectionChanged(WPARAM, LPARAM) {
  pipeDrawData::pieceList pieces;
  GcGeCurve2dPtrArray curves;
  selectedPieces(pieces, curves);
  if (!pieces.isEmpty())
    curves.removeAll();
  if (!curves.isEmpty()) {
    // Only direction markers were picked: their curves turn round.
    for (GcGeCurve2d* c : curves)
      c->reverseParam();
    refreshPreview(6);
    return 0;
  }
  selectIds(pieces);
  if (pieces.isEmpty()) {
    showPiece(defaults_);
    defaultsShown_ = true;
    return 0;
  }
  if (defaultsShown_)
    readControls(defaults_);
  defaultsShown_ = false;
  pipeDrawData::piece shown(0);
  gatherFromList(shown, pieces, data_.variesText, -1, kUnset);
  showPiece(shown);
  return 0;
}

void pipeZVdrawDlg::OnOK() {
  pipeDrawData::piece values(0);
  readControls(values);
  pipeDrawData::pieceList pieces;
  GcGeCurve2dPtrArray curves;
  selectedPieces(pieces, curves);
  if (pieces.isEmpty())
    readControls(defaults_);
  else
    applyToList(values, pieces, data_.variesText, -1, kUnset);
}

void pipeZVdrawDlg::onPropertyLeft() { OnOK(); }

void pipeZVdrawDlg::onApplyToAll() {
  pipeDrawData::piece values(0);
  readControls(values);
  data_.applyToPieces(values, data_.variesText, -1, kUnset);
}

void pipeZVdrawDlg::onStraightRuns() {
  pipeDrawData::pieceList pieces, runs;
  GcGeCurve2dPtrArray curves;
  selectedPieces(pieces, curves);
  data_.extendToStraightRuns(pieces, runs);
  selectIds(runs);
  preview_.redraw();
  OnOK();
}

void pipeZVdrawDlg::onSpacing() {
  int value = 0;
  if (spacing_.getInt(value) && data_.unitsPerMetre) {
    data_.pipeSpacing = double(value) / (1000.0 / double(data_.unitsPerMetre));
    refreshPreview(6);
  } else {
    spacingToBox();
  }
}

void pipeZVdrawDlg::onReductionPaint() {
  const BOOL on = reductionPaint_.GetCheck() == BST_CHECKED;
  if (CWnd* label = GetDlgItem(reductionLabelId))
    label->EnableWindow(on);
  reductionOffset_.EnableWindow(on);
}

// A tick changed (the list's notification comes after the change): the
// bundle is read again.
void pipeZVdrawDlg::onTypeChecked() {
  if (data_.readTypeList(types_))
    refreshPreview(6);
}

void pipeZVdrawDlg::onTypeDoubleClick() { PostMessage(kTypeListMessage, 0, 0); }

void pipeZVdrawDlg::onHelp() { showHelp(kHelpTopic, 0); }

void pipeZVdrawDlg::onDraw() {
  if (data_.bundle.isEmpty()) {
    messageBoxRes(m_hWnd, kNoTypeMessage, MB_ICONINFORMATION);
    return;
  }
  preview_.scene.select(previewScene::kSelectClear, box2d(), nullptr, false);
  onSelectionChanged(0, 0);
  data_.markReductions();
  data_.reductionPaint = reductionPaint_.GetCheck() == BST_CHECKED;
  double offset = 0.0;
  if (!reductionOffset_.getDouble(offset)) {
    GotoDlgCtrl(&reductionOffset_);
    return;
  }
  data_.reductionOffset = offset;
  data_.eraseSource = erase_.GetCheck() == BST_CHECKED;
  data_.branchDescDraw = branchDraw_.GetCheck() == BST_CHECKED;
  CDialog::OnOK();
}

BOOL pipeZVdrawDlg::PreTranslateMessage(MSG* msg) {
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

routeDialogMaker zvRouteDialogMaker() {
  return [](pipeDrawData& data, HWND parent) -> std::unique_ptr<routeCommandDialog> {
    struct runner : routeCommandDialog {
      runner(pipeDrawData& d, HWND p) : dialog(d, CWnd::FromHandle(p)) {}
      int DoModal() override { return int(dialog.DoModal()); }
      pipeZVdrawDlg dialog;
    };
    return std::make_unique<runner>(data, parent);
  };
}
