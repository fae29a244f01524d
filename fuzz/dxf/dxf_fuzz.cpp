// Fuzzing the drawing-file reader. Whatever the input, reading ends with
// success or an error; a drawing read successfully writes out, reads back
// and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gcdb/DxfText.h"
#include "gcdb/GcDbDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  GcDbDatabase db(false);
  if (vl::host::readDxfText(&db, text) != Gcad::eOk) return 0;
  std::string first = vl::host::writeDxfText(&db);
  GcDbDatabase again(false);
  if (vl::host::readDxfText(&again, first) != Gcad::eOk) __builtin_trap();
  if (vl::host::writeDxfText(&again) != first) __builtin_trap();
  return 0;
}
