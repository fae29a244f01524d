// The bubble commands of vltools.
#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_update.h"
#include "bubble/manager_command.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"

// Makes selected bubbles like a picked one: its content and parameters,
// each keeping its own place, kind, id and kept column. The store's
// libraries serve the reading of older bubbles.
VLTOOLS_COMMAND(BUBBLE_CHANGE_BY) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);
  bubbleData store;
  if (!store.load(false)) {
    // Nothing was taken from the drawing: the builder ends empty.
    export2d::DXF_HEADER_BIN(table);
    export2d::DXF_EOF_BIN(table, 1);
    return -1;
  }
  return bubbleChangeBy(store, table);
}

// Edits many bubbles at once in the manager and draws them again.
VLTOOLS_COMMAND(BUBBLE_MANAGER) {
  commandEntry entry(argc, argv);
  return bubbleManagerCommand(entry.table());
}
