// The ceiling commands: a ceiling of beams and fillings, or of panels,
// designed in the ceiling dialog.
#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "ceiling/dialogs/ceiling_dlg.h"

namespace {

int runCeilingCommand(int mode, const commandEntry& entry) {
  updateUcsMatrices(entry.table());
  ceilingDlg::run(mode);
  return 0;
}

}  // namespace

VLTOOLS_COMMAND(ceilingMakeBeams) {
  commandEntry entry(argc, argv);
  return runCeilingCommand(1, entry);
}

VLTOOLS_COMMAND(ceilingMakePanels) {
  commandEntry entry(argc, argv);
  return runCeilingCommand(0, entry);
}
