#include "app/command_entry.h"

#include "table/find_export2d.h"

commandEntry::commandEntry(int argc, char** argv)
    : state_(AfxGetStaticModuleState()),
      table_(findExport2D()),
      argc_(argc > 0 ? argc : 0),
      argv_(argv) {}

const char* commandEntry::argument(int i) const {
  if (i < 0 || i >= argumentCount())
    return nullptr;
  return argv_[i];
}
