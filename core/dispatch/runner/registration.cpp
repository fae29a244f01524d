// Registering the command table with the host. The host's command stack is
// cleared by command group at exit, so unregistering removes nothing here.
#include <cstdlib>
#include <string>

#include "dispatch/commands/cmd_stack.h"
#include "dispatch/runner/entry_points.h"
#include "text/text_conversion.h"
#include "report/assert_report.h"
#include "dispatch/wrappers/command_wrappers.h"

namespace {

// Tables that leave fewer entry points spare than this are reported.
constexpr std::size_t kSpareEntryPoints = 100;

void reportRegistration() {
  assertFailed(u"cmdStack", __LINE__, u"" __TIMESTAMP__, u"" __DATE__ " " __TIME__,
               u"cmdStack::registerCmds");
}


}  // namespace

void cmdStack::registerOne(const WCHAR* localName, const WCHAR* globalName,
                           const WCHAR* commandGroup, void (*function)()) {
  std::string local = narrowText(localName);
  std::string global = narrowText(globalName);
  std::string group = narrowText(commandGroup);
  util_add_command(global.c_str(), function, group.c_str(), local.c_str(), 0);
}

bool cmdStack::registerCmds() {
  if (trampolineTarget) {
    reportRegistration();
    return false;
  }
  std::size_t count = commandCount();
  if (count > kEntryPointCount) return false;
  if (count + kSpareEntryPoints > kEntryPointCount) reportRegistration();
  setRegisteredCommandTable(this);
  trampolineTarget = dispatchRegisteredCommand;
  for (const cmdGroup& group : groups_) {
    for (const cmdEntry& command : group.commands) {
      if (command.key < 0 || static_cast<std::size_t>(command.key) >= kEntryPointCount) continue;
      const WCHAR* global = command.globalName.c_str();
      if (global[0] == u'_') ++global;
      registerOne(command.localName.c_str(), global, command.commandGroup.c_str(),
                  trampolineTable[static_cast<std::size_t>(command.key)]);
    }
  }
  return true;
}

bool cmdStack::unregisterCmds() { return true; }
