#include "insulation/hatch_setup_dlg.h"

#include <cmath>
#include <cstring>

#include "app/vmx_app.h"
#include "table/pattern_records.h"
#include "stores/narrow_stores.h"

namespace {

constexpr char kHistoryFile[] = "DAT\\floorHeating.ini";
constexpr char kHistorySection[] = "HISTORY";
constexpr char kScaleKey[] = "#1440";
constexpr char kAngleKey[] = "#1441";
constexpr char kEmptyCatalogueName[] = "SOLID";

bool sameText(const char* a, const CString& b) { return std::strcmp(a ? a : "", b.GetString()) == 0; }

bool hasHistory(comboEditBox& box) {
  CStringArray entries;
  box.collectHistory(entries);
  return !entries.IsEmpty();
}

// The box's value joins its history before both are stored.
void storeBox(comboEditBox& box, prf_store2& store, const char* key) {
  CString text;
  if (box.getText(text)) box.addHistory(text);
  box.saveState(store, key, true);
}

// The box's history, and its value when one is stored (a box without a
// stored value keeps the one it has).
void loadBox(comboEditBox& box, prf_store2& store, const char* key) {
  box.loadState(store, key, false);
  double value = 0;
  if (store.getDouble(key, &value) == vl::store_ok) box.setDouble(value);
}

// The history entry chosen in a box becomes its text.
void takeChosenEntry(comboEditBox& box) {
  int chosen = box.GetCurSel();
  if (chosen < 0) return;
  CString text;
  box.GetLBText(chosen, text);
  box.setText(text);
}

}  // namespace

BEGIN_MESSAGE_MAP(hatchSetupDlg, CDialog)
  ON_CBN_EDITCHANGE(hatchSetupDlg::scaleBoxId, &hatchSetupDlg::onValueEdited)
  ON_CBN_EDITCHANGE(hatchSetupDlg::angleBoxId, &hatchSetupDlg::onValueEdited)
  ON_CBN_SELCHANGE(hatchSetupDlg::scaleBoxId, &hatchSetupDlg::onScaleChosen)
  ON_CBN_SELCHANGE(hatchSetupDlg::angleBoxId, &hatchSetupDlg::onAngleChosen)
  ON_CBN_DROPDOWN(hatchSetupDlg::patternComboId, &hatchSetupDlg::onPatternList)
  ON_CBN_SELCHANGE(hatchSetupDlg::patternComboId, &hatchSetupDlg::onPatternList)
END_MESSAGE_MAP()

hatchSetupDlg::hatchSetupDlg(CWnd* owner, hatchChoice* result, const Export2D* table)
    : CDialog(IDD, owner), patterns_(this), result_(result), table_(table) {
  scale_.setValueKind(comboEditBox::kindReal);
  angle_.setValueKind(comboEditBox::kindReal);
  scale_.setDouble(1);
}

void hatchSetupDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, patternComboId, patterns_);
  DDX_Control(dx, scaleBoxId, scale_);
  DDX_Control(dx, angleBoxId, angle_);
}

CString hatchSetupDlg::settingsFile() const { return CVMXApp::getUserFile(kHistoryFile, table_); }

const patternRecord* hatchSetupDlg::recordAt(int index) const {
  return catalogue_ && index >= 0 && index < catalogueCount_ ? &catalogue_[index] : nullptr;
}

bool hatchSetupDlg::history(bool save) {
  prf_store2 store(settingsFile(), kHistorySection);
  if (!save) {
    loadBox(scale_, store, kScaleKey);
    loadBox(angle_, store, kAngleKey);
    store.getString("HATCH_NAME", &rememberedName_);
    store.getString("HATCH_PATH", &rememberedPath_);
    store.getInt("HATCH_INDEX", &rememberedIndex_);
    store.getDouble("HATCH_SCALE", &rememberedScale_);
    store.getDouble("HATCH_ANGLE", &rememberedAngle_);
    return true;
  }

  double scale = 0, angle = 0;
  if (!scale_.getDouble(scale) || !angle_.getDouble(angle)) return false;
  storeBox(scale_, store, kScaleKey);
  storeBox(angle_, store, kAngleKey);
  if (catalogueCount_ > 0) {
    int chosen = patterns_.GetCurSel();
    const patternRecord* record = recordAt(chosen);
    if (!record) record = recordAt(chosen = 0);
    rememberedName_ = record->name ? record->name : "";
    rememberedPath_ = record->file ? record->file : "";
    rememberedIndex_ = chosen;
    rememberedScale_ = scale;
    rememberedAngle_ = angle;
    store.setString("HATCH_NAME", rememberedName_);
    store.setString("HATCH_PATH", rememberedPath_);
    store.setInt("HATCH_INDEX", rememberedIndex_);
    store.setDouble("HATCH_SCALE", rememberedScale_);
    store.setDouble("HATCH_ANGLE", rememberedAngle_);
  } else {
    rememberedName_ = kEmptyCatalogueName;
    rememberedIndex_ = 0;
    store.setString("HATCH_NAME", rememberedName_);
    store.setInt("HATCH_INDEX", rememberedIndex_);
  }
  return true;
}

const patternRecord* hatchSetupDlg::getPatternList() {
  history(false);
  catalogue_ = nullptr;
  catalogueCount_ = 0;
  if (!table_ || !table_->GetHatchPatterns) return nullptr;
  table_->GetHatchPatterns(nullptr, &catalogue_, &catalogueCount_, 1, rememberedPath_, rememberedName_);
  if (!catalogue_) catalogueCount_ = 0;
  return recordAt(0);
}

BOOL hatchSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  catalogue_ = nullptr;
  catalogueCount_ = 0;
  if (table_ && table_->GetHatchPatterns)
    table_->GetHatchPatterns(nullptr, &catalogue_, &catalogueCount_, 0, nullptr, nullptr);
  if (!catalogue_ || catalogueCount_ < 0) catalogueCount_ = 0;
  patterns_.patterns().init(catalogue_, catalogueCount_);
  if (catalogueCount_ > 0)
    patterns_.fillFromPatterns();
  else
    patterns_.addItem(nullptr);

  history(false);
  int chosen = 0;
  if (const patternRecord* remembered = recordAt(rememberedIndex_))
    if (sameText(remembered->name, rememberedName_) && sameText(remembered->file, rememberedPath_))
      chosen = rememberedIndex_;
  patterns_.SetCurSel(chosen);

  if (rememberedScale_ == 0 || !hasHistory(scale_) || !hasHistory(angle_))
    patterns_.resetScale(true);
  else
    patterns_.setScale(rememberedScale_, rememberedAngle_, true, false);
  return TRUE;
}

void hatchSetupDlg::applyValues() {
  double scale = 0, angle = 0;
  bool scaleRead = scale_.getDouble(scale);
  if (scaleRead && scale < 0) {
    scale = -scale;
    scale_.setDouble(scale);
  }
  if (scaleRead && angle_.getDouble(angle)) patterns_.setScale(scale, angle, true, false);
}

void hatchSetupDlg::onValueEdited() { applyValues(); }

void hatchSetupDlg::onScaleChosen() {
  takeChosenEntry(scale_);
  applyValues();
}

void hatchSetupDlg::onAngleChosen() {
  takeChosenEntry(angle_);
  applyValues();
}

void hatchSetupDlg::onPatternList() { patterns_.resetScale(true); }

void hatchSetupDlg::OnOK() {
  if (!history(true)) {
    double value = 0;
    GotoDlgCtrl(scale_.getDouble(value) ? &angle_ : &scale_);
    return;
  }
  if (result_) {
    result_->pattern = catalogueCount_ > 0 ? recordAt(patterns_.GetCurSel()) : nullptr;
    if (catalogueCount_ > 0 && !result_->pattern) result_->pattern = recordAt(0);
    scale_.getDouble(result_->scale);
    angle_.getDouble(result_->angle);
  }
  EndDialog(IDOK);
}

void hatchSetupDlg::OnCancel() {
  if (result_) {
    // A remembered index outside the present catalogue hands back none.
    result_->pattern = recordAt(rememberedIndex_);
    result_->angle = rememberedAngle_;
    result_->scale = rememberedScale_;
  }
  EndDialog(IDCANCEL);
}
