// The fixture of the part insert tests: the plumbing database of
// make_insert_databases.py opened through the loaded kvzDBase.dll and
// handed out by the stand-in table's GetDatabase, a millimetre drawing
// (1000 units per metre), and a builder that records what it is given:
// the queued entities and the block definitions, each chain as text.
// GUIDE.DLL lies beside the test program (the folder of its own module);
// the fixture holds a reference so that the stand-in's record of its calls
// outlives each use.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chain_text.h"
#include "guide/guide_calls.h"
#include "kvzdbase/kvz_database.h"
#include "piping/partdb/profession_db.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "testsupport/host_run.h"
#include "testsupport/python_script.h"
#include "testsupport/stand_in_host.h"

namespace partfixture {

struct blockCall {
  int part;
  std::string text;  // the name, or the entity chain as text
  int flags;
  double x, y;
};

inline kvzDatabase::Database* g_database = nullptr;
inline int g_units = 1000;
inline bool g_builderOpen = true;
inline int g_failBlockPart = -1;  // a block part that answers -5001
inline std::vector<std::string> g_queued;
inline std::vector<blockCall> g_blocks;

inline kvzDatabase::Database* getDatabase(char letter) {
  return letter == 'Z' || letter == 'z' ? g_database : nullptr;
}
inline int drawingUnits() { return g_units; }
inline int queue(const resbuf_16* entity, int) {
  if (!g_builderOpen)
    return -5003;
  g_queued.push_back(chaintext::show(entity));
  return 5100;
}
inline int blockMake(int part, void* nameOrList, int flags, double x, double y, double) {
  std::string text = part == 1 ? chaintext::show(static_cast<const resbuf_16*>(nameOrList))
                               : std::string(static_cast<const char*>(nameOrList));
  g_blocks.push_back({part, text, flags, x, y});
  if (part == g_failBlockPart)
    return -5001;
  if (part == 2)
    std::strcpy(static_cast<char*>(nameOrList), "*U7");  // the builder's final name
  return 5100;
}

class PartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = vltest::newTempFolder();
    std::string command = std::string(vl::testing::kSystemPython) + " '" MAKE_INSERT_DATABASES
                          "' '" KVZ_SCHEMA "' '" + folder.string() + "'";
    vl::testing::CommandRun made = vl::testing::runCommand(command);
    ASSERT_EQ(made.exitCode, 0) << command << "\n" << made.output;
    library = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/kvzDBase.dll").c_str());
    ASSERT_NE(library, nullptr);
    std::string path = vl::text::narrow(vl::platform::homePath(folder / "Z.sqlite"));
    g_database = kvzDatabase::Database::openDatabase(path.c_str(), false);
    ASSERT_NE(g_database, nullptr);
    ASSERT_EQ(g_database->Open(), kvzDatabase::Database::eOk);
    guide = LoadLibraryW(vl::text::fromUtf8(GUIDE_BESIDE_TESTS).c_str());
    ASSERT_NE(guide, nullptr);
    auto calls = reinterpret_cast<GuideCallsProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(guide, "guideCalls")));
    ASSERT_NE(calls, nullptr);
    guideCalls = calls();
    Export2D* t = host.table();
    t->GetDatabase = getDatabase;
    t->GetDrawingUnits = drawingUnits;
    t->alt_entmake_bin = queue;
    t->alt_blkmake_bin = blockMake;
    g_units = 1000;
    g_builderOpen = true;
    g_failBlockPart = -1;
    g_queued.clear();
    g_blocks.clear();
  }
  void TearDown() override {
    for (char letter : std::string("ETVZ"))
      findProfessionDb(letter)->close();
    kvzDatabase::Database::deleteDatabase(g_database);
    g_database = nullptr;
    FreeLibrary(guide);
    FreeLibrary(library);
    std::filesystem::remove_all(folder);
  }
  const Export2D* table() const { return host.table(); }

  vltest::standInHost host;
  std::filesystem::path folder;
  HMODULE library = nullptr;
  HMODULE guide = nullptr;
  const GuideCalls* guideCalls = nullptr;
};

}  // namespace partfixture
