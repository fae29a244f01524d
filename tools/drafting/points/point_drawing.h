// Survey points in the drawing: drawing a point table as point entities or
// block references with their labels, and reading them back.
//
// Every entity carries XData of the application "_VL_POINT_INSERT":
//   a point (POINT or INSERT): 1001 the application, 1000 the point id,
//     1000 the number, 1000 the code, 1010 the surveyed point;
//   a label (TEXT): 1001 the application, 1000 the id of its point, 1070
//     the label kind (0 number, 1 code, 2 description).
// The id is "<t>_<x>,<y>,<z>" for an inserted point and
// "<t>_<x>,<y>,<z>_<index>" otherwise: t the seconds since 1970 (low 32
// bits) of the drawing run, x, y, z the position's coordinates truncated
// toward zero, low 16 bits, index the point's place in the table.
#pragma once

#include "drafting/points/point_import_settings.h"
#include "drafting/points/point_records.h"
#include "resbuf/resbuf16.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

inline constexpr char kPointXDataApp[] = "_VL_POINT_INSERT";
// The resource string of the message about a point whose data are incomplete.
inline constexpr UINT kPointIncompleteMessageId = 210;

// The first 1001 entry naming "_VL_POINT_INSERT" after the first entry of
// the entity list; null when there is none.
const resbuf_16* findPointXData(const resbuf_16* entity);
resbuf_16* findPointXData(resbuf_16* entity);

// The point id of a position (index -1: the inserted point's form).
CString pointId(unsigned int runTime, const GcGePoint3d& position, int index);

// Draws every point of the table with the settings into the binary
// builder: a block reference (BLOCK_ENABLE set and a block name) or a point
// entity, then the number, code and description labels the settings ask
// for. The block mark is defined once per run when the drawing lacks it;
// without a block name or block entity lists BLOCK_ENABLE is cleared and
// the run draws point entities. Starts the builder itself except in
// refresh mode (the caller has started it) and always finishes it
// (DXF_EOF_BIN 1). The run's time is the current time unless given.
void drawPoints(pointImportSettings& settings, const pointTable& points,
                const Export2D* table = findExport2D());
void drawPoints(pointImportSettings& settings, const pointTable& points, const Export2D* table,
                unsigned int runTime);

// Appends the points of the selection buffer to the table, each with the
// labels that carry its id (a label whose text was edited gives the
// point's number or code back). With requeue, every entity that is neither
// a point found nor one of its labels is queued again unchanged
// (alt_entmake_bin; the caller has started the builder). 0, or -1 after
// message 210 when a point's data are incomplete: the points before it stay
// in the table and nothing is queued. Without a table or an empty buffer,
// 0 with nothing collected.
int collectPoints(pointTable& points, bool requeue, const Export2D* table = findExport2D());
