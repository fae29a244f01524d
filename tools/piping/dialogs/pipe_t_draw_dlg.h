// The route dialog of the heating profession (template 190): the route
// dialog frame with the pipe properties, the riser data (number, length,
// position), the room and object numbers the branch parts carry, the flow
// side of each piece, the texts put before riser and branch numbers and
// the reductions. It ends with 1000 so that the command can pick a riser
// in the drawing whose number it takes over, and it checks the network
// before it lets the command draw. Its boxes are kept in pipe_draw.ini
// [pipeDrawDlgT].
#pragma once

#include <vector>

#include "piping/dialogs/pipe_route_dlg.h"

class pipeTdrawDlg : public pipeRouteDlg {
 public:
  enum {
    IDD = 190,
    materialBoxId = 1047,
    dimensionBoxId = 1048,
    riserNumberBoxId = 1049,
    riserLengthBoxId = 1050,
    roomBoxId = 1051,
    riserPrefixBoxId = 1052,
    underlineBoxId = 1054,
    branchBoxId = 1263,
    heightBoxId = 1264,
    nbranchBoxId = 1265,
    unitBoxId = 1266,
    branchDrawId = 1267,
    objectBoxId = 1268,
    object2BoxId = 1269,
    firstSideId = 1280,
    secondSideId = 1281,
    riserDrawId = 1283,
    reductionOffsetId = 1292,
    pickRiserId = 1359,
    riserPosition0Id = 1403,
    riserPosition1Id = 1404,
    riserPosition2Id = 1405,
    chosenSidesId = 1427,
    foundSidesId = 1428,
    reductionPaintId = 1492,
    reductionLabelId = 1504,
  };

  pipeTdrawDlg(pipeDrawData& data, CWnd* parent);

  BOOL OnInitDialog() override;
  void readControls(pipeDrawData::piece& p) override;
  void showPiece(const pipeDrawData::piece& p) override;
  void storeSettings(bool save) override;

  // 1000 after the dialog ended for a pick; the command makes it minus the
  // result when the pick fails.
  int pickState = 0;
  // _NUM_RISER of the picked object (filled by the command).
  CString pickedRiserNumber;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const char* helpTopic() const override { return "::/zdroje\\potrubi-trasa-t.htm"; }
  LRESULT onSelectionChanged(WPARAM, LPARAM) override;
  void afterSelectionCleared() override;
  void onApplyToAll() override;
  void onDraw();
  void onReductionPaint();
  void onUnitChange();
  void onPickRiser() { endForPick(kRoutePickResult); }
  void onChosenSides();
  void onFoundSides();
  DECLARE_MESSAGE_MAP()

 private:
  comboEditBox units_{100}, material_{100}, dimension_{100}, underline_{100}, branch_{20},
      height_{20}, riserNumber_{20}, riserLength_{20}, room_{20}, object_{20}, object2_{20},
      nbranch_{20}, riserPrefix_{100}, reductionOffset_{100};
  CButton branchDraw_, riserDraw_, reductionPaint_;
  // The unit whose dimensions the dimension box holds.
  CString currentUnit_;
  // The selection has been read (the reopenings after a pick do not read
  // it again).
  bool initialised_ = false;
  // The preview's selection when the dialog ended for a pick.
  std::vector<previewEntityId> savedSelection_;

  // With unitsOnly only the dimension box, under the current unit's key.
  void storeSettings(bool save, bool unitsOnly);
  void switchUnits();
  // The boxes into the defaults, the selection kept, the pick state set,
  // the picked number emptied; the dialog ends with the code.
  void endForPick(int code);
  // The crossing marker's question; true when the selection was read
  // again (the handler then ends).
  bool askMarkedCrossing(const std::vector<previewEntityId>& ids);
  void enableSelectionControls(const pipeDrawData::pieceList& pieces);
  void enable(std::initializer_list<int> ids, bool on);
  int flowSideOfRadios() const;
};

// The maker of the heating dialog for the route command: the pick state
// and the picked riser number go to the dialog before each showing and
// come back after it.
routeDialogMaker heatingRouteDialogMaker();
