// One INI file as lines: read, looked up, changed and written back whole.
//
// Every line keeps its text, so that writing back changes only the lines
// that were set, inserted or removed; comments, blank lines and lines we do
// not understand stay as they were. The encoding (code page 1250, or UTF-16
// little-endian behind its byte-order mark) and the line end of the file
// are kept too.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vl::ini {

enum class Encoding { Cp1250, Utf16Le };

// A line's texts are views into the document that holds it.
struct Line {
  enum class Kind {
    Blank,    // empty or only blanks
    Comment,  // first non-blank character ';'
    Section,  // "[name]"
    Entry,    // "key=value"
    Plain,    // any other text
  };
  std::u16string_view text;  // as in the file, without the line end
  Kind kind = Kind::Blank;
  std::u16string_view name;   // section name or key (Plain: the whole text), trimmed
  std::u16string_view value;  // Entry: the value, trimmed, quotes kept
};

Line makeLine(std::u16string_view text);

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Stays where it is made (its lines point into it), so it is filled in place.
class Document {
 public:
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  std::vector<Line> lines;
  Encoding encoding = Encoding::Cp1250;
  std::u16string_view lineEnd = u"\r\n";
  bool endsWithLineEnd = true;

  // The header line of the first section of that name (case ignored).
  std::size_t findSection(std::u16string_view name) const;
  // The line after the section's last line: the next header or the end.
  std::size_t sectionEnd(std::size_t header) const;
  // The first entry of that key in the section, or npos.
  std::size_t findEntry(std::size_t header, std::u16string_view key) const;
  // Where a new entry of the section goes: after its last non-blank line.
  std::size_t insertionPoint(std::size_t header) const;

  void insert(std::size_t at, std::u16string text);
  void replace(std::size_t at, std::u16string text);
  void erase(std::size_t from, std::size_t to);

  // Replaces the whole content by the file's bytes.
  void decode(std::string_view bytes);
  std::string encode() const;

 private:
  std::u16string_view keep(std::u16string text);

  std::u16string source_;              // the decoded file
  std::deque<std::u16string> added_;  // texts of lines set since
};

enum class LoadResult { Loaded, Missing, Failed };
// A missing file loads as an empty document.
LoadResult load(const std::filesystem::path& file, Document& doc);
// Writes the whole file to a temporary file in the same folder and renames it
// over the file, so a reader sees either the old or the new file. Returns 0
// or the system error number.
int save(const std::filesystem::path& file, const Document& doc);

}  // namespace vl::ini
