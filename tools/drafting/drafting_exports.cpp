// The command exports of the construction drafting tools.
#include "app/command_entry.h"
#include "drafting/support_lines.h"

VLTOOLS_COMMAND(ceilingSuppLines) {
  commandEntry entry(argc, argv);
  return drawSupportLines(entry.table());
}
