#include "dispatch/wrappers/block_reference_wrappers.h"

#include <cstring>
#include <strings.h>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "services/jig/drag_jigs.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"
#include "dispatch/wrappers/wrapper_report.h"

unsigned char bExplode = 0;  // exported through its declaration

namespace {

constexpr int kHandleGroup = 5;
constexpr int kHandleXDataGroup = 1005;

GcDbDatabase* working() { return gcdbHostApplicationServices()->workingDatabase(); }

// Turns the reference from world axes to the current user axes.
void toCurrentUcs(GcDbBlockReference* reference, GcDbDatabase* db) {
  GcGeVector3d x = db->ucsxdir(), y = db->ucsydir();
  reference->transformBy(GcGeMatrix3d::alignCoordSys(
      GcGePoint3d::kOrigin, GcGeVector3d(1, 0, 0), GcGeVector3d(0, 1, 0), GcGeVector3d(0, 0, 1),
      GcGePoint3d::kOrigin, x, y, x.crossProduct(y)));
}

void explodeReference(const gds_name name) {
  gds_name set;
  if (gcedSSAdd(name, nullptr, set) != RTNORM) return;
  gds_resbuf* list = gcutBuildList(RTSTR, u"_EXPLODE", RTENAME, set, RTSTR, u"", 0);
  try {
    gcedCmdS(list, false, nullptr);
  } catch (...) {
    VL_WRAPPER_REPORT(3361, u"MakeAndDragInsertTxt");
  }
  gcutRelRb(list);
  gcedSSFree(set);
}

GcDbObjectId idOfHandle(GcDbDatabase* db, const GcDbHandle& handle) {
  GcDbObjectId id;
  if (!db || handle.isNull() || db->getGcDbObjectId(id, false, handle) != Gcad::eOk) return {};
  return id;
}

}  // namespace

bool MakeAndDragInsertTxt(const char* positionPrompt, const char* rotationPrompt) {
  HostCallGuard guard;
  bool explode = bExplode != 0;
  bExplode = 0;
  GcDbDatabase* db = working();
  gds_name last;
  GcDbObjectId id;
  GcDbBlockReference* reference = nullptr;
  if (!db || gcdbEntLast(last) != RTNORM || gcdbGetObjectId(id, last) != Gcad::eOk ||
      gcdbOpenObject(reference, id, GcDb::kForWrite) != Gcad::eOk || !reference)
    return false;
  toCurrentUcs(reference, db);
  adskBlockJig jig(reference, positionPrompt, rotationPrompt);
  reference->setVisibility(GcDb::kInvisible);
  reference->close();
  gcdbEntUpd(last);
  if (!jig.drag(false)) {
    util_acdbEntDel(last);
    return false;
  }
  if (gcdbOpenObject(reference, id, GcDb::kForWrite) == Gcad::eOk && reference) {
    reference->setPosition(jig.position());
    reference->setRotation(jig.rotation());
    reference->setVisibility(GcDb::kVisible);
    reference->close();
    gcdbEntUpd(last);
  }
  if (explode) explodeReference(last);
  return true;
}

bool DragInsertText(const char* positionPrompt, const char* rotationPrompt, int explode) {
  bExplode = explode ? 1 : 0;
  return MakeAndDragInsertTxt(positionPrompt, rotationPrompt);
}

void util_blockRecordName(const GcDbBlockTableRecord* record, std::u16string& name, bool resolve) {
  name.clear();
  if (!record) return;
  if (const GcChar* own = record->getName()) name = own;
  if (!resolve) return;
  gds_resbuf* data = record->xData(u"AcDbBlockRepBTag");
  const gds_resbuf* handle = data;
  while (handle && handle->restype != kHandleXDataGroup) handle = handle->rbnext;
  if (handle && handle->resval.rstring) {
    GcDbObjectId id = idOfHandle(record->database(), GcDbHandle(handle->resval.rstring));
    GcDbBlockTableRecord* dynamic = nullptr;
    if (!id.isNull() && gcdbOpenObject(dynamic, id, GcDb::kForRead) == Gcad::eOk && dynamic) {
      if (const GcChar* behind = dynamic->getName()) name = behind;
      dynamic->close();
    }
  }
  gcutRelRb(data);
}

bool GetBlockNameW(const WCHAR* handle, WCHAR* name, int size, int resolve) {
  HostCallGuard guard;
  if (name && size > 0) name[0] = 0;
  if (!handle || !*handle) return true;
  GcDbObjectId id = idOfHandle(working(), GcDbHandle(handle));
  if (id.isNull()) return false;
  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, id, GcDb::kForRead) != Gcad::eOk || !object) return false;
  std::u16string found;
  bool ok = false;
  if (auto* record = GcDbBlockTableRecord::cast(object)) {
    util_blockRecordName(record, found, resolve != 0);
    ok = true;
  } else if (auto* reference = GcDbBlockReference::cast(object)) {
    GcDbBlockTableRecord* record = nullptr;
    if (gcdbOpenObject(record, reference->blockTableRecord(), GcDb::kForRead) == Gcad::eOk && record) {
      util_blockRecordName(record, found, resolve != 0);
      record->close();
      ok = true;
    }
  }
  object->close();
  if (!ok) return false;
  if (name && size > 0) {
    std::size_t n = std::min(found.size(), static_cast<std::size_t>(size - 1));
    found.copy(name, n);
    name[n] = 0;
  }
  return true;
}

bool GetBlockName(const char* handle, char* name, int size, int resolve) {
  WideArgument wideHandle(handle);
  if (handle && !wideHandle.get()) return false;
  std::u16string wide(size > 0 ? static_cast<std::size_t>(size) : 1, u'\0');
  if (!GetBlockNameW(wideHandle.get() ? wideHandle.get() : u"", wide.data(),
                     size > 0 ? size : 0, resolve))
    return false;
  if (!name || size <= 0) return true;
  NarrowResult narrow(wide.c_str());
  const char* text = narrow.get() ? narrow.get() : "";
  std::size_t n = std::min(std::strlen(text), static_cast<std::size_t>(size - 1));
  std::memcpy(name, text, n);
  name[n] = 0;
  return true;
}

bool GetBlockHandleByName(const char* blockName, char* handle) {
  HostCallGuard guard;
  if (!handle) return false;
  handle[0] = 0;
  if (!blockName) return false;
  if (strcasecmp(blockName, ".") == 0) {
    std::strcpy(handle, "0");
    return true;
  }
  GcDbDatabase* db = working();
  GcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, GcDb::kForRead) != Gcad::eOk || !table) return false;
  WideArgument name(blockName);
  GcDbObjectId id;
  bool found = name.get() && table->getAt(name, id, false) == Gcad::eOk && !id.isNull();
  table->close();
  if (!found) return false;
  GcChar text[17] = {0};
  id.handle().getIntoAsciiBuffer(text, 17);
  for (int i = 0; i < 17; ++i) handle[i] = static_cast<char>(text[i]);
  return true;
}

int SetHatchProperty(const resbuf_16* entity, int value) {
  const resbuf_16* group = entity;
  while (group && group->restype != kHandleGroup) group = group->rbnext;
  if (!group || !group->resval.rstring) return RTERROR;
  WideArgument handle(group->resval.rstring);
  GcDbObjectId id = handle.get() ? idOfHandle(working(), GcDbHandle(handle.get())) : GcDbObjectId();
  if (id.isNull()) return RTERROR;
  GcDbHatch* hatch = nullptr;
  if (gcdbOpenObject(hatch, id, GcDb::kForWrite, true) != Gcad::eOk || !hatch) return RTERROR;
  Gcad::ErrorStatus es = hatch->setAssociative(value != 0);
  hatch->close();
  return es == Gcad::eOk ? RTNORM : RTERROR;
}
