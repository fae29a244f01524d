// The load-data dialog (template 356): pairs of column name and value to
// copy into the bubble being edited, each row with a check box. With the
// bubble store, three cascading lists choose an entry of the used-bubbles
// library (action, mask, description) whose columns are offered; without
// it, the caller's rows are offered. OK leaves the ticked rows in names
// and values.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/multiline_list.h"

class bubbleData;

class bubbleLoadDataDlg : public CDialog {
 public:
  static constexpr UINT IDD = 356;
  // An empty used-bubbles library; the title without a store.
  static constexpr UINT kNothingToLoad = 550;
  static constexpr UINT kAttributesTitle = 556;

  explicit bubbleLoadDataDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  // In: the names the caller has (with a store) or the rows offered with
  // their values (without one). Out on IDOK: the ticked rows.
  CStringArray names;
  CStringArray values;
  bubbleData* store = nullptr;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void onActionChanged();
  void onMaskChanged();
  void onDescriptionChanged();
  DECLARE_MESSAGE_MAP()

 private:
  static CString selected(CComboBox& box);

  CComboBox masks_;
  CComboBox descriptions_;
  CComboBox actions_;
  multilineList list_;
  CStringArray rowNames_;
  CStringArray rowValues_;
  CArray<int> rowChecks_;
};
