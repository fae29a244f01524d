// The editor and its reactors: notifications about commands, LISP
// evaluations and drawings, in the order the editor runs them.
#pragma once

#include "gcdb/GcChar.h"
#include "gcdb/GcRxObject.h"
#include "gcdb/MXPLInterface.h"

class GcDbDatabase;

class GcEditorReactor : public GcRxObject {
public:
  GCRX_DECLARE_MEMBERS(GcEditorReactor);
  virtual void unknownCommand(const GcChar* /*name*/) {}
  virtual void commandWillStart(const GcChar* /*name*/) {}
  virtual void commandEnded(const GcChar* /*name*/) {}
  virtual void commandCancelled(const GcChar* /*name*/) {}
  virtual void commandFailed(const GcChar* /*name*/) {}
  virtual void lispWillStart(const GcChar* /*expression*/) {}
  virtual void lispEnded() {}
  virtual void lispCancelled() {}
  virtual void beginSave(GcDbDatabase* /*db*/, const GcChar* /*fileName*/) {}
  virtual void saveComplete(GcDbDatabase* /*db*/, const GcChar* /*fileName*/) {}
  virtual void databaseConstructed(GcDbDatabase* /*db*/) {}
  virtual void databaseToBeDestroyed(GcDbDatabase* /*db*/) {}
};

// The reactor base that plug-ins derive from.
class GcEditorReactor2 : public GcEditorReactor, public MXPLInterface {
public:
  GCRX_DECLARE_MEMBERS(GcEditorReactor2);
};

class GcEditor : public GcRxObject {
public:
  GCRX_DECLARE_MEMBERS(GcEditor);
  // A reactor is added once (a second add is ignored) and not owned.
  void addReactor(GcEditorReactor* reactor);
  void removeReactor(GcEditorReactor* reactor);
};

GcEditor* getGcEditor();
