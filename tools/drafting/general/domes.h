// Domes (vaults) in section: makeDome draws the dome over a picked span as
// an arc (a line when it has no rise) carrying its heights in the XData
// "VL_DOME" (1040 the lower, 1040 the upper height in millimetres) and
// labels it; descDome labels a line, arc or polyline, reading its heights
// from that XData or asking for them. The label is two texts, "p=" with
// the lower and "v=" with the upper height, at the end of a leader from the
// crown.
//
// The dialog keeps its values in DAT\DOME.ini under the user data root:
// [DOME] DESC, TEXT_HEIGHT, TEXT_FACTOR and, per drawing unit,
// [DOME_<millimetres per unit, "%.3f">] HOB and HEIGHT, each box with its
// history under the key and "_HST".
#pragma once

#include "gcge/GcGePoint2d.h"
#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "shared/controls/owner_drawn_buttons.h"
#include "shared/rb/rb_container.h"
#include "table/export2d.h"

inline constexpr char kDomeApp[] = "VL_DOME";

// Whether the commands repeat themselves; true while the module is loaded
// until the dialog's repeat box says otherwise; never stored.
bool& domeRepeat();

class domeDlg : public CDialog {
 public:
  enum {
    IDD = 313,
    hobId = 1285,
    heightId = 1264,
    riseId = 1367,
    descId = 1368,
    textHeightId = 1190,
    textFactorId = 1192,
    repeatId = 1394,
    helpId = 3,
  };

  domeDlg(CWnd* parent, const Export2D* table);

  // Lower and upper height: drawing units while asked, millimetres after
  // build's step 5; -1 when not preset.
  double HOB = -1.0;
  double HEIGHT = -1.0;
  double TEXT_FACTOR = 0.0;
  double TEXT_HEIGHT = 0.0;
  double mmPerUnit = 1.0;
  bool DESC = true;
  T_rb_container entityData;  // descDome: the picked entity; makeDome: the built curve
  GcGePoint2d p1, p2, p3;     // world; p3 the side point, then the crown

  // -1 cancelled or failed, 2 done with domeRepeat set, 0 done otherwise.
  int build();
  // Loads or saves the settings and keeps HOB <= HEIGHT (see the source).
  void exchangeSettings(bool save, bool heightEdited);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onHobLeft();
  void onHeightLeft();
  void onHeightsChanged();
  void onDescClicked();
  void onHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CString settingsFile() const;
  CString heightsSection() const;
  void showRise();
  void enableTexts();
  bool hasWindow() const { return GetSafeHwnd() != nullptr; }
  int describe(bool dialogShown);

  const Export2D* table_;
  comboEditBox hob_, height_, textHeight_, textFactor_;
  CMyCheckBtn desc_;
  CMyGroupBox group1532_, group1538_;
  bool withEntity_ = false;
};

// The commands makeDome and descDome: -1 when cancelled or failed, 0 when
// done.
int drawDome(const Export2D* table);
int describeDome(const Export2D* table);
