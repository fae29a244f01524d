// The height-note edit dialog (template 312): which changes editHNote makes
// to the notes the user selects afterwards (LINE, MOVE, SETTINGS, MIRROR),
// kept in section HNOTE_EDIT of the height-note settings file. Its
// parameters button ends it with 1000; the edit loop then runs the
// parameters dialog and shows it again.
#pragma once

#include "platform/afx/afx.h"
#include "table/export2d.h"

class hnoteEditDlg : public CDialog {
 public:
  enum {
    IDD = 312,
    lineId = 1020,
    moveId = 1360,
    settingsId = 1362,
    mirrorId = 1361,
    paramsId = 1364,
    helpId = 1013,
    paramsResult = 1000,
  };
  static constexpr unsigned kHelpTopic = 142;

  hnoteEditDlg(CWnd* parent, const Export2D* table);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The edit loop: the dialog until OK (1), Cancel (2) or 3; the
  // parameters dialog in between. -1 when a showing fails at once.
  INT_PTR runLoop();

  bool line = true;
  bool move = true;
  bool settings = false;
  bool mirror = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onCheck();
  void onParams();
  void onHelp();
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void storeOptions();

  const Export2D* table_;
  int lineCheck_ = 0, moveCheck_ = 0, settingsCheck_ = 0, mirrorCheck_ = 0;
};
