// The command exports of the construction drafting tools.
#include "app/command_entry.h"
#include "drafting/entity_lengths.h"
#include "drafting/entity_viewer.h"
#include "drafting/general/special_lines.h"
#include "drafting/support_lines.h"

VLTOOLS_COMMAND(ceilingSuppLines) {
  commandEntry entry(argc, argv);
  return drawSupportLines(entry.table());
}

VLTOOLS_COMMAND(entLen) {
  commandEntry entry(argc, argv);
  return listEntityLengths(entry.table());
}

VLTOOLS_COMMAND(dxfEditor) {
  commandEntry entry(argc, argv);
  return showEntityData(entry.table());
}

// The kind of line comes from the command's first fixed argument.
VLTOOLS_COMMAND(lineDraw) {
  commandEntry entry(argc, argv);
  int kind = specialLineKind(entry.argumentCount() > 0 ? entry.argument(0) : nullptr);
  return drawSpecialLine(entry.table(), kind);
}

// An export without effect.
VLTOOLS_COMMAND(testFun) {
  commandEntry entry(argc, argv);
  return 0;
}
