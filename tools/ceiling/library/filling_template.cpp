#include "ceiling/library/filling_template.h"

#include <charconv>
#include <cstdint>

#include "ceiling/library/library_files.h"
#include "platform/afx/afx.h"

namespace {

constexpr int kBuiltInName = 594;
constexpr char kEndOfText = 0x1A;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && isBlank(line.front()))
    line.remove_prefix(1);
  while (!line.empty() && isBlank(line.back()))
    line.remove_suffix(1);
  return line;
}

void skipBlanks(std::string_view& text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
}

// A number at the front of the text (white space before it skipped), taken
// off the text.
bool takeNumber(std::string_view& text, double& value) {
  skipBlanks(text);
  const char* first = text.data();
  const char* last = text.data() + text.size();
  bool plus = first != last && *first == '+';
  if (plus)
    ++first;
  if (plus && first != last && *first == '-')
    return false;
  auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error != std::errc() || end == first)
    return false;
  text.remove_prefix(std::size_t(end - text.data()));
  return true;
}

// The separator at the front of the text (white space before it skipped).
bool takeSeparator(std::string_view& text, char separator) {
  skipBlanks(text);
  if (text.empty() || text.front() != separator)
    return false;
  text.remove_prefix(1);
  return true;
}

// "x1, y1 : x2, y2" and nothing after it.
bool parseSegment(std::string_view text, ceilingTemplateSegment& segment) {
  double x1, y1, x2, y2;
  if (!takeNumber(text, x1) || !takeSeparator(text, ',') || !takeNumber(text, y1) ||
      !takeSeparator(text, ':') || !takeNumber(text, x2) || !takeSeparator(text, ',') ||
      !takeNumber(text, y2))
    return false;
  skipBlanks(text);
  if (!text.empty())
    return false;
  segment.start.set(x1, y1);
  segment.end.set(x2, y2);
  return true;
}

}  // namespace

// ---- ceilingTemplateText ----------------------------------------------------

ceilingTemplateText::ceilingTemplateText(std::string text) {
  std::size_t end = text.find(kEndOfText);
  if (end != std::string::npos)
    text.resize(end);
  text_.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
      text_ += text[i];
}

bool ceilingTemplateText::readLine(std::string& line) {
  if (atEnd())
    return false;
  std::size_t end = text_.find('\n', position_);
  if (end == std::string::npos)
    end = text_.size();
  line.assign(text_, position_, end - position_);
  std::size_t nul = line.find('\0');
  if (nul != std::string::npos)
    line.resize(nul);
  position_ = end < text_.size() ? end + 1 : end;
  return true;
}

// ---- ceilingFillingTemplate -------------------------------------------------

void ceilingFillingTemplate::clear() {
  name.clear();
  segments.clear();
}

void ceilingFillingTemplate::setDefault() {
  clear();
  CStringA text;
  text.LoadString(kBuiltInName);
  name = text.GetString();
  segments.push_back({GcGePoint2d(-1, -1), GcGePoint2d(1, 1)});
  segments.push_back({GcGePoint2d(-1, 1), GcGePoint2d(1, -1)});
}

int ceilingFillingTemplate::parse(ceilingTemplateText& file) {
  clear();
  bool open = false;
  std::string line;
  for (;;) {
    std::size_t lineStart = file.position();
    if (!file.readLine(line))
      break;
    std::string_view text = trimmed(line);
    if (text.empty() || text.front() == ';')
      continue;
    if (text.front() == '*') {
      if (open) {
        file.setPosition(lineStart);  // the next call starts with this line
        return segments.empty() ? kMalformed : kRead;
      }
      open = true;
      name.assign(text.substr(1));
      continue;
    }
    ceilingTemplateSegment segment;
    if (!open || !parseSegment(text, segment))
      return kMalformed;
    segments.push_back(segment);
  }
  return open && !segments.empty() ? kRead : kEnd;
}

void loadFillingTemplates(std::vector<ceilingFillingTemplate>& list, const std::string& path) {
  list.clear();
  list.emplace_back().setDefault();
  std::vector<std::uint8_t> bytes;
  if (readWholeFile(path, bytes) != libraryFileStatus::ok)
    return;
  ceilingTemplateText text(std::string(bytes.begin(), bytes.end()));
  for (;;) {
    ceilingFillingTemplate record;
    if (record.parse(text) != ceilingFillingTemplate::kRead)
      break;
    list.push_back(std::move(record));
  }
}
