// Slide and slide library bytes laid out by hand for the tests, record by
// record as the published formats place them (little-endian).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace slidetest {

using Bytes = std::vector<unsigned char>;

inline void put16(Bytes& out, int value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}
inline void put32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The 31-byte header: identifier, type 0x56, level 2, high dots, aspect
// ratio x 10 000 000, fill flag 0, test number 0x1234 (bytes 34 12).
inline Bytes header(int highX = 1000, int highY = 500, std::uint32_t aspect = 20000000) {
  const char identifier[] = "AutoCAD Slide\r\n\x1a";  // 16 bytes and the NUL
  Bytes out(identifier, identifier + 17);
  out.push_back(0x56);
  out.push_back(2);
  put16(out, highX);
  put16(out, highY);
  put32(out, aspect);
  put16(out, 0);
  put16(out, 0x1234);
  return out;
}

// A slide under construction: header, then records.
struct SlideBytes {
  Bytes bytes = header();

  // 8 bytes: from x, from y, to x, to y (from x 0 to 0x7FFF, which puts the
  // kind byte in 0x00-0x7F).
  SlideBytes& vector(int x1, int y1, int x2, int y2) {
    put16(bytes, x1), put16(bytes, y1), put16(bytes, x2), put16(bytes, y2);
    return *this;
  }
  // 5 bytes: from dx, FB, from dy, to dx, to dy.
  SlideBytes& offsetVector(int fromDx, int fromDy, int toDx, int toDy) {
    bytes.insert(bytes.end(), {static_cast<unsigned char>(fromDx), 0xFB, static_cast<unsigned char>(fromDy),
                               static_cast<unsigned char>(toDx), static_cast<unsigned char>(toDy)});
    return *this;
  }
  // 3 bytes: dx, FE, dy.
  SlideBytes& commonEndpoint(int dx, int dy) {
    bytes.insert(bytes.end(), {static_cast<unsigned char>(dx), 0xFE, static_cast<unsigned char>(dy)});
    return *this;
  }
  // 2 bytes: colour, FF.
  SlideBytes& color(int number) {
    bytes.insert(bytes.end(), {static_cast<unsigned char>(number), 0xFF});
    return *this;
  }
  // 6 bytes: 00 FD, x, y.
  SlideBytes& fillVertex(int x, int y) {
    bytes.insert(bytes.end(), {0x00, 0xFD});
    put16(bytes, x), put16(bytes, y);
    return *this;
  }
  SlideBytes& fillMarker() { return fillVertex(0, -1); }
  // 2 bytes: 00 FC.
  SlideBytes& end() {
    bytes.insert(bytes.end(), {0x00, 0xFC});
    return *this;
  }
  SlideBytes& raw(std::initializer_list<unsigned char> more) {
    bytes.insert(bytes.end(), more);
    return *this;
  }
};

// A slide library of the named slides: identifier, 4 unread bytes, the
// directory (36-byte entries: the name NUL-padded to 32 bytes, the offset),
// the end entry, then the slides one after another. `offsets` replaces the
// computed offsets where given.
inline Bytes library(const std::vector<std::pair<std::string, Bytes>>& slides,
                     const std::vector<std::uint32_t>& offsets = {}) {
  const char identifier[] = "AutoCAD Slide Library 1.0\r\n\x1a";  // 28 bytes
  Bytes out(32, 0);  // the identifier, then the 4 unread bytes
  std::copy(identifier, identifier + 28, out.begin());
  std::uint32_t offset = 32 + 36 * std::uint32_t(slides.size() + 1);
  for (std::size_t i = 0; i < slides.size(); ++i) {
    Bytes name(32, 0);
    for (std::size_t c = 0; c < slides[i].first.size() && c < 32; ++c)
      name[c] = static_cast<unsigned char>(slides[i].first[c]);
    out.insert(out.end(), name.begin(), name.end());
    put32(out, i < offsets.size() ? offsets[i] : offset);
    offset += std::uint32_t(slides[i].second.size());
  }
  out.insert(out.end(), 36, 0);
  for (const auto& slide : slides) out.insert(out.end(), slide.second.begin(), slide.second.end());
  return out;
}

}  // namespace slidetest
