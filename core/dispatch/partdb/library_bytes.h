// A byte array that kvzDBase handed out, held as data and count and given
// back to the library's allocator (only when the data pointer is set).
#pragma once

#include <cstddef>
#include <utility>

#include "kvzdbase/kvz_database.h"

class libraryBytes {
 public:
  libraryBytes() = default;
  libraryBytes(unsigned char* data, std::size_t count) : data_(data), count_(count) {}
  libraryBytes(libraryBytes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), count_(std::exchange(other.count_, 0)) {}
  libraryBytes& operator=(libraryBytes&& other) noexcept {
    if (this != &other) {
      release();
      data_ = std::exchange(other.data_, nullptr);
      count_ = std::exchange(other.count_, 0);
    }
    return *this;
  }
  libraryBytes(const libraryBytes&) = delete;
  libraryBytes& operator=(const libraryBytes&) = delete;
  ~libraryBytes() { release(); }

  void release() {
    if (data_)
      kvzDatabase::Helper::vlArraySharedAllocator_byte::destructArray(data_, count_);
    data_ = nullptr;
    count_ = 0;
  }

  unsigned char* data() const { return data_; }
  std::size_t count() const { return count_; }

 private:
  unsigned char* data_ = nullptr;
  std::size_t count_ = 0;
};
