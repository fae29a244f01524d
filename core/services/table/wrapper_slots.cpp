#include "services/table/wrapper_slots.h"

#include "table/export2d.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/input_wrappers.h"

void fillWrapperSlots(Export2D& t) {
  t.GetMainWindow = GetMainWindow;
  t.util_acedCommand = util_acedCommand;
}
