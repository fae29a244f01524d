#include "piping/floorheating/floor_heating_dlg.h"

#include "app/vmx_app.h"
#include "insulation/hatch_setup_dlg.h"
#include "piping/floorheating/floor_heating_strings.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/show_help.h"
#include "stores/narrow_stores.h"

namespace {

constexpr char kSettingsFile[] = "DAT\\floorHeating.ini";
constexpr char kSettingsSection[] = "HISTORY";
constexpr char kReserveKey[] = "LRAISE_ENABLE";
constexpr char kKindKey[] = "RADBUTT_INDEX";
constexpr char kHelpTopic[] = "::/zdroje\\topeni-podlahovka.html";
constexpr UINT kQueryMessage = 0x7101;

void makeReal(comboEditBox& box, double minimum, double maximum) {
  box.setValueKind(comboEditBox::kindReal);
  box.setPrecision(2, false);
  box.setDoubleRange(minimum, maximum);
}

// The box's value and history; with toHistory the value joins the history
// first.
void storeBox(comboEditBox& box, prf_store2& store, bool toHistory) {
  CString text;
  if (toHistory && box.getText(text)) box.addHistory(text);
  box.saveState(store, nullptr, true);
}

}  // namespace

BEGIN_MESSAGE_MAP(floorHeatingDlg, CDialog)
  ON_BN_CLICKED(floorHeatingDlg::helpId, &floorHeatingDlg::onHelp)
  ON_BN_CLICKED(floorHeatingDlg::reserveCheckId, &floorHeatingDlg::onReserveSwitched)
  ON_BN_CLICKED(floorHeatingDlg::twoLinesId, &floorHeatingDlg::onTwoLines)
  ON_BN_CLICKED(floorHeatingDlg::oneLineId, &floorHeatingDlg::onOneLine)
  ON_BN_CLICKED(floorHeatingDlg::bandId, &floorHeatingDlg::onBand)
  ON_CBN_KILLFOCUS(floorHeatingDlg::reserveBoxId, &floorHeatingDlg::onRecompute)
  ON_CBN_KILLFOCUS(floorHeatingDlg::areaBoxId, &floorHeatingDlg::onRecompute)
  ON_CBN_KILLFOCUS(floorHeatingDlg::spacingBoxId, &floorHeatingDlg::onRecompute)
  ON_CBN_KILLFOCUS(floorHeatingDlg::hatchWidthBoxId, &floorHeatingDlg::onRecompute)
  ON_CBN_KILLFOCUS(floorHeatingDlg::hatchOffsetBoxId, &floorHeatingDlg::onRecompute)
  ON_MESSAGE(kQueryMessage, &floorHeatingDlg::onQuery)
  ON_BN_CLICKED(floorHeatingDlg::hatchSetupId, &floorHeatingDlg::onHatchSetup)
END_MESSAGE_MAP()

floorHeatingDlg::floorHeatingDlg(CWnd* parent, const Export2D* table) : CDialog(IDD, parent), table_(table) {
  makeReal(flowBox_, 0.01, 1e20);
  makeReal(spacingBox_, 0.01, 1e20);
  makeReal(reserveBox_, 0.0, 100000.0);
  makeReal(lengthBox_, 0.01, 100000.0);
  makeReal(areaBox_, 0.01, 1e20);
  makeReal(hatchWidthBox_, 0.01, 1e20);
  makeReal(hatchOffsetBox_, 0.01, 1e20);
}

void floorHeatingDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, textMBoxId, textMBox_);
  DDX_Control(dx, flowBoxId, flowBox_);
  DDX_Control(dx, spacingBoxId, spacingBox_);
  DDX_Control(dx, textDBoxId, textDBox_);
  DDX_Control(dx, reserveBoxId, reserveBox_);
  DDX_Control(dx, lengthBoxId, lengthBox_);
  DDX_Control(dx, markBoxId, markBox_);
  DDX_Control(dx, areaBoxId, areaBox_);
  DDX_Control(dx, reserveCheckId, reserveCheck_);
  DDX_Radio(dx, twoLinesId, outputKind);
  DDX_Control(dx, hatchWidthBoxId, hatchWidthBox_);
  DDX_Control(dx, hatchOffsetBoxId, hatchOffsetBox_);
  DDX_Control(dx, circuitFrameId, circuitFrame_);
  DDX_Control(dx, drawingFrameId, drawingFrame_);
}

CString floorHeatingDlg::settingsFile() const { return CVMXApp::getUserFile(kSettingsFile, table_); }

BOOL floorHeatingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const double measured = area;
  exchangeSettings(false);
  areaBox_.setDouble(measured);  // an area outside the box's range leaves the loaded one
  updateLength();
  lengthBox_.EnableWindow(FALSE);
  return TRUE;
}

bool floorHeatingDlg::exchangeSettings(bool save) {
  prf_store2 store(settingsFile(), kSettingsSection);
  comboEditBox* const stateBoxes[] = {&textMBox_, &flowBox_,  &spacingBox_, &textDBox_,
                                      &reserveBox_, &lengthBox_, &markBox_,  &areaBox_};
  if (!save) {
    for (comboEditBox* box : stateBoxes) box->loadState(store, nullptr, true);
    reserveEnabled = 0;
    store.getInt(kReserveKey, &reserveEnabled);
    if (reserveEnabled != 0) reserveCheck_.SetCheck(BST_CHECKED);
    int kind = outputKind;
    store.getInt(kKindKey, &kind);
    hatchWidthBox_.loadState(store, nullptr, true);
    hatchOffsetBox_.loadState(store, nullptr, true);
    // Another stored kind leaves the one the radio buttons show.
    if (kind >= kTwoLines && kind <= kHatchedBand) selectOutputKind(kind);
    enableReserve();
    updateLength();
    return true;
  }

  // Each box into its member, in the dialog's order; the first that fails
  // its check takes the focus and nothing is written.
  auto refuse = [this](comboEditBox& box) {
    GotoDlgCtrl(&box);
    return false;
  };
  if (!textMBox_.getText(textM)) return refuse(textMBox_);
  if (!flowBox_.getDouble(flow)) return refuse(flowBox_);
  if (!spacingBox_.getDouble(spacing)) return refuse(spacingBox_);
  if (!textDBox_.getText(textD)) return refuse(textDBox_);
  if (!reserveBox_.getDouble(reserve)) return refuse(reserveBox_);
  lengthValid_ = lengthBox_.getDouble(length);  // computed: refused by OK alone
  if (!markBox_.getText(loopMark)) return refuse(markBox_);
  if (!areaBox_.getDouble(area)) return refuse(areaBox_);
  if (outputKind == kHatchedBand) {
    if (!hatchWidthBox_.getDouble(hatchWidth)) return refuse(hatchWidthBox_);
    if (!hatchOffsetBox_.getDouble(hatchOffset)) return refuse(hatchOffsetBox_);
  }

  for (comboEditBox* box : stateBoxes) storeBox(*box, store, historyOnSave_ && box != &lengthBox_);
  reserveEnabled = reserveCheck_.GetCheck() == BST_CHECKED ? 1 : 0;
  store.setInt(kReserveKey, reserveEnabled);
  store.setInt(kKindKey, outputKind);
  storeBox(hatchWidthBox_, store, historyOnSave_);
  storeBox(hatchOffsetBox_, store, historyOnSave_);
  return true;
}

void floorHeatingDlg::updateLength() {
  if (recomputing_) return;
  recomputing_ = true;
  if (exchangeSettings(true)) {
    length = area / (spacing * 0.001);
    if (reserveEnabled == 1) length *= reserve * 0.01 + 1.0;
    // A length the box cannot take leaves it empty rather than showing the
    // previous one, which OK would take for this circuit's.
    if (!lengthBox_.setDouble(length)) lengthBox_.setText("");
  }
  recomputing_ = false;
}

void floorHeatingDlg::OnOK() {
  // The values of a confirmed circuit join the boxes' histories.
  historyOnSave_ = true;
  const bool saved = exchangeSettings(true);
  historyOnSave_ = false;
  if (!saved) return;
  // The length taken is the one of the values taken: a recomputation the
  // dialog skipped while another box was invalid would have left an earlier
  // length in the box. One that the box cannot take leaves it empty.
  updateLength();
  lengthValid_ = lengthBox_.getDouble(length);
  if (!lengthValid_) {
    messageBoxRes(m_hWnd, floorHeatingStrings::kLengthOutOfRange, MB_OK | MB_ICONWARNING,
                  floorHeatingStrings::kCaption);
    GotoDlgCtrl(&spacingBox_);
    return;
  }
  EndDialog(IDOK);
}

void floorHeatingDlg::OnCancel() {
  exchangeSettings(true);  // valid values are kept all the same
  EndDialog(IDCANCEL);
}

void floorHeatingDlg::selectOutputKind(int kind) {
  const BOOL band = kind == kHatchedBand;
  for (int id : {int(hatchWidthBoxId), int(hatchOffsetBoxId), int(hatchSetupId)})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(band);
  outputKind = kind;
  for (int id : {int(twoLinesId), int(oneLineId), int(bandId)})
    if (CWnd* radio = GetDlgItem(id))
      static_cast<CButton*>(radio)->SetCheck(id - twoLinesId == kind ? BST_CHECKED : BST_UNCHECKED);
}

void floorHeatingDlg::enableReserve() {
  const BOOL on = reserveCheck_.GetCheck() == BST_CHECKED;
  reserveBox_.EnableWindow(on);
  if (CWnd* companion = GetDlgItem(reserveCompanionId)) companion->EnableWindow(on);
}

void floorHeatingDlg::onHelp() { showHelp(kHelpTopic, 0); }

void floorHeatingDlg::onReserveSwitched() {
  enableReserve();
  updateLength();
}

void floorHeatingDlg::onTwoLines() { selectOutputKind(kTwoLines); }
void floorHeatingDlg::onOneLine() { selectOutputKind(kOneLine); }
void floorHeatingDlg::onBand() { selectOutputKind(kHatchedBand); }

void floorHeatingDlg::onRecompute() { updateLength(); }

void floorHeatingDlg::onHatchSetup() {
  hatchSetupDone = true;
  hatchChoice choice;
  choice.pattern = hatchPattern;
  choice.angle = hatchAngle;
  choice.scale = hatchScale;
  hatchSetupDlg setup(this, &choice, table_);
  setup.DoModal();
  hatchPattern = choice.pattern;
  hatchAngle = choice.angle;
  hatchScale = choice.scale;
}

LRESULT floorHeatingDlg::onQuery(WPARAM, LPARAM) { return 1; }
