// The common entry of every command export of vltools.
//
// vlcore's command runner calls a command export on the host's command
// thread as int name(int argc, char** argv), with the C calling convention:
// the arguments are the command's fixed arguments from the command table,
// code page 1250 texts that belong to the table and stay valid only during
// the call; the array is null when the count is 0. The result goes back to
// the runner as it stands (-1 makes it look for the command in the table's
// other groups, which hold none). Anything a command throws passes to the
// dispatcher, which reports it; the module state comes back on every way out.
//
// Every export starts with a commandEntry: it makes vltools' own module
// state current for the whole call (its resources, its application) and
// fetches vlcore's function table, null when it is not there; every slot
// call is then skipped when the table or the slot is missing.
#pragma once

#include "platform/mfc.h"
#include "platform/win_types.h"
#include "table/export2d.h"

// Declares a command export: VLTOOLS_COMMAND(ceilingSuppLines) { ... }.
#define VLTOOLS_COMMAND(name) VL_EXPORT int name(int argc, char** argv)

class commandEntry {
 public:
  commandEntry(int argc, char** argv);
  commandEntry(const commandEntry&) = delete;
  commandEntry& operator=(const commandEntry&) = delete;

  // vlcore's function table, or null.
  Export2D* table() const { return table_; }

  // The fixed arguments: a count of 0 for a null array or a negative
  // count; argument i is null outside 0 .. count - 1.
  int argumentCount() const { return argv_ ? argc_ : 0; }
  const char* argument(int i) const;

 private:
  AFX_MAINTAIN_STATE2 state_;
  Export2D* table_;
  int argc_;
  char** argv_;
};
