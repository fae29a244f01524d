#include "dispatch/dispatcher/vl_command.h"

#include "dispatch/commands/cmd_stack.h"
#include "dispatch/runner/entry_points.h"

VL_EXPORT void VLCommand(unsigned number) {
  if (number < static_cast<unsigned>(kTableCommandBase)) return;
  if (cmdStack* table = registeredCommandTable())
    table->run(static_cast<int>(number - static_cast<unsigned>(kTableCommandBase)));
}
