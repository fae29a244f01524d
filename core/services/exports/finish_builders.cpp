#include "services/exports/finish_builders.h"

#include "services/builders/builders.h"

void finishBuilders(int mode) {
  DXF_EOF(mode);
  if (mode > 0) DXF_EOF_BIN(mode);
}
