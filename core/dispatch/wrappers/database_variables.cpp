#include "dispatch/wrappers/database_variables.h"

#include <cstring>

#include "gcdb/GcCmColor.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/OdTeigha.h"
#include "gcdb/gcads.h"
#include "text/boundary_text.h"
#include "dispatch/wrappers/host_context.h"

namespace {

char g_currentLayer[kCurrentLayerBytes] = "";

GcDbDatabase* working() { return gcdbHostApplicationServices()->workingDatabase(); }

// A getter of the working database, under the host guard when asked.
template <class Value, class Get>
Value read(bool guarded, Get get) {
  if (!guarded) {
    GcDbDatabase* db = working();
    return db ? get(db) : Value{};
  }
  HostCallGuard guard;
  GcDbDatabase* db = working();
  return db ? get(db) : Value{};
}

template <class Set>
bool write(bool guarded, Set set) {
  if (!guarded) {
    GcDbDatabase* db = working();
    return db && set(db) == Gcad::eOk;
  }
  HostCallGuard guard;
  GcDbDatabase* db = working();
  return db && set(db) == Gcad::eOk;
}

// The drawing's default units code of the variable, or `code` unchanged.
int defaultUnits(int code, const GcChar* variable) {
  if (code != 0) return code;
  gds_resbuf rb{};
  if (gcedGetVar(variable, &rb) == RTNORM && rb.restype == RTSHORT) return rb.resval.rint;
  return code;
}

}  // namespace

double util_getUserR1() { return read<double>(true, [](GcDbDatabase* db) { return db->userr1(); }); }
bool util_setUserR1(double v) { return write(true, [v](GcDbDatabase* db) { return db->setUserr1(v); }); }
double util_getUserR5() { return read<double>(true, [](GcDbDatabase* db) { return db->userr5(); }); }
bool util_setUserR5(double v) { return write(true, [v](GcDbDatabase* db) { return db->setUserr5(v); }); }
int util_getUserI1() { return read<int>(true, [](GcDbDatabase* db) { return db->useri1(); }); }
bool util_setUserI1(int v) { return write(true, [v](GcDbDatabase* db) { return db->setUseri1(v); }); }
double util_getCeltscale() { return read<double>(false, [](GcDbDatabase* db) { return db->celtscale(); }); }
bool util_setCeltscale(double v) {
  return write(false, [v](GcDbDatabase* db) { return db->setCeltscale(v); });
}
double util_getDimscale() { return read<double>(true, [](GcDbDatabase* db) { return db->dimscale(); }); }
double util_getDimtxt() { return read<double>(true, [](GcDbDatabase* db) { return db->dimtxt(); }); }
double util_getDimexo() { return read<double>(true, [](GcDbDatabase* db) { return db->dimexo(); }); }
double util_getDimdle() { return read<double>(true, [](GcDbDatabase* db) { return db->dimdle(); }); }
double util_getDimexe() { return read<double>(true, [](GcDbDatabase* db) { return db->dimexe(); }); }
double util_getDimgap() { return read<double>(true, [](GcDbDatabase* db) { return db->dimgap(); }); }
double util_getDimasz() { return read<double>(true, [](GcDbDatabase* db) { return db->dimasz(); }); }
bool util_getDimse1() { return read<bool>(true, [](GcDbDatabase* db) { return db->dimse1(); }); }
bool util_getDimse2() { return read<bool>(true, [](GcDbDatabase* db) { return db->dimse2(); }); }
double util_getPdsize() { return read<double>(true, [](GcDbDatabase* db) { return db->pdsize(); }); }
double util_getTextsize() { return read<double>(true, [](GcDbDatabase* db) { return db->textsize(); }); }
bool util_setTextsize(double v) {
  return write(true, [v](GcDbDatabase* db) { return db->setTextsize(v); });
}
bool util_getTilemode() { return read<bool>(true, [](GcDbDatabase* db) { return db->tilemode(); }); }
int util_getCecolor() {
  return read<int>(true, [](GcDbDatabase* db) { return db->cecolor().colorIndex(); });
}
int util_getCurrentColorIndex() {
  return read<int>(true, [](GcDbDatabase* db) {
    GcCmColor color = db->cecolor();
    return color.colorIndex();
  });
}

bool util_getClayer() {
  HostCallGuard guard;
  GcDbDatabase* db = working();
  if (!db) return false;
  GcDbObject* object = nullptr;
  if (gcdbOpenObject(object, db->clayer(), GcDb::kForRead) != Gcad::eOk || !object) return false;
  auto* layer = GcDbLayerTableRecord::cast(object);
  bool ok = false;
  if (layer) {
    NarrowResult name(layer->getName());
    if (name.get()) {
      std::strncpy(g_currentLayer, name.get(), kCurrentLayerBytes);
      g_currentLayer[kCurrentLayerBytes - 1] = 0;
      ok = true;
    }
  }
  object->close();
  return ok;
}

const char* util_currentLayerName() { return g_currentLayer; }

int util_getLayerLineweight(const char* layerName) {
  HostCallGuard guard;
  GcDbDatabase* db = working();
  GcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, GcDb::kForRead) != Gcad::eOk || !table) return -1;
  WideArgument name(layerName);
  GcDbSymbolTableRecord* record = nullptr;
  int weight = -1;
  if (name.get() && table->getAt(name, record, GcDb::kForRead) == Gcad::eOk && record) {
    if (auto* layer = GcDbLayerTableRecord::cast(record)) weight = static_cast<int>(layer->lineWeight());
    record->close();
  }
  table->close();
  return weight;
}

double util_unitsConversion(int sourceUnits, int targetUnits) {
  int from = defaultUnits(sourceUnits, u"INSUNITSDEFSOURCE");
  int to = defaultUnits(targetUnits, u"INSUNITSDEFTARGET");
  double factor = oddbGetUnitsConversion(from, to);
  return factor == 0 ? 1.0 : factor;
}
