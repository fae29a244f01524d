// One pattern file's bytes into the catalogue. A cursor runs over the bytes
// with the number left; nothing relies on a terminator.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "services/hatch/pattern_catalogue.h"

namespace {

class cursor {
 public:
  cursor(const char* data, std::size_t size) : data_(data), size_(size) {}

  bool atEnd() const { return pos_ >= size_; }
  char peek() const { return data_[pos_]; }
  std::size_t pos() const { return pos_; }
  void seek(std::size_t pos) { pos_ = pos; }
  const char* at(std::size_t pos) const { return data_ + pos; }

  void skipSpace() {
    while (!atEnd() && std::isspace(static_cast<unsigned char>(peek()))) ++pos_;
  }
  // Moves past the next line feed (or to the end).
  void skipLine() {
    while (!atEnd() && peek() != '\n') ++pos_;
    if (!atEnd()) ++pos_;
  }
  // Moves up to the next of `stops` (or to the end); returns the text passed.
  std::string_view until(const char* stops) {
    std::size_t begin = pos_;
    while (!atEnd() && !std::strchr(stops, peek())) ++pos_;
    return std::string_view(data_ + begin, pos_ - begin);
  }
  bool findNext(char c) {
    const void* found = std::memchr(data_ + pos_, c, size_ - pos_);
    if (!found) return false;
    pos_ = std::size_t(static_cast<const char*>(found) - data_);
    return true;
  }

 private:
  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void skipBlanks(const char*& p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
}

// One definition line: five numbers, then dash lengths while commas follow;
// null when the line is malformed or has more than kPatternDashesMax dashes.
patternLine* readLine(std::string_view text) {
  std::string line(text);  // strtod needs the line's end
  const char* p = line.c_str();
  double values[5];
  double dashes[kPatternDashesMax];
  int dashCount = 0;
  for (int i = 0; i < 5; ++i) {
    char* end = nullptr;
    values[i] = std::strtod(p, &end);
    p = end;
    skipBlanks(p);
    if (i < 4) {
      if (*p != ',') return nullptr;
      ++p;
    }
  }
  while (*p == ',') {
    ++p;
    if (dashCount == kPatternDashesMax) return nullptr;
    char* end = nullptr;
    dashes[dashCount++] = std::strtod(p, &end);
    p = end;
    skipBlanks(p);
  }
  if (*p) return nullptr;
  auto* block = static_cast<patternLine*>(
      std::malloc(sizeof(patternLine) + std::size_t(dashCount) * sizeof(double)));
  if (!block) return nullptr;
  block->dashCount = dashCount;
  block->angle = values[0];
  block->xOrigin = values[1];
  block->yOrigin = values[2];
  block->xOffset = values[3];
  block->yOffset = values[4];
  std::memcpy(block + 1, dashes, std::size_t(dashCount) * sizeof(double));
  return block;
}

// The definition lines of one pattern, up to the next header or the end.
void readDefinitions(cursor& c, patternRecord& record) {
  for (;;) {
    c.skipSpace();
    if (c.atEnd() || c.peek() == '*') return;
    std::string_view text = c.until("\r\n;");
    c.skipLine();
    if (text.empty()) continue;
    patternLine* line = readLine(text);
    if (line && !addPatternLine(record, line)) std::free(line);
  }
}

}  // namespace

bool parsePatternFile(const char* data, std::size_t size, const char* fileName, int kind,
                      const patternQuery& query) {
  cursor c(data, size);
  // Up to the first header line.
  for (;;) {
    c.skipSpace();
    if (c.atEnd()) return false;
    if (c.peek() == '*') break;
    c.skipLine();
  }
  while (!c.atEnd() && c.peek() == '*') {
    c.seek(c.pos() + 1);
    std::string_view name = c.until(",\r\n");
    if (query.findOne && (!query.patternName || name != query.patternName)) {
      if (!c.findNext('*')) return false;
      continue;
    }
    patternRecord* record = newPatternRecord(name.data(), name.size(), fileName, kind);
    while (!c.atEnd() && (c.peek() == ',' || std::isspace(static_cast<unsigned char>(c.peek()))))
      c.seek(c.pos() + 1);
    std::string_view description = c.until("\r\n");
    c.skipLine();
    if (record) {
      record->description = static_cast<char*>(std::malloc(description.size() + 1));
      if (record->description) {
        std::memcpy(record->description, description.data(), description.size());
        record->description[description.size()] = 0;
      }
    }
    patternRecord scratch{};
    readDefinitions(c, record ? *record : scratch);
    freePatternRecord(scratch);
    if (record) appendPatternRecord(record);
    if (query.findOne) return true;
  }
  return false;
}
