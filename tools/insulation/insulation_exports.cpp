// The command exports of the insulation tools.
#include "app/command_entry.h"
#include "insulation/insulation_commands.h"

VLTOOLS_COMMAND(insulationBySelect) {
  commandEntry entry(argc, argv);
  return insulation::insulationBySelect(entry.table());
}

VLTOOLS_COMMAND(insulationByPoints) {
  commandEntry entry(argc, argv);
  return insulation::insulationByPoints(entry.table());
}
