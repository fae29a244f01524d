// The host program's entry points into the editor.
#include "gced/host.h"

#include "editor_internal.h"
#include "lisp_internal.h"

namespace vl::editor {

int executeCommand(std::u16string_view word) { return runCommand(word); }

int invokeLispFunction(const std::u16string& name, const gds_resbuf* args, gds_resbuf** result) {
  int rc = invokeLisp(name, args, result);
  if (activeCommands().empty()) finishWaitingCommands(true);
  return rc;
}

void sendModuleMessage(GcRxModule* module, ModuleMessage message) {
  if (!module) return;
  GcRxModuleCallback callback = message == ModuleMessage::Initialise ? module->initialise
                                : message == ModuleMessage::LoadDrawing ? module->loadDrawing
                                                                        : module->unload;
  GcRxModule* previous = currentModule();
  setCurrentModule(module);
  if (callback) callback();
  if (activeCommands().empty()) finishWaitingCommands(true);
  setCurrentModule(previous);
  if (message == ModuleMessage::Unload) forgetModule(module);
}

}  // namespace vl::editor
