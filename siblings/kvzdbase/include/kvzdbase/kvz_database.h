// The maker's database library kvzDBase ("kvzDBase.dll"): one SQLite file
// per library (a part database per profession, the bubble schema library),
// reached through the class kvzDatabase::Database.
//
// The library is a loadable module that the product loads by name before it
// uses it. Objects come from the module's exported factory and are used
// through their virtual members, so a caller needs no link to the module;
// the static members below look the exports up in the loaded module
// (GetModuleHandle + GetProcAddress) and do nothing while it is not loaded.
//
// Every member that can fail returns an eCode, eOk (0) for success. The file
// format and the members still to come are described in docs/kvzdbase.md.
#pragma once

#include <cstddef>

namespace kvzDatabase {

class Database {
 public:
  enum eCode : int {
    eOk = 0,
    eNotOpen = 1,      // no open connection (Open was not called, or Close)
    eNotDatabase = 2,  // the file is not an SQLite database
    eBadFormat = 3,    // an SQLite file without the library's tables
    eNewerFormat = 4,  // written by a newer library: not read
    eNotFound = 5,
    eSqlError = 6,
    eStopped = 10,     // an enumeration stopped by its callback
  };

  // A database object for an existing file (path in code page 1250, the
  // home system's form). Null when the file cannot be opened: it does not
  // exist, or the path is not usable. `messaging` is the initial state of
  // EnableExceptionMessaging. Null while the module is not loaded.
  static Database* openDatabase(const char* path, bool messaging);
  // Closes and frees a database object; null is ignored.
  static void deleteDatabase(Database* database);

  // Makes the database usable: 0 when the file holds the library's tables
  // in a version this library reads. May be called again after Close.
  virtual eCode Open() = 0;
  // Ends use; the object stays valid and can be opened again.
  virtual void Close() = 0;
  // While on, the library reports its failures itself (a line with the
  // path and the reason in the debug trace). Returns the previous state.
  virtual bool EnableExceptionMessaging(bool enable) = 0;

  // The database file as it was given (code page 1250) and in UTF-16; both
  // owned by the object.
  virtual const char* GetPathName() const = 0;
  virtual const char16_t* pathName() const = 0;

 protected:
  virtual ~Database() = default;
};

namespace Helper {

// Byte arrays that the library hands out; only the library frees them.
struct vlArraySharedAllocator_byte {
  // Null for a count of 0 or while the module is not loaded.
  static unsigned char* constructArray(std::size_t count);
  // Frees an array made by constructArray; null is ignored.
  static void destructArray(unsigned char* data, std::size_t count);
};

}  // namespace Helper

// The module's exports behind the static members.
namespace exports {
constexpr const char16_t* moduleName = u"kvzDBase.dll";
using OpenDatabaseProc = Database* (*)(const char* path, bool messaging);
using DeleteDatabaseProc = void (*)(Database* database);
using ConstructBytesProc = unsigned char* (*)(std::size_t count);
using DestructBytesProc = void (*)(unsigned char* data, std::size_t count);
constexpr const char* openDatabase = "kvzOpenDatabase";
constexpr const char* deleteDatabase = "kvzDeleteDatabase";
constexpr const char* constructBytes = "kvzConstructByteArray";
constexpr const char* destructBytes = "kvzDestructByteArray";
}  // namespace exports

}  // namespace kvzDatabase
