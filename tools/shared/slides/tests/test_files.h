// Files for the tests: temporary folders (the shared test support) and
// bytes written whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include "testsupport/stand_in_host.h"

namespace slidetest {

using vltest::newTempFolder;

inline void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace slidetest
