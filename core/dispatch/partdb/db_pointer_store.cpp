#include "dispatch/partdb/db_pointer_store.h"

#include <array>
#include <cctype>
#include <memory>

#include "dispatch/partdb/database_paths.h"
#include "dispatch/partdb/partdb_hooks.h"
#include "platform/modules.h"

using kvzDatabase::Database;

namespace {

struct storeState {
  int instances = 0;
  HMODULE library = nullptr;
  Database* databases[4] = {};
  std::array<std::string, 4>* paths = nullptr;  // made on the first request
};

constinit storeState state;

const std::array<std::string, 4>& paths() {
  if (!state.paths) {
    const partDbHooks& hooks = thePartDbHooks();
    state.paths = new std::array<std::string, 4>(partDbPaths(partDbSettingsFile(hooks.profileFolder())));
  }
  return *state.paths;
}

bool libraryLoaded() {
  if (state.library)
    return true;
  const partDbHooks& hooks = thePartDbHooks();
  state.library = hooks.loadLibrary();
  if (!state.library)
    hooks.errMessage(partDbLibraryMissingString);
  return state.library != nullptr;
}

Database* database(std::size_t index) {
  const std::string& path = paths()[index];
  if (!libraryLoaded())
    return nullptr;
  if (state.databases[index])
    return state.databases[index];
  Database* db = Database::openDatabase(path.c_str(), true);
  if (!db) {
    thePartDbHooks().pathErrorBox(partDbCannotCreateString, path);
    return nullptr;
  }
  if (db->Open() != Database::eOk) {
    Database::deleteDatabase(db);
    return nullptr;
  }
  db->EnableExceptionMessaging(false);
  state.databases[index] = db;
  return db;
}

// The position of a profession letter (either case), or -1.
int professionIndex(char profession) {
  char upper = char(std::toupper(static_cast<unsigned char>(profession)));
  for (std::size_t i = 0; i < partDbProfessions.size(); ++i)
    if (partDbProfessions[i] == upper)
      return int(i);
  return -1;
}

}  // namespace

DBPointerStore::DBPointerStore() { ++state.instances; }

DBPointerStore::~DBPointerStore() {
  if (--state.instances > 0)
    return;
  releaseDatabases();
  if (state.library)
    FreeLibrary(state.library);
  state.library = nullptr;
  delete state.paths;
  state.paths = nullptr;
}

Database* DBPointerStore::getDbZ() { return database(0); }
Database* DBPointerStore::getDbE() { return database(1); }
Database* DBPointerStore::getDbT() { return database(2); }
Database* DBPointerStore::getDbV() { return database(3); }

void DBPointerStore::releaseDatabases() {
  for (Database*& db : state.databases) {
    Database::deleteDatabase(db);
    db = nullptr;
  }
}

std::string DBPointerStore::databasePath(char profession) {
  int index = professionIndex(profession);
  return index < 0 ? std::string() : paths()[std::size_t(index)];
}

Database* GetDatabase(char profession) {
  switch (profession) {
    case 'E': case 'e': return DBPointerStore::getDbE();
    case 'T': case 't': return DBPointerStore::getDbT();
    case 'V': case 'v': return DBPointerStore::getDbV();
    case 'Z': case 'z': return DBPointerStore::getDbZ();
    default: return nullptr;
  }
}
