// The bubble dialog (template 329): up to three property pages on a tab
// control of its own (data 330, parameters 326, library 331), all editing
// one bubbleData store; the dialog switches and validates the pages, asks
// the schema question, keeps its window size and its two check boxes
// (place again, dialog again) and opens help.
//
// Modes: 0 all three pages, 1 the library page to choose a schema (read
// chosenSchema after OK), 2 the library page alone, 3 the parameters page
// alone. Pages end the dialog themselves (with the store's action code
// set) to ask for drawing input; the caller acts and opens it again.
#pragma once

#include <memory>
#include <vector>

#include "bubble/library_page.h"
#include "platform/afx/afx.h"
#include "shared/controls/resize_layout.h"

class bubbleData;
class bubbleDataPage;
class bubbleParamsPage;
class bubblePageLinks;
namespace kvzDatabase {
class Database;
}

class bubbleDlg : public CDialog, public bubbleLibraryDialogSide {
 public:
  enum {
    IDD = 329,
    placeAgainId = 1459,
    dialogAgainId = 1394,
    tabsId = 1466,
    helpId = 1013,
  };
  enum { kFull = 0, kChooseSchema = 1, kLibraryOnly = 2, kParametersOnly = 3 };
  static constexpr char kSizeSection[] = "BUBBLE_SHEET";
  static constexpr char kSizeKey[] = "RESIZE";

  // Makes the pages of the mode and writes the database, the pages and the
  // dialog into the store.
  bubbleDlg(CWnd* parent, bubbleData* store, kvzDatabase::Database* database, int mode);
  ~bubbleDlg() override;

  // 1 when the page is shown, 0 when the current page refused to apply.
  int switchToPage(CPropertyPage* page, bool force);
  // 0 the data page, 1 the library page, 2 the parameters page; the result
  // of the switch, 0 for a page the mode lacks.
  int showPage(int index);

  int mode() const { return mode_; }
  bubbleDataPage* dataPage() const { return dataPage_.get(); }
  bubbleParamsPage* paramsPage() const { return paramsPage_.get(); }
  // The library page (modes 0 to 2).
  CPropertyPage* libraryPage() const;
  bubbleLibraryPage* library() const { return libraryPage_.get(); }
  int currentTab() const { return current_; }

  // The schema chosen on the library page in modes 1 and 2 (id text).
  CString chosen;

  // What the library page asks of the dialog (bubbleLibraryDialogSide).
  int dialogMode() const override { return mode_; }
  CString& chosenSchema() override { return chosen; }
  void enableOk(bool enable) override;
  void closeWithOk() override { OnOK(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void onTabChange(NMHDR*, LRESULT* result);
  void onPlaceAgain();
  void onDialogAgain();
  void onHelp();
  BOOL OnHelpInfo(HELPINFO*);
  void OnSize(UINT type, int width, int height);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  DECLARE_MESSAGE_MAP()

 private:
  int pageCount() const { return int(pages_.size()); }
  CPropertyPage* pageAt(int index) const;
  void addPage(CPropertyPage* page);
  // Applies the page (FALSE: it refused); a refused page is shown.
  bool applied(CPropertyPage* page);
  bool allApplied();
  bool askSchemaQuestion();
  void saveSize();

  bubbleData* store_;
  kvzDatabase::Database* database_;
  int mode_;
  std::unique_ptr<bubbleDataPage> dataPage_;
  std::unique_ptr<bubbleParamsPage> paramsPage_;
  std::unique_ptr<bubbleLibraryPage> libraryPage_;
  // The data and library tabs linked (mode 0); goes before the pages.
  std::unique_ptr<bubblePageLinks> links_;
  std::vector<CPropertyPage*> pages_;  // by tab
  int current_ = -1;
  resizeLayout layout_;
  CButton placeAgain_, dialogAgain_;
  CTabCtrl tabs_;
};
