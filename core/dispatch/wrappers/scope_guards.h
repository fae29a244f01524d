// Scope objects a running command holds on its stack: command echo off,
// dynamic input (DYNMODE) managed, and the entities the command highlighted
// collected so that they are unhighlighted when it ends.
#pragma once

#include <vector>

#include "gcdb/GcDbObjectId.h"
#include "gcdb/gds.h"

// Switches CMDECHO off for a command and puts it back. Idle until
// saveAndClear; the destructor restores what was saved, so a command that
// throws leaves CMDECHO as it found it.
class cmdEchoGuard {
 public:
  cmdEchoGuard() = default;
  ~cmdEchoGuard() { restore(); }
  cmdEchoGuard(const cmdEchoGuard&) = delete;
  cmdEchoGuard& operator=(const cmdEchoGuard&) = delete;

  // Remembers CMDECHO when it reads as a 16-bit integer and writes 0 in any
  // case; the remembered value (-1 when none).
  short saveAndClear();
  // Writes the remembered value back once.
  void restore();
  bool saved() const { return saved_; }
  short value() const { return value_; }

 private:
  bool saved_ = false;
  short value_ = -1;
};

// Holds DYNMODE at newValue for its scope. The reader of DYNMODE answers -1
// (unknown) without asking the host, so the guard never writes it.
class dynModeGuard {
 public:
  explicit dynModeGuard(int newValue);
  ~dynModeGuard();
  dynModeGuard(const dynModeGuard&) = delete;
  dynModeGuard& operator=(const dynModeGuard&) = delete;

  int value() const { return value_; }

 private:
  int value_;
};

// The running command's DYNMODE guard, null outside commands.
dynModeGuard* currentDynModeGuard();
void setCurrentDynModeGuard(dynModeGuard* guard);
// The value the prompting wrappers hold DYNMODE at: the current guard's, -1
// without one.
int currentDynModeValue();

// Makes a guard the current one for its scope and puts the previous one
// back, so that a nested command sees its own.
class CurrentDynModeGuardScope {
 public:
  explicit CurrentDynModeGuardScope(dynModeGuard* guard) : previous_(currentDynModeGuard()) {
    setCurrentDynModeGuard(guard);
  }
  ~CurrentDynModeGuardScope() { setCurrentDynModeGuard(previous_); }
  CurrentDynModeGuardScope(const CurrentDynModeGuardScope&) = delete;
  CurrentDynModeGuardScope& operator=(const CurrentDynModeGuardScope&) = delete;

 private:
  dynModeGuard* previous_;
};

class vlOnStack {
 public:
  virtual ~vlOnStack() = default;
};

// The entities highlighted during a command. The newest set is the current
// one; its destructor unhighlights every entity, redraws once when any was
// unhighlighted, and clears the current pointer.
class vlOnStackHighlight : public vlOnStack {
 public:
  vlOnStackHighlight();
  ~vlOnStackHighlight() override;
  vlOnStackHighlight(const vlOnStackHighlight&) = delete;
  vlOnStackHighlight& operator=(const vlOnStackHighlight&) = delete;

  bool contains(GcDbObjectId id) const;
  void add(GcDbObjectId id) { ids_.push_back(id); }
  std::size_t size() const { return ids_.size(); }

 private:
  std::vector<GcDbObjectId> ids_;
};

vlOnStackHighlight* currentHighlightSet();

// Highlights the entity and adds it to the current set, once; nothing
// without a current set or for an entity that cannot be opened.
void highlightOnStack(const gds_name entity);
