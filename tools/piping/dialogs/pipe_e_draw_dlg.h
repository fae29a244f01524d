// The route dialog of the electrical profession (template 191): the route
// dialog frame with the descriptive properties of an electrical route
// (type, source, destination, number, height, dimension, comment,
// performance, underline description); no units, no reductions and no
// branch descriptions. Its boxes are kept in pipe_draw.ini [pipeDrawDlgE].
#pragma once

#include "piping/dialogs/pipe_route_dlg.h"

class pipeEdrawDlg : public pipeRouteDlg {
 public:
  enum {
    IDD = 191,
    numberBoxId = 1285,
    typeBoxId = 1286,
    sourceBoxId = 1288,
    destinationBoxId = 1289,
    heightBoxId = 1264,
    dimensionBoxId = 1048,
    commentBoxId = 1291,
    performanceBoxId = 1265,
    underlineBoxId = 1054,
  };

  pipeEdrawDlg(pipeDrawData& data, CWnd* parent);

  BOOL OnInitDialog() override;
  void readControls(pipeDrawData::piece& p) override;
  void showPiece(const pipeDrawData::piece& p) override;
  void storeSettings(bool save) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const char* helpTopic() const override { return "::/zdroje\\potrubi-trasa-e.htm"; }
  void onDraw();
  DECLARE_MESSAGE_MAP()

 private:
  comboEditBox type_{20}, source_{20}, destination_{20}, number_{20}, height_{20},
      dimension_{100}, comment_{20}, performance_{20}, underline_{100};
};
