#include "insulation/hatch_gen_dlg.h"

#include <cfloat>
#include <cstring>

#include "app/tool_dialog_help.h"
#include "app/vmx_app.h"
#include "insulation/hatch_pattern_draw.h"
#include "insulation/hatch_pattern_write.h"
#include "resbuf/resbuf16.h"
#include "shared/controls/delayed_wait.h"
#include "shared/controls/message_box_res.h"
#include "table/export2d_calls.h"

namespace {

constexpr char kSettingsFile[] = "DAT\\VLTOOLS.INI";
constexpr char kSection[] = "hatchGenDlg";
constexpr UINT kDialogIcon = 103;
constexpr UINT kCollapsedIcon = 116;
constexpr UINT kExpandedIcon = 117;
constexpr UINT kCollapsedTip = 325;
constexpr UINT kExpandedTip = 326;
constexpr UINT kAngleRefused = 160;
constexpr UINT kGenerateWait = 161;
constexpr UINT kPreviewWait = 162;
constexpr UINT kFileFilter = 159;
constexpr unsigned kHelpTopic = 137;
constexpr int kPreviewGap = 7;
constexpr int kRealDecimals = 6;

CString resourceText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

HICON moduleIcon(UINT id) { return LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)); }

void setReal(comboEditBox& box, double minimum, double maximum) {
  box.setValueKind(comboEditBox::kindReal);
  box.setDoubleRange(minimum, maximum);
  box.setPrecision(kRealDecimals);
}

void readReal(comboEditBox& box, double& target) {
  double value = 0;
  if (box.getDouble(value)) target = value;
}

// The history entry chosen in a box becomes its text.
void takeChosenEntry(comboEditBox& box) {
  const int chosen = box.GetCurSel();
  if (chosen < 0) return;
  CString text;
  box.GetLBText(chosen, text);
  box.setText(text);
}

}  // namespace

BEGIN_MESSAGE_MAP(hatchGenPreview, CStatic)
  ON_WM_PAINT()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void hatchGenPreview::OnPaint() {
  CPaintDC dc(this);
  owner_.paintPreview();
}

BOOL hatchGenPreview::OnMouseWheel(UINT, short delta, CPoint) {
  owner_.zoomPreview(delta);
  return TRUE;
}

BEGIN_MESSAGE_MAP(hatchGenToggle, CStatic)
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void hatchGenToggle::OnLButtonUp(UINT, CPoint) { owner_.toggleExpanded(); }

BEGIN_MESSAGE_MAP(hatchGenDlg, CDialog)
  ON_BN_CLICKED(hatchGenDlg::generateId, &hatchGenDlg::onGenerate)
  ON_BN_CLICKED(hatchGenDlg::writeId, &hatchGenDlg::onWrite)
  ON_BN_CLICKED(hatchGenDlg::pickBaseId, &hatchGenDlg::onPickBase)
  ON_BN_CLICKED(hatchGenDlg::pickExtentId, &hatchGenDlg::onPickExtent)
  ON_BN_CLICKED(hatchGenDlg::pickMovementId, &hatchGenDlg::onPickMovement)
  ON_BN_CLICKED(hatchGenDlg::appendId, &hatchGenDlg::onReshow)
  ON_BN_CLICKED(hatchGenDlg::newFileId, &hatchGenDlg::onReshow)
  ON_BN_CLICKED(hatchGenDlg::reshowId, &hatchGenDlg::onReshow)
  ON_CBN_SELCHANGE(hatchGenDlg::fileId, &hatchGenDlg::onFileChosen)
  ON_CBN_KILLFOCUS(hatchGenDlg::fileId, &hatchGenDlg::onReshow)
  ON_BN_CLICKED(hatchGenDlg::fileButtonId, &hatchGenDlg::onChooseFile)
  ON_BN_CLICKED(hatchGenDlg::helpId, &hatchGenDlg::onHelp)
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(hatchGenDlg::kQueryMessage, &hatchGenDlg::onQuery)
END_MESSAGE_MAP()

hatchGenDlg::hatchGenDlg(CWnd* parent, const Export2D* table)
    : CDialog(IDD, parent), table_(table), preview_(*this), toggle_(*this) {
  file_.setValueKind(comboEditBox::kindText);
  name_.setValueKind(comboEditBox::kindText);
  name_.setLengthRange(1, -1);
  description_.setValueKind(comboEditBox::kindText);
  description_.setLengthRange(0, -1);
  for (comboEditBox* box : {&baseX_, &baseY_, &movementX_, &movementY_}) setReal(*box, -DBL_MAX, DBL_MAX);
  for (comboEditBox* box : {&extentX_, &extentY_, &scaleX_, &scaleY_}) setReal(*box, 0.001, DBL_MAX);
  setReal(angleY_, 0.001, 179.999);
  setReal(angleZ_, 0.001, 90);
}

hatchGenDlg::~hatchGenDlg() = default;

void hatchGenDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, genQualityId, genQuality_);
  DDX_Control(dx, crvQualityId, crvQuality_);
  DDX_Control(dx, fileId, file_);
  DDX_Control(dx, nameId, name_);
  DDX_Control(dx, descriptionId, description_);
  DDX_Control(dx, baseXId, baseX_);
  DDX_Control(dx, baseYId, baseY_);
  DDX_Control(dx, extentXId, extentX_);
  DDX_Control(dx, extentYId, extentY_);
  DDX_Control(dx, movementXId, movementX_);
  DDX_Control(dx, movementYId, movementY_);
  DDX_Control(dx, scaleXId, scaleX_);
  DDX_Control(dx, scaleYId, scaleY_);
  DDX_Control(dx, angleYId, angleY_);
  DDX_Control(dx, angleZId, angleZ_);
  DDX_Control(dx, movementAngleId, movementAngle_);
  DDX_Control(dx, reshowId, reshow_);
  DDX_Control(dx, previewId, preview_);
  DDX_Control(dx, toggleId, toggle_);
  static const int frameIds[11] = {1085, 1532, 1538, 1539, 1540, 1541, 1542, 1543, 1544, 1545, 1546};
  for (int i = 0; i < 11; ++i) DDX_Control(dx, frameIds[i], frames_[i]);
}

CString hatchGenDlg::settingsFile() const { return CVMXApp::getUserFile(kSettingsFile, table_); }

HICON hatchGenDlg::dialogIcon() const { return moduleIcon(kDialogIcon); }

CString hatchGenDlg::standardPatternFile() const {
  CString folder;
  if (table_ && table_->getHostKind && table_->getHostKind() == 3 && table_->GetVarRb) {
    const resbuf_16* value = table_->GetVarRb("HATCHPAT", 5005);
    if (value && value->restype == 5005 && value->resval.rstring) {
      folder = value->resval.rstring;
      const int separator = folder.Find(';');
      if (separator >= 0) folder = folder.Left(separator);
      if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '\\') folder += '\\';
    }
  }
  if (folder.IsEmpty()) {
    char root[1024] = {0};
    if (table_ && table_->GetProfilePath) table_->GetProfilePath(1, root, int(sizeof root));
    folder = root;
    while (!folder.IsEmpty() && (folder[folder.GetLength() - 1] == '\\' || folder[folder.GetLength() - 1] == '/'))
      folder = folder.Left(folder.GetLength() - 1);
    folder += "\\SLB\\";
  }

  bool metric = false;
  if (table_ && table_->GetVarRb) {
    const resbuf_16* value = table_->GetVarRb("MEASUREMENT", 5003);
    metric = value && value->restype == 5003 && value->resval.rint != 0;
  }
  CString name;
  if (table_ && table_->GetEnvString) {
    char* env = table_->GetEnvString(metric ? "ISOHatch" : "ANSIHatch");
    name = env ? env : "";
    delete[] env;
  }
  if (name.IsEmpty()) {
    const bool icad = table_ && table_->getHostKind && table_->getHostKind() == 3;
    name = icad ? (metric ? "icadiso.pat" : "icad.pat") : "aclt.pat";
  }
  return folder + name;
}

BOOL hatchGenDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  tips_.Create(this);
  tips_.Activate(TRUE);
  tips_.AddTool(&toggle_, kExpandedTip);
  HICON icon = dialogIcon();
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  for (CSliderCtrl* slider : {&genQuality_, &crvQuality_}) {
    slider->SetRange(1, 100);
    slider->SetTicFreq(9);
  }

  // The boxes' histories (and the values of all but the tile's boxes).
  CString file = settingsFile();
  if (!file.IsEmpty()) {
    prf_store2 store(file, kSection);
    for (comboEditBox* box : {&file_, &name_, &description_, &movementX_, &movementY_, &scaleX_, &scaleY_,
                              &angleY_, &angleZ_})
      box->loadState(store, nullptr, true);
    for (comboEditBox* box : {&baseX_, &baseY_, &extentX_, &extentY_}) box->loadState(store, nullptr, false);
  }

  settings_.file = standardPatternFile();
  const bool startCollapsed = settings_.collapsed;
  showSettings(settings_);
  if (CWnd* write = GetDlgItem(writeId)) write->EnableWindow(FALSE);

  expanding_.init(this);
  for (int id : {int(generateId), int(writeId), int(IDCANCEL), int(helpId), int(toggleId)})
    if (CWnd* window = GetDlgItem(id)) expanding_.addMovingWindow(window);
  setToggleLook();

  generate();
  if (startCollapsed) toggleExpanded();
  return TRUE;
}

BOOL hatchGenDlg::PreTranslateMessage(MSG* msg) {
  tips_.RelayEvent(msg);
  return CDialog::PreTranslateMessage(msg);
}

LRESULT hatchGenDlg::onQuery(WPARAM, LPARAM) { return 1; }

void hatchGenDlg::readSettings(settings& target) {
  if (!m_hWnd) {
    if (&target != &settings_) target = settings_;
    return;
  }
  target.collapsed = expanding_.isCollapsed();
  target.genQuality = genQuality_.GetPos();
  target.crvQuality = crvQuality_.GetPos();
  target.append = IsDlgButtonChecked(appendId) == BST_CHECKED ? 1 : 0;
  CString text;
  if (description_.getText(text)) target.description = text;
  if (file_.getText(text)) target.file = text;
  if (target.append) {
    if (name_.getText(text)) target.name = text;
  } else {
    target.name = insulation::patternFileTitle(target.file.GetString()).c_str();
  }
  readReal(baseX_, target.baseX);
  readReal(baseY_, target.baseY);
  readReal(extentX_, target.extentX);
  readReal(extentY_, target.extentY);
  readReal(movementX_, target.movementX);
  readReal(movementY_, target.movementY);
  readReal(scaleX_, target.scaleX);
  readReal(scaleY_, target.scaleY);
  readReal(angleY_, target.angleY);
  readReal(angleZ_, target.angleZ);
  target.movementAddsAngle = movementAngle_.GetCheck() == BST_CHECKED ? 1 : 0;
  target.normalise();
  if (&target != &settings_) settings_ = target;
}

void hatchGenDlg::showSettings(const settings& source) {
  if (&source != &settings_) settings_ = source;
  if (!m_hWnd) return;
  const settings& s = settings_;
  CheckDlgButton(appendId, s.append ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(newFileId, s.append ? BST_UNCHECKED : BST_CHECKED);
  genQuality_.SetPos(s.genQuality);
  crvQuality_.SetPos(s.crvQuality);
  description_.setText(s.description);
  name_.EnableWindow(s.append ? TRUE : FALSE);
  name_.setText(s.name);
  if (file_.shownText() != s.file) file_.setText(s.file);
  baseX_.setDouble(s.baseX);
  baseY_.setDouble(s.baseY);
  extentX_.setDouble(s.extentX);
  extentY_.setDouble(s.extentY);
  movementX_.setDouble(s.movementX);
  movementY_.setDouble(s.movementY);
  scaleX_.setDouble(s.scaleX);
  scaleY_.setDouble(s.scaleY);
  angleY_.setDouble(s.angleY);
  angleZ_.setDouble(s.angleZ);
  movementAngle_.SetCheck(s.movementAddsAngle ? BST_CHECKED : BST_UNCHECKED);
}

void hatchGenDlg::readAndShow() {
  readSettings(settings_);
  showSettings(settings_);
}

void hatchGenDlg::generate() {
  settings fresh;
  readSettings(fresh);
  delayedWait wait(this, kGenerateWait);
  wait.setIcon(dialogIcon());
  wait.start(500);
  const std::vector<std::unique_ptr<GcGeCurve2d>> motif = collectMotif(settings_.curveApprox != 0);
  std::vector<const GcGeCurve2d*> curves;
  curves.reserve(motif.size());
  for (const auto& curve : motif) curves.push_back(curve.get());
  const int result = insulation::generateHatch(gen_, settings_.values(), curves);
  wait.stop();
  if (result == insulation::kHatchAngleRefused) {
    messageBoxRes(m_hWnd, kAngleRefused, MB_OK | MB_ICONERROR);
    return;
  }
  if (result != insulation::kHatchGenerated) return;
  if (CWnd* write = GetDlgItem(writeId)) write->EnableWindow(TRUE);
  redraw_ = true;
  if (preview_.m_hWnd) preview_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void hatchGenDlg::writePattern() {
  readSettings(settings_);
  const int result = insulation::writeGeneratedPattern(m_hWnd, this, dialogIcon(), gen_, settings_.file.GetString(),
                                                       settings_.name.GetString(),
                                                       settings_.description.GetString(), settings_.append != 0);
  if (result == insulation::kHatchWritten || result == insulation::kHatchWriteSlideError)
    if (CWnd* write = GetDlgItem(writeId)) write->EnableWindow(FALSE);
}

void hatchGenDlg::paintPreview() {
  if (!preview_.m_hWnd) return;
  CWnd* focus = CWnd::GetFocus();
  RECT client{};
  preview_.GetClientRect(&client);
  const CSize size(client.right - client.left, client.bottom - client.top);
  CClientDC target(&preview_);
  if (!cacheDc_.GetSafeHdc()) cacheDc_.CreateCompatibleDC(&target);
  if (!cacheBitmap_.m_hObject || size.cx != cacheSize_.cx || size.cy != cacheSize_.cy) {
    cacheBitmap_.DeleteObject();
    cacheBitmap_.CreateCompatibleBitmap(&target, size.cx, size.cy);
    cacheDc_.SelectObject(&cacheBitmap_);
    cacheSize_ = size;
    redraw_ = true;
  }
  if (redraw_) {
    delayedWait wait(this, kPreviewWait);
    wait.setIcon(dialogIcon());
    wait.start(500);
    insulation::drawPreview(cacheDc_.GetSafeHdc(), client, gen_, settings_.scaleFactor * settings_.extentX);
    wait.stop();
    redraw_ = false;
  }
  target.BitBlt(0, 0, size.cx, size.cy, &cacheDc_, 0, 0, SRCCOPY);
  if (focus && focus != CWnd::GetFocus()) focus->SetFocus();
}

void hatchGenDlg::zoomPreview(short delta) {
  settings_.scaleFactor *= 1.0 - delta / 3600.0;
  redraw_ = true;
  if (preview_.m_hWnd) preview_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL hatchGenDlg::OnMouseWheel(UINT, short delta, CPoint point) {
  if (!preview_.m_hWnd) return FALSE;
  RECT rect{};
  preview_.GetWindowRect(&rect);
  if (!PtInRect(&rect, point)) return FALSE;
  zoomPreview(delta);
  return TRUE;
}

void hatchGenDlg::setToggleLook() {
  const bool collapsed = expanding_.isCollapsed();
  toggle_.SetIcon(moduleIcon(collapsed ? kCollapsedIcon : kExpandedIcon));
  tips_.UpdateTipText(resourceText(collapsed ? kCollapsedTip : kExpandedTip), &toggle_);
}

void hatchGenDlg::fitPreviewHeight() {
  CWnd* cancel = GetDlgItem(IDCANCEL);
  if (!preview_.m_hWnd || !cancel) return;
  RECT previewRect{}, cancelRect{};
  preview_.GetWindowRect(&previewRect);
  ScreenToClient(&previewRect);
  cancel->GetWindowRect(&cancelRect);
  ScreenToClient(&cancelRect);
  const int height = cancelRect.top - kPreviewGap - previewRect.top;
  if (height > 0)
    preview_.SetWindowPos(nullptr, 0, 0, previewRect.right - previewRect.left, height, SWP_NOMOVE | SWP_NOZORDER);
}

void hatchGenDlg::toggleExpanded() {
  if (expanding_.isCollapsed()) {
    expanding_.expand();
    settings_.collapsed = false;
  } else {
    RECT line{};
    if (CWnd* frame = GetDlgItem(collapseLineId)) {
      frame->GetWindowRect(&line);
      ScreenToClient(&line);
    }
    expanding_.collapse(line.top);
    settings_.collapsed = true;
  }
  setToggleLook();
  fitPreviewHeight();
  redraw_ = true;
  if (preview_.m_hWnd) preview_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void hatchGenDlg::onGenerate() { generate(); }
void hatchGenDlg::onWrite() { writePattern(); }

void hatchGenDlg::onPickBase() { close(pickBaseResult); }
void hatchGenDlg::onPickExtent() { close(pickExtentResult); }
void hatchGenDlg::onPickMovement() { close(pickMovementResult); }

void hatchGenDlg::onReshow() { readAndShow(); }

void hatchGenDlg::onFileChosen() {
  takeChosenEntry(file_);
  readAndShow();
}

void hatchGenDlg::onChooseFile() {
  CString current = file_.shownText();
  CFileDialog dialog(FALSE, ".PAT", current, OFN_HIDEREADONLY, resourceText(kFileFilter), this);
  if (dialog.DoModal() != IDOK) return;
  file_.setText(dialog.GetPathName());
  readAndShow();
}

void hatchGenDlg::onHelp() { toolDialogHelp(kHelpTopic, table_); }

void hatchGenDlg::close(int result) {
  readSettings(settings_);
  CString file = settingsFile();
  if (!file.IsEmpty()) {
    prf_store2 store(file, kSection);
    for (comboEditBox* box : {&file_, &name_, &description_, &baseX_, &baseY_, &extentX_, &extentY_, &movementX_,
                              &movementY_, &scaleX_, &scaleY_, &angleY_, &angleZ_}) {
      CString text;
      if (box->getText(text) && !text.IsEmpty()) box->addHistory(text);
      box->saveState(store, nullptr, true);
    }
  }
  EndDialog(result);
}

void hatchGenDlg::OnOK() { close(IDOK); }

void hatchGenDlg::OnCancel() { close(IDCANCEL); }
