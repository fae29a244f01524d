// Reading and writing drawing files (ASCII DXF).
#pragma once

#include <string>

#include "gcdb/GcErrorStatus.h"
#include "gcdb/GcString.h"

namespace vl::db {
class DatabaseImpl;
}

namespace vl::dxf {

// Reads the file into an empty database. On failure error says why, naming
// the line of the file.
Gcad::ErrorStatus readFile(vl::db::DatabaseImpl& db, const std::u16string& path, int shareMode,
                           GcString& error);
// The same from text in memory (the fuzz target's entry).
Gcad::ErrorStatus readText(vl::db::DatabaseImpl& db, std::string_view text, GcString& error);
// Writes the database; precision is the number of decimal places of reals
// (16 or more writes every real exactly).
Gcad::ErrorStatus writeFile(const vl::db::DatabaseImpl& db, const std::u16string& path,
                            int precision, GcString& error);
std::string writeText(const vl::db::DatabaseImpl& db, int precision);

}  // namespace vl::dxf
