// The tile library's records as a file may hold them: every record read
// writes a line that reads back as the same record, and the merge of the
// data into a small library (and of that library into the data) runs to
// its end.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "drafting/tiling/tiling_library.h"

namespace {

std::string tempPath(const char* name) {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vl_tiling_library_fuzz_XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (!made) std::abort();
    return std::string(made);
  }();
  return folder + "/" + name;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

bool sameRecord(const tilingItem& a, const tilingItem& b) {
  return a.id == b.id && a.typeId == b.typeId && std::strcmp(a.name, b.name) == 0 && a.isType == b.isType &&
         a.reserved == b.reserved && a.param1 == b.param1 && a.param2 == b.param2 && a.param3 == b.param3 &&
         a.level == b.level;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : splitTilingLines(text)) {
    if (line.size() > std::size_t(kTilingLineMax)) std::abort();
    tilingItem item;
    if (!readTilingRecord(line, item)) continue;
    std::string written = tilingRecordLine(item);
    written.resize(written.size() - 2);  // CR LF
    tilingItem again;
    if (!readTilingRecord(written, again) || !sameRecord(item, again)) std::abort();
  }

  const std::string data1 = tempPath("data.txt"), small = tempPath("small.txt");
  writeFile(data1, text);
  tilingItem a;
  a.id = 1;
  a.setName("Koupelna");
  tilingItem b;
  b.id = 2;
  b.typeId = 5;
  b.isType = 1;
  b.level = 2;
  b.setName("Dlaždice");
  writeFile(small, tilingRecordLine(a) + tilingRecordLine(b));
  if (mergeTilingLibrary(nullptr, data1.c_str(), small.c_str(), kTilingLibraryKind) != 0) std::abort();
  writeFile(small, tilingRecordLine(a) + tilingRecordLine(b));
  if (mergeTilingLibrary(nullptr, small.c_str(), data1.c_str(), kTilingLibraryKind) != 0) std::abort();
  return 0;
}
