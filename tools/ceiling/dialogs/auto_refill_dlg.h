// The panel refill dialog of the automatic panel fill: for a panel the fill
// made to measure, the user either takes a panel of the panel library whose
// width and length fit (first choice) or gives a name and a thickness for
// the panel's own record (second choice).
#pragma once

#include <string>

#include "ceiling/model/ceiling_data.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"

class ceilingAutoRefillDlg : public CDialog {
 public:
  enum {
    IDD = 178,
    kIconId = 103,
    kGroupsId = 1215,
    kPanelsId = 1216,
    kLibraryChoiceId = 1168,
    kNewChoiceId = 1169,
    kThicknessId = 1099,
    kNameId = 1097,
    kThicknessLabelId = 1115,
    kNameLabelId = 1116,
    kGroupLabelId = 1183,
    kPanelLabelId = 1217,
  };
  enum choiceKind { kChoiceNone = 0, kChoiceLibrary = 1, kChoiceNew = 2 };
  static constexpr const char* kSection = "ceilingAutoRefillDlg";

  ceilingAutoRefillDlg(ceilingData& data, double width, double length, double thickness, CWnd* parent);

  // The chosen library panel while the first choice is active, else null.
  panelsItem* selectedPanel() const { return choice == kChoiceLibrary ? chosenPanel : nullptr; }
  // True with the name and thickness while the second choice is active.
  bool newPanel(std::string& name, double& panelThickness) const;

  // Lists the fitting panels of the group selected in the groups combo;
  // the first becomes the chosen panel. Answers how many were listed.
  int listPanels();
  // Whether a panel fits the required width and length.
  bool fits(const panelsItem& panel) const;

  ceilingData& data;
  double requiredWidth;
  double requiredLength;
  double suggestedThickness;
  int choice = kChoiceNone;
  panelsItem* chosenPanel = nullptr;
  std::string name;
  double thickness;
  comboEditBox thicknessBox;
  comboEditBox nameBox;
  CComboBox groups;
  CComboBox panels;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void onGroupChange() { listPanels(); }
  void onPanelChange();
  void onLibraryChoice() { activate(kChoiceLibrary); }
  void onNewChoice() { activate(kChoiceNew); }
  DECLARE_MESSAGE_MAP()

 private:
  void activate(int which);
  void saveBoxes();
};
