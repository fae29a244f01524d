// The plug-in's reactors. One editor reactor lives from start-up to unload;
// one database reactor per drawing that has run a command. Between them they
// keep protected block definitions through PURGE and put the objects of the
// next drawing command on the layer a tool module asked for.
#pragma once

#include <string>
#include <vector>

#include "gcdb/GcDbDatabaseReactor.h"
#include "gcdb/GcDbObjectId.h"
#include "gcdb/GcString.h"
#include "gced/GcEditorReactor.h"
#include "platform/win_types.h"

class GcDbDatabase;

class Vl2DDatabaseReactor : public GcDbDatabaseReactor2 {
 public:
  explicit Vl2DDatabaseReactor(GcDbDatabase* db) : database(db) {}
  ~Vl2DDatabaseReactor() override;
  GcRxClass* isA() const override;
  GcRxObject* queryX(const GcRxClass* protocolClass) const override;

  // The object notifications serve the table-item tracking, which nothing
  // switches on: they return at once.
  void objectAppended(const GcDbDatabase*, const GcDbObject*) override {}
  void objectUnAppended(const GcDbDatabase*, const GcDbObject*) override {}
  void objectReAppended(const GcDbDatabase*, const GcDbObject*) override {}
  void objectOpenedForModify(const GcDbDatabase*, const GcDbObject*) override {}
  void objectErased(const GcDbDatabase*, const GcDbObject*, bool) override {}

  bool tracking = false;
  bool attached = false;
  bool active = false;
  bool layerSwitched = false;
  bool dimensionStylePending = false;
  GcDbObjectId targetLayer;
  GcDbObjectId previousLayer;
  GcDbObjectId dimensionStyle;
  GcDbDatabase* database;  // not owned
  std::vector<GcString> commandNames;
};

class Vl2DEditorReactor : public GcEditorReactor2 {
 public:
  // Reads the protected block names of the purge list file.
  explicit Vl2DEditorReactor(const std::u16string& purgeListFile);
  ~Vl2DEditorReactor() override;
  GcRxClass* isA() const override;
  GcRxObject* queryX(const GcRxClass* protocolClass) const override;

  void commandWillStart(const GcChar* name) override;
  void commandEnded(const GcChar* name) override { commandFinished(name); }
  void commandCancelled(const GcChar* name) override { commandFinished(name); }
  void commandFailed(const GcChar* name) override { commandFinished(name); }
  // A drawing that goes away takes its database reactor with it.
  void databaseToBeDestroyed(GcDbDatabase* db) override;

  // The database reactor of db, made (not attached) when create is set.
  Vl2DDatabaseReactor* databaseReactor(GcDbDatabase* db, bool create);
  void arm(GcDbObjectId layer, const GcChar* dimensionStyleName);
  bool armed() const { return armed_; }
  const std::vector<GcString>& protectedNames() const { return protectedNames_; }

 private:
  void commandFinished(const GcChar* name);

  std::vector<Vl2DDatabaseReactor*> databaseReactors_;
  std::vector<GcString> protectedNames_;
  bool armed_ = false;
  bool attributeEdit_ = false;
};

// Installs the editor reactor (once) and its runtime class; the purge list
// is VlPurge.dat in the all-users data root.
void installEditorReactor();
void removeEditorReactor();
Vl2DEditorReactor* editorReactor();  // null when not installed

// Slot 71: the low byte of `on` switches the purge protection off; 5100.
int SetPurgeAllowed(int on);
// Arms the editor reactor: the next drawing command draws on `layer`, and
// the dimension style of that name (when the drawing has it) becomes the
// drawing's dimension settings when it ends. Nothing without the reactor.
void armNextCommandLayer(GcDbObjectId layer, const WCHAR* dimensionStyle);

// The names of the commands the arming waits for, and the PURGE commands.
bool isDrawingCommand(const GcChar* name);
bool isPurgeCommand(const GcChar* name);

inline constexpr const GcChar* kPurgeSuppressKey = u"VL_PURGE_SUPPRESS";

struct Export2D;
void fillReactorSlots(Export2D& t);
