// The two small dialogs of the panels page: the panel mark settings of the
// ceiling (`ceilingPanelsDesc`) and the name of a new, empty panel action
// (`ceilingPanelsNewActionDlg`).
#pragma once

#include <string>

#include "ceiling/model/ceiling_data.h"
#include "platform/afx/afx.h"
#include "shared/controls/color_combo.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/owner_drawn_buttons.h"

// The mask text a box holds: cut before the first "(", "[" or "{", trimmed;
// false unless 1 to 3 characters remain.
bool panelMaskFromText(const char* text, std::string& mask);

class ceilingPanelsDesc : public CDialog {
 public:
  enum {
    IDD = 149,
    kMaskId = 1188,
    kDigitsId = 1189,
    kTextHeightId = 1190,
    kWidthFactorId = 1192,
    kDiameterId = 1193,
    kCircleId = 1194,
    kPolygonId = 1195,
    kSidesId = 1196,
    kAngleId = 1197,
    kAlongId = 1199,
    kFixedAngleId = 1200,
    kLowerLeftId = 1201,
    kOtherDiagonalId = 1202,
    kNotAlignedId = 1203,
    kAlignedId = 1204,
    kColourId = 1205,
  };

  ceilingPanelsDesc(ceilingData& data, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The working copy into the controls and back.
  void toControls();
  void fromControls();

  ceilingData& data;
  panelDescSettings working;
  colorCombo colour;
  comboEditBox maskBox, heightBox, factorBox, angleBox, diameterBox, sidesBox;
  CMyGroupBox frames[5];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onRadio();
  void onMaskKillFocus();
  LRESULT onToolDialog(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()
};

class ceilingPanelsNewActionDlg : public CDialog {
 public:
  enum { IDD = 182, kNameId = 1223 };
  static constexpr UINT kRefused = 319;

  ceilingPanelsNewActionDlg(ceilingData& data, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The proposed name from a drawing name: ".DWG" or ".DXF" (any case)
  // taken off a name longer than four characters.
  static std::string proposedName(const std::string& drawingName);

  ceilingData& data;
  std::string name;
  panelsTypeItem* newAction = nullptr;

 protected:
  LRESULT onToolDialog(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()
};
