// Finding items by name in one folder of the schema library: n
// seekNamedChild (name, folder) calls in a folder of n items, through the
// loaded kvzDBase.dll (the time per call should not grow with n).
#include <stdlib.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "kvzdbase/kvz_database.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace fs = std::filesystem;
using kvzDatabase::Database;

namespace {

// A library file with one folder (id 1) of n items "item <i>".
fs::path library(int n) {
  std::string pattern = (fs::temp_directory_path() / "kvzseek-XXXXXX").string();
  fs::path folder = mkdtemp(pattern.data());
  fs::path file = folder / "schema.dat";
  Database::deleteDatabase(Database::createDatabase(vl::text::narrow(vl::platform::homePath(file)).c_str(), false));
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "BEGIN; INSERT INTO entries (id, parent, status, text) VALUES (1, 0, 2147483648, 'folder');",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO entries (parent, sort_order, text, text_id) VALUES (1, ?1, ?2, ?3)", -1, &insert,
                     nullptr);
  for (int i = 0; i < n; ++i) {
    std::string name = "item " + std::to_string(i), id = "QMS-" + std::to_string(i);
    sqlite3_bind_int(insert, 1, i);
    sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return file;
}

void BM_SeekNamedChild(benchmark::State& state) {
  static HMODULE module = LoadLibraryW(vl::text::fromUtf8(VL_RUN_DIR "/kvzDBase.dll").c_str());
  (void)module;
  const int n = int(state.range(0));
  fs::path file = library(n);
  Database* db = Database::openDatabase(vl::text::narrow(vl::platform::homePath(file)).c_str(), false);
  db->Open();
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("item " + std::to_string((i * 7919) % n));
  int found = 0;
  for (auto _ : state)
    for (const std::string& name : names) found += db->seekNamedChild(name.c_str(), 1) == Database::eOk;
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
  Database::deleteDatabase(db);
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_SeekNamedChild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
