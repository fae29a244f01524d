#include "dispatch/log/event_log.h"

#include <cstring>

#include "dispatch/log/log_file.h"
#include "platform/files.h"

namespace {

constexpr DWORD headerSize = 12;
constexpr BYTE magic[4] = {'L', 'B', 'S', 'M'};

DWORD valueAt(const BYTE* at) {
  return DWORD(at[0]) | DWORD(at[1]) << 8 | DWORD(at[2]) << 16 | DWORD(at[3]) << 24;
}

void putValue(BYTE* at, DWORD value) {
  for (int i = 0; i < 4; ++i)
    at[i] = BYTE(value >> (8 * i));
}

DWORD secondsSince1970() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  std::uint64_t ticks = std::uint64_t(now.dwHighDateTime) << 32 | now.dwLowDateTime;
  return DWORD((ticks - 116444736000000000ull) / 10000000ull);
}

HANDLE openFile(const std::string& path, DWORD disposition) {
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, disposition, 0, nullptr);
}

}  // namespace

eventLog::eventLog(std::string path, DWORD maximumSize)
    : path_(std::move(path)), maximumSize_(maximumSize) {
  InitializeCriticalSection(&lock_);
}

eventLog::~eventLog() {
  close();
  DeleteCriticalSection(&lock_);
}

void eventLog::close() {
  if (file_ != INVALID_HANDLE_VALUE)
    CloseHandle(file_);
  file_ = INVALID_HANDLE_VALUE;
}

bool eventLog::writeHeader() {
  BYTE header[headerSize];
  std::memcpy(header, magic, 4);
  putValue(header + 4, readOffset_);
  putValue(header + 8, writeOffset_);
  return writeAt(file_, 0, header, headerSize);
}

bool eventLog::open() {
  if (GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES) {
    for (int attempt = 0; attempt < 4 && file_ == INVALID_HANDLE_VALUE; ++attempt) {
      file_ = openFile(path_, OPEN_EXISTING);
      if (file_ == INVALID_HANDLE_VALUE)
        Sleep(1);
    }
    if (file_ == INVALID_HANDLE_VALUE)
      return false;
    BYTE header[headerSize];
    DWORD got = 0;
    std::uint64_t length = 0;
    if (readAt(file_, 0, header, headerSize, &got) && got == headerSize &&
        std::memcmp(header, magic, 4) == 0 && fileLength(file_, &length)) {
      DWORD readOffset = valueAt(header + 4);
      DWORD writeOffset = valueAt(header + 8);
      if (readOffset >= headerSize && readOffset <= length && writeOffset >= headerSize &&
          writeOffset <= length && writeOffset <= maximumSize_) {
        readOffset_ = readOffset;
        writeOffset_ = writeOffset;
        return true;
      }
    }
    close();
  }
  file_ = openFile(path_, CREATE_ALWAYS);
  if (file_ == INVALID_HANDLE_VALUE)
    return false;
  readOffset_ = writeOffset_ = headerSize;
  if (!writeHeader()) {
    close();
    return false;
  }
  return true;
}

bool eventLog::startNew() {
  readOffset_ = writeOffset_ = headerSize;
  return cutFile(file_, path_.c_str(), headerSize) && writeHeader();
}

bool eventLog::append(const eventRecord& record) {
  std::uint64_t size = std::uint64_t(record.length) + 8;
  if (size + headerSize > maximumSize_)
    return false;
  DWORD recordSize = DWORD(size);

  if (std::uint64_t(writeOffset_) + recordSize > maximumSize_) {
    if (!cutFile(file_, path_.c_str(), writeOffset_))
      return false;
    if (readOffset_ >= writeOffset_)
      readOffset_ = headerSize;
    writeOffset_ = headerSize;
  }

  DWORD stamp = secondsSince1970();

  // Pass the read offset over the oldest records that the new one covers,
  // and over a record that starts right where the new one ends.
  if (readOffset_ >= writeOffset_) {
    std::uint64_t end = std::uint64_t(writeOffset_) + recordSize;
    std::uint64_t length = 0;
    if (!fileLength(file_, &length))
      return false;
    std::uint64_t readOffset = readOffset_;
    while (end >= readOffset) {
      BYTE recordHeader[8];
      DWORD got = 0;
      if (readOffset >= length) {  // the end of the file
        readOffset = headerSize;
        break;
      }
      if (!readAt(file_, readOffset, recordHeader, 8, &got))
        return false;
      if (got < 8) {
        readOffset = headerSize;
        break;
      }
      DWORD recordLength = valueAt(recordHeader);
      if (recordLength < 8) {
        // A damaged log: its records cannot be walked. Start a new one.
        if (!startNew())
          return false;
        readOffset = headerSize;
        break;
      }
      readOffset += recordLength;
    }
    // A length that runs past the end of the file meets the end too.
    if (readOffset > length)
      readOffset = headerSize;
    readOffset_ = DWORD(readOffset);
  }

  BYTE recordHeader[8];
  putValue(recordHeader, recordSize);
  putValue(recordHeader + 4, stamp);
  if (!writeAt(file_, writeOffset_, recordHeader, 8) ||
      !writeAt(file_, std::uint64_t(writeOffset_) + 8, record.data, record.length))
    return false;
  writeOffset_ += recordSize;
  return writeHeader();
}

int eventLog::write(const eventRecord* chain) {
  EnterCriticalSection(&lock_);
  if (file_ == INVALID_HANDLE_VALUE && !open()) {
    LeaveCriticalSection(&lock_);
    return -1;
  }
  int written = 0;
  for (const eventRecord* record = chain; record; record = record->next) {
    if (!append(*record))
      break;
    ++written;
  }
  FlushFileBuffers(file_);
  LeaveCriticalSection(&lock_);
  return written;
}
