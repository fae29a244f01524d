// The host's command stack: commands in named groups, each with a global
// name (the one "_" reaches), a local name and flags.
#pragma once

#include "gcdb/GcChar.h"
#include "gcdb/GcErrorStatus.h"

using GcRxFunctionPtr = void (*)();

// Command flags.
constexpr int GCRX_CMD_MODAL = 0;
constexpr int GCRX_CMD_TRANSPARENT = 1;
constexpr int GCRX_CMD_USEPICKSET = 2;
constexpr int GCRX_CMD_REDRAW = 4;
constexpr int GCRX_CMD_NOHISTORY = 0x10;
constexpr int GCRX_CMD_SESSION = 0x00200000;

class GcEdUIContext;
class GcEdCommand;

class GcEdCommandStack {
public:
  virtual ~GcEdCommandStack() = default;
  // Adds a command. eDuplicateKey when the group has the global name
  // already; eInvalidInput for an empty name or a null function. The
  // global name is stored as given: a caller who wants it reachable with "_"
  // in front registers it with the underscore, and "_NAME" is also found as
  // "NAME". A null local name is the global one.
  virtual Gcad::ErrorStatus addCommand(const GcChar* groupName, const GcChar* globalName,
                                       const GcChar* localName, int flags, GcRxFunctionPtr function,
                                       GcEdUIContext* uiContext = nullptr, int funcCode = -1,
                                       void* resourceHandle = nullptr,
                                       GcEdCommand** command = nullptr) = 0;
  // eKeyNotFound when there is no such group or command.
  virtual Gcad::ErrorStatus removeCmd(const GcChar* groupName, const GcChar* globalName) = 0;
  virtual Gcad::ErrorStatus removeGroup(const GcChar* groupName) = 0;
  // A command by name, null when none: global looks at global names, else
  // local names (case ignored; a leading "_" asks for a global name).
  virtual GcEdCommand* lookupCmd(const GcChar* name, bool global) const = 0;
};

class GcEdCommand {
public:
  virtual ~GcEdCommand() = default;
  virtual const GcChar* globalName() const = 0;
  virtual const GcChar* localName() const = 0;
  virtual const GcChar* groupName() const = 0;
  virtual int commandFlags() const = 0;
  virtual GcRxFunctionPtr functionAddr() const = 0;
};

GcEdCommandStack* gcedRegCmds();
GcEdCommandStack* getCommandStack();
