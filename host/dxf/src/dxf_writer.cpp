#include "database_impl.h"
#include "dxf_io.h"

namespace vl::dxf {
Gcad::ErrorStatus writeFile(const vl::db::DatabaseImpl&, const std::u16string&, int, GcString& error) {
  error = GcString(u"not yet");
  return Gcad::eNotImplementedYet;
}
std::string writeText(const vl::db::DatabaseImpl&, int) { return {}; }
}  // namespace vl::dxf
