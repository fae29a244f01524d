// The import dialog of the bubble schema library (template 348): a small
// modal window that starts the copy when it is first shown and closes
// itself when the copy ends, so that the user sees that work is going on.
// It copies one library database into another (the database library's
// ExportItem, which asks its questions through the caller's callback).
#pragma once

#include "kvzdbase/kvz_database.h"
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
