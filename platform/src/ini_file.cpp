#include "ini_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "atomic_file.h"
#include "case_fold.h"
#include "platform/text.h"

namespace vl::ini {
namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r'; }

std::u16string_view trim(std::u16string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

Line makeLine(std::u16string text) {
  Line line;
  line.text = std::move(text);
  std::u16string_view t = trim(line.text);
  if (t.empty()) {
    line.kind = Line::Kind::Blank;
  } else if (t[0] == u';') {
    line.kind = Line::Kind::Comment;
  } else if (std::size_t close = t.rfind(u']'); t[0] == u'[' && close != std::u16string_view::npos) {
    line.kind = Line::Kind::Section;
    line.name = trim(t.substr(1, close - 1));
  } else if (std::size_t eq = t.find(u'='); eq != std::u16string_view::npos) {
    line.kind = Line::Kind::Entry;
    line.name = trim(t.substr(0, eq));
    line.value = trim(t.substr(eq + 1));
  } else {
    line.kind = Line::Kind::Plain;
    line.name = t;
  }
  return line;
}

std::size_t Document::findSection(std::u16string_view name) const {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == Line::Kind::Section && vl::platform::equalNoCase(lines[i].name, name))
      return i;
  return npos;
}

std::size_t Document::sectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines.size() && lines[i].kind != Line::Kind::Section) ++i;
  return i;
}

std::size_t Document::findEntry(std::size_t header, std::u16string_view key) const {
  std::size_t end = sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i)
    if (lines[i].kind == Line::Kind::Entry && vl::platform::equalNoCase(lines[i].name, key))
      return i;
  return npos;
}

std::size_t Document::insertionPoint(std::size_t header) const {
  std::size_t at = sectionEnd(header);
  while (at > header + 1 && lines[at - 1].kind == Line::Kind::Blank) --at;
  return at;
}

void Document::insert(std::size_t at, std::u16string text) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), makeLine(std::move(text)));
  if (at == lines.size() - 1) endsWithLineEnd = true;
}

void Document::erase(std::size_t from, std::size_t to) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from),
              lines.begin() + static_cast<std::ptrdiff_t>(to));
}

Document decode(std::string_view bytes) {
  Document doc;
  std::u16string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    doc.encoding = Encoding::Utf16Le;
    text.resize((bytes.size() - 2) / 2);
    for (std::size_t i = 0; i < text.size(); ++i)
      text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                      static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
  } else {
    text = vl::text::widen(bytes);
  }

  std::size_t firstNewline = text.find(u'\n');
  if (firstNewline != std::u16string::npos)
    doc.lineEnd = (firstNewline > 0 && text[firstNewline - 1] == u'\r') ? u"\r\n" : u"\n";

  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find(u'\n', start);
    std::size_t end = nl == std::u16string::npos ? text.size() : nl;
    std::size_t cut = (end > start && text[end - 1] == u'\r') ? end - 1 : end;
    doc.lines.push_back(makeLine(text.substr(start, cut - start)));
    if (nl == std::u16string::npos) {
      doc.endsWithLineEnd = false;
      break;
    }
    start = nl + 1;
  }
  return doc;
}

std::string encode(const Document& doc) {
  std::u16string text;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    text += doc.lines[i].text;
    if (i + 1 < doc.lines.size() || doc.endsWithLineEnd) text += doc.lineEnd;
  }
  if (doc.encoding == Encoding::Cp1250) return vl::text::narrow(text);

  std::string bytes;
  bytes.reserve(2 + 2 * text.size());
  bytes += '\xFF';
  bytes += '\xFE';
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

LoadResult load(const std::filesystem::path& file, Document& doc) {
  doc = Document();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Failed;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return LoadResult::Failed;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  doc = decode(bytes);
  return LoadResult::Loaded;
}

int save(const std::filesystem::path& file, const Document& doc) {
  return vl::platform::replaceFile(file, encode(doc));
}

}  // namespace vl::ini
