// Notifications of a database about its objects. A reactor is added to a
// database (GcDbDatabase::addReactor) and hears about every object appended,
// modified (closed after a change) and erased or unerased, and about each
// header variable set through gcedSetVar. The stand-in has no proxy objects,
// so proxyResurrectionCompleted is never sent.
#pragma once

#include "gcdb/GcDbObjectId.h"
#include "gcdb/GcRxObject.h"
#include "gcdb/MXPLInterface.h"

class GcDbDatabase;
class GcDbObject;

class GcDbDatabaseReactor : public GcRxObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbDatabaseReactor);
  virtual void objectAppended(const GcDbDatabase* /*db*/, const GcDbObject* /*object*/) {}
  virtual void objectUnAppended(const GcDbDatabase* /*db*/, const GcDbObject* /*object*/) {}
  virtual void objectReAppended(const GcDbDatabase* /*db*/, const GcDbObject* /*object*/) {}
  virtual void objectOpenedForModify(const GcDbDatabase* /*db*/, const GcDbObject* /*object*/) {}
  virtual void objectModified(const GcDbDatabase* /*db*/, const GcDbObject* /*object*/) {}
  virtual void objectErased(const GcDbDatabase* /*db*/, const GcDbObject* /*object*/, bool /*erased*/ = true) {}
  virtual void headerSysVarWillChange(const GcDbDatabase* /*db*/, const GcChar* /*name*/) {}
  virtual void headerSysVarChanged(const GcDbDatabase* /*db*/, const GcChar* /*name*/, bool /*success*/) {}
  virtual void proxyResurrectionCompleted(const GcDbDatabase* /*db*/, const GcChar* /*appName*/,
                                          GcDbObjectIdArray& /*objects*/) {}
  virtual void goodbye(const GcDbDatabase* /*db*/) {}
};

// The reactor base that plug-ins derive from: the same notifications with
// the bridge's identity link.
class GcDbDatabaseReactor2 : public GcDbDatabaseReactor, public MXPLInterface {
public:
  GCRX_DECLARE_MEMBERS(GcDbDatabaseReactor2);
};
