// The bytes of an item-tree file, written in order or read with a cursor
// that never passes its limit (the end of the file, or of the record being
// read). Numbers are little-endian; texts end with a NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class dbFileBuffer {
 public:
  dbFileBuffer() = default;
  explicit dbFileBuffer(std::vector<std::uint8_t> bytes)
      : bytes_(std::move(bytes)), limit_(bytes_.size()) {}

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  // Writing appends.
  void putByte(std::uint8_t value) { bytes_.push_back(value); }
  void putUInt32(std::uint32_t value);
  void putInt32(std::int32_t value) { putUInt32(static_cast<std::uint32_t>(value)); }
  void putDouble(double value);
  // False for a text holding a NUL of its own.
  bool putText(const std::string& text);
  void putBytes(const void* data, std::size_t size);
  // Writes a 32-bit length at a place reserved by putUInt32 before.
  void patchUInt32(std::size_t offset, std::uint32_t value);

  // Reading: false, with nothing taken, when the value does not fit before
  // the limit.
  bool getByte(std::uint8_t* out);
  bool getUInt32(std::uint32_t* out);
  bool getInt32(std::int32_t* out);
  bool getDouble(double* out);
  // Up to the next NUL, which must come before the limit.
  bool getText(std::string* out);
  bool getBytes(std::size_t size, std::vector<std::uint8_t>* out);

  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return limit_ - offset_; }
  // The limit is at most the end of the bytes and never before the cursor.
  void setLimit(std::size_t limit);
  void clearLimit() { limit_ = bytes_.size(); }
  // Moves the cursor to the limit.
  void skipToLimit() { offset_ = limit_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  std::size_t limit_ = 0;
};
