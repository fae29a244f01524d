// The command exports of the building-services piping tools, and the
// linear element editor that another module opens.
#include "app/command_entry.h"
#include "piping/bounce/insert_pipe_bounce.h"
#include "piping/breakconnect/break_connect.h"
#include "piping/connect/connect_pipes.h"
#include "piping/connect/pipe_connect.h"
#include "piping/dialogs/kvz_lin_edit_dlg.h"
#include "piping/dialogs/pipe_e_draw_dlg.h"
#include "piping/dialogs/pipe_t_draw_dlg.h"
#include "piping/dialogs/pipe_zv_draw_dlg.h"
#include "piping/insert/pipe_insert.h"
#include "piping/insulation/pipe_insulation.h"
#include "piping/labels/flange_labels.h"
#include "platform/mfc.h"
#include "table/find_export2d.h"

VLTOOLS_COMMAND(connectPipes2) {
  commandEntry entry(argc, argv);
  return connectPipesWithBend(entry.table());
}

VLTOOLS_COMMAND(pipeConnect) {
  commandEntry entry(argc, argv);
  return pipeConnectCommand(entry.table());
}

// Marks connection B of a picked part; bound to no command.
VLTOOLS_COMMAND(markConnectionB) {
  commandEntry entry(argc, argv);
  return markConnectionB(entry.table());
}

VLTOOLS_COMMAND(pipeInsertV2) {
  commandEntry entry(argc, argv);
  return pipeInsertCommand(entry.table());
}

VLTOOLS_COMMAND(breakConnect) {
  commandEntry entry(argc, argv);
  return breakConnectCommand(entry.table());
}

VLTOOLS_COMMAND(insertPipeBounce) {
  commandEntry entry(argc, argv);
  return insertPipeBounceCommand(entry.table());
}

VLTOOLS_COMMAND(pipeInsulation) {
  commandEntry entry(argc, argv);
  return pipeInsulationCommand(entry.table());
}

VLTOOLS_COMMAND(pipeInsulationDelete) {
  commandEntry entry(argc, argv);
  return pipeInsulationDeleteCommand(entry.table());
}

// The first argument is the layout (0 to 3).
VLTOOLS_COMMAND(kvzFlangeDimensions) {
  commandEntry entry(argc, argv);
  return flangeDimensionsCommand(entry.table(), flangeLabelMode(entry.argument(0)));
}

// The linear element editor of a profession, opened by another module with
// its window: the dialog runs modally; the answer is always 0.
VL_EXPORT int kvzLinEdit(HWND parent, int letter) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  findExport2D();
  kvzLinEditDlg dialog(CWnd::FromHandle(parent), char(letter));
  dialog.DoModal();
  return 0;
}

VLTOOLS_COMMAND(kvzPipingZ) {
  commandEntry entry(argc, argv);
  return runRouteCommand('Z', entry.table(), routeDialogMakerOf<pipeZVdrawDlg>());
}

VLTOOLS_COMMAND(kvzPipingV) {
  commandEntry entry(argc, argv);
  return runRouteCommand('V', entry.table(), routeDialogMakerOf<pipeZVdrawDlg>());
}

VLTOOLS_COMMAND(kvzPipingT) {
  commandEntry entry(argc, argv);
  return runRouteCommand('T', entry.table(), heatingRouteDialogMaker());
}

VLTOOLS_COMMAND(kvzPipingE) {
  commandEntry entry(argc, argv);
  return runRouteCommand('E', entry.table(), routeDialogMakerOf<pipeEdrawDlg>());
}

