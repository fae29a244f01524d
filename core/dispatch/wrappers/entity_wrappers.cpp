#include "dispatch/wrappers/entity_wrappers.h"

#include <cstdlib>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "resbuf/group_codes.h"
#include "resbuf/host_chain.h"
#include "dispatch/wrappers/wrapper_report.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/host_context.h"

namespace {

EntMakeFunction g_entMake = nullptr;

constexpr int kMaxValueLength = 255;

bool sameText(const GcChar* a, const GcChar* b) {
  if (!a || !b) return false;
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

bool isCutString(int code) {
  std::uint32_t word = util_groupCodeType(code);
  return ((word >> 8) & 0xFF) == kClassString && !(word & (kGroupHandle | kGroupObjectId));
}

void cutLongStrings(gds_resbuf* list) {
  for (gds_resbuf* rb = list; rb; rb = rb->rbnext) {
    if (!isCutString(rb->restype) || !rb->resval.rstring) continue;
    GcChar* s = rb->resval.rstring;
    int n = 0;
    while (s[n] && n < kMaxValueLength) ++n;
    s[n] = 0;
  }
}

// Unlinks the first XData group of the application (its 1001 record up to
// the next 1001 record or the end) and releases it.
void dropXDataOf(gds_resbuf*& list, const GcChar* application) {
  gds_resbuf** link = &list;
  while (*link && !((*link)->restype == 1001 && sameText((*link)->resval.rstring, application)))
    link = &(*link)->rbnext;
  if (!*link) return;
  gds_resbuf* first = *link;
  gds_resbuf* last = first;
  while (last->rbnext && last->rbnext->restype != 1001) last = last->rbnext;
  *link = last->rbnext;
  last->rbnext = nullptr;
  freeResbufA(first, true);
}

// A table's anonymous block may have been erased with the table; bring it
// back so that the made table finds it. Failures are ignored.
void unerasedTableBlock(const gds_resbuf* list) {
  const gds_resbuf* rb = list;
  while (rb && rb->restype != 0) rb = rb->rbnext;
  if (!rb || !sameText(rb->resval.rstring, u"ACAD_TABLE")) return;
  while (rb && rb->restype != 2) rb = rb->rbnext;
  if (!rb || !rb->resval.rstring) return;
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  GcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, GcDb::kForRead) != Gcad::eOk || !table) return;
  GcDbSymbolTableRecord* record = nullptr;
  if (table->getAt(rb->resval.rstring, record, GcDb::kForWrite, true) == Gcad::eOk && record) {
    if (record->isErased()) record->erase(false);
    record->close();
  }
  table->close();
}

// Drops the first XData marker when nothing follows it.
void dropBareXDataMarker(gds_resbuf* list) {
  for (gds_resbuf* rb = list; rb && rb->rbnext; rb = rb->rbnext) {
    if (rb->rbnext->restype != -3) continue;
    if (!rb->rbnext->rbnext) {
      std::free(rb->rbnext);
      rb->rbnext = nullptr;
    }
    return;
  }
}

int hostEntMake(const gds_resbuf* list) { return g_entMake ? g_entMake(list) : gcdbEntMake(list); }

}  // namespace

void setEntMakeFunction(EntMakeFunction function) { g_entMake = function; }

bool hasWorkingDatabase() {
  GcDbHostApplicationServices* services = gcdbHostApplicationServices();
  return services && services->workingDatabase();
}

GcDbDatabase* util_workingDatabase() {
  HostCallGuard guard;
  GcDbHostApplicationServices* services = gcdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

int util_acdbEntLast(gds_name result) { return gcdbEntLast(result); }
int util_acdbEntNext(const gds_name entity, gds_name result) { return gcdbEntNext(entity, result); }
int util_acdbEntDel(const gds_name entity) { return gcdbEntDel(entity); }

resbuf_16* util_acdbEntGetX(const gds_name entity, const resbuf_16* applications) {
  HostCallGuard guard;
  resbuf_16* copy = copyResbufA(applications, true, false);
  gds_resbuf* wide = copy ? widenChainStrings(copy, false) : nullptr;
  if (copy && !wide) {
    freeResbufA(copy, true);
    return nullptr;
  }
  resbuf_16* result = rbFromHost(gcdbEntGetX(entity, wide));
  freeResbufA(wide, true);
  return result;
}

int util_acdbEntMake(const resbuf_16* list) {
  HostCallGuard guard;
  resbuf_16* copy = copyResbufA(list, true, false);
  if (!copy) return RTERROR;
  gds_resbuf* wide = widenChainStrings(copy, false);
  if (!wide) {
    freeResbufA(copy, true);
    return RTERROR;
  }
  cutLongStrings(wide);
  dropXDataOf(wide, u"GcDbBlockRepETag");
  unerasedTableBlock(wide);
  dropBareXDataMarker(wide);
  int rc;
  try {
    rc = hostEntMake(wide);
  } catch (...) {
    VL_WRAPPER_REPORT(2643, u"util_acdbEntMake");
    rc = RTERROR;
  }
  freeResbufA(wide, true);
  return rc;
}

bool util_regApp(const char* name, GcDbDatabase* db) {
  if (!db) db = util_workingDatabase();
  if (!db) return false;
  HostCallGuard guard;
  WideArgument wideName(name);
  if (!wideName.get()) return false;
  GcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, GcDb::kForWrite) != Gcad::eOk || !table) return false;
  bool present = table->has(wideName);
  if (!present) {
    auto* record = new GcDbRegAppTableRecord;
    record->setName(wideName);
    Gcad::ErrorStatus es = table->add(record);
    if (es == Gcad::eOk) {
      record->close();
      present = true;
    } else {
      present = es == Gcad::eDuplicateRecordName;
      delete record;
    }
  }
  table->close();
  return present;
}
