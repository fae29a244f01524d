// The command exports of the insulation tools.
#include "app/command_entry.h"
#include "insulation/hatch_base.h"
#include "insulation/hatch_gen_dlg.h"
#include "insulation/hatch_loop_edit.h"
#include "insulation/insulation_commands.h"
#include "insulation/insulation_edit.h"
#include "insulation/library_merge.h"
#include "insulation/trim_boundary.h"
#include "platform/mfc.h"
#include "table/find_export2d.h"

VLTOOLS_COMMAND(insulationBySelect) {
  commandEntry entry(argc, argv);
  return insulation::insulationBySelect(entry.table());
}

VLTOOLS_COMMAND(insulationByPoints) {
  commandEntry entry(argc, argv);
  return insulation::insulationByPoints(entry.table());
}

VLTOOLS_COMMAND(insulationEdit) {
  commandEntry entry(argc, argv);
  return insulation::insulationEdit(entry.table());
}

VLTOOLS_COMMAND(HATCH_CHANGE_BASE) {
  commandEntry entry(argc, argv);
  return insulation::hatchChangeBaseCommand(entry.table());
}

VLTOOLS_COMMAND(trimByPoly) {
  commandEntry entry(argc, argv);
  return insulation::trimByBoundary(entry.table(), 0);
}

VLTOOLS_COMMAND(trimByEntity) {
  commandEntry entry(argc, argv);
  return insulation::trimByBoundary(entry.table(), 1);
}

VLTOOLS_COMMAND(hatchPlus) {
  commandEntry entry(argc, argv);
  return insulation::hatchLoopEdit(entry.table(), true);
}

VLTOOLS_COMMAND(hatchMinus) {
  commandEntry entry(argc, argv);
  return insulation::hatchLoopEdit(entry.table(), false);
}

VLTOOLS_COMMAND(hatchGenerator) {
  commandEntry entry(argc, argv);
  return insulation::hatchGenerator(entry.table());
}

// The merge of delivered library content (for the product's installer and
// update programs), under the module's own state.
VL_EXPORT int mergeLibraryFiles(HWND parent, const char* source, const char* target, int libraryKind) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return insulation::mergeLibraryFiles(parent, source, target, libraryKind, findExport2D());
}
