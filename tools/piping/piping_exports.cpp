// The command exports of the building-services piping tools.
#include "app/command_entry.h"
#include "piping/connect/connect_pipes.h"

VLTOOLS_COMMAND(connectPipes2) {
  commandEntry entry(argc, argv);
  return connectPipesWithBend(entry.table());
}
