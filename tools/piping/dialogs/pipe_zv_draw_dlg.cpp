// The plumbing and air route dialog (see pipe_zv_draw_dlg.h).
#include "piping/dialogs/pipe_zv_draw_dlg.h"

BEGIN_MESSAGE_MAP(pipeZVdrawDlg, pipeRouteDlg)
  ON_BN_CLICKED(pipeRouteDlg::drawId, &pipeZVdrawDlg::onDraw)
  ON_BN_CLICKED(pipeZVdrawDlg::reductionPaintId, &pipeZVdrawDlg::onReductionPaint)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::unitBoxId, &pipeZVdrawDlg::onUnitChange)
  ON_CBN_SELCHANGE(pipeZVdrawDlg::unitBoxId, &pipeZVdrawDlg::onUnitChange)
  ON_CBN_SELENDOK(pipeZVdrawDlg::unitBoxId, &pipeZVdrawDlg::onUnitChange)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::materialBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::dimensionBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::branchBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::underlineBoxId, &pipeZVdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeZVdrawDlg::heightBoxId, &pipeZVdrawDlg::onPropertyLeft)
END_MESSAGE_MAP()

pipeZVdrawDlg::pipeZVdrawDlg(pipeDrawData& data, CWnd* parent)
    : pipeRouteDlg(IDD, data, parent, data.profession) {
  height_.setValueKind(comboEditBox::kindReal);
  reductionOffset_.setValueKind(comboEditBox::kindReal);
  reductionOffset_.setDoubleRange(0.001, 10000000000.0);
  for (comboEditBox* box : {&units_, &material_, &underline_})
    box->setHistoryNewestFirst();
  dimension_.setHistoryAppend();
}

void pipeZVdrawDlg::DoDataExchange(CDataExchange* dx) {
  pipeRouteDlg::DoDataExchange(dx);
  DDX_Control(dx, unitBoxId, units_);
  DDX_Control(dx, materialBoxId, material_);
  DDX_Control(dx, dimensionBoxId, dimension_);
  DDX_Control(dx, branchBoxId, branch_);
  DDX_Control(dx, underlineBoxId, underline_);
  DDX_Control(dx, heightBoxId, height_);
  DDX_Control(dx, reductionOffsetId, reductionOffset_);
  DDX_Control(dx, branchDrawId, branchDraw_);
  DDX_Control(dx, reductionPaintId, reductionPaint_);
}

void pipeZVdrawDlg::switchUnits() {
  storeSettings(true, true);
  currentUnit_ = units_.shownText();
  storeSettings(false, true);
}

void pipeZVdrawDlg::onUnitChange() {
  switchUnits();
  OnOK();
}

void pipeZVdrawDlg::storeSettings(bool save) { storeSettings(save, false); }

void pipeZVdrawDlg::storeSettings(bool save, bool unitsOnly) {
  prf_store2* store = data_.iniStore(section_);
  if (!store)
    return;
  if (save) {
    if (!unitsOnly)
      units_.saveState(*store, "UNITS", true);
    dimension_.saveState(*store, dimensionKey(currentUnit_), true);
    if (unitsOnly)
      return;
    spacing_.saveState(*store, "OFFSET", true);
    reductionOffset_.saveState(*store, "REDUCTION_OFF", true);
    material_.saveState(*store, "MATERIAL", true);
    storeUnderline(underline_, true);
    height_.saveState(*store, "HEIGHT", true);
    branch_.saveState(*store, "BRANCH_DESCRIPTION", true);
    data_.branchDescDraw = branchDraw_.GetCheck() == BST_CHECKED;
    return;
  }
  if (!unitsOnly)
    currentUnit_ = loadUnits(*store, units_);
  loadDimension(*store, dimension_, currentUnit_);
  if (unitsOnly)
    return;
  spacing_.loadState(*store, "OFFSET", true);
  reductionOffset_.loadState(*store, "REDUCTION_OFF", true);
  material_.loadState(*store, "MATERIAL", true);
  material_.setHistory(data_.elements.getMaterials());
  storeUnderline(underline_, false);
  height_.loadState(*store, "HEIGHT", true);
  branch_.loadState(*store, "BRANCH_DESCRIPTION", true);
  branchDraw_.SetCheck(data_.branchDescDraw ? BST_CHECKED : BST_UNCHECKED);
}

BOOL pipeZVdrawDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  initIcon();
  reductionPaint_.SetCheck(data_.reductionPaint ? BST_CHECKED : BST_UNCHECKED);
  onReductionPaint();
  reductionOffset_.setDouble(data_.reductionOffset);
  spacingToBox();
  storeSettings(false);
  if (!readRoute())
    return TRUE;
  for (comboEditBox* box : {&units_, &material_, &underline_, &height_, &dimension_, &branch_})
    box->setKeepEnter(false);
  erase_.SetCheck(data_.eraseSource ? BST_CHECKED : BST_UNCHECKED);
  branchDraw_.SetCheck(data_.branchDescDraw ? BST_CHECKED : BST_UNCHECKED);
  refreshPreview(7);
  return TRUE;
}

void pipeZVdrawDlg::readControls(pipeDrawData::piece& p) {
  p.fillVaries(data_.variesText, -1, kVariesReal);
  units_.getText(p.unitOfMeasure);
  material_.getText(p.material);
  underline_.getText(p.underlineDesc);
  dimension_.getText(p.dimension);
  branch_.getText(p.branchDesc);
  height_.getDouble(p.height);
}

void pipeZVdrawDlg::showPiece(const pipeDrawData::piece& p) {
  units_.setText(p.unitOfMeasure);
  switchUnits();
  material_.setText(p.material);
  underline_.setText(p.underlineDesc);
  dimension_.setText(p.dimension);
  branch_.setText(p.branchDesc);
  if (p.height == kVariesReal)
    height_.setText(data_.variesText);
  else
    height_.setDouble(p.height);
}

void pipeZVdrawDlg::onReductionPaint() {
  const BOOL on = reductionPaint_.GetCheck() == BST_CHECKED;
  if (CWnd* label = GetDlgItem(reductionLabelId))
    label->EnableWindow(on);
  reductionOffset_.EnableWindow(on);
}

void pipeZVdrawDlg::onDraw() {
  if (!beginDraw())
    return;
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
