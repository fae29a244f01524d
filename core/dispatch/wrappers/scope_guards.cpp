#include "dispatch/wrappers/scope_guards.h"

#include "gcdb/GcDbEntity.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

dynModeGuard* g_currentGuard = nullptr;
vlOnStackHighlight* g_currentHighlight = nullptr;

// DYNMODE is not asked of the host: the value stays unknown.
int readDynMode() { return -1; }

void writeShort(const char* name, short value) {
  resbuf_16 rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  util_acedSetVar(name, &rb);
}

}  // namespace

short cmdEchoGuard::saveAndClear() {
  resbuf_16 rb{};
  if (util_acedGetVar("CMDECHO", &rb) == RTNORM && rb.restype == RTSHORT) {
    value_ = rb.resval.rint;
    saved_ = true;
  }
  writeShort("CMDECHO", 0);
  return value_;
}

void cmdEchoGuard::restore() {
  if (!saved_) return;
  writeShort("CMDECHO", value_);
  saved_ = false;
}

dynModeGuard::dynModeGuard(int newValue) : value_(readDynMode()) {
  if (value_ >= 0) writeShort("DYNMODE", static_cast<short>(newValue));
}

dynModeGuard::~dynModeGuard() {
  if (value_ >= 0) writeShort("DYNMODE", static_cast<short>(value_));
}

dynModeGuard* currentDynModeGuard() { return g_currentGuard; }
void setCurrentDynModeGuard(dynModeGuard* guard) { g_currentGuard = guard; }
int currentDynModeValue() { return g_currentGuard ? g_currentGuard->value() : -1; }

vlOnStackHighlight::vlOnStackHighlight() { g_currentHighlight = this; }

vlOnStackHighlight::~vlOnStackHighlight() {
  bool unhighlighted = false;
  for (GcDbObjectId id : ids_) {
    GcDbEntity* entity = nullptr;
    if (gcdbOpenObject(entity, id, GcDb::kForRead) != Gcad::eOk || !entity) continue;
    entity->unhighlight();
    unhighlighted = true;
    if (entity->objectId().isNull())
      delete entity;
    else
      entity->close();
  }
  if (unhighlighted) gcedRedraw(nullptr, 0);
  ids_.clear();
  if (g_currentHighlight == this) g_currentHighlight = nullptr;
}

bool vlOnStackHighlight::contains(GcDbObjectId id) const {
  for (GcDbObjectId known : ids_)
    if (known == id) return true;
  return false;
}

vlOnStackHighlight* currentHighlightSet() { return g_currentHighlight; }

void highlightOnStack(const gds_name entityName) {
  vlOnStackHighlight* set = g_currentHighlight;
  if (!set || !entityName) return;
  GcDbObjectId id;
  if (gcdbGetObjectId(id, entityName) != Gcad::eOk || set->contains(id)) return;
  GcDbEntity* entity = nullptr;
  if (gcdbOpenObject(entity, id, GcDb::kForRead) != Gcad::eOk || !entity) return;
  entity->highlight();
  set->add(id);
  entity->close();
}
