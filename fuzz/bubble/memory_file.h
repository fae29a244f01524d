// A CFile over bytes in memory, for the readers and writers of the bubble
// library files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/afx/cfile.h"

class memoryFile : public CFile {
 public:
  memoryFile() = default;
  memoryFile(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size) {}

  UINT Read(void* buffer, UINT count) override {
    std::size_t n = std::min<std::size_t>(count, bytes_.size() - std::min(position_, bytes_.size()));
    if (n) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return UINT(n);
  }
  void Write(const void* buffer, UINT count) override {
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    std::copy(p, p + count, bytes_.begin() + std::ptrdiff_t(position_));
    position_ += count;
  }
  ULONGLONG Seek(LONGLONG offset, UINT from) override {
    LONGLONG base = from == begin ? 0 : from == current ? LONGLONG(position_) : LONGLONG(bytes_.size());
    position_ = std::size_t(std::max<LONGLONG>(0, base + offset));
    return position_;
  }
  ULONGLONG GetPosition() const override { return position_; }
  ULONGLONG GetLength() const override { return bytes_.size(); }
  void Close() override {}
  void Abort() override {}

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};
