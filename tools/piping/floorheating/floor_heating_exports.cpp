// The floor heating command export.
#include "app/command_entry.h"
#include "piping/floorheating/floor_heating.h"

VLTOOLS_COMMAND(floorHeating) {
  commandEntry entry(argc, argv);
  return floorHeatingCommand(entry.table());
}
