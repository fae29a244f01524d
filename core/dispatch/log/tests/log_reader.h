// An independent reader of EVENTLOG.BIN for the tests: a short Python
// program (struct) that walks the file the way its format says and prints
// what it found. It shares nothing with the log's own code.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct readRecord {
  std::uint32_t category, code, level, stamp;
  std::string fields;  // the fields joined by "|"; texts as UTF-8
};

struct readLog {
  bool ok = false;    // the reader walked the whole file
  std::string error;  // what the reader complained of
  std::string magic;
  std::uint32_t readOffset = 0, writeOffset = 0;
  std::uint64_t size = 0;
  std::vector<readRecord> records;  // oldest first
};

readLog readWithPython(const std::filesystem::path& file);
