// The dialog of the three point commands and the list of rejected lines.
//
// pointImportDlg runs in the mode its template gives: 199 import (read the
// input file), 357 insert (the labels of picked points), 361 refresh (new
// settings for points already drawn, with the keep entry wherever the
// points read back differ). It moves `settings` to and from its controls,
// keeps the settings and its combo histories in DAT\PointImport.DAT and, on
// OK, leaves in `points` what the command draws: the file's points
// (import), nothing (insert: the command adds the picked point) or the
// points the command collected before it ran (refresh).
//
// pointImportErrorsDlg lists the rejected lines of an import; its OK
// accepts the import without them.
#pragma once

#include <vector>

#include "drafting/points/point_import_settings.h"
#include "drafting/points/point_records.h"
#include "drafting/points/point_value_combo.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_history.h"
#include "shared/controls/dxf_preview_combo.h"
#include "shared/controls/owner_drawn_buttons.h"

class pointImportErrorsDlg : public CDialog {
 public:
  enum { IDD = 200, listId = 1319 };
  explicit pointImportErrorsDlg(CWnd* parent);

  pointImportErrorArray errors;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl list_;
};

class pointImportDlg : public CDialog {
 public:
  enum { importTemplate = 199, insertTemplate = 357, refreshTemplate = 361 };
  // The item data of the keep entry of the layer combos.
  static constexpr DWORD_PTR kKeepLayerKey = 0x8200;

  // The mode follows the template; the settings are reset.
  pointImportDlg(UINT templateId, CWnd* parent);

  pointImportSettings settings;
  pointTable points;

  int mode() const { return settings.mode; }

  // save: settings from the controls (false, the focus on the control,
  // when a value is missing or invalid); else the controls from the
  // settings. Then the enabled states.
  bool exchange(bool save);
  // Saves or loads the histories, the combo states and the settings in
  // PointImport.DAT; false when there is no profile file.
  bool storeState(bool save, bool skipNumber);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onClick();
  void onBrowse();
  void onHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  struct valueBox {
    int id;
    comboEditBoxSpec* box;
    double* value;
    bool* keep;
  };
  struct layerBox {
    int id;
    comboLayerKeys* box;
    CString* setting;
    CString* resolved;
  };
  struct itemBox {
    int id;
    CComboBox* box;
  };

  bool has(int id) const { return GetDlgItem(id) != nullptr; }
  void enable(int id, bool on);
  void updateEnabled();
  bool fail(CWnd& control);
  bool fail(int id);
  void fillItemCombos();
  void fillBlockMarks();
  bool saveValues();
  void loadValues();
  void appendKeepEntries();
  void removeKeepEntries();
  CString currentLayer() const;

  std::vector<valueBox> values_;
  std::vector<layerBox> layers_;
  CString keepText_;

  CComboBox coord1_, coord2_, coord3_, precision_, delimiter_, units_;
  comboLayerKeys pointLayer_{50, 374, 99}, numberLayer_{50, 374, 99}, codeLayer_{50, 374, 99},
      descLayer_{50, 374, 99}, blockLayer_{50, 374, 99};
  comboEditBoxSpec numberX_, numberY_, codeX_, codeY_, descX_, descY_, blockScale_, textSize_,
      textFactor_;
  CMyCheckBtn numberCheck_, codeCheck_, descCheck_, blockCheck_;
  CMyGroupBox group1321_, group1322_, group1323_, group1511_, group1532_, group1538_;
  cbDxfPreview marks_{1.5, 0};
};
