// The command exports of the insulation tools.
#include "app/command_entry.h"
#include "insulation/insulation_commands.h"
#include "insulation/insulation_edit.h"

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
