// The command exports of the description tools. The first argument of
// multiSelDesc is the profession letter; dimDesc takes the mode and the
// letter.
#include <cstdlib>

#include "annotation/descriptions/dim_desc.h"
#include "annotation/descriptions/multi_sel_desc.h"
#include "app/command_entry.h"

VLTOOLS_COMMAND(multiSelDesc) {
  commandEntry entry(argc, argv);
  const char* first = entry.argument(0);
  bool given = first && *first;
  return multiSelDescCommand(given ? first[0] : 'z', given ? first[0] : 'Z');
}

VLTOOLS_COMMAND(dimDesc) {
  commandEntry entry(argc, argv);
  int count = entry.argumentCount();
  int mode = count > 0 ? int(std::atol(entry.argument(0) ? entry.argument(0) : "")) : count;
  const char* second = entry.argument(1);
  int letter = count > 1 && second ? static_cast<unsigned char>(second[0]) : count & 0xFF;
  return dimDescCommand(mode, letter);
}
