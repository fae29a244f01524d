// A slide library of the published AutoCAD slide library format, read whole
// once; its slides are found by name and handed out as views into the
// library's buffer, set up on first lookup and kept for the library's life.
//
// Layout: the 28-byte identifier "AutoCAD Slide Library 1.0" CR LF 0x1A, 4
// bytes not read, then directory entries of 36 bytes from offset 32: the
// slide name (32 bytes, NUL-padded; a name of 32 characters has no NUL) and
// the offset of the slide from the start of the file (unsigned 32-bit,
// little-endian). An entry whose first byte is NUL ends the directory; at
// least one byte must follow it.
//
// A library takes no lock of its own (a lookup may set up a slide): threads
// share one through the slide cache, whose operations hold its lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shared/slides/slide.h"
#include "shared/slides/whole_file.h"

namespace vlAdeskSLD {

// Directory entries are this long; names compare over this many characters.
constexpr std::uint32_t kLibraryEntrySize = 36;
constexpr std::uint32_t kLibraryNameSize = 32;

class Library {
public:
  Library() = default;
  ~Library() { release(); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Reads the library file (code page 1250 path; names resolve without
  // regard to case); false (and an empty library) when it cannot be read or
  // its directory is not sound.
  bool loadFile(const char* path);
  // The same from bytes already in memory (copied).
  bool loadBytes(const unsigned char* bytes, std::uint32_t size);

  // The slide of the first entry whose name equals `name` without regard to
  // the case of ASCII letters, over at most 32 characters; null when no
  // entry has the name, its offset lies past the end of the file or its
  // bytes are not a valid slide (a later lookup then tries again). The slide
  // stays valid while the library lives and is loaded.
  Slide* findSlide(const char* name);
  // The same for a UTF-16 name, converted to code page 1250 first.
  Slide* findSlide(const char16_t* name);

  // Deletes the slides, empties the directory and frees the buffer.
  void release();

  std::size_t entryCount() const { return entries_.size(); }
  std::uint32_t size() const { return size_; }

private:
  struct Entry {
    const unsigned char* name;  // the 36-byte directory entry in the buffer
    std::unique_ptr<Slide> slide;
  };

  bool readDirectory();

  std::vector<Entry> entries_;
  ByteBuffer buffer_;
  std::uint32_t size_ = 0;
};

}  // namespace vlAdeskSLD
