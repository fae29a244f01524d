#include "shared/slides/slide_library.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "text/text_conversion.h"

namespace vlAdeskSLD {

namespace {

constexpr unsigned char kIdentifier[28] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'S', 'l',
                                           'i', 'd', 'e', ' ', 'L', 'i', 'b', 'r', 'a', 'r',
                                           'y', ' ', '1', '.', '0', '\r', '\n', 0x1A};
constexpr std::uint32_t kDirectoryStart = 32;
// A library is longer than this.
constexpr std::uint32_t kShortestLibrary = 31;

unsigned char lowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Whether a directory entry's name equals `name` over at most 32
// characters, without regard to the case of ASCII letters.
bool sameName(const unsigned char* entry, const char* name) {
  for (std::uint32_t i = 0; i < kLibraryNameSize; ++i) {
    unsigned char wanted = static_cast<unsigned char>(name[i]);
    if (lowerAscii(entry[i]) != lowerAscii(wanted)) return false;
    if (wanted == 0) return true;
  }
  return true;
}

std::uint32_t entryOffset(const unsigned char* entry) {
  const unsigned char* at = entry + kLibraryNameSize;
  return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
         (std::uint32_t(at[3]) << 24);
}

}  // namespace

bool Library::loadFile(const char* path) {
  release();
  buffer_ = readWholeFile(path, kShortestLibrary, size_);
  if (buffer_ && readDirectory()) return true;
  release();
  return false;
}

bool Library::loadBytes(const unsigned char* bytes, std::uint32_t size) {
  release();
  if (!bytes || size <= kShortestLibrary) return false;
  buffer_.reset(static_cast<unsigned char*>(std::malloc(size)));
  if (!buffer_) return false;
  std::memcpy(buffer_.get(), bytes, size);
  size_ = size;
  if (readDirectory()) return true;
  release();
  return false;
}

bool Library::readDirectory() {
  const unsigned char* data = buffer_.get();
  if (std::memcmp(data, kIdentifier, sizeof kIdentifier) != 0) return false;
  std::uint32_t position = kDirectoryStart;
  std::uint32_t remaining = size_ - kDirectoryStart;
  for (;;) {
    // Every entry, the end entry too, is followed by at least one byte.
    if (remaining <= kLibraryEntrySize) return false;
    remaining -= kLibraryEntrySize;
    if (data[position] == 0) return true;
    entries_.push_back({data + position, nullptr});
    position += kLibraryEntrySize;
  }
}

Slide* Library::findSlide(const char* name) {
  if (!name) return nullptr;
  for (Entry& entry : entries_) {
    if (!sameName(entry.name, name)) continue;
    if (entry.slide) return entry.slide.get();
    std::uint32_t offset = entryOffset(entry.name);
    if (offset > size_) return nullptr;
    auto slide = std::make_unique<Slide>();
    if (!slide->attach(buffer_.get() + offset, size_ - offset, true)) return nullptr;
    entry.slide = std::move(slide);
    return entry.slide.get();
  }
  return nullptr;
}

Slide* Library::findSlide(const char16_t* name) {
  if (!name) return nullptr;
  int count = int(std::char_traits<char16_t>::length(name)) + 1;
  // Seven bytes per character hold one the code page lacks as its escape.
  std::vector<char> narrow(7 * std::size_t(count));
  if (!wideToNarrow(count, name, narrow.data(), 1250)) return nullptr;
  return findSlide(narrow.data());
}

void Library::release() {
  entries_.clear();
  buffer_.reset();
  size_ = 0;
}

}  // namespace vlAdeskSLD
