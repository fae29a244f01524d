// The point table export: another module that exports tables lists the
// survey points of the selection buffer, one row a point with the columns
// x, y, z, number and code. The caller owns the record; the export fills
// its context and four callbacks and leaves every other field alone (the
// record is shared with other table exports).
#pragma once

#include "drafting/points/point_records.h"

struct pointTableExport;

using pointTableReleaseProc = bool (*)(pointTableExport* record);
using pointTableRefreshProc = bool (*)(void* context);
using pointTableRowCountProc = bool (*)(void* context, int* count);
using pointTableCellProc = bool (*)(void* context, int row, int column, const char** text,
                                    double* number, int* isNumber);

// The caller's record: the fields in this order, pointers of the
// platform's width. Fields after the cell callback are the caller's.
struct pointTableExport {
  void* reserved1;  // not touched
  void* context;    // a pointTable; null after release
  void* reserved2;  // not touched
  pointTableReleaseProc release;
  pointTableRefreshProc refresh;
  pointTableRowCountProc rowCount;
  pointTableCellProc cell;
};

// The columns of a row.
enum pointTableColumn : int {
  kPointTableX = 0,
  kPointTableY = 1,
  kPointTableZ = 2,
  kPointTableNumber = 3,
  kPointTableCode = 4,
};

// The implementation behind the export point_table_export_init; true (the
// context is null when it could not be made).
bool pointTableExportInit(pointTableExport* record);
