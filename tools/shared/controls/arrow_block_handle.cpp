#include "shared/controls/arrow_block_handle.h"

#include "table/export2d_calls.h"

namespace {

// Handle texts are at most 16 hexadecimal digits.
constexpr int kHandleBufferSize = 32;

}  // namespace

bool arrowBlockHandle(CString& arrowName, CString& handle, const Export2D* table) {
  handle.Empty();
  if (arrowName.IsEmpty())
    return true;
  char found[kHandleBufferSize] = {};
  if (export2d::getBlockHandleByName(table, arrowName.GetString(), found) && found[0]) {
    handle = found;
    return true;
  }
  handle = "0";
  arrowName = ".";
  return false;
}

CString arrowBlockHandle(const char* arrowName, const Export2D* table) {
  CString name(arrowName ? arrowName : "");
  CString handle;
  if (!arrowBlockHandle(name, handle, table))
    handle.Empty();
  return handle;
}
