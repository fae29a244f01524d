// A database handle: the 64-bit number that names an object in its drawing
// and in drawing files (written in hexadecimal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gcdb/GcChar.h"

class GcDbHandle {
public:
  constexpr GcDbHandle() = default;
  constexpr GcDbHandle(std::uint64_t value) : m_value(value) {}
  // Hexadecimal text; anything that does not read gives the null handle.
  explicit GcDbHandle(const GcChar* hex);
  explicit GcDbHandle(const char* hex);

  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }
  std::uint64_t value() const { return m_value; }
  operator std::uint64_t() const { return m_value; }

  // Upper-case hexadecimal without leading zeros ("0" for the null handle);
  // the buffer must hold 17 units.
  void getIntoAsciiBuffer(GcChar* buffer, std::size_t size = 17) const;
  std::u16string text() const;

  GcDbHandle& operator++() { ++m_value; return *this; }
  GcDbHandle operator+(std::uint64_t n) const { return GcDbHandle(m_value + n); }
  bool operator==(const GcDbHandle& h) const { return m_value == h.m_value; }
  bool operator!=(const GcDbHandle& h) const { return m_value != h.m_value; }
  bool operator<(const GcDbHandle& h) const { return m_value < h.m_value; }

private:
  std::uint64_t m_value = 0;
};
