#include "services/shapes/shape_parser.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "text/text_conversion.h"
#include "platform/afx/cstring.h"
#include "platform/files.h"
#include "services/linetypes/file_image.h"
#include "services/linetypes/linetype_host.h"

namespace {

constexpr char kSignature[] = "AutoCAD-86 shapes";
constexpr std::size_t kSignatureLength = sizeof kSignature - 1;

bool isSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

std::uint16_t word(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }


}  // namespace

void shapeParser::close() {
  image_.clear();
  shapes_.clear();
  firstByNumber_.fill(0);
  lowest_ = highest_ = count_ = 0;
}

bool shapeParser::open(const WCHAR* path) {
  close();
  std::string narrow = narrowText(path);
  if (!readFileImage(path, FILE_SHARE_READ | FILE_SHARE_WRITE, image_) || !parse()) {
    logLinetypeEvent(1, 4, 7, narrow.c_str());
    close();
    return false;
  }
  logLinetypeEvent(3, 4, 8, narrow.c_str());
  return true;
}

bool shapeParser::openMemory(const void* data, std::size_t size) {
  close();
  const char* bytes = static_cast<const char*>(data);
  image_.assign(bytes, bytes + size);
  image_.push_back(0);
  if (!parse()) {
    close();
    return false;
  }
  return true;
}

bool shapeParser::parse() {
  const auto* d = reinterpret_cast<const unsigned char*>(image_.data());
  const std::size_t size = image_.size() - 1;
  if (size <= kSignatureLength) return false;
  for (std::size_t i = 0; i < kSignatureLength; ++i)
    if (lower(d[i]) != lower(static_cast<unsigned char>(kSignature[i]))) return false;

  // The version ("1.0"), then everything up to and including Ctrl-Z.
  std::size_t pos = kSignatureLength;
  while (pos < size && isSpace(d[pos])) ++pos;
  while (pos < size && isDigit(d[pos])) ++pos;
  if (pos < size && d[pos] == '.') {
    ++pos;
    while (pos < size && isSpace(d[pos])) ++pos;
    while (pos < size && isDigit(d[pos])) ++pos;
  }
  while (pos < size && d[pos] != 26) ++pos;
  if (pos == size) return false;
  ++pos;

  if (size - pos <= 6) return false;
  lowest_ = std::int16_t(word(d + pos));
  highest_ = std::int16_t(word(d + pos + 2));
  count_ = std::int16_t(word(d + pos + 4));
  pos += 6;
  if (count_ < 0) return false;

  // The index, then the definitions in index order. Only the entries of the
  // index are read; the entry numbered like the highest number ends it.
  std::size_t index = pos;
  std::size_t definition = pos + 4 * std::size_t(count_);
  for (int entry = 0; entry < count_; ++entry) {
    if (size - index < 5) return false;
    shapeRecord shape;
    shape.number = word(d + index);
    std::size_t length = word(d + index + 2);
    if (definition >= size || size - definition < length) return false;
    const void* nameEnd = std::memchr(d + definition, 0, length);
    if (!nameEnd) return false;  // a name without its zero
    std::size_t nameLength = std::size_t(static_cast<const unsigned char*>(nameEnd) - (d + definition));
    shape.name = image_.data() + definition;
    shape.bytes = d + definition + nameLength + 1;
    shape.byteCount = length - nameLength - 1;
    if (shape.number < 256 && firstByNumber_[shape.number] == 0)
      firstByNumber_[shape.number] = int(shapes_.size()) + 1;
    shapes_.push_back(shape);
    definition += length;
    index += 4;
    if (shape.number == std::uint16_t(highest_)) return true;
  }
  return false;  // the index ends before the highest number
}

bool shapeParser::getShapeData(const char* name, unsigned char** bytes,
                               std::uint16_t* count) const {
  if (bytes) *bytes = nullptr;
  if (count) *count = 0;
  const shapeRecord* shape = nullptr;
  std::size_t index = 0;
  for (; name && index < shapes_.size(); ++index) {
    if (vl::afx::compareNoCase(std::string_view(name), std::string_view(shapes_[index].name)) == 0) {
      shape = &shapes_[index];
      break;
    }
  }
  if (!shape) {
    logLinetypeEvent(2, 4, 9, "Not found %0", name ? name : "");
    return false;
  }
  expansion state;
  state.active.assign(shapes_.size(), false);
  state.active[index] = true;
  std::vector<unsigned char> out;
  out.reserve(kShapeDataMax + 1);
  if (!appendData(shape->bytes, shape->byteCount, out, kShapeDataMax, state)) {
    logLinetypeEvent(2, 4, 9, "shapeParser::appendData");
    return false;
  }
  out.push_back(0);
  if (bytes) {
    *bytes = new unsigned char[out.size()];
    std::memcpy(*bytes, out.data(), out.size());
  }
  if (count) *count = std::uint16_t(out.size());
  return true;
}

bool shapeParser::appendSubshape(unsigned number, std::vector<unsigned char>& out,
                                 std::size_t budget, expansion& state) const {
  if (firstByNumber_[number] == 0) return false;
  std::size_t index = std::size_t(firstByNumber_[number] - 1);
  if (!state.done[number]) {
    if (state.active[index]) return false;  // the subshape calls itself
    state.active[index] = true;
    std::vector<unsigned char> sub;
    const shapeRecord& shape = shapes_[index];
    if (!appendData(shape.bytes, shape.byteCount, sub, budget - out.size(), state)) return false;
    state.active[index] = false;
    state.done[number] = std::move(sub);
  }
  const std::vector<unsigned char>& sub = *state.done[number];
  if (sub.size() > budget - out.size()) return false;
  out.insert(out.end(), sub.begin(), sub.end());
  return true;
}

bool shapeParser::appendData(const unsigned char* bytes, std::size_t count,
                             std::vector<unsigned char>& out, std::size_t budget,
                             expansion& state) const {
  std::size_t i = 0;
  // Copies n bytes from the definition; false when they run past its end or
  // the output would outgrow its budget.
  auto copy = [&](std::size_t n) {
    if (count - i < n || budget - out.size() < n) return false;
    out.insert(out.end(), bytes + i, bytes + i + n);
    i += n;
    return true;
  };
  while (i < count) {
    const unsigned char code = bytes[i];
    switch (code) {
      case 0:
        return true;
      case 3: case 4:
        if (!copy(2)) return false;
        break;
      case 7:
        if (count - i < 2) return false;
        if (!appendSubshape(bytes[i + 1], out, budget, state)) return false;
        i += 2;
        break;
      case 8: case 10:
        if (!copy(3)) return false;
        break;
      case 9:  // displacement pairs up to 0,0
        if (!copy(1)) return false;
        for (;;) {
          if (count - i < 2) return false;
          bool last = bytes[i] == 0 && bytes[i + 1] == 0;
          if (!copy(2)) return false;
          if (last) break;
        }
        break;
      case 11:
        if (!copy(6)) return false;
        break;
      case 12:
        if (!copy(4)) return false;
        break;
      case 13:  // bulge triples up to the pair 0,0
        if (!copy(1)) return false;
        for (;;) {
          if (count - i < 2) return false;
          if (bytes[i] == 0 && bytes[i + 1] == 0) {
            if (!copy(2)) return false;
            break;
          }
          if (!copy(3)) return false;
        }
        break;
      default:  // 1, 2, 5, 6, 14 and the length-and-direction bytes
        if (!copy(1)) return false;
        break;
    }
  }
  return false;  // the definition ran out before its 0 byte
}
