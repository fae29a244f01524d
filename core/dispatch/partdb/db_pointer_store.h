// The part databases of the four professions (Z plumbing, E electrical,
// T heating, V air), which vlcore opens on first request and keeps open for
// the tool modules and its own dispatcher.
//
// The plug-in holds one static instance (db_pointer_store_instance.cpp);
// constructions and destructions are counted and the destruction that
// brings the count back to zero releases everything: the open databases,
// the library kvzDBase.dll and the paths. The paths are worked out from the
// profile's settings on the first request, not while the static objects
// are built (the configuration is not read then), and are kept until that
// final destruction.
//
// A request loads the library when it is not loaded yet (a failure shows
// the error string 32006 and answers null, again on each request until the
// library loads), gives the database when it is open, else opens it: a file
// the library cannot open shows string 32002 with the path; one that it
// opens but cannot use is dropped silently; both answer null and the next
// request tries again. An open database reports no errors of its own.
//
// Host command thread only.
#pragma once

#include <string>

#include "kvzdbase/kvz_database.h"
#include "platform/win_types.h"

class DBPointerStore {
 public:
  DBPointerStore();
  virtual ~DBPointerStore();

  static kvzDatabase::Database* getDbZ();
  static kvzDatabase::Database* getDbE();
  static kvzDatabase::Database* getDbT();
  static kvzDatabase::Database* getDbV();

  // Closes and forgets the four databases; the library stays loaded. Called
  // by the exit routine.
  static void releaseDatabases();

  // The path of a profession's database (letter in either case), worked out
  // when not done yet; "" for another letter.
  static std::string databasePath(char profession);
};

// The database of a profession letter in either case (E, T, V, Z); null for
// any other letter, without loading anything. Behind the function table's
// GetDatabase slot and the export of that name.
VL_EXPORT kvzDatabase::Database* GetDatabase(char profession);
