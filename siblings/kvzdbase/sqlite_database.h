// The library's database object over one SQLite connection.
#pragma once

#include <string>

#include "kvzdbase/kvz_database.h"

struct sqlite3;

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

 private:
  sqliteDatabase(std::string path, std::u16string widePath, sqlite3* connection, bool messaging);
  bool connect();
  eCode checkFormat();
  eCode fail(eCode code, const char* what);

  std::string path_;
  std::u16string widePath_;
  sqlite3* connection_ = nullptr;
  bool messaging_ = false;
};

}  // namespace kvzdbase
