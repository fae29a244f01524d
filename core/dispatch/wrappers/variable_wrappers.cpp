#include "dispatch/wrappers/variable_wrappers.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/gcads.h"
#include "resbuf/chain.h"
#include "resbuf/group_codes.h"
#include "resbuf/host_chain.h"
#include "text/boundary_text.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/host_context.h"

namespace {

bool isDimdsep(const char* name) { return name && strcasecmp(name, "DIMDSEP") == 0; }

bool isStringValue(int type) {
  return type == RTSTR || groupCodeClass(type) == kClassString;
}

}  // namespace

int util_acdbNamedObjDict(gds_name result) { return gcdbNamedObjDict(result); }

resbuf_16* util_acdbDictSearch(const char* key, const gds_name dictionary) {
  WideArgument wideKey(key);
  return rbFromHost(gcdbDictSearch(dictionary, wideKey, 0));
}

resbuf_16* util_acdbDictNext(bool rewind, const gds_name dictionary) {
  return rbFromHost(gcdbDictNext(dictionary, rewind ? 1 : 0));
}

resbuf_16* util_acdbTblSearch(const char* table, const char* symbol) {
  WideArgument wideTable(table);
  WideArgument wideSymbol(symbol);
  return rbFromHost(gcdbTblSearch(wideTable, wideSymbol, 0));
}

resbuf_16* util_layerNext(bool rewind) { return rbFromHost(gcdbTblNext(u"LAYER", rewind ? 1 : 0)); }

void util_getBlockTable(GcDbBlockTable*& table) {
  table = nullptr;
  GcDbDatabase* db = gcdbHostApplicationServices()->workingDatabase();
  if (db) db->getBlockTable(table, GcDb::kForRead);
}

int util_blockTableGetAt(const char* name, GcDbBlockTable* table, gds_name result) {
  if (!table) return -1;
  WideArgument wideName(name);
  GcDbObjectId id;
  if (!wideName.get() || table->getAt(wideName, id, false) != Gcad::eOk) return -1;
  gds_name found;
  if (gcdbGetAdsName(found, id) != Gcad::eOk) return -1;
  gds_name_set(found, result);
  return 0;
}

int util_acedGetVar(const char* name, resbuf_16* result) {
  HostCallGuard guard;
  WideArgument wideName(name);
  gds_resbuf value{};
  int rc = gcedGetVar(wideName, &value);
  if (rc != RTNORM) return rc;
  GcChar separator[2] = {0, 0};
  if (value.restype == RTSHORT && isDimdsep(name)) {
    separator[0] = static_cast<GcChar>(static_cast<unsigned short>(value.resval.rint));
    value.restype = RTSTR;
    value.resval.rstring = separator;
  }
  if (!result) {
    if (value.resval.rstring != separator && isStringValue(value.restype)) std::free(value.resval.rstring);
    return RTNORM;
  }
  if (isStringValue(value.restype)) {
    // Heap exhaustion leaves the result untouched, as a failed read does.
    char* narrow = wideToNarrowDup(value.resval.rstring);
    if (value.resval.rstring != separator) std::free(value.resval.rstring);
    if (!narrow) return RTERROR;
    result->restype = value.restype;
    result->resval.rstring = narrow;
  } else {
    result->restype = value.restype;
    std::memcpy(&result->resval, &value.resval, sizeof result->resval);
  }
  return RTNORM;
}

int util_acedSetVar(const char* name, const resbuf_16* value) {
  HostCallGuard guard;
  resbuf_16* copy = copyResbufA(value, true, true);
  if (!copy) return RTERROR;
  gds_resbuf* wide = widenChainStrings(copy, false);
  if (!wide) {
    freeResbufA(copy, true);
    return RTERROR;
  }
  if (wide->restype == RTSTR && isDimdsep(name)) {
    GcChar first = wide->resval.rstring ? wide->resval.rstring[0] : 0;
    std::free(wide->resval.rstring);
    wide->restype = RTSHORT;
    wide->resval.rint = static_cast<short>(first);
  }
  WideArgument wideName(name);
  int rc = gcedSetVar(wideName, wide);
  freeResbufA(wide, true);
  return rc;
}

double util_getLtscale() {
  resbuf_16 rb{};
  if (util_acedGetVar("LTSCALE", &rb) != RTNORM || rb.restype != RTREAL) return 1.0;
  return rb.resval.rreal;
}

bool util_setLtscale(double scale) {
  resbuf_16 rb{};
  rb.restype = RTREAL;
  rb.resval.rreal = scale;
  return util_acedSetVar("LTSCALE", &rb) == RTNORM;
}
