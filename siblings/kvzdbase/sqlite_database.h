// The library's database object over one SQLite connection.
#pragma once

#include <cstdint>
#include <string>

#include "kvzdbase/kvz_database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kvzdbase {

// The format this library writes and reads (kvz_meta "version").
constexpr int formatVersion = 1;

class sqliteDatabase final : public kvzDatabase::Database {
 public:
  // Null when the file cannot be opened (see Database::openDatabase).
  static sqliteDatabase* open(const char* path, bool messaging);
  ~sqliteDatabase() override;

  eCode Open() override;
  void Close() override;
  bool EnableExceptionMessaging(bool enable) override;
  const char* GetPathName() const override { return path_.c_str(); }
  const char16_t* pathName() const override { return widePath_.c_str(); }

  // Reading (sqlite_reading.cpp).
  eCode GoIndexID(const char* textId) override;
  eCode GoIndexIDI(unsigned id) override;
  eCode GetIndexID(kvzDatabase::vlString& textId) override;
  eCode GetIndexIDI(unsigned& id) override;
  eCode GetIndexStatus(unsigned& status) override;
  eCode GetIndexLayer(kvzDatabase::vlString& layer) override;
  eCode GetParmsParams(kvzDatabase::vlString& params) override;
  eCode GetItemsPoints(kvzDatabase::vlString& points) override;
  eCode GoPartypeIDI(unsigned id) override;
  eCode GetPartypeStatus(unsigned& status) override;
  eCode GetNamesNameing(const char* table, int index, kvzDatabase::vlString& name) override;
  eCode EnumNames(const char* table, kvzDatabase::EnumNamesProc callback, void* user,
                  bool reserved) override;
  eCode EnumProducersMaterials(kvzDatabase::EnumProducersMaterialsProc callback,
                               void* user) override;
  eCode EnumDimensionsForPM(unsigned producerId, const char* material,
                            kvzDatabase::EnumDimensionsProc callback, void* user,
                            bool reserved) override;
  eCode EnumRouteItems(const unsigned* producers, unsigned producerCount,
                       const char* const* materials, unsigned materialCount,
                       const char* const* dimensions, unsigned dimensionCount,
                       const unsigned* types, unsigned typeCount,
                       kvzDatabase::EnumRouteItemsProc callback, void* user, bool reserved1,
                       bool reserved2) override;

 private:
  class query;  // one prepared statement with bound values

  // A text column of the current entry's row in a fixed statement.
  eCode currentText(const char* sql, kvzDatabase::vlString& out);
  eCode selectEntry(const char* sql, bool bindText, const char* textId, unsigned id);
  sqliteDatabase(std::string path, std::u16string widePath, sqlite3* connection, bool messaging);
  bool connect();
  eCode checkFormat();
  eCode fail(eCode code, const char* what);

  std::string path_;
  std::u16string widePath_;
  sqlite3* connection_ = nullptr;
  bool messaging_ = false;
  // The current entry and part type; none while the flags are clear.
  bool hasEntry_ = false;
  std::int64_t entry_ = 0;
  bool hasPartType_ = false;
  std::int64_t partType_ = 0;
};

}  // namespace kvzdbase
