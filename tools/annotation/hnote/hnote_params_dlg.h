// The height-note parameters dialog (template 310): the style of the value
// notes (CSN, DIN 1, DIN 2, one at a time) and of the framed GP notes,
// each with a live preview, over an attached settings set. Inside the
// dialog the change mask of each kind marks the controls that show the
// mixed text and leave their field alone. The last kind and the boxes'
// histories are kept in section HNOTE_HISTORY of the settings file.
#pragma once

#include <vector>

#include "annotation/hnote/hnote_data.h"
#include "platform/afx/afx.h"
#include "shared/controls/color_combo.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/combo_history.h"
#include "shared/controls/dxf_preview_combo.h"
#include "shared/preview/preview_button.h"
#include "table/export2d.h"

class hnoteParamsDlg : public CDialog {
 public:
  enum {
    IDD = 310,
    kindId = 1285,
    helpId = 1013,
    defaultsId = 1356,
    valuePreviewId = 1355,
    framePreviewId = 1354,
    timerId = 1000,
    timerPeriod = 2000,
  };
  static constexpr unsigned kHelpTopic = 141;
  static constexpr WORD kMixedKey = 239;

  hnoteParamsDlg(CWnd* parent, const Export2D* table);

  // The drawing's text styles into textStyles.
  void loadTextStyles();

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Moves the values of a kind between the controls and its record; with
  // strict, an invalid control takes the focus and the answer is false.
  bool exchange(int kind, bool toRecord, bool strict);
  void refreshPreview(int kind, bool zoom);
  void storeHistory(bool save);
  // One step of the animated preview value.
  void animate();

  std::vector<CString> textStyles;
  hnoteSettings* settings = nullptr;
  int currentKind = 0;
  bool previewsOn = true;
  double previewAngle = 0.0;
  double previewValue = 0.0;
  bool underlineEditable = true;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onKindChange();
  void onValueEdit();
  void onValueEditRange(UINT id);
  void onFrameEdit();
  void onDefaults();
  void onHelp();
  void OnTimer(UINT_PTR id);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 public:
  // One real edit box of the dialog.
  struct realBox {
    int id;
    double hnoteData::*field;
    int mask;
    bool rangeA;  // 0.001 to 1000, else 0 to the largest double
    comboEditBox* box;
  };

 private:
  void updateEnabling();
  void drawFramePreview(bool zoom);
  bool exchangeReal(realBox& r, hnoteData& d, int& mask, bool toRecord, bool strict);
  bool exchangeCheck(int id, int& field, int bit, int& mask, bool toRecord);
  bool exchangeText(CComboBox& combo, CString& field, int bit, int& mask, bool toRecord, bool strict);
  bool exchangeLayer(comboLayerKeys& combo, CString& field, int bit, int& mask, bool toRecord, bool strict);
  void fillTextCombo(CComboBox& combo);

  const Export2D* table_;
  CString mixed_;
  CComboBox kind_;
  comboLayerKeys layer_{50, 374, 99}, frameLayer_{50, 374, 99};
  colorCombo colorText_, colorDim_, frameColorText_, frameColorDim_;
  comboEditBox numAlign_{20}, textHeight_{20}, textWidth_{20}, textDistX_{20}, hxLen_{20}, hyLen_{20},
      lHorzLen_{20}, lVertLen_{20}, underlineLength_{20}, cxSize_{20}, cySize_{20}, hSize_{20},
      frameTextHeight_{20}, frameTextWidth_{20};
  CComboBox delim_, textStyle_, frameTextStyle_;
  cbDxfPreview symbols_{1.5, 0};
  arrowCombo arrow_;
  previewBtn valuePreview_, framePreview_;
  std::vector<realBox> valueBoxes_, kindZeroBoxes_, frameBoxes_;
};
