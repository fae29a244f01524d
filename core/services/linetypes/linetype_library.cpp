#include "services/linetypes/linetype_library.h"

#include "platform/afx/cstring.h"
#include "platform/files.h"
#include "services/linetypes/file_image.h"
#include "services/linetypes/linetype_parse.h"

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isBlank(char c) { return c != '\n' && isSpace(c); }

}  // namespace

void linetypeLibrary::clear() {
  records_.clear();
  image_.clear();
}

bool linetypeLibrary::load(const WCHAR* path) {
  clear();
  if (!readFileImage(path, FILE_SHARE_READ | FILE_SHARE_WRITE, image_)) return false;
  if (!parse()) {
    clear();
    return false;
  }
  return true;
}

bool linetypeLibrary::loadText(const char* text, std::size_t length) {
  clear();
  image_.assign(text, text + length);
  image_.push_back(0);
  if (!parse()) {
    clear();
    return false;
  }
  return true;
}

const linetypeRecord* linetypeLibrary::find(const char* name) const {
  if (!name) return nullptr;
  for (const linetypeRecord& record : records_)
    if (vl::afx::compareNoCase(std::string_view(name), std::string_view(record.name)) == 0)
      return &record;
  return nullptr;
}

// Works in place on the image: the ends of the header lines and patterns are
// written with zero bytes. One header waits for its pattern; a header
// without a pattern is replaced by the next.
bool linetypeLibrary::parse() {
  char* p = image_.data();
  char* end = p + image_.size() - 1;  // the image's own zero byte
  char* header = nullptr;
  for (;;) {
    while (p < end && isSpace(*p)) ++p;
    if (p == end) return true;
    if (*p == ';') {
      while (p < end && *p != '\n') ++p;
      continue;
    }
    if (*p == '*') {
      char* lineEnd = p;
      while (lineEnd < end && *lineEnd != '\r' && *lineEnd != '\n') ++lineEnd;
      if (lineEnd == end) return true;  // a header without a line end is dropped
      *lineEnd = 0;
      header = p;
      p = lineEnd + 1;
      continue;
    }
    if (!header) return false;
    // The pattern goes on over the following lines up to a line that starts
    // with "*" or ";".
    char* pattern = p;
    char* patternEnd = end;
    for (char* q = p; q < end; ++q) {
      if (*q != '\n') continue;
      char* next = q + 1;
      while (next < end && isBlank(*next)) ++next;
      if (next < end && (*next == '*' || *next == ';')) {
        patternEnd = q;
        break;
      }
    }
    *patternEnd = 0;
    linetypeRecord record;
    if (!parseLinetype(header, pattern, record)) return false;
    records_.push_back(std::move(record));
    header = nullptr;
    p = patternEnd < end ? patternEnd + 1 : end;
  }
}
