// The framework's collections: CArray, CStringArray and CMap.
//
// CArray is a growable array of values (indexes are int; an index out of
// range throws std::out_of_range where the home framework asserts).
// CMap is a hash map walked with POSITION values in no particular order;
// removing the entry a POSITION stands at ends that walk.
#pragma once

#include <iterator>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/afx/cstring.h"

struct POSITION__;
using POSITION = POSITION__*;

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
 public:
  INT_PTR GetSize() const { return INT_PTR(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return items_.empty(); }
  // growBy is accepted for the callers' sake; growth is the vector's.
  void SetSize(INT_PTR size, INT_PTR growBy = -1) {
    (void)growBy;
    items_.resize(size > 0 ? std::size_t(size) : 0);
  }
  void RemoveAll() { items_.clear(); }
  void FreeExtra() { items_.shrink_to_fit(); }

  const TYPE& GetAt(INT_PTR index) const { return items_.at(checked(index)); }
  TYPE& ElementAt(INT_PTR index) { return items_.at(checked(index)); }
  void SetAt(INT_PTR index, ARG_TYPE value) { items_.at(checked(index)) = value; }
  const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
  TYPE& operator[](INT_PTR index) { return ElementAt(index); }
  TYPE* GetData() { return items_.data(); }
  const TYPE* GetData() const { return items_.data(); }

  INT_PTR Add(ARG_TYPE value) {
    items_.push_back(value);
    return GetUpperBound();
  }
  // Grows the array with default values to reach the index.
  void SetAtGrow(INT_PTR index, ARG_TYPE value) {
    if (index >= GetSize()) items_.resize(checked(index) + 1);
    SetAt(index, value);
  }
  INT_PTR Append(const CArray& other) {
    INT_PTR first = GetSize();
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return first;
  }
  void Copy(const CArray& other) { items_ = other.items_; }
  // Inserting past the end grows the array first, as the home framework does.
  void InsertAt(INT_PTR index, ARG_TYPE value, INT_PTR count = 1) {
    if (count <= 0) return;
    if (index > GetSize()) items_.resize(checked(index));
    items_.insert(items_.begin() + checked(index), std::size_t(count), value);
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (count <= 0) return;
    if (index < 0 || index + count > GetSize()) throw std::out_of_range("CArray::RemoveAt");
    items_.erase(items_.begin() + index, items_.begin() + index + count);
  }

  // Range access for the layer's own code and tests.
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static std::size_t checked(INT_PTR index) {
    if (index < 0) throw std::out_of_range("CArray index");
    return std::size_t(index);
  }

  std::vector<TYPE> items_;
};

template <typename Char>
using CStringArrayT = CArray<CStringT<Char>, const CStringT<Char>&>;
using CStringArray = CStringArrayT<TCHAR>;
using CStringArrayA = CStringArrayT<char>;
using CStringArrayW = CStringArrayT<char16_t>;
using CUIntArray = CArray<UINT, UINT>;
using CDWordArray = CArray<DWORD, DWORD>;
using CPtrArray = CArray<void*, void*>;

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap {
 public:
  // The block size of the framework's allocator; nothing to do here.
  explicit CMap(INT_PTR blockSize = 10) { (void)blockSize; }
  // Sizes the hash table for about `size` keys.
  void InitHashTable(UINT size, BOOL allocateNow = TRUE) {
    (void)allocateNow;
    index_.reserve(size);
  }
  INT_PTR GetCount() const { return INT_PTR(entries_.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  bool IsEmpty() const { return entries_.empty(); }

  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    auto found = index_.find(key);
    if (found == index_.end()) return FALSE;
    value = found->second->second;
    return TRUE;
  }
  // The value of the key, added with a default value when missing.
  VALUE& operator[](ARG_KEY key) {
    auto found = index_.find(key);
    if (found != index_.end()) return found->second->second;
    entries_.emplace_back(KEY(key), VALUE());
    index_.emplace(entries_.back().first, std::prev(entries_.end()));
    return entries_.back().second;
  }
  void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }
  BOOL RemoveKey(ARG_KEY key) {
    auto found = index_.find(key);
    if (found == index_.end()) return FALSE;
    auto entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
    return TRUE;
  }
  void RemoveAll() {
    index_.clear();
    entries_.clear();
  }

  // Walking: null when the map is empty or the walk is over.
  POSITION GetStartPosition() const { return entries_.empty() ? nullptr : positionOf(entries_.begin()); }
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
    auto entry = reinterpret_cast<const Entry*>(position);
    key = entry->first;
    value = entry->second;
    auto next = std::next(index_.at(entry->first));
    position = next == entries_.end() ? nullptr : positionOf(next);
  }

 private:
  using Entry = std::pair<KEY, VALUE>;
  using Entries = std::list<Entry>;

  static POSITION positionOf(typename Entries::const_iterator entry) {
    return reinterpret_cast<POSITION>(const_cast<Entry*>(&*entry));
  }

  Entries entries_;
  std::unordered_map<KEY, typename Entries::iterator> index_;
};
