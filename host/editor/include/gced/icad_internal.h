// The host's internal interfaces: commands with an argument carried out by
// their internal id (the argument is handed to the main internal interface
// first, then the I/O manager carries out the id), and the automation
// object with the font search path.
//
// Ids the host knows: 4070 and 4081 take in the customisation file named by
// the argument (the base path without extension; an empty argument with
// 4081 refreshes the menus), 4077 shows and 4078 hides the toolbar named by
// the argument (see dock_sites.h). Every call is logged; a test may make
// the interfaces unavailable or a command throw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gcdb/GcChar.h"

class IIcadMainInternal {
 public:
  virtual ~IIcadMainInternal() = default;
  // The argument of the next internal command.
  virtual void setCommandArgument(const GcChar* argument) = 0;
};

class IIcadIOManager {
 public:
  virtual ~IIcadIOManager() = default;
  // Carries out the internal command `id`; `flags` is 0 for a plain call.
  virtual void executeInternalCommand(int id, int flags) = 0;
};

// Null when the host offers no such interface (no command context needed).
IIcadMainInternal* getMainInternalInterface(void* commandContext = nullptr);
IIcadIOManager* getIOManagerInterface(void* commandContext = nullptr);

// The automation object: Application.Preferences.Files.FontSearchPath.
class IIcadPreferencesFiles {
 public:
  virtual ~IIcadPreferencesFiles() = default;
  // False when there is no path list.
  virtual bool getFontSearchPath(std::u16string& paths) = 0;
};
class IIcadPreferences {
 public:
  virtual ~IIcadPreferences() = default;
  virtual IIcadPreferencesFiles* files() = 0;
};
class IIcadApplication {
 public:
  virtual ~IIcadApplication() = default;
  virtual IIcadPreferences* preferences() = 0;
};
// Null when the host has no automation object.
IIcadApplication* getIIcadApplication();

namespace vl::editor {

struct InternalCommand {
  int id;
  std::u16string argument;
  bool operator==(const InternalCommand&) const = default;
};

struct InternalHost {
  bool mainInternalAvailable = true;
  bool ioManagerAvailable = true;
  bool automationAvailable = true;
  bool hasFontSearchPath = true;
  std::u16string fontSearchPath;
  // Every internal command carried out, in order.
  std::vector<InternalCommand> log;
  // Customisation files taken in (4070, 4081 with an argument).
  std::vector<std::u16string> menus;
  // Called before a command is carried out; may throw to fail it.
  std::function<void(const InternalCommand&)> beforeCommand;
};

// The host's state behind the interfaces (one per process).
InternalHost& internalHost();
// Back to the start: interfaces available, logs empty.
void resetInternalHost();

}  // namespace vl::editor
