// The command exports of the fence tools.
#include "annotation/fence/dim_auto.h"
#include "annotation/fence/qtrn_text_desc.h"
#include "app/command_entry.h"

VLTOOLS_COMMAND(QTRN_textdesc) {
  commandEntry entry(argc, argv);
  return numberedTextDescriptions(entry.table());
}

VLTOOLS_COMMAND(dimAuto) {
  commandEntry entry(argc, argv);
  return automaticDimensions(entry.table());
}
