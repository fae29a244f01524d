// EXPLODE: block references into copies of their block's entities placed
// as the reference places them, polylines into lines and arcs.
#include "editor_internal.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "host_commands.h"
#include "shapes.h"

namespace vl::editor {
namespace {

bool appendToCurrentSpace(GcDbDatabase* db, GcDbEntity* e) {
  GcDbBlockTableRecord* space = nullptr;
  if (gcdbOpenObject(space, db->currentSpaceId(), GcDb::kForWrite) != Gcad::eOk) return false;
  bool ok = space->appendGcDbEntity(e) == Gcad::eOk;
  space->close();
  if (ok) e->close();
  return ok;
}

bool explodeReference(GcDbDatabase* db, GcDbObjectId id) {
  GcDbBlockReference* ref = nullptr;
  if (gcdbOpenObject(ref, id, GcDb::kForWrite) != Gcad::eOk) return false;
  GcGeMatrix3d xform = ref->blockTransform();
  GcDbBlockTableRecord* block = nullptr;
  bool ok = gcdbOpenObject(block, ref->blockTableRecord(), GcDb::kForRead) == Gcad::eOk;
  if (ok) {
    GcDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it);
    for (; it && !it->done(); it->step()) {
      GcDbEntity* e = nullptr;
      if (it->getEntity(e, GcDb::kForRead) != Gcad::eOk) continue;
      GcDbEntity* copy = nullptr;
      if (e->getTransformedCopy(xform, copy) == Gcad::eOk && copy) {
        if (!appendToCurrentSpace(db, copy)) delete copy;
      } else {
        session().log(LogEntry::Error, u"EXPLODE: an entity of the block cannot follow the reference's scale");
        ok = false;
      }
      e->close();
    }
    delete it;
    block->close();
  }
  if (ok) ref->erase();
  ref->close();
  return ok;
}

bool explodePolyline(const gds_name name, const gds_resbuf* list) {
  Shape shape;
  if (!shapeOf(list, shape)) return false;
  std::u16string layer = u"0";
  for (const gds_resbuf* r = list; r; r = r->rbnext)
    if (r->restype == 8 && r->resval.rstring) layer = r->resval.rstring;
  for (const Piece& p : shape) {
    gds_resbuf* made;
    if (p.arc) {
      gds_point c = {p.c.x, p.c.y, 0};
      made = gcutBuildList(RTDXF0, u"ARC", 8, layer.c_str(), 10, c, 40, p.r, 50, p.a0, 51, p.a1, 0);
    } else {
      gds_point a = {p.a.x, p.a.y, 0}, b = {p.b.x, p.b.y, 0};
      made = gcutBuildList(RTDXF0, u"LINE", 8, layer.c_str(), 10, a, 11, b, 0);
    }
    int rc = gcdbEntMake(made);
    gcutRelRb(made);
    if (rc != RTNORM) return false;
  }
  return gcdbEntDel(name) == RTNORM;
}

int explodeCommand() {
  gds_name set;
  int rc = gcedSSGet(nullptr, nullptr, nullptr, nullptr, set);
  if (rc == RTNONE || rc == RTERROR) return RTNORM;
  if (rc != RTNORM) return rc;
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  std::int32_t n = 0;
  gcedSSLength(set, &n);
  int exploded = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    gds_name e;
    GcDbObjectId id;
    if (gcedSSName(set, i, e) != RTNORM || gcdbGetObjectId(id, e) != Gcad::eOk) continue;
    gds_resbuf* l = gcdbEntGet(e);
    std::u16string type;
    for (gds_resbuf* r = l; r; r = r->rbnext)
      if (r->restype == 0 && r->resval.rstring) type = r->resval.rstring;
    bool ok = type == u"INSERT" ? explodeReference(db, id) : type == u"LWPOLYLINE" && explodePolyline(e, l);
    gcutRelRb(l);
    if (ok) ++exploded;
    else session().log(LogEntry::Note, u"1 object could not be exploded (" + type + u")");
  }
  gcedSSFree(set);
  session().log(LogEntry::Note, wide(std::to_string(exploded)) + u" exploded");
  return RTNORM;
}

}  // namespace

HostCommand explodeHostCommand() { return explodeCommand; }

}  // namespace vl::editor
