// The refresh dialog's starting settings, derived from the points read
// back from the selection: what all points share is shown, and where they
// differ the setting holds the keep text or its keep flag is set, so that
// each point keeps its own.
#pragma once

#include "drafting/points/point_import_settings.h"
#include "drafting/points/point_records.h"
#include "table/export2d.h"
#include "table/find_export2d.h"

// settings: just loaded. The user coordinate system comes from the table
// (UcsToWcs; the world system without the slot), the paper factor from the
// settings' drawing units and scale.
void deriveRefreshSettings(pointImportSettings& settings, const pointTable& points,
                           const Export2D* table = findExport2D());
