// The host's internal interfaces over one process-wide state.
#include "gced/icad_internal.h"

#include "gced/dock_sites.h"

namespace vl::editor {

namespace {

std::u16string g_argument;

void carryOut(int id) {
  InternalHost& host = internalHost();
  InternalCommand command{id, g_argument};
  g_argument.clear();
  if (host.beforeCommand) host.beforeCommand(command);
  host.log.push_back(command);
  switch (id) {
  case 4070:
  case 4081:
    if (!command.argument.empty()) host.menus.push_back(command.argument);
    break;
  case 4077:
  case 4078:
    if (CMDIFrameWndEx* frame = icedGetIcadFrame())
      if (CMFCToolBar* toolbar = frame->findToolbar(command.argument))
        toolbar->ShowPane(id == 4077, FALSE, FALSE);
    break;
  default:
    break;
  }
}

class mainInternal final : public IIcadMainInternal {
 public:
  void setCommandArgument(const GcChar* argument) override { g_argument = argument ? argument : u""; }
};

class ioManager final : public IIcadIOManager {
 public:
  void executeInternalCommand(int id, int) override { carryOut(id); }
};

class files final : public IIcadPreferencesFiles {
 public:
  bool getFontSearchPath(std::u16string& paths) override {
    if (!internalHost().hasFontSearchPath) return false;
    paths = internalHost().fontSearchPath;
    return true;
  }
};

class preferences final : public IIcadPreferences {
 public:
  IIcadPreferencesFiles* files() override { return &files_; }

 private:
  class files files_;
};

class application final : public IIcadApplication {
 public:
  IIcadPreferences* preferences() override { return &preferences_; }

 private:
  class preferences preferences_;
};

}  // namespace

InternalHost& internalHost() {
  static InternalHost host;
  return host;
}

void resetInternalHost() {
  internalHost() = InternalHost{};
  g_argument.clear();
}

}  // namespace vl::editor

IIcadMainInternal* getMainInternalInterface(void*) {
  static vl::editor::mainInternal instance;
  return vl::editor::internalHost().mainInternalAvailable ? &instance : nullptr;
}

IIcadIOManager* getIOManagerInterface(void*) {
  static vl::editor::ioManager instance;
  return vl::editor::internalHost().ioManagerAvailable ? &instance : nullptr;
}

IIcadApplication* getIIcadApplication() {
  static vl::editor::application instance;
  return vl::editor::internalHost().automationAvailable ? &instance : nullptr;
}
