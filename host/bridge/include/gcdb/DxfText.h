// Drawing files as text in memory (the host's own addition to the bridge):
// what readDwgFile and saveAs do, without a file.
#pragma once

#include <string>
#include <string_view>

#include "gcdb/GcErrorStatus.h"
#include "gcdb/GcString.h"

class GcDbDatabase;

namespace vl::host {

// Replaces the database's content by the drawing in the text; on failure
// the database stays as it was and error (when given) says why.
Gcad::ErrorStatus readDxfText(GcDbDatabase* db, std::string_view text, GcString* error = nullptr);
// The database as drawing-file text; precision as in GcDbDatabase::dxfOut.
std::string writeDxfText(const GcDbDatabase* db, int precision = 16);

}  // namespace vl::host
