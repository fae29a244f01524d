// The module's exports, behind the static members of kvzDatabase.
#include "platform/win_types.h"
#include "sqlite_database.h"

VL_EXPORT kvzDatabase::Database* kvzOpenDatabase(const char* path, bool messaging) {
  return kvzdbase::sqliteDatabase::open(path, messaging);
}

VL_EXPORT void kvzDeleteDatabase(kvzDatabase::Database* database) {
  delete static_cast<kvzdbase::sqliteDatabase*>(database);
}

VL_EXPORT unsigned char* kvzConstructByteArray(std::size_t count) {
  return count ? new unsigned char[count] : nullptr;
}

VL_EXPORT void kvzDestructByteArray(unsigned char* data, std::size_t /*count*/) {
  delete[] data;
}

VL_EXPORT char* kvzConstructCharArray(std::size_t count) {
  return count ? new char[count]() : nullptr;
}

VL_EXPORT void kvzDestructCharArray(char* data, std::size_t /*count*/) {
  delete[] data;
}
