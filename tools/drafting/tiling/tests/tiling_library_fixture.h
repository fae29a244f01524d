// What the tile library tests share: a temporary library folder that the
// stand-in function table's GetLibraryPath names, a LockLibrary that
// records what it is asked, record lines and a small bitmap file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "drafting/tiling/tiling_library.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"
#include "tiling_fixture.h"

namespace tilinglibtest {

namespace fs = std::filesystem;


inline std::string g_folder;                       // what GetLibraryPath answers
inline std::vector<std::pair<int, int>> g_locks;  // LockLibrary (kind, flags) in order
inline int g_lockAnswer = 1;

inline bool libraryPath(int kind, char* buffer, int size) {
  if (kind != kTilingLibraryKind || g_folder.empty()) return false;
  std::snprintf(buffer, std::size_t(size), "%s", g_folder.c_str());
  return true;
}
inline int lockLibrary(int kind, int flags) {
  g_locks.emplace_back(kind, flags);
  return (flags == 2 || flags == 4) ? 1 : g_lockAnswer;
}

// The library's lock as vlcore keeps it between users: one exclusive
// holder; an exclusive request while it is held falls back to a shared
// lock (answer 2).
inline bool g_exclusiveHeld = false;
inline int sharedLock(int kind, int flags) {
  g_locks.emplace_back(kind, flags);
  if (flags == 9) {
    if (g_exclusiveHeld) return 2;
    g_exclusiveHeld = true;
    return 1;
  }
  if (flags == 4) g_exclusiveHeld = false;
  return 1;
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A record line as the library writes it.
inline std::string record(int id, int typeId, const std::string& name, int level, int isType = -1, int p1 = 0,
                   int p2 = 0, int p3 = 0, int reserved = 0) {
  tilingItem item;
  item.id = id;
  item.typeId = typeId;
  item.setName(name.c_str());
  item.isType = isType < 0 ? (typeId ? 1 : 0) : isType;
  item.reserved = reserved;
  item.param1 = p1;
  item.param2 = p2;
  item.param3 = p3;
  item.level = level;
  return tilingRecordLine(item);
}

// A 2 x 2 24-bit Windows bitmap.
inline std::string bitmapBytes() {
  std::string b;
  auto u32 = [&](unsigned v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](unsigned v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
  };
  b += "BM";
  u32(54 + 16);
  u32(0);
  u32(54);
  u32(40);
  u32(2);
  u32(2);
  u16(1);
  u16(24);
  u32(0);
  u32(16);
  u32(2835);
  u32(2835);
  u32(0);
  u32(0);
  b += std::string(16, '\x40');
  return b;
}

class TilingLibrary : public tilingtest::TilingTest {
 protected:
  void SetUp() override {
    TilingTest::SetUp();
    folder_ = vltest::newTempFolder();
    fs::create_directories(folder_ / "lib" / "IMAGE");
    g_folder = (folder_ / "lib").string() + "/";
    g_locks.clear();
    g_lockAnswer = 1;
    host_.table()->GetLibraryPath = libraryPath;
    host_.table()->LockLibrary = lockLibrary;
  }
  void TearDown() override {
    g_folder.clear();
    TilingTest::TearDown();
  }
  fs::path lib(const char* name) const { return folder_ / "lib" / name; }
  // The names and levels of a library in file order, "name:level ...".
  static std::string outline(const tilingDb& db) {
    std::string out;
    for (int i = 0; i < db.count(); ++i)
      out += std::string(out.empty() ? "" : " ") + db.at(i)->name + ":" + std::to_string(db.at(i)->level);
    return out;
  }
  // The PICTURES section as configparser reads it: "key=value" lines.
  std::string pictures() const {
    return vl::testing::runPythonScript(folder_.string(),
                                        "import configparser, sys\n"
                                        "c = configparser.ConfigParser()\n"
                                        "c.read(sys.argv[1])\n"
                                        "s = c['PICTURES'] if c.has_section('PICTURES') else {}\n"
                                        "print(' '.join(k + '=' + s[k] for k in s))\n",
                                        {lib("VLOBKLADY.INI").string()});
  }

  fs::path folder_;
  vltest::standInHost host_;
};

}  // namespace tilinglibtest
