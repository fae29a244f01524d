// The small dialogs of the beams-and-fillings page: the description
// settings of beams and fillings, and the filling template chosen for the
// active filling with a preview of one element drawn with it.
#pragma once

#include "ceiling/model/ceiling_data.h"
#include "platform/afx/afx.h"
#include "shared/controls/color_combo.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/preview/preview_button.h"

class ceilingBeamAndFillingDesc : public CDialog {
 public:
  enum {
    IDD = 128,
    kIconId = 103,
    // The beam description.
    kBeamEnableId = 1123,
    kBeamHeightId = 1133,
    kBeamWidthId = 1134,
    kBeamArrowSizeId = 1135,
    kBeamArrowId = 1149,
    kBeamColourId = 1148,
    kBeamLowOneId = 1125,
    kBeamLowZeroId = 1124,
    kBeamHighZeroId = 1141,
    kBeamHighOneId = 1142,
    kBeamTypeZeroId = 1143,
    kBeamTypeOneId = 1144,
    kBeamFrameId = 1152,
    // The filling description.
    kFillingEnableId = 1126,
    kFillingHeightId = 1137,
    kFillingWidthId = 1138,
    kFillingArrowSizeId = 1136,
    kFillingArrowId = 1151,
    kFillingColourId = 1150,
    kFillingLowOneId = 1128,
    kFillingLowZeroId = 1127,
    kFillingHighZeroId = 1129,
    kFillingHighOneId = 1130,
    kFillingUpId = 1146,
    kFillingDownId = 1147,
    kFillingFrameId = 1153,
  };
  static constexpr const char* kSection = "ceilingBeamAndFillingDesc";

  ceilingBeamAndFillingDesc(ceilingData& data, CWnd* parent);

  // Load shows the copies, save reads them back; both enable each group by
  // its check box.
  void exchange(bool save);

  ceilingData& data;
  beamDescSettings beam;
  fillingDescSettings filling;
  // Height, width factor, arrow size: beam, then filling.
  comboEditBox boxes[6];
  arrowCombo arrows[2];
  colorCombo colours[2];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void onEnable() { exchange(true); }
  DECLARE_MESSAGE_MAP()

 private:
  void saveBoxes();
};

class ceilingChangeFilling : public CDialog {
 public:
  enum { IDD = 363, kTemplatesId = 1285, kPreviewId = 1053 };
  static constexpr UINT kHeapCorrupted = 0;

  ceilingChangeFilling(ceilingData& data, dbItem* filling, CWnd* parent);

  // The template chosen: the preview shows one element of the filling
  // drawn with it.
  void showTemplate();

  ceilingData& data;
  dbItem* filling;
  int templateIndex = -1;
  previewBtn preview;
  CComboBox templates;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void onTemplateChange();
  DECLARE_MESSAGE_MAP()
};

// Whether the process heap is found damaged (a probe of the allocator).
bool processHeapDamaged();
