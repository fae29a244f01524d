// The hatch set-up dialog (template 325): a hatch pattern of the host's
// pattern catalogue, shown as pictures, with a scale and an angle; the
// choice is remembered in DAT\floorHeating.ini [HISTORY] under the user's
// data root:
//
//   HATCH_NAME, HATCH_PATH   the chosen record's name and file ("SOLID"
//                            and no path when the catalogue was empty)
//   HATCH_INDEX              its position in the catalogue (0 when empty)
//   HATCH_SCALE, HATCH_ANGLE the scale and the angle in degrees
//   #1440, #1441 (+ "_HST")  the two boxes' values and histories
//
// Its owner either runs it (OK hands back the choice and remembers it,
// Cancel hands back the remembered one) or, without showing anything,
// asks it for the remembered pattern (getPatternList) and then reads the
// remembered scale and angle.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/bitmap_combo.h"
#include "shared/controls/combo_edit_box.h"
#include "table/find_export2d.h"

// The owner's result fields.
struct hatchChoice {
  // A record of the catalogue (valid until the catalogue is asked again),
  // null for none.
  const patternRecord* pattern = nullptr;
  double angle = 0;  // degrees
  double scale = 1;
};

class hatchSetupDlg : public CDialog {
 public:
  enum { IDD = 325, patternComboId = 1285, scaleBoxId = 1440, angleBoxId = 1441 };

  // `result` receives the choice when the dialog closes (may be null).
  explicit hatchSetupDlg(CWnd* owner, hatchChoice* result = nullptr, const Export2D* table = findExport2D());

  // The remembered pattern, looked up in its own pattern file only; null
  // when the file no longer has it (or without a table). The remembered
  // scale and angle are read with it.
  const patternRecord* getPatternList();
  // Loads (save false) or saves the remembered choice. A save answers
  // false, writing nothing, when a box holds no valid number.
  bool history(bool save);

  const CString& rememberedName() const { return rememberedName_; }
  const CString& rememberedPath() const { return rememberedPath_; }
  int rememberedIndex() const { return rememberedIndex_; }
  double rememberedScale() const { return rememberedScale_; }
  double rememberedAngle() const { return rememberedAngle_; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onValueEdited();
  void onScaleChosen();
  void onAngleChosen();
  void onPatternList();
  DECLARE_MESSAGE_MAP()

 private:
  CString settingsFile() const;
  // The catalogue record of an entry, null outside the catalogue.
  const patternRecord* recordAt(int index) const;
  // A negative scale shown positive; the pictures at the boxes' values.
  void applyValues();

  CBitmapCombo patterns_;
  patternRecord* catalogue_ = nullptr;
  int catalogueCount_ = 0;
  hatchChoice* result_;
  comboEditBox scale_{8};
  comboEditBox angle_{8};
  CString rememberedName_;
  CString rememberedPath_;
  int rememberedIndex_ = 0;
  double rememberedScale_ = 1;
  double rememberedAngle_ = 0;
  const Export2D* table_;
};
