// One slide of the published AutoCAD slide format (level 2, little-endian),
// read from its own file or from a slice of a slide library, checked once and
// then replayed into a painter any number of times, also from several
// threads at once: a loaded slide is never changed by a replay.
//
// Layout: the 17-byte identifier "AutoCAD Slide" CR LF 0x1A NUL (the first
// 16 bytes are checked), type 0x56, level 2, high x and high y dot (unsigned
// 16-bit), the aspect ratio times 10 000 000 (unsigned 32-bit), the hardware
// fill flag, the test number 0x1234, then records up to the end record. A
// record's kind is its second byte:
//   0x00-0x7F vector (8 bytes: from x, from y, to x, to y, signed 16-bit)
//   0xFB offset vector (5: from dx at 0, from dy at 2, to dx at 3, to dy at 4,
//        signed bytes from the last point)
//   0xFC end of slide (2)
//   0xFD solid fill vertex (6: x at 2, y at 4; a negative y starts or ends a
//        polygon)
//   0xFE common-endpoint vector (3: dx at 0, dy at 2 from the last point)
//   0xFF new colour (2: colour number at 0)
// Anything else makes the slide invalid.
#pragma once

#include <cstdint>

namespace vlAdeskSLD {

// A point in slide units: x to the right, y upwards, 0 to the high dot.
struct Point {
  std::int32_t x;
  std::int32_t y;
};

// What a replay draws into. Every operation answers true to go on and false
// to stop the replay; after a false the replay still calls `end` (unless it
// was `begin` that refused). Painters are owned and deleted through their own
// type, never through this interface.
class GR {
public:
  virtual bool begin(double highX, double highY, double aspectRatio) = 0;
  // The record's colour number, 0 to 255.
  virtual bool setColor(int color) = 0;
  virtual bool drawVector(const Point& from, const Point& to) = 0;
  // One filled polygon of `count` points (1 to kMaxFillVertices).
  virtual bool fillSolid(const Point* points, int count) = 0;
  virtual bool end() = 0;

protected:
  ~GR() = default;
};

// The vertices one solid fill keeps; further vertices of a polygon are
// dropped.
constexpr int kMaxFillVertices = 20;
// A slide is longer than this: the header and at least part of a record.
constexpr std::uint32_t kSlideHeaderSize = 31;

class Slide {
public:
  Slide() = default;
  ~Slide();
  Slide(const Slide&) = delete;
  Slide& operator=(const Slide&) = delete;

  // Replaces the content with the file's, read whole with one read; false
  // (and an empty slide) when the file cannot be read or is not a valid
  // slide. File names resolve without regard to case.
  bool loadFile(const char* path);
  // Takes `length` bytes at `data` without copying. Borrowed data stay the
  // caller's and must outlive the slide; owned data come from malloc and are
  // freed by the slide, also when this call fails. False (and an empty
  // slide) when the bytes are not a valid slide.
  bool attach(unsigned char* data, std::uint32_t length, bool borrowed);
  // Empties the slide.
  void release();

  // Replays the records into the painter. True when the end record was
  // reached and the painter's `end` answered true; false for an empty slide
  // (nothing is called) and when the painter stopped the replay.
  bool draw(GR& painter) const;

  bool isLoaded() const { return end_ != nullptr; }
  std::uint32_t size() const { return size_; }
  const unsigned char* data() const { return data_; }
  bool isBorrowed() const { return borrowed_; }

private:
  // The identifier, type, level and test number, then `validate`.
  bool checkHeader();
  // Walks the records once; sets `end_` just past the end record.
  bool validate();

  std::uint32_t size_ = 0;
  bool borrowed_ = false;
  unsigned char* data_ = nullptr;
  const unsigned char* end_ = nullptr;
};

}  // namespace vlAdeskSLD
