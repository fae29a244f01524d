// The floor heating dialog (template 322): the data of one heating circuit
// (loop mark, two free texts, pipe spacing, flow, a length reserve), the
// kind of drawing (two lines, one line or a hatched band with its width and
// distance from the outline) and the band's hatch through the hatch set-up
// dialog. The pipe length is computed from the heated area, which the
// command measures and sets before the dialog runs, and the spacing.
//
// All values and the boxes' histories live in DAT\floorHeating.ini
// [HISTORY] under the user's data root, beside the hatch set-up dialog's
// keys: each box under "#" and its control id (its history under the same
// key and "_HST"), the reserve switch under LRAISE_ENABLE and the kind of
// drawing under RADBUTT_INDEX. Every recomputation of the length writes the
// whole section; the values join the boxes' histories when OK accepts them.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "table/find_export2d.h"

struct patternRecord;

class floorHeatingDlg : public CDialog {
 public:
  enum {
    IDD = 322,
    markBoxId = 1285,
    textMBoxId = 1286,
    textDBoxId = 1287,
    spacingBoxId = 1288,
    flowBoxId = 1289,
    areaBoxId = 1290,
    lengthBoxId = 1291,
    reserveBoxId = 1292,
    reserveCheckId = 1424,
    reserveCompanionId = 1425,
    twoLinesId = 1430,
    oneLineId = 1431,
    bandId = 1432,
    hatchWidthBoxId = 1433,
    hatchOffsetBoxId = 1434,
    hatchSetupId = 1435,
    helpId = 1013,
    circuitFrameId = 1532,
    drawingFrameId = 1538,
  };
  // The kinds of drawing.
  enum { kTwoLines = 0, kOneLine = 1, kHatchedBand = 2 };

  explicit floorHeatingDlg(CWnd* parent, const Export2D* table = findExport2D());

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Save: checks the boxes into the members and writes the settings; false,
  // nothing written and the focus on the first invalid box, when a box
  // fails its check. Load: reads the settings into the boxes, applies the
  // kind and the reserve switch and recomputes the length; always true.
  // The computed length box is not checked: an empty one (a length beyond
  // its range) leaves `length` as it was. OK recomputes the length from the
  // values it takes and refuses one beyond the box's range with a message.
  bool exchangeSettings(bool save);
  // Length = area / spacing in metres, with the reserve when it is on,
  // shown in the length box; nothing when a box holds an invalid value.
  void updateLength();

  // The validated values after OK; `area` is set by the command before the
  // dialog runs.
  int outputKind = kTwoLines;
  CString loopMark;
  CString textM;
  CString textD;
  double spacing = 0;      // millimetres
  double flow = 0;         // litres per minute
  double area = 0;         // square metres
  double length = 0;       // metres
  double reserve = 0;      // per cent
  double hatchWidth = 0;   // millimetres
  double hatchOffset = 0;  // millimetres
  int reserveEnabled = 0;
  // The band's hatch from the hatch set-up dialog: a record of the host's
  // catalogue (not owned), the angle in degrees and the scale.
  const patternRecord* hatchPattern = nullptr;
  double hatchAngle = 0;
  double hatchScale = 1;
  bool hatchSetupDone = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onHelp();
  void onReserveSwitched();
  void onTwoLines();
  void onOneLine();
  void onBand();
  void onHatchSetup();
  void onRecompute();
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CString settingsFile() const;
  // Enables the band's boxes and button for kind 2, checks the kind's
  // radio button and clears the other two.
  void selectOutputKind(int kind);
  void enableReserve();

  comboEditBox textMBox_{50};
  comboEditBox flowBox_{50};
  comboEditBox spacingBox_{50};
  comboEditBox textDBox_{50};
  comboEditBox reserveBox_{50};
  comboEditBox lengthBox_{50};
  comboEditBox markBox_{50};
  comboEditBox areaBox_{50};
  CButton reserveCheck_;
  comboEditBox hatchWidthBox_{50};
  comboEditBox hatchOffsetBox_{50};
  CMyGroupBox circuitFrame_{COLOR_MENU, 0};
  CMyGroupBox drawingFrame_{COLOR_MENU, 0};

  const Export2D* table_;
  bool lengthValid_ = false;  // the length box held a valid length at the last check
  bool recomputing_ = false;  // a recomputation moves the focus, which may ask for another
  bool historyOnSave_ = false;  // OK: the values join the histories as they are saved
};
