#include "services/layers/layer_map_file.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/system.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

void skipBlanks(std::string_view& rest) {
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
}

// A word up to the next blank or tab, which must be there.
bool takeWord(std::string_view& rest, std::string& word) {
  std::size_t end = 0;
  while (end < rest.size() && !isBlank(rest[end])) ++end;
  if (end == rest.size()) return false;
  word.assign(rest.substr(0, end));
  rest.remove_prefix(end);
  skipBlanks(rest);
  return true;
}

// A decimal integer: optional sign and at least one digit; a value outside
// the 32-bit range is held at its limit.
bool takeNumber(std::string_view& rest, int& value) {
  std::size_t at = 0;
  bool negative = false;
  if (at < rest.size() && (rest[at] == '+' || rest[at] == '-')) negative = rest[at++] == '-';
  std::size_t digits = at;
  long long magnitude = 0;
  while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9') {
    if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (rest[at] - '0');
    ++at;
  }
  if (at == digits) return false;
  long long signedValue = negative ? -magnitude : magnitude;
  if (signedValue > INT_MAX) signedValue = INT_MAX;
  if (signedValue < INT_MIN) signedValue = INT_MIN;
  value = int(signedValue);
  rest.remove_prefix(at);
  skipBlanks(rest);
  return true;
}

std::string numberText(int value) { return std::to_string(value); }

}  // namespace

std::string centredField(std::string_view text, int width) {
  long room = long(width) - long(text.size());
  if (room < 0) return std::string(text) + ' ';
  std::string field(std::size_t(room / 2), ' ');
  field += text;
  field.append(std::size_t(std::max(1L, (room + 1) / 2)), ' ');
  return field;
}

std::string layerMapFileText(const layerMap& map, std::uint32_t version2D,
                             std::uint32_t versionKvz, const SYSTEMTIME& date) {
  char header[160];
  std::snprintf(header, sizeof header, "; ver2D ( %i.%i ) verKVZ ( %i.%i ) fileSave ( %i.%i.%i )",
                int(version2D >> 16), int(version2D & 0xFFFF), int(versionKvz >> 16),
                int(versionKvz & 0xFFFF), int(date.wDay), int(date.wMonth), int(date.wYear));
  std::string text = header;
  text += kLineEnd;
  text += ';';
  text += centredField("Key", 32);
  text += centredField("Layer Name", 33);
  text += centredField("Flags", 8);
  text += centredField("Color", 8);
  text += centredField("Line Type", 17);
  text += centredField("Plot", 8);
  text += centredField("Line Weight", 12);
  text += centredField("Internal", 8);
  text += centredField("Description", 20);
  text += kLineEnd;
  text += kLineEnd;
  std::string key;
  layerInfo record;
  for (std::size_t i = 0; map.getAt(i, &key, &record); ++i) {
    text += centredField(key, 33);
    text += centredField(record.name, 33);
    text += centredField(numberText(record.flags), 8);
    text += centredField(numberText(record.colour), 8);
    text += centredField(record.linetype, 17);
    text += centredField(numberText(record.plot), 8);
    text += centredField(numberText(record.lineWeight), 12);
    text += centredField(numberText(record.internal), 8);
    text += centredField(record.description, 20);
    text += kLineEnd;
  }
  return text;
}

bool parseLayerMapLine(std::string_view line, std::string& key, layerInfo& record) {
  std::string_view rest = trimmed(line);
  if (rest.empty() || rest.front() == ';') return false;
  layerInfo parsed;
  std::string parsedKey;
  if (!takeWord(rest, parsedKey) || !takeWord(rest, parsed.name) ||
      !takeNumber(rest, parsed.flags) || !takeNumber(rest, parsed.colour) ||
      !takeWord(rest, parsed.linetype) || !takeNumber(rest, parsed.plot) ||
      !takeNumber(rest, parsed.lineWeight))
    return false;
  if (takeNumber(rest, parsed.internal)) parsed.description.assign(rest);
  key = std::move(parsedKey);
  record = std::move(parsed);
  return true;
}

void layerMap::readText(std::string_view text) {
  std::string key;
  layerInfo record;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    line = line.substr(0, line.find('\0'));  // a line is a C string
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (parseLayerMapLine(line, key, record)) set(key, record);
  }
}

bool layerMap::readFile(const char* path) {
  if (!path || !*path) return false;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::string text;
  char chunk[16384];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
  CloseHandle(file);
  readText(text);
  return true;
}

bool layerMap::writeFile(const char* path, std::uint32_t version2D,
                         std::uint32_t versionKvz) const {
  if (!path || !*path) return false;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::string text = layerMapFileText(*this, version2D, versionKvz, now);
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) &&
            written == text.size();
  CloseHandle(file);
  return ok;
}
