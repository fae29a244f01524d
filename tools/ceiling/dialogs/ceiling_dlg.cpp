// The ceiling dialog: its pages in the tab control, the page switch that
// applies the page it leaves, the modal loop with the picks in the drawing
// and the output of the ceiling on OK.
#include "ceiling/dialogs/ceiling_dlg.h"

#include "app/tool_dialog_help.h"
#include "app/ucs_matrices.h"
#include "shared/controls/message_box_res.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr UINT kEscapeQuestion = 88;
constexpr UINT kBeamsHelpTopic = 127;
constexpr UINT kPanelsHelpTopic = 128;
constexpr UINT kShapePrompt = 191;
constexpr UINT kPanelPrompt = 192;
constexpr DWORD kCaptionStyle = 0x00C00000;
constexpr DWORD kModalFrameStyle = 0x80;
constexpr const char* kMainSection = "ceilingDlgMain";
constexpr const char* kWindowPosition = "windowPosition";

}  // namespace

BEGIN_MESSAGE_MAP(ceilingDlg, CDialog)
  ON_NOTIFY(TCN_SELCHANGE, ceilingDlg::kTabsId, &ceilingDlg::onTabChange)
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
  ON_WM_DESTROY()
  ON_BN_CLICKED(ceilingDlg::kHelpId, &ceilingDlg::onHelp)
  ON_MESSAGE(ceilingDlg::kToolDialogMessage, &ceilingDlg::onToolDialog)
END_MESSAGE_MAP()

ceilingDlg::ceilingDlg(int mode, CWnd* parent)
    : CDialog(IDD, parent),
      data(mode == 0, mode != 0, -1),
      boundTab(data),
      beamsTab(data),
      panelsTab(data) {
  data.loadSettings(data.openSettingsStore("ceilingData"));
}

ceilingDlg::~ceilingDlg() {
  data.saveSettings(data.openSettingsStore("ceilingData"));
  data.reset();
}

void ceilingDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kTabsId, tabs);
}

int ceilingDlg::pageCount() const { return tabs.m_hWnd ? tabs.GetItemCount() : 0; }

CPropertyPage* ceilingDlg::pageAt(int index) const {
  if (index < 0 || index >= pageCount())
    return nullptr;
  if (index == 0)
    return const_cast<ceilingBoundTab*>(&boundTab);
  if (data.modeFlags & ceilingData::kBeamsMode)
    return const_cast<ceilingBeamAndFillingTab*>(&beamsTab);
  return const_cast<ceilingPanelsTab*>(&panelsTab);
}

void ceilingDlg::addPage(CPropertyPage& page) {
  auto& own = static_cast<ceilingPage&>(page);
  if (!own.createInside(*this))
    return;
  // A page is made without its caption and modal frame.
  page.ModifyStyle(kCaptionStyle | kModalFrameStyle, 0);
  CString title;
  page.GetWindowText(title);
  tabs.InsertItem(tabs.GetItemCount(), title.GetString());
  // The display area: the tab control less its row of tabs.
  CRect area;
  tabs.GetWindowRect(&area);
  ScreenToClient(&area);
  area.left += 4;
  area.top += 24;
  area.right -= 4;
  area.bottom -= 4;
  page.MoveWindow(&area);
}

BOOL ceilingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIconId));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);

  addPage(boundTab);
  if (data.modeFlags & ceilingData::kBeamsMode)
    addPage(beamsTab);
  else if (data.modeFlags & ceilingData::kPanelsMode)
    addPage(panelsTab);

  layout.addControl(&tabs, 15);
  for (int i = 0; i < pageCount(); ++i)
    layout.addControl(pageAt(i), 15);
  for (int id : {IDOK, IDCANCEL, int(kHelpId)})
    if (CWnd* button = GetDlgItem(id))
      layout.addControl(button, 12);
  layout.captureInitialSize(this);
  if (prf_store* store = data.openIniStore(kMainSection))
    layout.restoreWindowSize(this, *store, kWindowPosition);

  CPropertyPage* page = &boundTab;
  if (currentTab == 1 || currentTab == 2)
    page = pageCount() > 1 ? pageAt(1) : &boundTab;
  selectPage(page, true);

  if (replyMessage != 0 && pageAt(currentTab))
    pageAt(currentTab)->PostMessage(replyMessage, replyWParam, replyLParam);
  return TRUE;
}

void ceilingDlg::selectPage(CPropertyPage* page, bool force) {
  if (!force && pageAt(currentTab) && !pageAt(currentTab)->OnApply()) {
    tabs.SetCurSel(currentTab);
    return;
  }
  int index = -1;
  for (int i = 0; i < pageCount(); ++i) {
    if (pageAt(i) == page)
      index = i;
    else
      pageAt(i)->ShowWindow(SW_HIDE);
  }
  if (index < 0)
    return;
  if (tabs.GetCurSel() != index || force)
    tabs.SetCurSel(index);
  currentTab = index;
  page->OnReset();
  page->ShowWindow(SW_SHOW);
}

void ceilingDlg::onTabChange(NMHDR*, LRESULT* result) {
  selectPage(pageAt(tabs.GetCurSel()), false);
  if (result)
    *result = 0;
}

void ceilingDlg::OnOK() {
  for (int i = 0; i < pageCount(); ++i)
    pageAt(i)->OnApply();
  EndDialog(IDOK);
}

BOOL ceilingDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (messageBoxRes(m_hWnd, kEscapeQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void ceilingDlg::OnSize(UINT, int cx, int cy) { layout.onSize(this, cx, cy); }

void ceilingDlg::OnGetMinMaxInfo(MINMAXINFO* info) { layout.applyMinTrackSize(info); }

void ceilingDlg::OnDestroy() {
  if (prf_store* store = data.openIniStore(kMainSection))
    layout.saveWindowSize(this, *store, kWindowPosition);
  CDialog::OnDestroy();
}

void ceilingDlg::onHelp() {
  toolDialogHelp(pageAt(1) == &beamsTab ? kBeamsHelpTopic : kPanelsHelpTopic);
}

void ceilingDlg::requestPick(int action, UINT message, WPARAM wParam, LPARAM lParam) {
  pickAction = action;
  replyMessage = message;
  replyWParam = wParam;
  replyLParam = lParam;
  EndDialog(kPickResult);
}

void ceilingDlg::runPick(const Export2D* table) {
  switch (pickAction) {
    case kPickClosedBoundary: pickClosedBoundary(data, table); break;
    case kPickBoundaryPoints: pickBoundaryPoints(data, table, false); break;
    case kPickReferenceObjects: addReferenceCurves(data, boundTab.preview.scene, table, false); break;
    case kPickReferencePoints: addReferenceCurves(data, boundTab.preview.scene, table, true); break;
    case kPickOrigin: pickOriginAndDirection(data, table); break;
    case kPickObjectsForShape:
      selectIntoBuffer(table, MAKEINTRESOURCEA(kShapePrompt), &replyWParam);
      break;
    case kPickObjectsForPanel:
      selectIntoBuffer(table, MAKEINTRESOURCEA(kPanelPrompt), &replyWParam);
      break;
    default: break;
  }
}

int ceilingDlg::run(int mode) {
  const Export2D* table = findExport2D();
  ceilingDlg dialog(mode, CWnd::FromHandle(export2d::getMainWindow(table)));
  dialog.data.warnReadOnlyLibraries();

  const int first = pickBoundaryPoints(dialog.data, table, true);
  if (first == 2)
    return 0;
  if (first == 1 && pickClosedBoundary(dialog.data, table) != 0)
    return 0;

  dialog.data.fitOriginToBoundaries();
  const int units = dialog.data.drawingUnits;
  geTolScope tolerances(units > 0 ? double(units) : 1000.0);

  INT_PTR result = dialog.DoModal();
  while (result == kPickResult) {
    dialog.runPick(table);
    result = dialog.DoModal();
  }
  if (result == IDOK && table) {
    dialog.data.prepareDrawing();
    export2d::DXF_HEADER_BIN(table);
    dialog.data.emitPositions(nullptr, table);
    dialog.data.outputDescriptions(nullptr, table);
    export2d::DXF_EOF_BIN(table, 1);
  }
  return 0;
}
