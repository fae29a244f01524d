// The command exports of the height notes.
#include "annotation/hnote/hnote_data.h"
#include "app/command_entry.h"
#include "app/ucs_matrices.h"

// Stores a new base height of the notes: 1 when stored, 0 when not.
VLTOOLS_COMMAND(hnoteSaveVarsDwg) {
  commandEntry entry(argc, argv);
  return hnoteSaveBaseHeight(entry.table());
}
