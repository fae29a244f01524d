#include "services/scale_setup/scale_setup.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "dispatch/config/config_access.h"
#include "dispatch/dispatcher/command_values.h"
#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbObject.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gced/GcApDocument.h"
#include "resbuf/resbuf16.h"
#include "services/exports/host_environment.h"
#include "dispatch/wrappers/command_wrappers.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/resource_text.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

constexpr scaleSetupParameters kMetres{"0,0", "42,29.7", 1.0, 1000.0, 1.0, 6};
constexpr scaleSetupParameters kMillimetres{"0,0", "42000,29700", 1000.0, 1.0, 1000.0, 4};
constexpr short kHostKindIntelliCad = 3;
constexpr int kPrintedSetupTextRoom = 99;
constexpr const char* kNumberedDimensionStyles[] = {"VARLEK$2", "VARLEK$3", "VARLEK$4", "VARLEK$6",
                                                    "VARLEK$7"};

void setShort(const char* name, short value) {
  resbuf_16 rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  util_acedSetVar(name, &rb);
}

void setLong(const char* name, std::int32_t value) {
  resbuf_16 rb{};
  rb.restype = RTLONG;
  rb.resval.rlong = value;
  util_acedSetVar(name, &rb);
}

void setReal(const char* name, double value) {
  resbuf_16 rb{};
  rb.restype = RTREAL;
  rb.resval.rreal = value;
  util_acedSetVar(name, &rb);
}

void setPoint(const char* name, double x, double y) {
  resbuf_16 rb{};
  rb.restype = RTPOINT;
  rb.resval.rpoint[0] = x;
  rb.resval.rpoint[1] = y;
  util_acedSetVar(name, &rb);
}

void setText(const char* name, const char* value) {
  resbuf_16 rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<char*>(value);
  util_acedSetVar(name, &rb);
}

std::u16string upperCase(std::u16string text) {
  for (char16_t& c : text)
    if (c < 128) c = static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::u16string fileNamePart(const std::u16string& path) {
  std::size_t cut = path.find_last_of(u"\\/:");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

// A drawing not yet saved under its own name: its file name differs from
// its title.
bool notSavedUnderItsName() {
  GcApDocument* doc = curDoc();
  if (!doc) return false;
  return upperCase(fileNamePart(doc->fileName())) != upperCase(doc->docTitle());
}

void setLimitsAndZoom(const scaleSetupParameters& p) {
  double x = 0, y = 0;
  parsePoint2d(p.lowerLeft, x, y);
  setPoint("LIMMIN", x, y);
  parsePoint2d(p.upperRight, x, y);
  setPoint("LIMMAX", x, y);
  util_command(RTSTR, "_ZOOM", RTSTR, "_W", RTSTR, p.lowerLeft, RTSTR, p.upperRight, RTNONE);
}

void setCurrentColourByLayer(GcDbDatabase* db) {
  if (db) db->setCecolor(GcCmColor::fromIndex(256));
}

void setDimensionStyle(GcDbSymbolTable* table, const char* name, double scale, double factor,
                       GcDbDatabase* db, bool makeCurrent) {
  std::u16string wide(name, name + std::char_traits<char>::length(name));
  GcDbSymbolTableRecord* record = nullptr;
  if (table->getAt(wide.c_str(), record, GcDb::kForWrite) != Gcad::eOk || !record) return;
  auto* style = GcDbDimStyleTableRecord::cast(record);
  if (style) {
    style->setDimscale(scale);
    style->setDimlfac(factor);
  }
  GcDbObjectId id = record->objectId();
  record->close();
  if (makeCurrent && style) {
    db->setDimstyleData(id);
    db->setDimstyle(id);
  }
}

void setDimensionStyles(double scale, double factor) {
  GcDbDatabase* db = util_workingDatabase();
  GcDbDimStyleTable* table = nullptr;
  if (!db || db->getDimStyleTable(table, GcDb::kForRead) != Gcad::eOk || !table) {
    util_command(RTSTR, "_-DIMSTYLE", RTSTR, "_S", RTSTR, "VARLEK", RTNONE);
    return;
  }
  for (const char* name : kNumberedDimensionStyles)
    setDimensionStyle(table, name, scale, factor, db, false);
  setDimensionStyle(table, "VARLEK", scale, factor, db, true);
  table->close();
}

void setVersionVariables(int units) {
  if (!loadConfig()) return;
  if (cfgAcadVersion() >= 2005) {
    setText("_CTABLESTYLE", units == 1000 ? "VARLEK MM" : "VARLEK M");
    setLong("_INSUNITSDEFTARGET", units == 1000 ? 4 : 6);
  }
  if (cfgAcadKind() != kHostKindIntelliCad && cfgAcadVersion() >= 2013) setShort("PICKADD", 1);
}

void printSetupDone() {
  std::string text = util_loadStringNarrow(kStrSetupDone);
  if (text.size() > kPrintedSetupTextRoom) text.resize(kPrintedSetupTextRoom);
  util_acutPrintf("\n");
  util_acutPrintf("%s", text.c_str());
}

}  // namespace

void parsePoint2d(const char* text, double& x, double& y) {
  auto numeric = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
  std::string first, second;
  const char* p = text ? text : "";
  while (*p && numeric(*p)) first += *p++;
  if (*p) ++p;
  while (*p && numeric(*p)) second += *p++;
  x = std::atof(first.c_str());
  y = std::atof(second.c_str());
}

const scaleSetupParameters& scaleSetupParametersFor(int units) {
  return units == 1 ? kMetres : kMillimetres;
}

void setupDrawingForScale(double dimensionScale) {
  const int units = cachedDrawingUnits();
  const scaleSetupParameters& p = scaleSetupParametersFor(units);
  GcDbDatabase* db = util_workingDatabase();

  setText("CELTYPE", "BYLAYER");
  if (notSavedUnderItsName()) setLimitsAndZoom(p);

  setShort("MIRRTEXT", 0);
  setShort("PDMODE", 0);
  setShort("FILEDIA", 1);
  setCurrentColourByLayer(db);
  setReal("USERR2", 10);
  setReal("USERR5", p.userR5);
  setShort("LUPREC", 2);
  setPoint("GRIDUNIT", p.gridAndSnap, p.gridAndSnap);
  setShort("INSUNITS", p.insertionUnits);
  setPoint("SNAPUNIT", p.gridAndSnap, p.gridAndSnap);
  setShort("GRIDMODE", 0);

  WriteAcadEnvStr("VYSKA_ZAKLADNY", "0");
  WriteAcadEnvStr("XRAYLENGTH", "0");
  WriteAcadEnvStr("UVOZOVKY", "\"");
  WriteAcadEnvStr("VLDIMDLE", "1.8");

  setDimensionStyles(dimensionScale, p.lengthFactor);
  setVersionVariables(units);
  setShort("PSLTSCALE", 0);
  printSetupDone();
}
