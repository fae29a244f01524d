// Drawing files: inserting, writing a selection, testing that a file reads;
// and the extents of texts.
#include <cstdlib>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcGiTextStyle.h"
#include "services/variables/slot_host.h"
#include "services/variables/variable_slots.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/host_context.h"

namespace {

// A wide copy of a narrow name for the length of a call.
struct wideName {
  explicit wideName(const char* narrow) : text(narrow ? narrowToWideDup(narrow, false) : nullptr) {}
  ~wideName() { std::free(text); }
  wideName(const wideName&) = delete;
  wideName& operator=(const wideName&) = delete;
  WCHAR* text;
};

// Whether the file reads into a database of its own (deny-write sharing).
bool util_canReadDwg(const WCHAR* file) {
  auto* db = new GcDbDatabase(false, true);
  bool read = db->readDwgFile(file, _SH_DENYWR) == Gcad::eOk;
  delete db;
  return read;
}

}  // namespace

int InsertDrawingW(const WCHAR* file, const double* point) {
  const variableSlotHost& host = currentVariableSlotHost();
  if (!file || !point || !host.insertDwgEntities)
    return 0;
  return host.insertDwgEntities(file, point[0], point[1]) ? 1 : 0;
}

int InsertDrawing(const char* file, const double* point, int) {
  wideName wide(file);
  return wide.text ? InsertDrawingW(wide.text, point) : 0;
}

int WriteDrawingW(const WCHAR* dwgFile, const WCHAR* dxfFile) {
  const variableSlotHost& host = currentVariableSlotHost();
  if (!dwgFile || !dxfFile || !host.wblockToFile)
    return RTERROR;
  return host.wblockToFile(dwgFile, dxfFile);
}

int WriteDrawing(const char* dwgFile, const char* dxfFile, int, int) {
  wideName dwg(dwgFile), dxf(dxfFile);
  return WriteDrawingW(dwg.text, dxf.text);
}

bool ReadDrawingW(const WCHAR* file) { return file && util_canReadDwg(file); }

bool ReadDrawing(const char* file) {
  wideName wide(file);
  return ReadDrawingW(wide.text);
}

bool GetTextExtentsW(const WCHAR* text, const WCHAR* style, double height, double,
                     double* width, double* heightOut) {
  if (!text || !style)
    return false;
  GcDbDatabase* db = util_workingDatabase();
  if (!db)
    return false;
  HostCallGuard guard;
  GcDbTextStyleTable* table = nullptr;
  if (db->getTextStyleTable(table, GcDb::kForRead) != Gcad::eOk || !table)
    return false;
  GcDbObjectId id;
  bool found = table->getAt(style, id) == Gcad::eOk;
  table->close();
  GcGiTextStyle textStyle;
  if (!found || fromGcDbTextStyle(textStyle, id) != Gcad::eOk)
    return false;
  textStyle.setTextSize(height);
  GcGePoint2d extents = textStyle.extents(text);
  if (width)
    *width = extents.x;
  if (heightOut)
    *heightOut = extents.y;
  return true;
}

bool GetTextExtents(const char* text, const char* style, double height, double unused,
                    double* width, double* heightOut) {
  wideName wideText(text), wideStyle(style);
  return GetTextExtentsW(wideText.text, wideStyle.text, height, unused, width, heightOut);
}
