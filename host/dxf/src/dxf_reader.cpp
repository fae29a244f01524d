#include "database_impl.h"
#include "dxf_io.h"

namespace vl::dxf {
Gcad::ErrorStatus readFile(vl::db::DatabaseImpl&, const std::u16string&, int, GcString& error) {
  error = GcString(u"not yet");
  return Gcad::eNotImplementedYet;
}
Gcad::ErrorStatus readText(vl::db::DatabaseImpl&, std::string_view, GcString& error) {
  error = GcString(u"not yet");
  return Gcad::eNotImplementedYet;
}
}  // namespace vl::dxf
