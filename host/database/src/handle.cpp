#include <charconv>

#include "gcdb/GcDbHandle.h"
#include "text_util.h"

namespace {

std::uint64_t parseHex(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  std::uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  if (ec != std::errc() || ptr == text.data()) return 0;
  return v;
}

}  // namespace

GcDbHandle::GcDbHandle(const GcChar* hex) : m_value(parseHex(vl::db::toUtf8(hex))) {}
GcDbHandle::GcDbHandle(const char* hex) : m_value(parseHex(hex ? hex : "")) {}

std::u16string GcDbHandle::text() const {
  char buf[17];
  auto [ptr, ec] = std::to_chars(buf, buf + 16, m_value, 16);
  std::u16string out;
  for (char* c = buf; c != ptr; ++c) out.push_back(static_cast<char16_t>(*c >= 'a' ? *c - 32 : *c));
  return out;
}

void GcDbHandle::getIntoAsciiBuffer(GcChar* buffer, std::size_t size) const {
  if (!buffer || size == 0) return;
  std::u16string t = text();
  std::size_t n = t.size() < size - 1 ? t.size() : size - 1;
  for (std::size_t i = 0; i < n; ++i) buffer[i] = t[i];
  buffer[n] = 0;
}
