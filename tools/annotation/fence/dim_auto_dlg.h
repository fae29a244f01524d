// The automatic dimensioning dialog (template 110): the direction of the
// dimensions in degrees and the extension-line length in paper
// millimetres, each with a button that lets the user show it in the
// drawing by two points. Both boxes keep their values and histories in
// DAT\VLTOOLS.INI [dimAutoDlg] under the profile's data root.
//
// A pick closes the dialog with 4; DoModal then asks for the points and
// shows the dialog again, the focus on the box that was picked.
#pragma once

#include "platform/afx/afx.h"
#include "shared/controls/combo_edit_box.h"
#include "table/export2d.h"

class dimAutoDlg : public CDialog {
 public:
  enum {
    IDD = 110,
    angleBoxId = 1042,
    lengthBoxId = 1043,
    pickAngleId = 1044,
    pickLengthId = 1045,
    helpId = 1013,
    pickResult = 4,
  };
  // The help topic of the dialog in the product's help.
  static constexpr unsigned kHelpTopic = 134;

  dimAutoDlg(CWnd* parent, const Export2D* table);

  // The angle in radians, shown in degrees within 0 to 360.
  void setAngle(double radians);
  // The angle box's value in radians; without a window the kept value.
  double getAngle();
  // A length in model units, shown in paper millimetres (kept as it was
  // when the drawing has no scale or units).
  void setLength(double modelLength);
  // The length box's value in model units; without a window the kept value.
  double getLength();

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // The value that is not set.
  static constexpr double kNotSet = 1.7976931348623157e308;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void onPickAngle();
  void onPickLength();
  void onHelp();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT onQuery(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // Two points from the user under the prompt head; both in the world.
  bool pickPoints(unsigned promptHead, double first[3], double second[3]);
  void pickAngle();
  void pickLength();
  // Drawing units of one paper millimetre; 0 without a scale or units.
  double paperFactor() const;

  const Export2D* table_;
  comboEditBox angle_;
  comboEditBox length_;
  double angleValue_ = kNotSet;
  double lengthValue_ = kNotSet;
  int pickAction_ = 0;  // 1 angle, 2 length
  int focusId_ = angleBoxId;
};
