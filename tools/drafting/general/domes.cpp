#include "drafting/general/domes.h"

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/tool_dialog_help.h"
#include "app/ucs_matrices.h"
#include "app/vmx_app.h"
#include "drafting/general/xdata_blocks.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeInterval.h"
#include "shared/controls/arrow_block_handle.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_props.h"
#include "shared/entities/ent_readers.h"
#include "shared/ltent/lt_text.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 103;
constexpr unsigned kHelpTopic = 140;
constexpr char kSettingsFile[] = "DAT\\DOME.ini";
constexpr char kSection[] = "DOME";

// Strings of the resource module.
constexpr UINT kNoCurveMessage = 105;
constexpr UINT kFirstEndPrompt = 405, kSecondEndPrompt = 406, kSidePrompt = 407, kPickPrompt = 408;
constexpr UINT kDomeLayer = 409, kDescriptionLayer = 410, kDescriptionPrompt = 411;

// Selection modes and actions of SelectEntities.
constexpr int kKeptSelection = 0, kPickOne = 1, kLastEntity = 4;
constexpr int kReplaceKept = 0, kLoadErasing = 4;

// The texts go to the left of the description point while the anchor lies
// within this angle of the x axis seen from it.
constexpr double kLeftAngle = 1.5550883635269477;

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// A number with "%.3f" or "%f" in the C locale, whatever the thread's
// locale: the only separator such a number can hold is the decimal one.
CString fixedC(double value, const char* format = "%f") {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, value);
  CString text(buffer);
  text.Replace(',', '.');
  return text;
}

CString variableText(const Export2D* table, const char* name, const char* fallback) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb(name, RTSTR) : nullptr;
  if (value && value->restype == RTSTR && value->resval.rstring && *value->resval.rstring)
    return CString(value->resval.rstring);
  return CString(fallback);
}

bool pointPrompt(const Export2D* table, const double* base, UINT promptId, GcGePoint2d& world) {
  CString prompt = resourceString(promptId);
  double point[3] = {0, 0, 0};
  if (export2d::getPoint(table, base, prompt, point) != RTNORM) return false;
  export2d::ucsToWcs(table, point, 0);
  world.set(point[0], point[1]);
  return true;
}

// The length of a text's frame along its baseline.
double frameLength(const char* text, double height, double widthFactor) {
  ltText2D label;
  label.setText(text);
  label.setHeight(height);
  label.setWidthFactor(widthFactor);
  GcGePoint2d origin;
  GcGeVector2d x, y;
  label.getFrame(origin, x, y);
  return x.length();
}

void queue(const Export2D* table, resbuf_16* entity) {
  if (!entity) return;
  export2d::alt_entmake_bin(table, entity);
  rbFree(entity);
}

}  // namespace

bool& domeRepeat() {
  static bool repeat = true;
  return repeat;
}

BEGIN_MESSAGE_MAP(domeDlg, CDialog)
  ON_CBN_KILLFOCUS(domeDlg::hobId, &domeDlg::onHobLeft)
  ON_CBN_KILLFOCUS(domeDlg::heightId, &domeDlg::onHeightLeft)
  ON_CBN_SELCHANGE(domeDlg::hobId, &domeDlg::onHeightsChanged)
  ON_CBN_SELCHANGE(domeDlg::heightId, &domeDlg::onHeightsChanged)
  ON_CBN_EDITCHANGE(domeDlg::hobId, &domeDlg::onHeightsChanged)
  ON_CBN_EDITCHANGE(domeDlg::heightId, &domeDlg::onHeightsChanged)
  ON_BN_CLICKED(domeDlg::descId, &domeDlg::onDescClicked)
  ON_BN_CLICKED(domeDlg::helpId, &domeDlg::onHelp)
  ON_WM_HELPINFO()
  ON_MESSAGE(kQueryMessage, &domeDlg::onQuery)
END_MESSAGE_MAP()

domeDlg::domeDlg(CWnd* parent, const Export2D* table) : CDialog(IDD, parent), table_(table) {
  for (comboEditBox* box : {&hob_, &height_, &textHeight_, &textFactor_}) box->setValueKind(comboEditBox::kindReal);
  hob_.setDoubleRange(0.0, DBL_MAX);
  height_.setDoubleRange(0.0, DBL_MAX);
  textHeight_.setDoubleRange(0.001, 1000.0);
  textFactor_.setDoubleRange(0.001, 1000.0);
}

void domeDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, hobId, hob_);
  DDX_Control(dx, heightId, height_);
  DDX_Control(dx, textHeightId, textHeight_);
  DDX_Control(dx, textFactorId, textFactor_);
  DDX_Control(dx, descId, desc_);
  DDX_Control(dx, 1532, group1532_);
  DDX_Control(dx, 1538, group1538_);
}

CString domeDlg::settingsFile() const { return CVMXApp::getUserFile(kSettingsFile, table_); }

CString domeDlg::heightsSection() const { return "DOME_" + fixedC(mmPerUnit, "%.3f"); }

void domeDlg::exchangeSettings(bool save, bool heightEdited) {
  CString file = settingsFile();
  prf_store2 heights(file, heightsSection());
  prf_store2 dome(file, kSection);
  if (!save) {
    hob_.loadState(heights, "HOB", true);
    height_.loadState(heights, "HEIGHT", true);
    int stored = 1;
    if (dome.getInt("DESC", &stored) >= vl::store_unusable) stored = 1;
    if (hasWindow()) desc_.setCheckState(stored ? BST_CHECKED : BST_UNCHECKED);
    textHeight_.loadState(dome, "TEXT_HEIGHT", true);
    textFactor_.loadState(dome, "TEXT_FACTOR", true);
    DESC = hasWindow() ? desc_.checkState() == BST_CHECKED : stored != 0;
    hob_.getDouble(HOB);
    height_.getDouble(HEIGHT);
    textHeight_.getDouble(TEXT_HEIGHT);
    textFactor_.getDouble(TEXT_FACTOR);
    return;
  }
  if (hasWindow()) DESC = desc_.checkState() == BST_CHECKED;
  hob_.getDouble(HOB);
  height_.getDouble(HEIGHT);
  textHeight_.getDouble(TEXT_HEIGHT);
  textFactor_.getDouble(TEXT_FACTOR);
  if (HOB > HEIGHT) {
    if (heightEdited) {
      HOB = HEIGHT;
      hob_.setDouble(HOB);
    } else {
      HEIGHT = HOB;
      height_.setDouble(HEIGHT);
    }
  }
  hob_.saveState(heights, "HOB", true);
  height_.saveState(heights, "HEIGHT", true);
  dome.setInt("DESC", DESC ? 1 : 0);
  textFactor_.saveState(dome, "TEXT_FACTOR", true);
  textHeight_.saveState(dome, "TEXT_HEIGHT", true);
  showRise();
}

void domeDlg::showRise() {
  if (!hasWindow()) return;
  CString text;
  text.Format("%.3f", HEIGHT - HOB);
  SetDlgItemText(riseId, text);
}

void domeDlg::enableTexts() {
  for (int id : {1369, 1370, int(textHeightId), int(textFactorId)})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(DESC);
}

BOOL domeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  CheckDlgButton(repeatId, domeRepeat() ? BST_CHECKED : BST_UNCHECKED);
  const double presetHob = HOB, presetHeight = HEIGHT;
  exchangeSettings(false, false);
  if (presetHeight >= 0) height_.setDouble(presetHeight);
  if (presetHob >= 0) hob_.setDouble(presetHob);
  if (TEXT_HEIGHT <= 0.001) textHeight_.setDouble(2.5);
  if (TEXT_FACTOR <= 0.001) textFactor_.setDouble(0.8);
  if (withEntity_) {
    desc_.setCheckState(BST_CHECKED);
    desc_.EnableWindow(FALSE);
  }
  exchangeSettings(true, false);
  enableTexts();
  return TRUE;
}

void domeDlg::OnOK() {
  exchangeSettings(true, false);
  // Both heights must be there: a dome without them would carry -1.
  double value = 0;
  if (!hob_.getDouble(value)) return GotoDlgCtrl(&hob_);
  if (!height_.getDouble(value)) return GotoDlgCtrl(&height_);
  domeRepeat() = IsDlgButtonChecked(repeatId) == BST_CHECKED;
  CDialog::OnOK();
}

void domeDlg::OnCancel() {
  exchangeSettings(true, false);
  CDialog::OnCancel();
}

void domeDlg::onHobLeft() { exchangeSettings(true, false); }

void domeDlg::onHeightLeft() { exchangeSettings(true, true); }

void domeDlg::onHeightsChanged() {
  hob_.getDouble(HOB);
  height_.getDouble(HEIGHT);
  showRise();
}

void domeDlg::onDescClicked() {
  exchangeSettings(true, false);
  enableTexts();
}

void domeDlg::onHelp() { toolDialogHelp(kHelpTopic, table_); }

BOOL domeDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return TRUE;
}

LRESULT domeDlg::onQuery(WPARAM, LPARAM) { return 1; }

int domeDlg::build() {
  const int units = export2d::getDrawingUnits(table_);
  // A drawing without units per metre has no millimetres per unit.
  if (units == 0) return -1;
  mmPerUnit = 1000.0 / units;
  exchangeSettings(false, false);
  updateUcsMatrices(table_);

  bool ask = true;
  withEntity_ = !entityData.empty();
  if (withEntity_) {
    resbuf_16* data = entityData.headForWrite();
    if (resbuf_16* block = findXDataBlock(data, kDomeApp)) {
      const resbuf_16* lower = block->rbnext;
      const resbuf_16* upper = lower ? lower->rbnext : nullptr;
      if (lower && lower->restype == 1040 && upper && upper->restype == 1040) {
        HOB = lower->resval.rreal / mmPerUnit;
        HEIGHT = upper->resval.rreal / mmPerUnit;
        ask = false;
      }
      removeXDataBlock(data, kDomeApp);
    }
    GcGeCurve2d* raw = nullptr;
    curveFromData(raw, data);
    std::unique_ptr<GcGeCurve2d> curve(raw);
    GcGePoint2d start, end;
    if (!curve || !curve->hasStartPoint(start) || !curve->hasEndPoint(end)) {
      messageBoxRes(export2d::getMainWindow(table_), MAKEINTRESOURCEA(kNoCurveMessage), MB_OK | MB_ICONERROR);
      return -1;
    }
    GcGeInterval range;
    curve->getInterval(range);
    p3 = curve->evalPoint((range.lowerBound() + range.upperBound()) / 2.0);
  }

  const bool dialogShown = ask;
  if (ask && DoModal() != IDOK) return -1;
  HOB *= mmPerUnit;
  HEIGHT *= mmPerUnit;

  CString domeLayer = resourceString(kDomeLayer);
  if (!withEntity_) {
    const double rise = std::fabs(HEIGHT - HOB);
    const GcGePoint2d m = p1 + (p2 - p1) / 2.0;
    GcGeVector2d o = (p2 - p1).perpVector();
    if (o.length() > 0.0) o = o.normal() * (rise / mmPerUnit);
    const GcGePoint2d plus = m + o, minus = m - o;
    p3 = plus.distanceTo(p3) <= minus.distanceTo(p3) ? plus : minus;
    entProps props;
    props.layer = domeLayer.GetString();
    resbuf_16* curve = rise <= 0.001 ? entBuilder2D::line(props, p1, p2)
                                     : entBuilder2D::arc(props, GcGeCircArc2d(p1, p3, p2));
    entityData.attach(curve);
  }
  resbuf_16* data = entityData.headForWrite();
  if (!data) return -1;
  rbTail(data)->rbnext = rbList(nullptr, 1001, kDomeApp, 1040, HOB, 1040, HEIGHT, kRbEnd);
  export2d::DXF_HEADER_BIN(table_);
  export2d::alt_entmake_bin(table_, rbFind(data, 0));
  export2d::DXF_EOF_BIN(table_, 1);

  if (dialogShown && !DESC) return domeRepeat() ? 2 : 0;
  return describe(dialogShown) < 0 ? 0 : (domeRepeat() ? 2 : 0);
}

// The description; -1 when the stand-alone host's application block could
// not be brought in (the dome stays).
int domeDlg::describe(bool) {
  const double textScale = export2d::getDrawingScale(table_) * export2d::getDrawingUnits(table_) * 0.001;
  GcGeVector2d xAxis(1.0, 0.0);
  xAxis.transformBy(ucsToWcsMatrix());

  CString prompt = resourceString(kDescriptionPrompt);
  GcGePoint2d n;
  for (;;) {
    double anchor[3] = {p3.x, p3.y, 0.0};
    if (table_ && table_->WcsToUcs) table_->WcsToUcs(anchor, 0);
    double point[3] = {0, 0, 0};
    if (export2d::getPoint(table_, anchor, prompt, point) != RTNORM) return 0;
    export2d::ucsToWcs(table_, point, 0);
    n.set(point[0], point[1]);
    if (!n.isEqualTo(p3)) break;
  }

  char lower[64], upper[64];
  std::snprintf(lower, sizeof lower, "p=%.0f", HOB);
  std::snprintf(upper, sizeof upper, "v=%.0f", HEIGHT);

  if (table_ && table_->isLtHost) {
    const resbuf_16* centre = table_->GetVarRb ? table_->GetVarRb("VIEWCTR", RTPOINT) : nullptr;
    if (!centre) return -1;
    CString command = "_-insert\n_VARLEK_APPL\n" + fixedC(centre->resval.rpoint[0]) + "," +
                      fixedC(centre->resval.rpoint[1]) + "," + fixedC(centre->resval.rpoint[2]) + "\n1\n\n0\n";
    if (export2d::execCommand(table_, command) != RTNORM) return -1;
    if (export2d::selectEntities(table_, nullptr, kLastEntity, kReplaceKept) != RTNORM) return -1;
    if (export2d::selectEntities(table_, nullptr, kKeptSelection, kLoadErasing) != RTNORM) return -1;
  }
  CString dimStyle = variableText(table_, "DIMSTYLE", "VARLEK");
  CString textStyle = variableText(table_, "TEXTSTYLE", "STANDARD");

  const double l0 = std::max(frameLength(lower, TEXT_HEIGHT, TEXT_FACTOR), frameLength(upper, TEXT_HEIGHT, TEXT_FACTOR));
  const double h = textScale * TEXT_HEIGHT;
  const double gap = 0.4 * h;
  const double landing = h + l0 * textScale;
  const bool left = std::fabs(xAxis.angleTo(p3 - n)) <= kLeftAngle;
  const double s = left ? -1.0 : 1.0;
  auto toWorld = [](double x, double y) {
    GcGeVector2d v(x, y);
    v.transformBy(ucsToWcsMatrix());
    return v;
  };

  CString layer = resourceString(kDescriptionLayer);
  entProps props;
  props.layer = layer.GetString();
  CString arrow = arrowBlockHandle("_DotSmall", table_);
  const double rotation = xAxis.angle();
  const int hAlign = left ? 2 : 0;
  export2d::DXF_HEADER_BIN(table_);
  const GcGePoint2d first = n + toWorld(s * h, gap);
  queue(table_, entBuilder2D::text(props, first, h, lower, rotation, TEXT_FACTOR, 0.0, textStyle, 0, hAlign, first, 0));
  const GcGePoint2d second = n + toWorld(s * h, -gap);
  queue(table_, entBuilder2D::text(props, second, h, upper, rotation, TEXT_FACTOR, 0.0, textStyle, 0, hAlign, second, 3));
  GcGePoint2dArray vertices;
  vertices.append(p3);
  vertices.append(n);
  vertices.append(n + xAxis * (s * landing));
  queue(table_, entBuilder2D::leader(props, vertices, arrow.IsEmpty() ? nullptr : arrow.GetString(), dimStyle));
  export2d::DXF_EOF_BIN(table_, 1);
  return 0;
}

int drawDome(const Export2D* table) {
  for (;;) {
    GcGePoint2d p1, p2, p3;
    if (!pointPrompt(table, nullptr, kFirstEndPrompt, p1)) return -1;
    double base[3] = {0, 0, 0};
    {
      double at[3] = {p1.x, p1.y, 0.0};
      if (table && table->WcsToUcs) table->WcsToUcs(at, 0);
      for (int i = 0; i < 3; ++i) base[i] = at[i];
    }
    if (!pointPrompt(table, base, kSecondEndPrompt, p2)) return -1;
    {
      GcGePoint2d m = p1 + (p2 - p1) / 2.0;
      double at[3] = {m.x, m.y, 0.0};
      if (table && table->WcsToUcs) table->WcsToUcs(at, 0);
      for (int i = 0; i < 3; ++i) base[i] = at[i];
    }
    if (!pointPrompt(table, base, kSidePrompt, p3)) return -1;
    domeDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
    dialog.p1 = p1;
    dialog.p2 = p2;
    dialog.p3 = p3;
    int result = dialog.build();
    if (result != 2) return result == 0 ? 0 : -1;
  }
}

int describeDome(const Export2D* table) {
  for (;;) {
    CString prompt = resourceString(kPickPrompt);
    if (export2d::selectEntities(table, prompt.GetString(), kPickOne, kReplaceKept) != RTNORM) return -1;
    if (export2d::selectEntities(table, nullptr, kKeptSelection, kLoadErasing) != RTNORM) return -1;
    const resbuf_16* entity = export2d::alt_entnext(table, 1);
    if (!entity || export2d::alt_entnext(table, 0)) {
      export2d::DXF_EOF_BIN(table, -1);
      return -1;
    }
    domeDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
    dialog.entityData.assign(export2d::alt_entnext(table, 1));
    int result = dialog.build();
    if (result != 0 && result != 2) {
      export2d::DXF_EOF_BIN(table, -1);
      return -1;
    }
    if (result == 0) return 0;
  }
}
