#include "shared/slides/slide.h"

#include <cstdlib>
#include <cstring>

#include "shared/slides/whole_file.h"

namespace vlAdeskSLD {

namespace {

constexpr unsigned char kIdentifier[16] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ',
                                           'S', 'l', 'i', 'd', 'e', '\r', '\n', 0x1A};
constexpr unsigned char kTypeIndicator = 0x56;
constexpr unsigned char kLevel = 2;
constexpr std::uint16_t kTestNumber = 0x1234;

enum class Kind { vector, offsetVector, end, fillVertex, commonEndpoint, color, invalid };

Kind kindOf(unsigned char secondByte) {
  if (secondByte < 0x80) return Kind::vector;
  switch (secondByte) {
    case 0xFB: return Kind::offsetVector;
    case 0xFC: return Kind::end;
    case 0xFD: return Kind::fillVertex;
    case 0xFE: return Kind::commonEndpoint;
    case 0xFF: return Kind::color;
    default: return Kind::invalid;
  }
}

std::uint32_t recordSize(Kind kind) {
  switch (kind) {
    case Kind::vector: return 8;
    case Kind::offsetVector: return 5;
    case Kind::fillVertex: return 6;
    case Kind::commonEndpoint: return 3;
    default: return 2;
  }
}

std::uint16_t word(const unsigned char* at) { return std::uint16_t(at[0] | (at[1] << 8)); }
std::int32_t signedWord(const unsigned char* at) { return std::int16_t(word(at)); }
std::int32_t signedByte(unsigned char byte) { return static_cast<signed char>(byte); }
std::uint32_t doubleWord(const unsigned char* at) {
  return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
         (std::uint32_t(at[3]) << 24);
}

// A point moved by a record's offsets; a long run of relative records wraps
// around instead of overflowing.
Point moved(Point from, std::int32_t dx, std::int32_t dy) {
  return {std::int32_t(std::uint32_t(from.x) + std::uint32_t(dx)),
          std::int32_t(std::uint32_t(from.y) + std::uint32_t(dy))};
}

// The next record from `position`, with `remaining` bytes up to the slide's
// end: its kind, or invalid when the kind is unknown or the record is cut
// off. Moves both on past the record.
Kind nextRecord(const unsigned char*& position, std::uint32_t& remaining) {
  if (remaining < 2) return Kind::invalid;
  Kind kind = kindOf(position[1]);
  std::uint32_t size = recordSize(kind);
  if (kind == Kind::invalid || remaining < size) return Kind::invalid;
  position += size;
  remaining -= size;
  return kind;
}

// The state of one replay: the last point and the vertices of the polygon
// being collected. Relative records before the first full vector start
// from (0, 0).
class Decoder {
public:
  explicit Decoder(GR& painter) : painter_(painter) {}

  bool decode(Kind kind, const unsigned char* record) {
    switch (kind) {
      case Kind::vector: {
        Point from{signedWord(record), signedWord(record + 2)};
        Point to{signedWord(record + 4), signedWord(record + 6)};
        last_ = from;
        return painter_.drawVector(from, to);
      }
      case Kind::offsetVector: {
        Point from = moved(last_, signedByte(record[0]), signedByte(record[2]));
        Point to = moved(last_, signedByte(record[3]), signedByte(record[4]));
        last_ = from;
        return painter_.drawVector(from, to);
      }
      case Kind::commonEndpoint: {
        Point from = last_;
        last_ = moved(last_, signedByte(record[0]), signedByte(record[2]));
        return painter_.drawVector(from, last_);
      }
      case Kind::color:
        return painter_.setColor(record[0]);
      case Kind::fillVertex: {
        std::int32_t x = signedWord(record + 2);
        std::int32_t y = signedWord(record + 4);
        if (y < 0) {
          int count = fillCount_;
          fillCount_ = 0;
          return count == 0 || painter_.fillSolid(fill_, count);
        }
        if (fillCount_ < kMaxFillVertices) fill_[fillCount_++] = {x, y};
        return true;
      }
      default:
        return false;
    }
  }

private:
  GR& painter_;
  Point last_{0, 0};
  Point fill_[kMaxFillVertices];
  int fillCount_ = 0;
};

}  // namespace

Slide::~Slide() { release(); }

bool Slide::loadFile(const char* path) {
  release();
  std::uint32_t size = 0;
  ByteBuffer bytes = readWholeFile(path, kSlideHeaderSize - 1, size);
  if (!bytes) return false;
  return attach(bytes.release(), size, false);
}

bool Slide::attach(unsigned char* data, std::uint32_t length, bool borrowed) {
  release();
  if (!data || length < kSlideHeaderSize) {
    if (data && !borrowed) std::free(data);
    return false;
  }
  data_ = data;
  size_ = length;
  borrowed_ = borrowed;
  if (checkHeader()) return true;
  release();
  return false;
}

void Slide::release() {
  size_ = 0;
  end_ = nullptr;
  if (data_ && !borrowed_) std::free(data_);
  data_ = nullptr;
  borrowed_ = false;
}

bool Slide::checkHeader() {
  return std::memcmp(data_, kIdentifier, sizeof kIdentifier) == 0 && word(data_ + 29) == kTestNumber &&
         data_[17] == kTypeIndicator && data_[18] == kLevel && validate();
}

bool Slide::validate() {
  if (end_) return true;
  const unsigned char* position = data_ + kSlideHeaderSize;
  std::uint32_t remaining = size_ - kSlideHeaderSize;
  for (;;) {
    Kind kind = nextRecord(position, remaining);
    if (kind == Kind::invalid) return false;
    if (kind == Kind::end) {
      end_ = position;
      return true;
    }
  }
}

bool Slide::draw(GR& painter) const {
  if (!data_ || size_ < kSlideHeaderSize) return false;
  if (!painter.begin(word(data_ + 19), word(data_ + 21), doubleWord(data_ + 23) / 10000000.0))
    return false;
  Decoder decoder(painter);
  const unsigned char* position = data_ + kSlideHeaderSize;
  std::uint32_t remaining = size_ - kSlideHeaderSize;
  for (;;) {
    const unsigned char* record = position;
    Kind kind = nextRecord(position, remaining);
    if (kind == Kind::end) return painter.end();
    if (kind == Kind::invalid || !decoder.decode(kind, record)) {
      painter.end();
      return false;
    }
  }
}

}  // namespace vlAdeskSLD
