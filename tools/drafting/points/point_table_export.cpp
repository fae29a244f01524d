// The point table export over the selection buffer.
#include "drafting/points/point_table_export.h"

#include <new>

#include "drafting/points/point_drawing.h"
#include "platform/mfc.h"
#include "platform/win_types.h"
#include "table/find_export2d.h"

namespace {

pointTable* tableOf(void* context) { return static_cast<pointTable*>(context); }

bool releaseTable(pointTableExport* record) {
  if (record && record->context) {
    delete tableOf(record->context);
    record->context = nullptr;
  }
  return true;
}

bool refreshTable(void* context) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  pointTable* points = tableOf(context);
  if (!points)
    return false;
  points->removeAll();
  return collectPoints(*points, false, findExport2D()) == 0;
}

bool countRows(void* context, int* count) {
  pointTable* points = tableOf(context);
  if (count)
    *count = points ? points->length() : 0;
  return true;
}

// A row outside the table answers false and stores nothing, as any other
// column does.
bool readCell(void* context, int row, int column, const char** text, double* number,
              int* isNumber) {
  pointTable* points = tableOf(context);
  if (!points || row < 0 || row >= points->length())
    return false;
  const pointData& point = (*points)[row];
  switch (column) {
    case kPointTableX:
    case kPointTableY:
    case kPointTableZ:
      if (number)
        *number = point.position[column];
      if (isNumber)
        *isNumber = 1;
      return true;
    case kPointTableNumber:
    case kPointTableCode:
      if (text)
        *text = column == kPointTableNumber ? point.number.GetString() : point.code.GetString();
      if (isNumber)
        *isNumber = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool pointTableExportInit(pointTableExport* record) {
  if (!record)
    return true;
  record->release = releaseTable;
  record->refresh = refreshTable;
  record->rowCount = countRows;
  record->cell = readCell;
  record->context = new (std::nothrow) pointTable(0, 8);
  return true;
}

VL_EXPORT bool point_table_export_init(pointTableExport* record) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return pointTableExportInit(record);
}
