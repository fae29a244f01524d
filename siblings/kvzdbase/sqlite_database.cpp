#include "sqlite_database.h"

#include <sqlite3.h>

#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "library_schema.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/system.h"

namespace kvzdbase {

namespace {

// An existing file only: a library that is missing is made by its own call,
// never by opening it.
sqlite3* connectTo(const std::u16string& widePath) {
  if (widePath.empty())
    return nullptr;
  std::string file = vl::platform::nativePath(widePath).string();
  sqlite3* connection = nullptr;
  if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(connection);
    return nullptr;
  }
  sqlite3_extended_result_codes(connection, 1);
  return connection;
}

}  // namespace

sqliteDatabase* sqliteDatabase::open(const char* path, bool messaging) {
  if (!path)
    return nullptr;
  std::u16string widePath = vl::text::widen(path);
  sqlite3* connection = connectTo(widePath);
  if (!connection)
    return nullptr;
  return new sqliteDatabase(path, std::move(widePath), connection, messaging);
}

sqliteDatabase* sqliteDatabase::create(const char* path, bool messaging) {
  if (!path || !*path)
    return nullptr;
  std::u16string widePath = vl::text::widen(path);
  std::filesystem::path file = vl::platform::nativePath(widePath);
  // The file is claimed first, so that an existing one (a damaged library,
  // another process's new one) is never written over.
  int claim = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (claim < 0)
    return nullptr;
  ::close(claim);
  sqlite3* connection = nullptr;
  bool made = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
  if (made) {
    std::string script = std::string("BEGIN;\n") + kLibrarySchema + "\nCOMMIT;";
    made = sqlite3_exec(connection, script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  sqlite3_close(connection);
  if (!made) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return nullptr;
  }
  return open(path, messaging);
}

sqliteDatabase::sqliteDatabase(std::string path, std::u16string widePath, sqlite3* connection,
                               bool messaging)
    : path_(std::move(path)), widePath_(std::move(widePath)), connection_(connection),
      messaging_(messaging) {}

sqliteDatabase::~sqliteDatabase() { Close(); }

bool sqliteDatabase::connect() {
  if (!connection_)
    connection_ = connectTo(widePath_);
  return connection_ != nullptr;
}

kvzDatabase::Database::eCode sqliteDatabase::Open() {
  if (!connect())
    return fail(eNotOpen, "cannot be opened");
  return checkFormat();
}

// The file must hold kvz_meta with format "kvzDBase" and a version this
// library reads. Values are bound, never written into the statement.
kvzDatabase::Database::eCode sqliteDatabase::checkFormat() {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(connection_, "SELECT value FROM kvz_meta WHERE key = ?1", -1,
                              &statement, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement);
    if ((rc & 0xff) == SQLITE_NOTADB)
      return fail(eNotDatabase, "is not a database");
    return fail(eBadFormat, "is not a kvzDBase library");
  }
  auto read = [&](const char* key, std::string& value) {
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(statement) != SQLITE_ROW)
      return false;
    const unsigned char* text = sqlite3_column_text(statement, 0);
    value = text ? reinterpret_cast<const char*>(text) : "";
    return true;
  };
  std::string format, version;
  bool complete = read("format", format) && read("version", version);
  sqlite3_finalize(statement);
  if (!complete || format != "kvzDBase")
    return fail(eBadFormat, "is not a kvzDBase library");
  char* end = nullptr;
  long number = std::strtol(version.c_str(), &end, 10);
  if (version.empty() || *end != '\0' || number < 1)
    return fail(eBadFormat, "is not a kvzDBase library");
  if (number > formatVersion)
    return fail(eNewerFormat, "was written by a newer kvzDBase");
  return eOk;
}

void sqliteDatabase::Close() {
  dropPending();
  if (connection_)
    sqlite3_close_v2(connection_);
  connection_ = nullptr;
  hasEntry_ = hasPartType_ = false;
}

bool sqliteDatabase::EnableExceptionMessaging(bool enable) {
  return std::exchange(messaging_, enable);
}

kvzDatabase::Database::eCode sqliteDatabase::fail(eCode code, const char* what) {
  if (messaging_) {
    std::u16string text = u"kvzDBase: " + widePath_ + u" " + vl::text::widen(what) + u".\n";
    OutputDebugStringW(text.c_str());
  }
  return code;
}

}  // namespace kvzdbase
