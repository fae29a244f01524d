// The event log EVENTLOG.BIN: a ring of event records of fixed maximum size
// behind a 12-byte header (little-endian): the magic "LBSM", the read offset
// (where the oldest kept record starts) and the write offset (where the next
// record goes). A new file holds only the header, with both offsets 12.
//
// Each record is its length (payload + 8) and a time stamp (seconds since
// 1970, low 32 bits), then the payload (event_record.h). When the read
// offset lies below the write offset the live records run from one to the
// other; otherwise from the read offset to the end of the file and then
// from offset 12 to the write offset; oldest first in both cases. When a
// record does not fit before the maximum size, the file is cut at the write
// offset and writing goes on at offset 12, passing the read offset over the
// records the new one covers.
//
// The file is opened at the first write and stays open; the header is kept
// in memory and written back after every record. A file that is not such a
// log (short header, other magic, offsets outside the file) or whose
// records turn out damaged (a record length below 8) is started anew.
#pragma once

#include <cstdint>
#include <string>

#include "dispatch/log/event_record.h"
#include "platform/system.h"

class eventLog {
 public:
  static constexpr DWORD defaultMaximumSize = 1048576;

  // `path` is code page 1250. No file is touched yet.
  explicit eventLog(std::string path, DWORD maximumSize = defaultMaximumSize);
  // Closes the file.
  ~eventLog();
  eventLog(const eventLog&) = delete;
  eventLog& operator=(const eventLog&) = delete;

  // Appends every record of the chain in order, under the log's lock.
  // Returns the number written (stopping at the first that fails), or -1
  // when the file cannot be opened or created.
  int write(const eventRecord* chain);

  const std::string& path() const { return path_; }
  // The highest level that is written.
  int threshold = 2;

 private:
  bool open();
  bool startNew();
  bool append(const eventRecord& record);
  bool writeHeader();
  void close();

  std::string path_;
  DWORD maximumSize_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  DWORD readOffset_ = 12;
  DWORD writeOffset_ = 12;
  CRITICAL_SECTION lock_;
};
