#include "bubble/bubble_dlg.h"

#include "bubble/bubble_data.h"
#include "bubble/data_page.h"
#include "bubble/page_links.h"
#include "bubble/params_page.h"
#include "bubble/schema_question_dlg.h"
#include "shared/controls/show_help.h"
#include "stores/narrow_stores.h"

namespace {

constexpr DWORD kCaptionStyle = 0x00C00000;
constexpr DWORD kModalFrameStyle = 0x80;
constexpr UINT kIconId = 103;
constexpr int kTabTabAction = 3;

}  // namespace

BEGIN_MESSAGE_MAP(askBubbleSchemeDlg, CDialog)
  ON_BN_CLICKED(IDNO, &askBubbleSchemeDlg::OnNo)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(bubbleDlg, CDialog)
  ON_NOTIFY(TCN_SELCHANGE, bubbleDlg::tabsId, &bubbleDlg::onTabChange)
  ON_BN_CLICKED(bubbleDlg::placeAgainId, &bubbleDlg::onPlaceAgain)
  ON_BN_CLICKED(bubbleDlg::dialogAgainId, &bubbleDlg::onDialogAgain)
  ON_BN_CLICKED(bubbleDlg::helpId, &bubbleDlg::onHelp)
  ON_WM_HELPINFO()
  ON_WM_SIZE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

bubbleDlg::bubbleDlg(CWnd* parent, bubbleData* store, kvzDatabase::Database* database, int mode)
    : CDialog(IDD, parent), store_(store), database_(database), mode_(mode) {
  if (mode_ == kFull) dataPage_ = std::make_unique<bubbleDataPage>(store_);
  if (mode_ == kFull || mode_ == kParametersOnly) paramsPage_ = std::make_unique<bubbleParamsPage>(store_);
  if (mode_ != kParametersOnly) {
    libraryPage_ = std::make_unique<bubbleLibraryPage>(database_, store_);
    libraryPage_->setDialog(this);
    if (dataPage_) links_ = std::make_unique<bubblePageLinks>(*dataPage_, *libraryPage_);
  }
  if (store_) {
    store_->schemaDatabase = database_;
    store_->dataPage = dataPage_.get();
    store_->paramsPage = paramsPage_.get();
    store_->libraryPage = libraryPage_.get();
    store_->dialog = this;
  }
}

bubbleDlg::~bubbleDlg() {
  if (store_ && store_->dialog == this) {
    store_->dataPage = nullptr;
    store_->paramsPage = nullptr;
    store_->libraryPage = nullptr;
    store_->dialog = nullptr;
  }
}

void bubbleDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, placeAgainId, placeAgain_);
  DDX_Control(dx, dialogAgainId, dialogAgain_);
  DDX_Control(dx, tabsId, tabs_);
}

CPropertyPage* bubbleDlg::libraryPage() const { return libraryPage_.get(); }

CPropertyPage* bubbleDlg::pageAt(int index) const {
  return index >= 0 && index < pageCount() ? pages_[std::size_t(index)] : nullptr;
}

void bubbleDlg::addPage(CPropertyPage* page) {
  if (!page || !page->Create(page->templateId(), this)) return;
  page->ModifyStyle(kCaptionStyle | kModalFrameStyle, 0);
  CString title;
  page->GetWindowText(title);
  tabs_.InsertItem(tabs_.GetItemCount(), title.GetString());
  pages_.push_back(page);
  // The display area: the tab control less its row of tabs.
  CRect area;
  tabs_.GetWindowRect(&area);
  ScreenToClient(&area);
  area.left += 4;
  area.top += 24;
  area.right -= 4;
  area.bottom -= 4;
  page->MoveWindow(&area);
  page->ShowWindow(SW_HIDE);
}

BOOL bubbleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIconId));
  SetIcon(icon, TRUE);
  SetIcon(icon, FALSE);
  // The pages show the angles relative to the user coordinate system.
  if (store_) store_->current.toUcs();

  addPage(dataPage_.get());
  addPage(paramsPage_.get());
  addPage(libraryPage_.get());
  if (pageCount() > 0) switchToPage(pageAt(0), true);

  layout_.addControl(&tabs_, 15);
  for (CPropertyPage* page : pages_) layout_.addControl(page, 15);
  for (int id : {IDOK, IDCANCEL, int(helpId)})
    if (CWnd* button = GetDlgItem(id)) layout_.addControl(button, 12);
  layout_.addControl(&dialogAgain_, 6);
  layout_.addControl(&placeAgain_, 6);
  layout_.captureInitialSize(this);

  if (store_) {
    if (store_->editing) placeAgain_.EnableWindow(FALSE);
    dialogAgain_.SetCheck(store_->dialogAgain ? BST_CHECKED : BST_UNCHECKED);
    placeAgain_.SetCheck(store_->placeAgain ? BST_CHECKED : BST_UNCHECKED);
  }
  if (mode_ != kFull) {
    placeAgain_.EnableWindow(FALSE);
    dialogAgain_.EnableWindow(FALSE);
  }
  if (store_ && !store_->profileIni.IsEmpty()) {
    prf_store settings;
    if (settings.open(store_->profileIni.GetString(), kSizeSection)) layout_.restoreWindowSize(this, settings, kSizeKey);
  }

  if (dataPage_) dataPage_->initContent();
  if (libraryPage_) libraryPage_->startUp();
  if (store_) showPage(store_->startTab);
  if (libraryPage_ && pageAt(current_) != libraryPage_.get()) libraryPage_->ShowWindow(SW_HIDE);
  return TRUE;
}

int bubbleDlg::switchToPage(CPropertyPage* page, bool force) {
  CPropertyPage* shown = pageAt(current_);
  if (!force && shown) {
    int action = store_ ? store_->dialogAction : 0;
    if (store_) store_->dialogAction = kTabTabAction;
    BOOL accepted = shown->OnApply();
    if (store_) store_->dialogAction = action;
    if (!accepted) {
      tabs_.SetCurSel(current_);
      return 0;
    }
    if (tabs_.GetCurSel() == 0 && dataPage_) dataPage_->showSchema(-1);
  }
  int index = -1;
  for (int i = 0; i < pageCount(); ++i) {
    if (pageAt(i) == page)
      index = i;
    else
      pageAt(i)->ShowWindow(SW_HIDE);
  }
  if (index < 0) return 0;
  if (tabs_.GetCurSel() != index) tabs_.SetCurSel(index);
  current_ = index;
  page->OnReset();
  page->ShowWindow(SW_SHOW);
  return 1;
}

int bubbleDlg::showPage(int index) {
  CPropertyPage* page = nullptr;
  switch (index) {
    case 0: page = dataPage_.get(); break;
    case 1: page = libraryPage_.get(); break;
    case 2: page = paramsPage_.get(); break;
    default: return 0;
  }
  return page ? switchToPage(page, false) : 0;
}

void bubbleDlg::onTabChange(NMHDR*, LRESULT* result) {
  switchToPage(pageAt(tabs_.GetCurSel()), false);
  if (result) *result = 0;
}

bool bubbleDlg::applied(CPropertyPage* page) {
  if (!page || page->OnApply()) return true;
  if (pageAt(current_) != page) switchToPage(page, true);
  return false;
}

bool bubbleDlg::allApplied() {
  return applied(dataPage_.get()) && applied(paramsPage_.get()) && applied(libraryPage_.get());
}

// After the pages applied: the item selected on the library tab differs
// from the one the data page remembers showing, the data page offers the
// question and its schema box (1518) is ticked. False when the dialog stays
// open.
bool bubbleDlg::askSchemaQuestion() {
  if (!libraryPage_ || !dataPage_ || mode_ == kChooseSchema) return true;
  if (store_ && store_->dialogAction != 0) return true;
  const bubbleDbSharedData& shared = libraryPage_->shared();
  const int selected = shared.lastSelectedItem();
  if (selected == -1 || selected == shared.shownSchema) return true;
  if (!dataPage_->schemaQuestion || !dataPage_->IsDlgButtonChecked(bubbleDataPage::schemaEnabledId)) return true;
  askBubbleSchemeDlg question(this);
  const INT_PTR answer = question.DoModal();
  if (answer == IDCANCEL) return false;
  if (answer == IDOK) {
    dataPage_->schemaQuestion = false;
    dataPage_->showSchema(selected);
    const bool again = allApplied();
    dataPage_->schemaQuestion = true;
    return again;
  }
  return true;
}

void bubbleDlg::OnOK() {
  if (!allApplied()) return;
  if (!askSchemaQuestion()) return;
  if (store_) store_->current.toWcs();
  saveSize();
  EndDialog(IDOK);
}

void bubbleDlg::OnCancel() {
  if (store_) store_->current.toWcs();
  saveSize();
  EndDialog(IDCANCEL);
}

void bubbleDlg::saveSize() {
  if (!store_ || store_->profileIni.IsEmpty()) return;
  prf_store settings;
  if (settings.open(store_->profileIni.GetString(), kSizeSection)) layout_.saveWindowSize(this, settings, kSizeKey);
}

void bubbleDlg::onPlaceAgain() {
  if (store_) store_->placeAgain = placeAgain_.GetCheck() == BST_CHECKED;
}

void bubbleDlg::onDialogAgain() {
  if (store_) store_->dialogAgain = dialogAgain_.GetCheck() == BST_CHECKED;
}

void bubbleDlg::onHelp() {
  const char* topic = "::/html/vllt0p2r.htm";
  if (mode_ == kChooseSchema)
    topic = "::/html/vllt0u1w.htm";
  else if (mode_ != kLibraryOnly && pageAt(current_) && pageAt(current_) == dataPage_.get())
    topic = "::/html/vllt0p2p.htm";
  else if (mode_ != kLibraryOnly && pageAt(current_) && pageAt(current_) == paramsPage_.get())
    topic = "::/html/vllt0p2q.htm";
  showHelp(topic);
}

BOOL bubbleDlg::OnHelpInfo(HELPINFO*) {
  onHelp();
  return TRUE;
}

void bubbleDlg::OnSize(UINT, int width, int height) { layout_.onSize(this, width, height); }

void bubbleDlg::OnGetMinMaxInfo(MINMAXINFO* info) { layout_.applyMinTrackSize(info); }

void bubbleDlg::enableOk(bool enable) {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(enable ? TRUE : FALSE);
}

