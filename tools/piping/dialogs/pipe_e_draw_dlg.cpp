// The electrical route dialog (see pipe_e_draw_dlg.h).
#include "piping/dialogs/pipe_e_draw_dlg.h"

BEGIN_MESSAGE_MAP(pipeEdrawDlg, pipeRouteDlg)
  ON_BN_CLICKED(pipeRouteDlg::drawId, &pipeEdrawDlg::onDraw)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::numberBoxId, &pipeEdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::typeBoxId, &pipeEdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::dimensionBoxId, &pipeEdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::sourceBoxId, &pipeEdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::destinationBoxId, &pipeEdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::heightBoxId, &pipeEdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::performanceBoxId, &pipeEdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::commentBoxId, &pipeEdrawDlg::onPropertyLeft)
  ON_CBN_KILLFOCUS(pipeEdrawDlg::underlineBoxId, &pipeEdrawDlg::onPropertyLeft)
END_MESSAGE_MAP()

pipeEdrawDlg::pipeEdrawDlg(pipeDrawData& data, CWnd* parent) : pipeRouteDlg(IDD, data, parent, 0) {
  height_.setValueKind(comboEditBox::kindReal);
  dimension_.setHistoryAppend();
  underline_.setHistoryNewestFirst();
}

void pipeEdrawDlg::DoDataExchange(CDataExchange* dx) {
  pipeRouteDlg::DoDataExchange(dx);
  DDX_Control(dx, typeBoxId, type_);
  DDX_Control(dx, sourceBoxId, source_);
  DDX_Control(dx, destinationBoxId, destination_);
  DDX_Control(dx, numberBoxId, number_);
  DDX_Control(dx, heightBoxId, height_);
  DDX_Control(dx, dimensionBoxId, dimension_);
  DDX_Control(dx, commentBoxId, comment_);
  DDX_Control(dx, performanceBoxId, performance_);
  DDX_Control(dx, underlineBoxId, underline_);
}

void pipeEdrawDlg::storeSettings(bool save) {
  prf_store2* store = data_.iniStore(section_);
  if (!store)
    return;
  struct { comboEditBox* box; const char* key; } keyed[] = {
      {&type_, "PIPE_TYPE"}, {&source_, "PIPE_SOURCE"}, {&destination_, "PIPE_DESTINATION"},
      {&number_, "PIPE_NUMBER"}, {&height_, "HEIGHT"}, {&dimension_, "DIMENSION"},
      {&comment_, "COMMENT"}, {&performance_, "PERFORMANCE"}};
  for (const auto& k : keyed) {
    if (save)
      k.box->saveState(*store, k.key, true);
    else
      k.box->loadState(*store, k.key, true);
  }
  storeUnderline(underline_, save);
  if (save) {
    spacing_.saveState(*store, "OFFSET", true);
    return;
  }
  // The type box offers the table's materials, the dimension box the
  // dimension of every element row.
  for (int i = 0; i < data_.elements.getMaterials().GetSize(); ++i)
    type_.addHistory(data_.elements.getMaterials()[i]);
  for (int row = 0; row < data_.elements.getRowCount(); ++row)
    if (!data_.elements.getRow(row).texts[4].IsEmpty())
      dimension_.addHistory(data_.elements.getRow(row).texts[4]);
}

BOOL pipeEdrawDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  initIcon();
  storeSettings(false);
  if (!readRoute())
    return TRUE;
  spacingToBox();
  for (comboEditBox* box : {&type_, &source_, &destination_, &number_, &height_, &dimension_,
                            &comment_, &performance_, &underline_})
    box->setKeepEnter(false);
  erase_.SetCheck(data_.eraseSource ? BST_CHECKED : BST_UNCHECKED);
  refreshPreview(7);
  return TRUE;
}

void pipeEdrawDlg::readControls(pipeDrawData::piece& p) {
  p.fillVaries(data_.variesText, -1, kVariesReal);
  type_.getText(p.pipeType);
  underline_.getText(p.underlineDesc);
  source_.getText(p.source);
  destination_.getText(p.destination);
  number_.getText(p.number);
  height_.getDouble(p.height);
  dimension_.getText(p.dimension);
  comment_.getText(p.description);
  performance_.getText(p.performance);
}

void pipeEdrawDlg::showPiece(const pipeDrawData::piece& p) {
  type_.setText(p.pipeType);
  source_.setText(p.source);
  destination_.setText(p.destination);
  number_.setText(p.number);
  underline_.setText(p.underlineDesc);
  if (p.height == kVariesReal)
    height_.setText(data_.variesText);
  else
    height_.setDouble(p.height);
  dimension_.setText(p.dimension);
  comment_.setText(p.description);
  performance_.setText(p.performance);
}

void pipeEdrawDlg::onDraw() {
  if (!beginDraw())
    return;
  data_.eraseSource = erase_.GetCheck() == BST_CHECKED;
  CDialog::OnOK();
}
