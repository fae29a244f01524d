// What the library's source files share: one prepared statement with bound
// values, and the hand-over of texts.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "kvzdbase/kvz_database.h"
#include "platform/text.h"
#include "sqlite_database.h"

namespace kvzdbase {

// Fills a holder with a text, freeing what it held. The arrays are those of
// the exports kvzConstructCharArray and kvzDestructCharArray (new[] and
// delete[] of this module).
inline void setText(kvzDatabase::vlString& out, const std::string& text) {
  delete[] out.m_data;
  std::size_t count = text.size() + 1;
  out.m_data = new char[count];
  std::memcpy(out.m_data, text.c_str(), count);
  out.m_count = count;
}

// The low 32 bits of a stored status, as the library's callers read it.
inline unsigned asStatus(sqlite3_int64 value) { return unsigned(std::uint64_t(value)); }

// Whether the bytes are whole saved chains (a drawing of SetItemsDxfA).
bool drawingBytesValid(const unsigned char* data, std::size_t size);

// One prepared statement; finalized at the end of the scope.
class sqliteDatabase::query {
 public:
  query(sqlite3* connection, const char* sql) {
    if (connection && sqlite3_prepare_v2(connection, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement_);
      statement_ = nullptr;
    }
  }
  ~query() { sqlite3_finalize(statement_); }
  query(const query&) = delete;
  query& operator=(const query&) = delete;

  bool ok() const { return statement_ != nullptr; }
  // Parameters are numbered from 1.
  // A code page 1250 text.
  void bind(int n, const char* text) {
    std::string utf8 = vl::text::cp1250ToUtf8(text ? text : "");
    sqlite3_bind_text(statement_, n, utf8.c_str(), int(utf8.size()), SQLITE_TRANSIENT);
  }
  // A text already in UTF-8 (a pattern made of a caller's text).
  void bindUtf8(int n, const std::string& utf8) {
    sqlite3_bind_text(statement_, n, utf8.c_str(), int(utf8.size()), SQLITE_TRANSIENT);
  }
  void bind(int n, sqlite3_int64 value) { sqlite3_bind_int64(statement_, n, value); }
  void bindNull(int n) { sqlite3_bind_null(statement_, n); }
  void bindBlob(int n, const void* data, std::size_t size) {
    sqlite3_bind_blob64(statement_, n, data, sqlite3_uint64(size), SQLITE_TRANSIENT);
  }
  // For the next row of values.
  void reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int step() { return sqlite3_step(statement_); }
  sqlite3_int64 integer(int column) { return sqlite3_column_int64(statement_, column); }
  double real(int column) { return sqlite3_column_double(statement_, column); }
  bool isNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  // A blob column (empty for NULL).
  std::string blob(int column) {
    const void* data = sqlite3_column_blob(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    return data && size > 0 ? std::string(static_cast<const char*>(data), std::size_t(size))
                            : std::string();
  }
  // A text column in code page 1250 ("" for NULL).
  std::string text(int column) {
    const unsigned char* value = sqlite3_column_text(statement_, column);
    if (!value)
      return {};
    return vl::text::utf8ToCp1250(
        std::string_view(reinterpret_cast<const char*>(value),
                         std::size_t(sqlite3_column_bytes(statement_, column))));
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace kvzdbase
