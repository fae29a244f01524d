#include "gcdb/DxfText.h"

#include "database_impl.h"
#include "dxf_io.h"

namespace vl::host {

Gcad::ErrorStatus readDxfText(GcDbDatabase* db, std::string_view text, GcString* error) {
  if (!db) return Gcad::eNullObjectPointer;
  GcString message;
  Gcad::ErrorStatus es = db->readText(text, message);
  if (error) *error = message;
  return es;
}

std::string writeDxfText(const GcDbDatabase* db, int precision) {
  return db ? vl::dxf::writeText(*db->impl(), precision) : std::string();
}

}  // namespace vl::host
