// The records the plug-in hands to the external manager program, one
// WM_COPYDATA each, and the registered message that finds its windows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/desktop.h"

// Record ids.
inline constexpr ULONG_PTR kRecordDatabasePath = 0x7E3C5001;
inline constexpr ULONG_PTR kRecordDatabasePath2 = 0x7E3C5002;  // the second search's form
inline constexpr ULONG_PTR kRecordItems = 0x7E3C5010;
inline constexpr ULONG_PTR kRecordEnd = 0x7E3C5030;

// "RM_IS_SERVER_WINDOW", registered at static initialisation. A server
// window answers it with its own handle.
extern const UINT RM_IS_SERVER_WINDOW;

// One message: its first member is the WM_COPYDATA argument.
struct managerRecord {
  COPYDATASTRUCT copy{};
  int delivered = 0;  // times a server window accepted it
  managerRecord* next = nullptr;
};

// A chain and the message arguments of one transmission (all 0 here).
struct managerExchange {
  managerRecord* first = nullptr;
  WPARAM copyWParam = 0;
  WPARAM idWParam = 0;
  LPARAM idLParam = 0;
};

// The three records of a transmission, owning their bytes: the database
// path (narrow, with its terminator), the items (their count as size) and
// the closing record.
class managerChain {
 public:
  managerChain(std::string databasePath, const unsigned char* items, std::size_t itemCount);
  managerChain(const managerChain&) = delete;
  managerChain& operator=(const managerChain&) = delete;

  managerRecord* first() { return &records_[0]; }
  managerRecord& pathRecord() { return records_[0]; }
  managerRecord& last() { return records_[2]; }

 private:
  std::string path_;
  std::vector<unsigned char> items_;
  managerRecord records_[3];
};
