#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "atomic_file.h"
#include "case_fold.h"
#include "platform/codepage.h"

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

Line makeLine(std::u16string_view text) {
  Line line;
  line.text = text;
  std::u16string_view t = trim(text);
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

std::u16string_view Document::keep(std::u16string text) {
  added_.push_back(std::move(text));
  return added_.back();
}

void Document::insert(std::size_t at, std::u16string text) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), makeLine(keep(std::move(text))));
  if (at == lines.size() - 1) endsWithLineEnd = true;
}

void Document::replace(std::size_t at, std::u16string text) {
  lines[at] = makeLine(keep(std::move(text)));
}

void Document::erase(std::size_t from, std::size_t to) {
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(from),
              lines.begin() + static_cast<std::ptrdiff_t>(to));
}

void Document::decode(std::string_view bytes) {
  lines.clear();
  added_.clear();
  encoding = Encoding::Cp1250;
  lineEnd = u"\r\n";
  endsWithLineEnd = true;

  std::u16string& text = source_;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    encoding = Encoding::Utf16Le;
    text.resize((bytes.size() - 2) / 2);
    for (std::size_t i = 0; i < text.size(); ++i)
      text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 + 2 * i]) |
                                      static_cast<unsigned char>(bytes[3 + 2 * i]) << 8);
  } else {
    text.resize(bytes.size());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char16_t* out = text.data();
    for (std::size_t i = 0, n = bytes.size(); i < n; ++i)
      out[i] = in[i] < 0x80 ? char16_t(in[i]) : vl::cp1250::toWide(in[i]);
  }

  std::u16string_view all = text;
  std::size_t firstNewline = all.find(u'\n');
  if (firstNewline != std::u16string_view::npos)
    lineEnd = (firstNewline > 0 && all[firstNewline - 1] == u'\r') ? u"\r\n" : u"\n";

  lines.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), u'\n')) + 1);
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t nl = all.find(u'\n', start);
    std::size_t end = nl == std::u16string_view::npos ? all.size() : nl;
    std::size_t cut = (end > start && all[end - 1] == u'\r') ? end - 1 : end;
    lines.push_back(makeLine(all.substr(start, cut - start)));
    if (nl == std::u16string_view::npos) {
      endsWithLineEnd = false;
      break;
    }
    start = nl + 1;
  }
}

std::string Document::encode() const {
  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i].text;
    if (i + 1 < lines.size() || endsWithLineEnd) text += lineEnd;
  }
  std::string bytes;
  if (encoding == Encoding::Cp1250) {
    bytes.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      int b = vl::cp1250::toNarrow(text[i]);
      bytes[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return bytes;
  }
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
  doc.decode({});
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Failed;
  std::string bytes;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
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
  doc.decode(bytes);
  return LoadResult::Loaded;
}

int save(const std::filesystem::path& file, const Document& doc) {
  return vl::platform::replaceFile(file, doc.encode());
}

}  // namespace vl::ini
