#include "menus/image_menu.h"

#include <algorithm>
#include <cstring>

#include "platform/modules.h"
#include "platform/ui.h"
#include "table/export2d.h"
#include "table/export_cast.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr UINT kRepaintNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
constexpr int kRenderSupersampling = 4;

// vlcore's export that types a text on the current document's command line,
// found by name on the loaded VARLEK2D.ARX.
using altSendProc = void (*)(const char* commands);

// A data root of slot 42 (allUsers 0: the user's, 1: the common one) without
// its trailing separators; empty without the table or the slot.
std::string dataRoot(const Export2D* table, int allUsers) {
  char root[1024] = "";
  if (table && table->GetProfilePath) table->GetProfilePath(allUsers, root, sizeof root);
  std::size_t length = std::strlen(root);
  while (length > 0 && (root[length - 1] == '\\' || root[length - 1] == '/')) --length;
  return std::string(root, length);
}

bool endsWithSlb(const std::string& name) {
  if (name.size() < 5) return false;
  const char* tail = name.c_str() + name.size() - 4;
  const char* slb = ".slb";
  for (int i = 0; i < 4; ++i)
    if ((tail[i] >= 'A' && tail[i] <= 'Z' ? tail[i] - 'A' + 'a' : tail[i]) != slb[i]) return false;
  return true;
}

}  // namespace

// The cell.

BEGIN_MESSAGE_MAP(vlSLDBtn, CButton)
  ON_WM_PAINT()
  ON_MESSAGE(WM_USER, &vlSLDBtn::onPictureDone)
END_MESSAGE_MAP()

void vlSLDBtn::bind(vlAdeskSLD_GR_GDI* painter, vlAdeskSLD::Cache* cache, const vlImageMenuItem* item,
                    GR_GDI_Job* job) {
  painter_ = painter;
  cache_ = cache;
  item_ = item;
  job_ = job;
  slide_ = nullptr;
}

void vlSLDBtn::OnPaint() {
  CPaintDC dc(this);
  RECT r;
  GetClientRect(&r);
  auto fill = [&](COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  };
  if (!painter_) {
    fill(background_);
    return;
  }
  if (job_ && scheduler_) {
    if (job_->queued) {
      // Refused while pending, running or finished: only a dropped render
      // is queued again.
      scheduler_->addJob(job_);
    } else if (painter_->prepare(r.right - r.left, r.bottom - r.top)) {
      painter_->setBackground(background_);
      painter_->setSupersampling(kRenderSupersampling);
      job_->cache = cache_;
      job_->painter = painter_;
      job_->slide = slide_;
      job_->item = item_;
      job_->window = m_hWnd;
      job_->queued = true;
      scheduler_->addJob(job_);
    }
  }
  bool checked = GetCheck() == BST_CHECKED;
  if (painter_->isReady()) {
    if (checked) {
      fill(0xFFFFFF);
      painter_->blit(dc, POINT{r.left, r.top}, SRCINVERT);
    } else {
      painter_->blit(dc, POINT{r.left, r.top}, SRCCOPY);
    }
  } else {
    fill(checked ? background_ ^ 0xFFFFFF : background_);
  }
  if (GetFocus() == this) {
    InflateRect(&r, -2, -2);
    DrawFocusRect(dc, &r);
  }
}

LRESULT vlSLDBtn::onPictureDone(WPARAM, LPARAM) {
  RedrawWindow(nullptr, nullptr, kRepaintNow);
  return 0;
}

// The dialog.

BEGIN_MESSAGE_MAP(vlImageMenuDlg, CDialog)
  ON_LBN_SELCHANGE(kImageMenuList, &vlImageMenuDlg::onListSelection)
  ON_CONTROL_RANGE(BN_CLICKED, kImageMenuFirstCell, kImageMenuLastCell, &vlImageMenuDlg::onCellClicked)
  ON_BN_CLICKED(kImageMenuPrevious, &vlImageMenuDlg::onPrevious)
  ON_BN_CLICKED(kImageMenuNext, &vlImageMenuDlg::onNext)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

vlImageMenuDlg::vlImageMenuDlg(CWnd* parent) : CDialog(IDD, parent), scheduler_(-1) {}

vlImageMenuDlg::~vlImageMenuDlg() {
  scheduler_.stop();
  deleteParts();
}

void vlImageMenuDlg::deleteParts() {
  jobs_.reset();
  cells_.reset();
  cellCount_ = 0;
  cache_.reset();
  painters_.reset();
}

int vlImageMenuDlg::run(const std::string& title, const vlImageMenuItem* items, int count) {
  if (count <= 0 || !items) return -1;
  title_ = &title;
  items_ = items;
  count_ = count;
  INT_PTR result = DoModal();
  scheduler_.cancelAll();
  deleteParts();
  return result == IDOK ? selection_ : -1;
}

void vlImageMenuDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kImageMenuList, list_);
  DDX_Control(dx, kImageMenuFrame, frame_);
  DDX_Control(dx, kImageMenuNext, next_);
  DDX_Control(dx, kImageMenuPrevious, previous_);
}

BOOL vlImageMenuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  selection_ = -1;
  SetWindowText(title_ ? title_->c_str() : "");

  RECT spacing{0, 0, horizontalSpacing_, verticalSpacing_};
  MapDialogRect(&spacing);
  int spaceX = spacing.right, spaceY = spacing.bottom;
  RECT area;
  frame_.GetWindowRect(&area);
  ScreenToClient(&area);
  int cellWidth = (area.right - area.left - spaceX * (columns_ - 1)) / columns_;
  int cellHeight = (area.bottom - area.top - spaceY * (rows_ - 1)) / rows_;
  if (cellWidth <= 0 || cellHeight <= 0) {
    EndDialog(3);
    return TRUE;
  }

  cellCount_ = columns_ * rows_;
  cells_ = std::make_unique<vlSLDBtn[]>(std::size_t(cellCount_));
  cache_ = std::make_unique<vlAdeskSLD::Cache>();
  painters_ = std::make_unique<vlAdeskSLD_GR_GDI[]>(std::size_t(count_));
  jobs_ = std::make_unique<GR_GDI_Job[]>(std::size_t(count_));
  for (int i = 0; i < count_; ++i) jobs_[std::size_t(i)].setPriority(count_ - i);

  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      int n = row * columns_ + column;
      DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (n == 0 ? WS_GROUP : 0);
      int x = area.left + column * (cellWidth + spaceX);
      int y = area.top + row * (cellHeight + spaceY);
      vlSLDBtn& cell = cells_[std::size_t(n)];
      cell.Create("", style, RECT{x, y, x + cellWidth, y + cellHeight}, this, UINT(kImageMenuFirstCell + n));
      cell.setBackgroundColor(cellColor_);
      cell.setScheduler(&scheduler_);
    }
  }
  showPage(0);
  for (int i = 0; i < count_; ++i) list_.AddString(items_[i].label.c_str());
  return TRUE;
}

void vlImageMenuDlg::showPage(int start) {
  start = std::max(std::min(start, count_), 0);
  // The renders of the old page stop and are dropped; finished ones stay.
  if (start != first_) scheduler_.pause(true);
  first_ = start;
  int chosen = list_.GetCurSel();
  for (int n = 0; n < cellCount_; ++n) {
    int j = start + n;
    vlSLDBtn& cell = cells_[std::size_t(n)];
    if (j < count_)
      cell.bind(&painters_[std::size_t(j)], cache_.get(), &items_[j], &jobs_[std::size_t(j)]);
    else
      cell.bind(nullptr, cache_.get(), nullptr, nullptr);
    cell.EnableWindow(j < count_);
    cell.SetCheck(j == chosen ? BST_CHECKED : BST_UNCHECKED);
    cell.RedrawWindow(nullptr, nullptr, kRepaintNow);
  }
}

void vlImageMenuDlg::updatePageButtons() {
  previous_.EnableWindow(first_ != 0);
  next_.EnableWindow(first_ + cellCount_ < count_);
}

void vlImageMenuDlg::onListSelection() {
  int chosen = list_.GetCurSel();
  selection_ = chosen;
  if (cellCount_ > 0) showPage(chosen - chosen % cellCount_);
  updatePageButtons();
}

void vlImageMenuDlg::onCellClicked(UINT id) {
  selection_ = first_ + int(id) - kImageMenuFirstCell;
  list_.SetCurSel(selection_);
}

void vlImageMenuDlg::onPrevious() {
  showPage(first_ - cellCount_);
  updatePageButtons();
}

void vlImageMenuDlg::onNext() {
  showPage(first_ + cellCount_);
  updatePageButtons();
}

void vlImageMenuDlg::OnDestroy() {
  scheduler_.pause(true);
  CDialog::OnDestroy();
}

// The command.

int runImageMenu(const char* menuFile, const char* submenu) {
  if (!menuFile || !submenu) return -1;
  Export2D* table = findExport2D();
  std::string menuPath = dataRoot(table, 0) + "\\MENU\\" + menuFile;
  std::string libraryFolder = dataRoot(table, 1) + "\\SLB\\";

  vlImageMenu menu;
  readImageMenuFile(menu, menuPath.c_str());
  auto found = std::find_if(menu.begin(), menu.end(), [&](const vlImageSubmenu& candidate) {
    return std::find(candidate.names.begin(), candidate.names.end(), submenu) != candidate.names.end();
  });
  if (found == menu.end()) return -1;
  for (vlImageMenuItem& item : found->items) {
    if (!endsWithSlb(item.library)) item.library += ".slb";
    item.library = libraryFolder + item.library;
  }

  int index = -1;
  {
    vlImageMenuDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)));
    index = dialog.run(found->title, found->items.data(), int(found->items.size()));
  }
  if (index != -1) {
    // Nothing is sent when vlcore's export cannot be found.
    HMODULE core = GetModuleHandleA("VARLEK2D.ARX");
    auto send = core ? vl::exportAs<altSendProc>(GetProcAddress(core, "alt_send")) : nullptr;
    if (send) send((found->items[std::size_t(index)].command + "\n").c_str());
  }
  return 0;
}
