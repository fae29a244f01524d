#include "dispatch/wrappers/drawing_file_wrappers.h"

#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "platform/ui.h"
#include "dispatch/wrappers/database_variables.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/resource_text.h"
#include "dispatch/wrappers/scope_guards.h"

namespace {

GcDbDatabase* working() { return gcdbHostApplicationServices()->workingDatabase(); }

// Frees a selection set at the end of a scope.
struct SetHolder {
  gds_name name{0, 0};
  bool held = false;
  ~SetHolder() {
    if (held) gcedSSFree(name);
  }
};

std::vector<GcDbObjectId> setMembers(const gds_name set) {
  std::vector<GcDbObjectId> ids;
  std::int32_t length = 0;
  if (gcedSSLength(set, &length) != RTNORM) return ids;
  for (std::int32_t i = 0; i < length; ++i) {
    gds_name entity;
    GcDbObjectId id;
    if (gcedSSName(set, i, entity) == RTNORM && gcdbGetObjectId(id, entity) == Gcad::eOk)
      ids.push_back(id);
  }
  return ids;
}

void eraseAll(const std::vector<GcDbObjectId>& ids) {
  for (GcDbObjectId id : ids) {
    GcDbEntity* entity = nullptr;
    if (gcdbOpenObject(entity, id, GcDb::kForWrite) != Gcad::eOk || !entity) continue;
    entity->erase();
    entity->close();
  }
}

bool followsItsOwner(const GcDbEntity* entity) {
  std::u16string type = entity->isA()->dxfName();
  // Vertices and sequence ends move with their polyline, attributes with
  // their block reference.
  return type == u"VERTEX" || type == u"SEQEND" || type == u"ATTRIB";
}

void rotateNewEntities(const gds_name* after, double angle, const GcGePoint3d& center) {
  GcGeMatrix3d turn = GcGeMatrix3d::rotation(angle, GcGeVector3d(0, 0, 1), center);
  gds_name current, next;
  int rc = after ? gcdbEntNext(*after, next) : gcdbEntNext(nullptr, next);
  while (rc == RTNORM) {
    GcDbObjectId id;
    GcDbEntity* entity = nullptr;
    if (gcdbGetObjectId(id, next) == Gcad::eOk &&
        gcdbOpenObject(entity, id, GcDb::kForWrite) == Gcad::eOk && entity) {
      if (!followsItsOwner(entity)) entity->transformBy(turn);
      entity->close();
    }
    gds_name_set(next, current);
    rc = gcdbEntNext(current, next);
  }
}

}  // namespace

bool util_canReadDwg(const WCHAR* path) {
  GcDbDatabase db(false, true);
  return path && db.readDwgFile(path, _SH_DENYWR, false, nullptr) == Gcad::eOk;
}

int util_saveDatabase() {
  GcDbDatabase* db = working();
  return db ? static_cast<int>(db->save()) : static_cast<int>(Gcad::eNoDatabase);
}

int util_wblockToFile(const WCHAR* dwgPath, const WCHAR* dxfPath) {
  HostCallGuard guard;
  dynModeGuard dyn(currentDynModeValue());
  SetHolder set;
  if (gcedSSGet(nullptr, nullptr, nullptr, nullptr, set.name) != RTNORM) return 0;
  set.held = true;
  std::u16string prompt = util_loadString(kStrWblockBasePrompt);
  gds_point base = {0, 0, 0};
  if (gcedGetPoint(nullptr, prompt.c_str(), base) != RTNORM) return RTNORM;
  std::vector<GcDbObjectId> selected = setMembers(set.name);
  GcDbObjectIdArray ids;
  for (GcDbObjectId id : selected) ids.append(id);
  // The output gets the default tables and spaces: the host's database
  // without them cannot take the written entities.
  std::unique_ptr<GcDbDatabase> output(new (std::nothrow) GcDbDatabase(true, true));
  GcDbDatabase* db = working();
  if (!output || !db) return RTERROR;
  GcDbDatabase* written = output.get();
  if (db->wblock(written, ids, GcGePoint3d(base[0], base[1], 0)) != Gcad::eOk) return RTNORM;
  if (!dxfPath || !dwgPath ||
      written->dxfOut(dxfPath, 16, GcDb::kDHL_1027, false) != Gcad::eOk ||
      written->saveAs(dwgPath) != Gcad::eOk)
    return RTNORM;
  std::u16string question = util_loadString(kStrWblockEraseQuestion);
  std::u16string caption = util_loadString(kStrAppCaption);
  if (MessageBoxW(GetMainWindow(), question.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) ==
      IDYES)
    eraseAll(selected);
  return RTNORM;
}

bool util_insertDwgEntities(const WCHAR* path, const double* point) {
  GcDbDatabase* db = working();
  if (!db || !path || !point) return false;
  GcDbDatabase source(false, true);
  if (source.readDwgFile(path, _SH_DENYWR, false, nullptr) != Gcad::eOk) return false;
  double factor = util_unitsConversion(source.insunits(), db->insunits());
  GcGePoint3d base = source.insbase();
  GcGeVector3d move(point[0] - base.x * factor, point[1] - base.y * factor, 0.0);
  GcGeMatrix3d transform = GcGeMatrix3d::translation(move) * GcGeMatrix3d::scaling(factor);

  gds_point worldX = {1, 0, 0}, inUcs = {0, 0, 0};
  util_wcs2ucs(inUcs, worldX, 1);
  double ucsAngle = -std::atan2(inUcs[1], inUcs[0]);

  gds_name last;
  bool hadLast = gcdbEntLast(last) == RTNORM;
  if (db->insert(transform, &source, true) != Gcad::eOk) return false;
  if (ucsAngle != 0.0)
    rotateNewEntities(hadLast ? &last : nullptr, ucsAngle, GcGePoint3d(point[0], point[1], 0.0));
  return true;
}
