// An ordered list of objects that the list owns: the framework array's way
// of access (GetSize, operator[], Add, InsertAt, RemoveAt) over owning
// pointers, so that removing or emptying deletes and nothing leaks.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/win_types.h"

template <class T>
class ownedArray {
 public:
  ownedArray() = default;
  ownedArray(const ownedArray&) = delete;
  ownedArray& operator=(const ownedArray&) = delete;
  ownedArray(ownedArray&&) noexcept = default;
  ownedArray& operator=(ownedArray&&) noexcept = default;

  INT_PTR GetSize() const { return INT_PTR(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  bool IsEmpty() const { return items_.empty(); }
  T* operator[](INT_PTR index) const { return items_.at(std::size_t(index)).get(); }
  T* GetAt(INT_PTR index) const { return (*this)[index]; }

  // Takes ownership; answers the new element's index.
  INT_PTR Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return GetSize() - 1;
  }
  INT_PTR Add(T* item) { return Add(std::unique_ptr<T>(item)); }
  // Before `index`; an index at or past the end appends.
  void InsertAt(INT_PTR index, std::unique_ptr<T> item) {
    if (index < 0) index = 0;
    if (index > GetSize()) index = GetSize();
    items_.insert(items_.begin() + index, std::move(item));
  }
  void InsertAt(INT_PTR index, T* item) { InsertAt(index, std::unique_ptr<T>(item)); }
  // Deletes the element.
  void RemoveAt(INT_PTR index) { items_.erase(items_.begin() + checked(index)); }
  // Hands the element to the caller and removes it from the list.
  std::unique_ptr<T> Detach(INT_PTR index) {
    std::unique_ptr<T> item = std::move(items_.at(std::size_t(index)));
    items_.erase(items_.begin() + index);
    return item;
  }
  // Deletes every element.
  void RemoveAll() { items_.clear(); }
  void reserve(std::size_t count) { items_.reserve(count); }

 private:
  std::ptrdiff_t checked(INT_PTR index) const {
    (void)items_.at(std::size_t(index));
    return std::ptrdiff_t(index);
  }
  std::vector<std::unique_ptr<T>> items_;
};
