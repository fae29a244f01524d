// The module's exports, behind the static members of kvzDatabase.
#include "platform/win_types.h"
#include "resbuf/chain.h"
#include "resbuf/saved_chain.h"
#include "sqlite_database.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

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

VL_EXPORT kvzDatabase::Database* kvzCreateDatabase(const char* path, bool messaging) {
  return kvzdbase::sqliteDatabase::create(path, messaging);
}

VL_EXPORT unsigned* kvzConstructUnsignedArray(std::size_t count) {
  return count ? new unsigned[count]() : nullptr;
}

VL_EXPORT void kvzDestructUnsignedArray(unsigned* data, std::size_t /*count*/) {
  delete[] data;
}

// The saved form of each chain in turn; the bytes in an array of
// kvzConstructByteArray.
VL_EXPORT kvzDatabase::Database::eCode kvzConvertRbArray(const resbuf_16* const* heads, unsigned count,
                                                         unsigned char** bytes, std::size_t* size) {
  if (!heads || count == 0 || !bytes || !size)
    return kvzDatabase::Database::eInvalid;
  std::vector<unsigned char> all;
  for (unsigned i = 0; i < count; ++i) {
    unsigned char* saved = nullptr;
    int length = 0;
    if (saveChainA(heads[i], &saved, &length) < 0)
      return kvzDatabase::Database::eSqlError;
    all.insert(all.end(), saved, saved + length);
    std::free(saved);
  }
  *bytes = new unsigned char[all.size()];
  std::copy(all.begin(), all.end(), *bytes);
  *size = all.size();
  return kvzDatabase::Database::eOk;
}

VL_EXPORT void kvzFreeResbuf(resbuf_16* chain) { freeResbufA(chain, false); }
