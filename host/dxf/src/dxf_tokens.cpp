#include "dxf_tokens.h"

#include <charconv>
#include <cstring>

namespace vl::dxf {

long MemorySource::read(char* buffer, std::size_t size) {
  std::size_t n = std::min(size, m_text.size() - m_pos);
  // An empty text may have no data at all (a default view).
  if (n) std::memcpy(buffer, m_text.data() + m_pos, n);
  m_pos += n;
  return static_cast<long>(n);
}

Tokenizer::Tokenizer(Source& source, std::size_t chunk) : m_source(source), m_buffer(chunk) {}

bool Tokenizer::fill() {
  if (m_eof) return false;
  // Keep what is left at the front, grow when a line fills the buffer.
  if (m_begin > 0) {
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
  }
  if (m_end == m_buffer.size()) m_buffer.resize(m_buffer.size() * 2);
  long n = m_source.read(m_buffer.data() + m_end, m_buffer.size() - m_end);
  if (n < 0) {
    m_readError = true;
    m_eof = true;
    return false;
  }
  if (n == 0) {
    m_eof = true;
    return false;
  }
  m_end += static_cast<std::size_t>(n);
  return true;
}

bool Tokenizer::nextLine(std::string_view& line) {
  for (;;) {
    // Lines are short: a plain scan beats a library search here.
    const char* start = m_buffer.data() + m_begin;
    const char* end = m_buffer.data() + m_end;
    const char* p = start;
    while (p != end && *p != '\n') ++p;
    if (p != end) {
      std::size_t len = p - start;
      m_begin += len + 1;
      if (len && start[len - 1] == '\r') --len;
      line = std::string_view(start, len);
      ++m_line;
      return true;
    }
    if (!fill()) {
      // The last line without a line end.
      if (m_begin < m_end) {
        start = m_buffer.data() + m_begin;
        std::size_t len = m_end - m_begin;
        m_begin = m_end;
        if (len && start[len - 1] == '\r') --len;
        line = std::string_view(start, len);
        ++m_line;
        return true;
      }
      return false;
    }
  }
}

PairStatus Tokenizer::next(int& code, std::string_view& value) {
  if (m_pushedBack) {
    m_pushedBack = false;
    code = m_lastCode;
    value = m_lastValue;
    return PairStatus::Ok;
  }
  // Nearly every pair is a short code of blanks and digits and a value,
  // both whole in the buffer: read them in one pass.
  {
    const char* p = m_buffer.data() + m_begin;
    const char* const end = m_buffer.data() + m_end;
    while (p != end && *p == ' ') ++p;
    const char* digits = p;
    int v = 0;
    while (p != end && *p >= '0' && *p <= '9' && p - digits < 4) v = v * 10 + (*p++ - '0');
    if (p != digits && p != end && (*p == '\n' || (*p == '\r' && p + 1 != end && p[1] == '\n'))) {
      const char* valueStart = p + (*p == '\r' ? 2 : 1);
      // Values are mostly a few characters: look at those before searching.
      const char* lineEnd = valueStart;
      const char* near = end - valueStart > 16 ? valueStart + 16 : end;
      while (lineEnd != near && *lineEnd != '\n') ++lineEnd;
      if (lineEnd == near) lineEnd = static_cast<const char*>(std::memchr(near, '\n', end - near));
      if (lineEnd) {
        std::size_t len = lineEnd - valueStart;
        if (len && valueStart[len - 1] == '\r') --len;
        m_begin = lineEnd + 1 - m_buffer.data();
        m_codeLine = ++m_line;
        ++m_line;
        code = v;
        value = std::string_view(valueStart, len);
        m_lastCode = code;
        m_lastValue = value;
        return PairStatus::Ok;
      }
    }
  }
  std::string_view codeText;
  if (!nextLine(codeText)) return m_readError ? PairStatus::ReadError : PairStatus::End;
  m_codeLine = m_line;
  // The code: an integer, with blanks around it.
  std::size_t a = 0, b = codeText.size();
  while (a < b && (codeText[a] == ' ' || codeText[a] == '\t')) ++a;
  while (b > a && (codeText[b - 1] == ' ' || codeText[b - 1] == '\t')) --b;
  if (a == b) {
    // An empty line where a code should be: only blank lines at the end are fine.
    std::string_view rest;
    while (nextLine(rest)) {
      if (!rest.empty()) return PairStatus::BadCode;
    }
    return m_readError ? PairStatus::ReadError : PairStatus::End;
  }
  // Codes are short unsigned numbers nearly always.
  if (b - a <= 4 && codeText[a] >= '0' && codeText[a] <= '9') {
    int v = 0;
    std::size_t i = a;
    for (; i < b && codeText[i] >= '0' && codeText[i] <= '9'; ++i) v = v * 10 + (codeText[i] - '0');
    if (i != b) return PairStatus::BadCode;
    code = v;
  } else {
    auto [ptr, ec] = std::from_chars(codeText.data() + a, codeText.data() + b, code);
    if (ec != std::errc() || ptr != codeText.data() + b) return PairStatus::BadCode;
  }
  // The value line is copied forward into place when the buffer moves, so
  // read it only after the code is parsed.
  if (!nextLine(value)) {
    m_truncated = true;
    return m_readError ? PairStatus::ReadError : PairStatus::End;
  }
  m_lastCode = code;
  m_lastValue = value;
  return PairStatus::Ok;
}

}  // namespace vl::dxf
