// Compiled shape files (.SHX) in the "AutoCAD-86 shapes" form: a text
// header ending in Ctrl-Z, three 16-bit values (lowest number, highest
// number, number of shapes), an index of (number, size) pairs, then the
// definitions, each a zero-terminated name followed by shape codes ending in
// a 0 byte.
//
// A shape's definition is handed out expanded: the shapes it calls with code
// 7 are put in its place. Shape files come from outside, so the expansion is
// bounded: a definition that runs past its size, a name without its zero,
// a subshape that calls itself (directly or through others) and an
// expansion longer than kShapeDataMax bytes are refused.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win_types.h"

// Longest expanded definition, without its final 0.
inline constexpr std::size_t kShapeDataMax = 1015;

struct shapeRecord {
  std::uint16_t number = 0;
  const char* name = nullptr;           // in the file image
  const unsigned char* bytes = nullptr; // the codes after the name, in the file image
  std::size_t byteCount = 0;            // the entry's size less the name and its zero
};

class shapeParser {
 public:
  // Reads and indexes a shape file; writes the event of a read or a refused
  // file. False (and the parser empty) when the file cannot be read in full
  // or is not a valid shape file.
  bool open(const WCHAR* path);
  // The same for a file image already in memory (no events).
  bool openMemory(const void* data, std::size_t size);
  void close();

  // The expanded definition of the first shape named `name` (case ignored),
  // with one final 0 byte: a new array (release with delete[]) and its
  // length, final 0 included. False, with an event, when the shape is
  // missing or cannot be expanded.
  bool getShapeData(const char* name, unsigned char** bytes, std::uint16_t* count) const;

  const std::vector<shapeRecord>& shapes() const { return shapes_; }
  int lowest() const { return lowest_; }
  int highest() const { return highest_; }
  int shapeCount() const { return count_; }

 private:
  // The expansions of one getShapeData call: each subshape is expanded once.
  struct expansion {
    std::array<std::optional<std::vector<unsigned char>>, 256> done;
    std::vector<bool> active;  // by shape index: being expanded
  };

  bool parse();
  // Appends the codes of one definition to `out`, which may grow to
  // `budget` bytes; true when the definition ends at its 0 byte.
  bool appendData(const unsigned char* bytes, std::size_t count, std::vector<unsigned char>& out,
                  std::size_t budget, expansion& state) const;
  bool appendSubshape(unsigned number, std::vector<unsigned char>& out, std::size_t budget,
                      expansion& state) const;

  std::vector<char> image_;
  std::vector<shapeRecord> shapes_;
  std::array<int, 256> firstByNumber_{};  // shape index + 1, 0 for none
  int lowest_ = 0;
  int highest_ = 0;
  int count_ = 0;
};
