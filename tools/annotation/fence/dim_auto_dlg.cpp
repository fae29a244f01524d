#include "annotation/fence/dim_auto_dlg.h"

#include <cmath>

#include "annotation/fence/fence_strings.h"
#include "app/sibling_help.h"
#include "app/vmx_app.h"
#include "shared/controls/show_help.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 0x67;

double degreesWithinCircle(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

}  // namespace

BEGIN_MESSAGE_MAP(dimAutoDlg, CDialog)
  ON_BN_CLICKED(dimAutoDlg::pickAngleId, &dimAutoDlg::onPickAngle)
  ON_BN_CLICKED(dimAutoDlg::pickLengthId, &dimAutoDlg::onPickLength)
  ON_BN_CLICKED(dimAutoDlg::helpId, &dimAutoDlg::onHelp)
  ON_WM_HELPINFO()
  ON_MESSAGE(kQueryMessage, &dimAutoDlg::onQuery)
END_MESSAGE_MAP()

dimAutoDlg::dimAutoDlg(CWnd* parent, const Export2D* table) : CDialog(IDD, parent), table_(table) {
  CString file = CVMXApp::getUserFile("DAT\\VLTOOLS.INI", table);
  length_.setValueKind(comboEditBox::kindReal);
  length_.clearDoubleRange();
  angle_.setValueKind(comboEditBox::kindReal);
  angle_.setDoubleRange(0.0, 360.0);
  if (!file.IsEmpty()) {
    length_.setStoreKey(file, "dimAutoDlg");
    angle_.setStoreKey(file, "dimAutoDlg");
  }
}

void dimAutoDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, angleBoxId, angle_);
  DDX_Control(dx, lengthBoxId, length_);
}

double dimAutoDlg::paperFactor() const {
  return export2d::getDrawingScale(table_) * export2d::getDrawingUnits(table_) / 1000.0;
}

void dimAutoDlg::setAngle(double radians) {
  angleValue_ = degreesWithinCircle(radians * kDegreesPerRadian);
  angle_.setDouble(angleValue_);
}

double dimAutoDlg::getAngle() {
  double degrees = 0.0;
  if (angle_.m_hWnd && angle_.getDouble(degrees)) return degrees * kRadiansPerDegree;
  return angleValue_;
}

void dimAutoDlg::setLength(double modelLength) {
  double factor = paperFactor();
  if (factor == 0.0) return;  // no scale or units: the stored length stays
  lengthValue_ = modelLength / factor;
  length_.setDouble(lengthValue_);
}

double dimAutoDlg::getLength() {
  double paper = 0.0;
  if (length_.m_hWnd && length_.getDouble(paper)) return paper * paperFactor();
  return lengthValue_;
}

INT_PTR dimAutoDlg::DoModal() {
  for (;;) {
    INT_PTR result = CDialog::DoModal();
    if (result != pickResult) return result;
    if (pickAction_ == 1) {
      focusId_ = angleBoxId;
      pickAngle();
    } else if (pickAction_ == 2) {
      focusId_ = lengthBoxId;
      pickLength();
    } else {
      return result;
    }
  }
}

BOOL dimAutoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  pickAction_ = 0;
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  if (angleValue_ != kNotSet) {
    angle_.setDouble(angleValue_);
    angleValue_ = kNotSet;
  }
  if (lengthValue_ != kNotSet) {
    length_.setDouble(lengthValue_);
    lengthValue_ = kNotSet;
  }
  if (CWnd* focus = GetDlgItem(focusId_)) GotoDlgCtrl(focus);
  return FALSE;
}

void dimAutoDlg::OnOK() {
  double value = 0.0;
  if (!length_.getDouble(value)) return GotoDlgCtrl(&length_);
  if (!angle_.getDouble(value)) return GotoDlgCtrl(&angle_);
  lengthValue_ = getLength();
  angleValue_ = value * kRadiansPerDegree;
  CDialog::OnOK();
}

void dimAutoDlg::onPickAngle() {
  pickAction_ = 1;
  EndDialog(pickResult);
}

void dimAutoDlg::onPickLength() {
  pickAction_ = 2;
  EndDialog(pickResult);
}

void dimAutoDlg::onHelp() {
  siblingHtmlHelp(export2d::getMainWindow(table_), helpFile().c_str(), 1, kHelpTopic);
}

BOOL dimAutoDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return TRUE;
}

LRESULT dimAutoDlg::onQuery(WPARAM, LPARAM) { return 1; }

bool dimAutoDlg::pickPoints(unsigned promptHead, double first[3], double second[3]) {
  CString head = fenceStrings::load(promptHead);
  CString prompt = head + fenceStrings::load(fenceStrings::kFirstPoint);
  if (export2d::getPoint(table_, nullptr, prompt, first) != RTNORM) return false;
  prompt = head + fenceStrings::load(fenceStrings::kSecondPoint);
  if (export2d::getPoint(table_, first, prompt, second) != RTNORM) return false;
  export2d::ucsToWcs(table_, first);
  export2d::ucsToWcs(table_, second);
  return true;
}

void dimAutoDlg::pickAngle() {
  double first[3], second[3];
  if (!pickPoints(fenceStrings::kPickAngle, first, second)) return;
  double degrees = std::atan2(second[1] - first[1], second[0] - first[0]) * kDegreesPerRadian;
  angleValue_ = degreesWithinCircle(degrees);
  angle_.setDouble(angleValue_);
}

void dimAutoDlg::pickLength() {
  double first[3], second[3];
  if (!pickPoints(fenceStrings::kPickLength, first, second)) return;
  setLength(std::hypot(second[0] - first[0], second[1] - first[1]));
}
