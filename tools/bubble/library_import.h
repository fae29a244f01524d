// The import dialog of the bubble schema library (template 348): a small
// modal window that starts the copy when it is first shown and closes
// itself when the copy ends, so that the user sees that work is going on.
// It copies one library database into another (the database library's
// ExportItem, which asks its questions through the caller's callback), or
// reads an exchange stream into the library.
//
// The exchange stream (little-endian, no header) is a run of records: a
// 32-bit tag (64 a folder, anything else an item), two texts of 32 bytes
// (A, B; the last byte counts as 0). A folder with text A is a top-level
// folder named A, with only text B a sub-folder named B; a folder with
// both texts empty is passed over. An item (named A, described by B) goes
// on: a 32-bit segment count n, n segments of 68 bytes (start and end
// point as four floats, a line type name of 52 bytes, empty for BYBLOCK),
// then width, height and a reserved value as doubles.
#pragma once

#include <vector>

#include "gcge/GcGePoint2d.h"
#include "kvzdbase/kvz_database.h"
#include "platform/afx/afx.h"
#include "platform/afx/cfile.h"
#include "platform/afx/dialog.h"

class bubbleImportDlg : public CDialog {
 public:
  static constexpr UINT IDD = 348;
  // Posted to itself when first shown: the copy runs.
  static constexpr UINT WM_START_IMPORT = 0x0400 + 100;

  explicit bubbleImportDlg(CWnd* parent = nullptr);

  kvzDatabase::Database* source = nullptr;
  kvzDatabase::Database* target = nullptr;
  kvzDatabase::ExportItemProc question = nullptr;
  void* user = nullptr;
  // With a stream it is read into the target; no source then.
  CFile* stream = nullptr;

 protected:
  BOOL OnInitDialog() override;
  // Enter and Escape cannot end the dialog while it works.
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT onStartImport(WPARAM, LPARAM);
  bool firstShow_ = false;

  DECLARE_MESSAGE_MAP()
};

// Copies the source database into the target in the dialog, modally:
// IDOK when the copy finished, IDCANCEL otherwise.
INT_PTR runImportDialog(bubbleImportDlg& dialog, kvzDatabase::Database* source,
                        kvzDatabase::Database* target, kvzDatabase::ExportItemProc question,
                        void* user);

// Runs the dialog reading the stream into the target.
INT_PTR runStreamImportDialog(bubbleImportDlg& dialog, CFile* stream, kvzDatabase::Database* target);

// The question of a library copy (template 349): yes (6), no (7), yes to
// all (OK, -10) or no to all (Cancel, -11). The title is the parent's
// when none is given.
class bubbleImportConfirmDlg : public CDialog {
 public:
  static constexpr UINT IDD = 349;
  static constexpr int kYesToAll = -10;
  static constexpr int kNoToAll = -11;

  explicit bubbleImportConfirmDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  CString question;
  const char* title = nullptr;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override { EndDialog(kYesToAll); }
  void OnCancel() override { EndDialog(kNoToAll); }
  void DoDataExchange(CDataExchange* dx) override;
  void onYes() { EndDialog(IDYES); }
  void onNo() { EndDialog(IDNO); }
  DECLARE_MESSAGE_MAP()

 private:
  CStatic text_;
};

namespace bubbleExchangeStream {

// One record of the stream.
struct record {
  enum kind { item = 0, folder = 1, subFolder = 2, empty = 3 };
  int kind = item;
  CString name;
  CString description;
  struct segment {
    GcGePoint2d from, to;
    CString lineType;  // "BYBLOCK" when the stream's is empty
  };
  std::vector<segment> segments;
  double width = 0.0, height = 0.0;
};

// The next record; false at the end of the stream or when it is cut (a
// short read; a segment count whose segments do not fit the bytes left).
bool read(CFile& stream, record& out);

// Reads the whole stream into the library (0 when it ended, 6 when it does
// not start with a top-level folder or an entry has no folder to go into,
// else the first failing database code; what was written before stays).
// Entries of the same name in the same folder are updated.
int import(kvzDatabase::Database& target, CFile& stream);

}  // namespace bubbleExchangeStream
