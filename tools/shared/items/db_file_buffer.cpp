#include "shared/items/db_file_buffer.h"

#include <algorithm>
#include <cstring>

void dbFileBuffer::putUInt32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void dbFileBuffer::putDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i)
    bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

bool dbFileBuffer::putText(const std::string& text) {
  if (text.find('\0') != std::string::npos)
    return false;
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
  return true;
}

void dbFileBuffer::putBytes(const void* data, std::size_t size) {
  auto* first = static_cast<const std::uint8_t*>(data);
  if (size)
    bytes_.insert(bytes_.end(), first, first + size);
}

void dbFileBuffer::patchUInt32(std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes_.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

bool dbFileBuffer::getByte(std::uint8_t* out) {
  if (remaining() < 1)
    return false;
  *out = bytes_[offset_++];
  return true;
}

bool dbFileBuffer::getUInt32(std::uint32_t* out) {
  if (remaining() < 4)
    return false;
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= std::uint32_t(bytes_[offset_ + i]) << (8 * i);
  offset_ += 4;
  *out = value;
  return true;
}

bool dbFileBuffer::getInt32(std::int32_t* out) {
  std::uint32_t value;
  if (!getUInt32(&value))
    return false;
  *out = static_cast<std::int32_t>(value);
  return true;
}

bool dbFileBuffer::getDouble(double* out) {
  if (remaining() < 8)
    return false;
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= std::uint64_t(bytes_[offset_ + i]) << (8 * i);
  offset_ += 8;
  std::memcpy(out, &bits, sizeof bits);
  return true;
}

bool dbFileBuffer::getText(std::string* out) {
  auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(offset_);
  auto last = bytes_.begin() + static_cast<std::ptrdiff_t>(limit_);
  auto nul = std::find(first, last, std::uint8_t(0));
  if (nul == last)
    return false;
  out->assign(first, nul);
  offset_ += out->size() + 1;
  return true;
}

bool dbFileBuffer::getBytes(std::size_t size, std::vector<std::uint8_t>* out) {
  if (remaining() < size)
    return false;
  auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(offset_);
  out->assign(first, first + static_cast<std::ptrdiff_t>(size));
  offset_ += size;
  return true;
}

void dbFileBuffer::setLimit(std::size_t limit) {
  limit_ = std::clamp(limit, offset_, bytes_.size());
}
