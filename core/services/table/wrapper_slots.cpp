#include "services/table/wrapper_slots.h"

#include "shared/host/export2d.h"
#include "wrappers/command_wrappers.h"
#include "wrappers/input_wrappers.h"

void fillWrapperSlots(Export2D& t) {
  t.GetMainWindow = GetMainWindow;
  t.util_acedCommand = util_acedCommand;
}
