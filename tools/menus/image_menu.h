// The slide image menu: one submenu of an image-menu file shown as a modal
// dialog, a list of the entries' labels beside a grid of cells, each cell
// the slide picture of one entry, 4 x 5 cells a page. Pictures are rendered
// in the background, one render job and one painter per entry, through a
// slide cache that lives as long as the dialog; the chosen entry's command
// goes to the host.
//
// Entries are referred to by index everywhere (list position, cell binding,
// the result), so the list keeps the order the labels are added in.
#pragma once

#include <memory>
#include <string>

#include "platform/afx/afx.h"
#include "shared/jobs/job_scheduler.h"
#include "shared/slides/gdi_painter.h"
#include "shared/slides/image_menu_file.h"
#include "shared/slides/render_job.h"
#include "shared/slides/slide_cache.h"

constexpr UINT kImageMenuDialog = 371;
constexpr int kImageMenuList = 1001;
constexpr int kImageMenuFrame = 1002;
constexpr int kImageMenuNext = 3;
constexpr int kImageMenuPrevious = 1000;
// Cell n of the page is control kImageMenuFirstCell + n.
constexpr int kImageMenuFirstCell = 30000;
constexpr int kImageMenuLastCell = 30200;

// One cell: a radio button that paints itself. Bound to an entry, it shows
// the entry's picture once rendered (queuing the render when it first
// paints), inverted on white while checked; unbound or not yet rendered, its
// background colour (inverted while checked).
class vlSLDBtn : public CButton {
 public:
  // Binds the cell to an entry (all null: to nothing).
  void bind(vlAdeskSLD_GR_GDI* painter, vlAdeskSLD::Cache* cache, const vlImageMenuItem* item, GR_GDI_Job* job);
  void setBackgroundColor(COLORREF color) { background_ = color; }
  void setScheduler(vlJobScheduler* scheduler) { scheduler_ = scheduler; }

 protected:
  void OnPaint();
  LRESULT onPictureDone(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF background_ = 0;
  vlAdeskSLD::Slide* slide_ = nullptr;  // handed to the job; always null
  vlAdeskSLD_GR_GDI* painter_ = nullptr;
  vlAdeskSLD::Cache* cache_ = nullptr;
  const vlImageMenuItem* item_ = nullptr;
  GR_GDI_Job* job_ = nullptr;
  vlJobScheduler* scheduler_ = nullptr;
};

class vlImageMenuDlg : public CDialog {
 public:
  enum { IDD = kImageMenuDialog };
  explicit vlImageMenuDlg(CWnd* parent);
  ~vlImageMenuDlg() override;

  // Shows the entries (owned by the caller) under the title; the chosen
  // entry's index, or -1 when none was chosen, the dialog was cancelled or
  // there are no entries (then nothing is shown).
  int run(const std::string& title, const vlImageMenuItem* items, int count);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void onListSelection();
  void onCellClicked(UINT id);
  void onPrevious();
  void onNext();
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void showPage(int start);
  void updatePageButtons();
  void deleteParts();

  const vlImageMenuItem* items_ = nullptr;
  int count_ = 0;
  const std::string* title_ = nullptr;
  std::unique_ptr<vlSLDBtn[]> cells_;
  int cellCount_ = 0;
  std::unique_ptr<vlAdeskSLD::Cache> cache_;
  std::unique_ptr<vlAdeskSLD_GR_GDI[]> painters_;
  vlJobScheduler scheduler_;  // one worker per processor, stopped with the dialog object
  std::unique_ptr<GR_GDI_Job[]> jobs_;
  int first_ = 0;
  int selection_ = -1;
  int columns_ = 4;
  int rows_ = 5;
  int horizontalSpacing_ = 5, verticalSpacing_ = 5;  // dialog units
  COLORREF cellColor_ = 0;

  CListBox list_;
  CStatic frame_;
  CButton next_;
  CButton previous_;
};

// The command: shows submenu `submenu` of the image-menu file `menuFile`
// (in the MENU folder of the user's data root) and sends the chosen
// entry's command to the host. 0 when the submenu was found, -1 when not
// (also when the file cannot be read).
int runImageMenu(const char* menuFile, const char* submenu);
