// Reading a slide or slide library file whole, with one read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace vlAdeskSLD {

struct FreeBytes {
  void operator()(unsigned char* bytes) const { std::free(bytes); }
};
// A buffer from malloc.
using ByteBuffer = std::unique_ptr<unsigned char, FreeBytes>;

// The whole file at `path` (code page 1250; names resolve without regard to
// case) in a new buffer, its length in `size`; null when the file cannot be
// opened or read, or is not longer than `shortest` bytes.
ByteBuffer readWholeFile(const char* path, std::uint32_t shortest, std::uint32_t& size);

}  // namespace vlAdeskSLD
