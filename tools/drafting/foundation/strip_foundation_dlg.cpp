#include "drafting/foundation/strip_foundation_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/host_caption.h"
#include "app/vmx_app.h"
#include "drafting/foundation/strip_foundation_item.h"
#include "gcge/GcGeLineSeg2d.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/part_insert.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/show_help.h"
#include "shared/rb/rb_container.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kQueryMessage = 0x7101;
constexpr UINT kDialogIcon = 103;
constexpr char kSettingsFile[] = "DAT\\STRIP_FOUNDATION.INI";
constexpr char kSection[] = "HISTORY";
constexpr char kHelpTopic[] = "::/zdroje\\kanalizace-konstrukce.html";

// Strings of the resource module.
constexpr UINT kFirstPointPrompt = 110, kSecondPointPrompt = 137, kSelectPrompt = 439;
constexpr UINT kNotAPartMessage = 440, kCaption = 441, kPartLayer = 442, kNotCreatedMessage = 443;

// Selection modes and actions of SelectEntities.
constexpr int kKeptSelection = 0, kPickOne = 1, kReplaceKept = 0, kLoadErasing = 4;

const char* const kKeys[stripFoundationDlg::kValueCount] = {"ZP_A", "ZP_B", "ZP_C", "ZP_D",
                                                            "ZP_E", "ZP_F", "ZP_G", "ZP_H"};

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// "%.3f" in the C locale, whatever the thread's locale.
CString fixed3(double value) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  CString text(buffer);
  text.Replace(',', '.');
  return text;
}

// Two points picked in the drawing, in world coordinates.
bool pickTwo(const Export2D* table, GcGePoint2d& first, GcGePoint2d& second) {
  CString prompt1 = resourceString(kFirstPointPrompt), prompt2 = resourceString(kSecondPointPrompt);
  double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  if (export2d::getPoint(table, nullptr, prompt1, a) != RTNORM) return false;
  if (export2d::getPoint(table, a, prompt2, b) != RTNORM) return false;
  export2d::ucsToWcs(table, a, 0);
  export2d::ucsToWcs(table, b, 0);
  first.set(a[0], a[1]);
  second.set(b[0], b[1]);
  return true;
}

// --- The section in the preview ----------------------------------------

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr double kTextHeight = 0.3;

class sectionPainter {
 public:
  explicit sectionPainter(previewScene& scene) : scene_(scene) {}

  void line(const GcGePoint2d& from, const GcGePoint2d& to, COLORREF colour) {
    scene_.addCurve(new GcGeLineSeg2d(from, to), -1, colour, 1, nullptr, nullptr, -1, false, false);
  }

  void text(const GcGePoint2d& at, const GcGeVector2d& direction, const char* label, int align) {
    double height = kTextHeight;
    scene_.addText(at, direction, label, -1, kGreen, &height, 0, align, -1, false);
  }

  // An arrow with its tip at the point, pointing along v.
  void arrow(const GcGePoint2d& tip, const GcGeVector2d& v, bool tail) {
    GcGeVector2d back = -v.normal();
    if (tail) line(tip, tip + back * 0.1, kGreen);
    for (double turn : {0.3141592653589793, -0.3141592653589793}) {
      GcGeVector2d stroke = back;
      stroke.rotateBy(turn);
      line(tip, tip + stroke * 0.05, kGreen);
    }
  }

  void dimension(const char* label, const GcGePoint2d& first, const GcGePoint2d& second,
                 const GcGePoint2d& through, const GcGeVector2d& direction, double gap) {
    const GcGeVector2d u = direction.normal();
    auto project = [&](const GcGePoint2d& p) { return through + u * u.dotProduct(p - through); };
    const GcGePoint2d p1 = project(first), p2 = project(second);
    for (const auto& [measured, projected] : {std::pair{first, p1}, std::pair{second, p2}}) {
      if (measured.isEqualTo(projected)) continue;
      line(projected, measured + (projected - measured).normal() * gap, kGreen);
    }
    const GcGeVector2d d = p2 - p1;
    GcGePoint2d at;
    bool middle = false;
    if (p1.isEqualTo(p2)) {
      arrow(p1, u, true);
      arrow(p1, -u, true);
      at = p2 + u * 0.05;
    } else if (d.length() < 0.15) {
      line(p1, p2, kGreen);
      arrow(p1, d, true);
      arrow(p2, -d, true);
      at = d.normal().isEqualTo(u) ? p2 + u * 0.05 : p1 + u * 0.05;
    } else {
      line(p1, p2, kGreen);
      arrow(p1, -d, false);
      arrow(p2, d, false);
      at = p1 + d / 2.0;
      middle = true;
    }
    GcGeVector2d textDirection = u;
    const double angle = u.angle();
    const bool turned = angle > 1.5807963267948966 && angle < 4.7223889803846895;
    if (turned) textDirection = -u;
    at += textDirection.perpVector() * (0.3 * 0.1);
    text(at, textDirection, label, middle ? 1 : turned ? 2 : 0);
  }

  void levelMark(const char* label, const GcGePoint2d& p, bool underline) {
    const GcGePoint2d top = p + GcGeVector2d(0.0, 0.2);
    line(p, top, kGreen);
    line(top, top + GcGeVector2d(0.15, 0.0), kGreen);
    const double s = std::sin(0.5235987755982988), c = std::cos(0.5235987755982988);
    line(p, p + GcGeVector2d(s, c) * 0.12, kGreen);
    line(p, p + GcGeVector2d(-s, c) * 0.12, kGreen);
    if (underline) line(p - GcGeVector2d(0.1, 0.0), p + GcGeVector2d(0.1, 0.0), kGreen);
    text(top + GcGeVector2d(0.075, 0.03), GcGeVector2d(1.0, 0.0), label, 1);
  }

 private:
  previewScene& scene_;
};

}  // namespace

BEGIN_MESSAGE_MAP(stripFoundationDlg, CDialog)
  ON_BN_CLICKED(stripFoundationDlg::helpId, &stripFoundationDlg::onHelp)
  ON_COMMAND_RANGE(stripFoundationDlg::firstPickId, stripFoundationDlg::firstPickId + 7, &stripFoundationDlg::onPick)
  ON_CONTROL_RANGE(CBN_KILLFOCUS, stripFoundationDlg::firstValueId, stripFoundationDlg::firstValueId + 7,
                   &stripFoundationDlg::onValueLeft)
  ON_MESSAGE(kQueryMessage, &stripFoundationDlg::onQuery)
END_MESSAGE_MAP()

stripFoundationDlg::stripFoundationDlg(CWnd* parent, const Export2D* table) : CDialog(IDD, parent), table_(table) {
  for (int i = 0; i < kValueCount; ++i) {
    box(i).setValueKind(comboEditBox::kindReal);
    if (i >= 1 && i <= 6) box(i).clearDoubleRange();  // B to G: 0 to the largest double
  }
}

void stripFoundationDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, previewId, preview_);
  for (int i = kValueCount - 1; i >= 0; --i) DDX_Control(dx, firstValueId + i, box(i));
  DDX_Control(dx, 1532, group_);
}

bool stripFoundationDlg::exchangeSettings(bool save) {
  prf_store2 store(CVMXApp::getUserFile(kSettingsFile, table_), kSection);
  if (save) {
    for (int i = 0; i < kValueCount; ++i) box(i).saveState(store, nullptr, true);
  } else {
    for (int i = 0; i < kValueCount; ++i) box(i).setDouble(values[i]);
    for (int i = 0; i < kValueCount; ++i) box(i).loadState(store, nullptr, true);
    if (editing)
      for (int i = 0; i < kValueCount; ++i) box(i).setDouble(values[i]);
    if (pickIndex >= 0 && pickIndex < kValueCount) box(pickIndex).setDouble(pickedLength);
    pickIndex = -1;
  }
  for (int i = 0; i < kValueCount; ++i) {
    if (!box(i).getDouble(values[i])) {
      GotoDlgCtrl(&box(i));
      return false;
    }
  }
  return true;
}

void stripFoundationDlg::drawPreview() {
  previewScene& scene = preview_.scene;
  scene.clearEntities();
  scene.clearOverlay();
  const double A = values[0], B = values[1], C = values[2], D = values[3], E = values[4], F = values[5],
               G = values[6], H = values[7];
  const double xw = 0.8 + G / 2 - E / 2 + H;
  sectionPainter paint(scene);
  using P = GcGePoint2d;
  const P lines[][2] = {
      {P(0, A - C - D), P(0.8, A - C - D)}, {P(0.8, A - B), P(0.8, A - C - D)}, {P(0.8, A - B), P(0.8 + G, A - B)},
      {P(0.8 + G, A - C), P(0.8 + G, A - B)}, {P(0.8 + G, A - C), P(0, A - C)}, {P(0, A), P(xw, A)},
      {P(xw, A + F), P(xw, A)}, {P(xw + E, A + F), P(xw + E, A - C)}, {P(xw + E, A - C), P(0.8 + G, A - C)},
  };
  for (const auto& l : lines) paint.line(l[0], l[1], kWhite);
  using V = GcGeVector2d;
  paint.dimension("D", P(0, A - C - D), P(0, A - C), P(-0.2, 0), V(0, -1), 0.1);
  paint.dimension("C", P(0, A - C), P(0, A), P(-0.2, 0), V(0, 1), 0.1);
  paint.dimension("G", P(0.8, A - B), P(0.8 + G, A - B), P(0.8, A - B - 0.5), V(1, 0), 0.1);
  paint.dimension("H", P(0.8 + G / 2 + H, A), P(0.8 + G / 2, A), P(0.8, A - B - 0.25), V(-1, 0), 0.1);
  paint.dimension("E", P(xw, A + 0.7 * F), P(xw + E, A + 0.7 * F), P(xw, A + 0.7 * F), V(1, 0), 0.0);
  paint.dimension("F", P(0.24, A), P(xw, A + F), P(0.24, 0), V(0, 1), 0.1);
  paint.levelMark("A", P(xw / 2, A), false);
  paint.levelMark("B", P(0.8 + G + 0.2, A - B), true);
  preview_.zoomExtents(0.05);
  preview_.redraw();
}

BOOL stripFoundationDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDialogIcon));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  exchangeSettings(false);
  drawPreview();
  return TRUE;
}

void stripFoundationDlg::OnOK() {
  if (exchangeSettings(true)) CDialog::OnOK();
}

void stripFoundationDlg::OnCancel() {
  exchangeSettings(true);
  CDialog::OnCancel();
}

void stripFoundationDlg::onPick(UINT id) {
  if (!exchangeSettings(true)) return;
  pickIndex = int(id) - firstPickId;
  EndDialog(kPickResult);
}

void stripFoundationDlg::onValueLeft(UINT) {
  exchangeSettings(true);
  drawPreview();
}

void stripFoundationDlg::onHelp() { showHelp(kHelpTopic, 0); }

LRESULT stripFoundationDlg::onQuery(WPARAM, LPARAM) { return 1; }

// ---------------------------------------------------------------------------

int stripFoundationCommand(const Export2D* table) {
  stripFoundationDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
  GcGePoint2d insertion(0.0, 0.0);
  T_rb_container held;
  const int units = export2d::getDrawingUnits(table);

  CString prompt1 = resourceString(kFirstPointPrompt), prompt2 = resourceString(kSecondPointPrompt);
  double a[3] = {0, 0, 0};
  if (export2d::getPoint(table, nullptr, prompt1, a) == RTNORM) {
    double b[3] = {0, 0, 0};
    if (export2d::getPoint(table, a, prompt2, b) != RTNORM) return -1;
    export2d::ucsToWcs(table, a, 0);
    export2d::ucsToWcs(table, b, 0);
    const GcGePoint2d first(a[0], a[1]), second(b[0], b[1]);
    // Without units per metre a pick gives no length: the box keeps its value.
    if (units != 0) {
      dialog.pickIndex = 6;
      dialog.pickedLength = first.distanceTo(second) / units;
    }
    insertion = first + (second - first) / 2.0;
  } else {
    CString prompt = resourceString(kSelectPrompt);
    if (export2d::selectEntities(table, prompt.GetString(), kPickOne, kReplaceKept) != RTNORM) return -1;
    if (export2d::selectEntities(table, nullptr, kKeptSelection, kLoadErasing) != RTNORM) return -1;
    const resbuf_16* entity = export2d::alt_entnext(table, 1);
    const bool single = entity && !export2d::alt_entnext(table, 0);
    const char* itemId = nullptr;
    int type = 0;
    if (!single || !isKvzInsert(entity, 'Z', 0, &itemId, &type, false)) {
      export2d::DXF_HEADER_BIN(table);
      export2d::DXF_EOF_BIN(table, -1);
      messageBoxRes(export2d::getMainWindow(table), MAKEINTRESOURCEA(kNotAPartMessage), MB_OK | MB_ICONINFORMATION,
                    MAKEINTRESOURCEA(kCaption));
      return -1;
    }
    held.assign(export2d::alt_entnext(table, 1));
    const resbuf_16* pairs = findKvzData(held.head());
    for (int i = 0; i < stripFoundationDlg::kValueCount; ++i)
      if (const char* value = pairs ? getDataValue(kKeys[i], pairs) : nullptr)
        dialog.values[i] = std::strtod(value, nullptr);
    dialog.editing = true;
  }

  for (;;) {
    INT_PTR result = dialog.DoModal();
    if (result == stripFoundationDlg::kPickResult) {
      GcGePoint2d first, second;
      if (pickTwo(table, first, second) && units != 0) dialog.pickedLength = first.distanceTo(second) / units;
      else dialog.pickIndex = -1;
      continue;
    }
    if (result != IDOK) {
      if (dialog.editing) {
        export2d::DXF_HEADER_BIN(table);
        export2d::DXF_EOF_BIN(table, -1);
      }
      return int(result);
    }
    break;
  }

  export2d::DXF_HEADER_BIN(table);
  if (dialog.editing) {
    resbuf_16* chain = held.headForWrite();
    for (int i = 0; i < stripFoundationDlg::kValueCount; ++i) setDataValue(kKeys[i], fixed3(dialog.values[i]), chain);
    export2d::alt_entmake_bin(table, chain);
  } else {
    partInsert part;
    part.loadFromDatabase(kStripFoundationId, 0, table);
    part.setPosition(insertion);
    part.setDirection(GcGeVector2d(1.0, 0.0));
    part.setConnectionIndex(0);
    for (int i = 0; i < stripFoundationDlg::kValueCount; ++i) part.setValue(kKeys[i], fixed3(dialog.values[i]));
    entProps props;
    CString layer = resourceString(kPartLayer);
    props.layer = layer.GetString();
    part.setEntityProps(props);
    if (part.generateGeometry(table, nullptr) != kPartOk) {
      messageBoxRes(export2d::getMainWindow(table), MAKEINTRESOURCEA(kNotCreatedMessage), MB_OK | MB_ICONERROR,
                    MAKEINTRESOURCEA(kCaption));
      export2d::DXF_EOF_BIN(table, -1);
      return -1;
    }
    part.insertToDrawing(table, 0);
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 1;
}
