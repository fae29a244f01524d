// The route dialog of the plumbing (Z) and air (V) professions (template
// 188): the route dialog frame with the unit, material, dimension, branch
// and underline descriptions and height of the pieces, the reductions and
// the branch-description switch. Its boxes are kept in pipe_draw.ini
// [pipeDrawDlgZ] / [pipeDrawDlgV].
#pragma once

#include "piping/dialogs/pipe_route_dlg.h"

class pipeZVdrawDlg : public pipeRouteDlg {
 public:
  enum {
    IDD = 188,
    branchBoxId = 1263,
    heightBoxId = 1264,
    unitBoxId = 1266,
    branchDrawId = 1267,
    reductionOffsetId = 1268,
    underlineBoxId = 1285,
    materialBoxId = 1047,
    dimensionBoxId = 1048,
    reductionPaintId = 1492,
    reductionLabelId = 1504,
  };

  pipeZVdrawDlg(pipeDrawData& data, CWnd* parent);

  BOOL OnInitDialog() override;
  void readControls(pipeDrawData::piece& p) override;
  void showPiece(const pipeDrawData::piece& p) override;
  void storeSettings(bool save) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const char* helpTopic() const override { return "::/zdroje\\potrubi-trasa.htm"; }
  void onDraw();
  void onReductionPaint();
  void onUnitChange();
  DECLARE_MESSAGE_MAP()

 private:
  comboEditBox units_{100}, material_{100}, dimension_{100}, branch_{20}, underline_{100},
      height_{20}, reductionOffset_{100};
  CButton branchDraw_, reductionPaint_;
  // The unit whose dimensions the dimension box holds.
  CString currentUnit_;

  // With unitsOnly only the dimension box, under the current unit's key.
  void storeSettings(bool save, bool unitsOnly);
  // The dimension box saved under the current unit, then loaded under the
  // unit the unit box shows.
  void switchUnits();
};
