// The bridge's growable array and the array types of the geometry classes.
//
// A GcArray keeps its elements in order and grows its storage by its grow
// length, or by half its present size when that is more, so that appending
// stays cheap for long arrays. Elements are copied with their own copy
// constructors, so an array of reference-counted holders adds a reference
// for every element it takes in.
#pragma once

#include <algorithm>
#include <cassert>
#include <concepts>
#include <vector>

// Decides how far an array's storage grows when it is full.
class IcGeMemoryController {
public:
  explicit IcGeMemoryController(int growLength = 8)
      : m_growLength(growLength > 0 ? growLength : 1) {}

  int growLength() const { return m_growLength; }
  void setGrowLength(int growLength) { m_growLength = growLength > 0 ? growLength : 1; }

  // The new physical length for an array of `physical` slots that must hold
  // `needed` elements.
  int nextPhysicalLength(int physical, int needed) const {
    int grown = physical + std::max(m_growLength, physical / 2);
    return std::max(grown, needed);
  }

private:
  int m_growLength;
};

template <class T>
class GcArray {
public:
  explicit GcArray(int physicalLength = 0, int growLength = 8) : m_memory(growLength) {
    if (physicalLength > 0)
      m_items.reserve(physicalLength);
  }

  int length() const { return static_cast<int>(m_items.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(m_items.capacity()); }
  bool isEmpty() const { return m_items.empty(); }
  int growLength() const { return m_memory.growLength(); }
  GcArray& setGrowLength(int growLength) {
    m_memory.setGrowLength(growLength);
    return *this;
  }
  // New elements are value-initialised; a shorter length drops the tail.
  GcArray& setLogicalLength(int n) {
    reserveFor(n);
    m_items.resize(n > 0 ? n : 0);
    return *this;
  }
  // Never drops elements: a physical length below the logical one is raised.
  GcArray& setPhysicalLength(int n) {
    if (n < length())
      n = length();
    if (n > physicalLength())
      m_items.reserve(n);
    else
      shrinkTo(n);
    return *this;
  }

  T& operator[](int i) {
    assert(i >= 0 && i < length());
    return m_items[i];
  }
  const T& operator[](int i) const {
    assert(i >= 0 && i < length());
    return m_items[i];
  }
  T& at(int i) { return (*this)[i]; }
  const T& at(int i) const { return (*this)[i]; }
  T& first() { return (*this)[0]; }
  const T& first() const { return (*this)[0]; }
  T& last() { return (*this)[length() - 1]; }
  const T& last() const { return (*this)[length() - 1]; }
  GcArray& setAt(int i, const T& value) {
    (*this)[i] = value;
    return *this;
  }

  // Returns the index of the new element.
  int append(const T& value) {
    reserveFor(length() + 1);
    m_items.push_back(value);
    return length() - 1;
  }
  // A template, so that a braced point like {1, 2} picks the element overload.
  template <class Other>
    requires std::same_as<Other, GcArray>
  GcArray& append(const Other& other) {
    reserveFor(length() + other.length());
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return *this;
  }
  // An index equal to the length appends.
  GcArray& insertAt(int i, const T& value) {
    assert(i >= 0 && i <= length());
    reserveFor(length() + 1);
    m_items.insert(m_items.begin() + i, value);
    return *this;
  }
  GcArray& removeAt(int i) {
    assert(i >= 0 && i < length());
    m_items.erase(m_items.begin() + i);
    return *this;
  }
  GcArray& removeFirst() { return removeAt(0); }
  GcArray& removeLast() { return removeAt(length() - 1); }
  // Removes the elements from start to end, both included.
  GcArray& removeSubArray(int start, int end) {
    assert(start >= 0 && start <= end && end < length());
    m_items.erase(m_items.begin() + start, m_items.begin() + end + 1);
    return *this;
  }
  // Removes the first element equal to value at or after start.
  bool remove(const T& value, int start = 0) {
    int i = findFrom(value, start);
    if (i < 0)
      return false;
    removeAt(i);
    return true;
  }
  GcArray& removeAll() {
    m_items.clear();
    return *this;
  }

  bool contains(const T& value, int start = 0) const { return findFrom(value, start) >= 0; }
  bool find(const T& value, int& foundAt, int start = 0) const {
    int i = findFrom(value, start);
    if (i < 0)
      return false;
    foundAt = i;
    return true;
  }
  int findFrom(const T& value, int start) const {
    for (int i = start < 0 ? 0 : start; i < length(); ++i)
      if (m_items[i] == value)
        return i;
    return -1;
  }

  GcArray& reverse() {
    std::reverse(m_items.begin(), m_items.end());
    return *this;
  }
  GcArray& swap(int i, int j) {
    std::swap((*this)[i], (*this)[j]);
    return *this;
  }

  T* asArrayPtr() { return m_items.empty() ? nullptr : m_items.data(); }
  const T* asArrayPtr() const { return m_items.empty() ? nullptr : m_items.data(); }

  auto begin() { return m_items.begin(); }
  auto end() { return m_items.end(); }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

  bool operator==(const GcArray& other) const { return m_items == other.m_items; }

private:
  void reserveFor(int needed) {
    if (needed > physicalLength())
      m_items.reserve(m_memory.nextPhysicalLength(physicalLength(), needed));
  }
  void shrinkTo(int n) {
    std::vector<T> smaller;
    smaller.reserve(n);
    smaller.insert(smaller.end(), m_items.begin(), m_items.end());
    m_items.swap(smaller);
  }

  std::vector<T> m_items;
  IcGeMemoryController m_memory;
};

class GcGePoint2d;
class GcGeVector2d;
class GcGePoint3d;
class GcGeVector3d;
class GcGeCurve2d;
class GcGeInterval;

using GcGePoint2dArray = GcArray<GcGePoint2d>;
using GcGeVector2dArray = GcArray<GcGeVector2d>;
using GcGePoint3dArray = GcArray<GcGePoint3d>;
using GcGeVector3dArray = GcArray<GcGeVector3d>;
using GcGeDoubleArray = GcArray<double>;
using GcGeIntArray = GcArray<int>;
using GcGeVoidPointerArray = GcArray<void*>;
using GcGeCurve2dPtrArray = GcArray<GcGeCurve2d*>;
