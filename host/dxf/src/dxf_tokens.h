// The pairs of a DXF file: a group code line and a value line, read from a
// source in chunks so that a large file is never held whole in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl::dxf {

class Source {
public:
  virtual ~Source() = default;
  // Up to size bytes into buffer; 0 at the end; -1 on a read error.
  virtual long read(char* buffer, std::size_t size) = 0;
};

class MemorySource : public Source {
public:
  explicit MemorySource(std::string_view text) : m_text(text) {}
  long read(char* buffer, std::size_t size) override;

private:
  std::string_view m_text;
  std::size_t m_pos = 0;
};

enum class PairStatus { Ok, End, BadCode, ReadError };

class Tokenizer {
public:
  explicit Tokenizer(Source& source, std::size_t chunk = 1 << 18);

  // The next pair. The value stays valid until the next call; it has its
  // line end (and a trailing carriage return) removed.
  PairStatus next(int& code, std::string_view& value);
  // Puts the last pair back so that next() gives it again.
  void pushBack() { m_pushedBack = true; }
  // The line of the last code read (1-based).
  std::uint64_t line() const { return m_codeLine; }
  // True when the file ended inside a pair (a code without its value).
  bool truncated() const { return m_truncated; }

private:
  bool fill();
  // The next line or false at the end.
  bool nextLine(std::string_view& line);

  Source& m_source;
  std::vector<char> m_buffer;
  std::size_t m_begin = 0;
  std::size_t m_end = 0;
  bool m_eof = false;
  bool m_readError = false;
  bool m_truncated = false;
  std::uint64_t m_line = 0;
  std::uint64_t m_codeLine = 0;
  bool m_pushedBack = false;
  int m_lastCode = 0;
  std::string_view m_lastValue;
};

}  // namespace vl::dxf
