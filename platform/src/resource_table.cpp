// Reading our resource text into a module's resource table.
#include "resource_table.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "case_fold.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace vl::platform {

namespace {

using Token = ResourceToken;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

// Splits a line into bare words and quoted texts (escapes resolved).
bool tokenizeResourceLine(std::u16string_view line, std::vector<Token>& tokens, std::string& error) {
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) return true;
    Token token;
    if (line[i] != u'"') {
      while (i < line.size() && !isBlank(line[i])) token.text += line[i++];
      tokens.push_back(std::move(token));
      continue;
    }
    token.quoted = true;
    ++i;
    while (true) {
      if (i == line.size()) {
        error = "unterminated text";
        return false;
      }
      char16_t c = line[i++];
      if (c == u'"') break;
      if (c != u'\\') {
        token.text += c;
        continue;
      }
      if (i == line.size()) {
        error = "unterminated text";
        return false;
      }
      char16_t e = line[i++];
      switch (e) {
        case u'"': token.text += u'"'; break;
        case u'\\': token.text += u'\\'; break;
        case u'n': token.text += u'\n'; break;
        case u't': token.text += u'\t'; break;
        case u'u': {
          unsigned unit = 0;
          for (int k = 0; k < 4; ++k) {
            int v = i < line.size() ? hexValue(line[i]) : -1;
            if (v < 0) {
              error = "\\u needs four hexadecimal digits";
              return false;
            }
            unit = unit * 16 + unsigned(v);
            ++i;
          }
          token.text += char16_t(unit);
          break;
        }
        default:
          error = "unknown escape";
          return false;
      }
    }
    if (i < line.size() && !isBlank(line[i])) {
      error = "text must be followed by a blank";
      return false;
    }
    tokens.push_back(std::move(token));
  }
}

namespace {

std::optional<UINT> parseNumber(const std::u16string& text, UINT max) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  unsigned long long value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (value > max) return std::nullopt;
  return UINT(value);
}

bool allDigits(const std::u16string& text) {
  if (text.empty()) return false;
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A bare word of digits is a number (at most 65535); anything else a text.
bool toKey(const Token& token, ResourceKey& key, std::string& error) {
  if (!token.quoted && allDigits(token.text)) {
    std::optional<UINT> id = parseNumber(token.text, 0xFFFF);
    if (!id || *id == 0) {
      error = "resource number must be 1 to 65535";
      return false;
    }
    key.id = WORD(*id);
    return true;
  }
  if (token.text.empty()) {
    error = "empty resource name";
    return false;
  }
  key.text = foldCase(token.text);
  return true;
}

bool sameKey(const ResourceKey& a, const ResourceKey& b) { return a.id == b.id && a.text == b.text; }

bool appendHex(std::u16string_view line, std::vector<BYTE>& data, std::string& error) {
  int high = -1;
  for (char16_t c : line) {
    if (isBlank(c)) continue;
    int v = hexValue(c);
    if (v < 0) {
      error = "not a hexadecimal digit";
      return false;
    }
    if (high < 0) {
      high = v;
    } else {
      data.push_back(BYTE(high * 16 + v));
      high = -1;
    }
  }
  if (high >= 0) {
    error = "odd number of hexadecimal digits on a line";
    return false;
  }
  return true;
}

bool readWholeFile(const std::filesystem::path& path, std::vector<BYTE>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool parseResourceNumber(const Token& token, long long min, long long max, long long& value) {
  if (token.quoted || token.text.empty()) return false;
  std::u16string_view digits = token.text;
  bool negative = digits[0] == u'-';
  if (negative) digits.remove_prefix(1);
  int base = 10;
  if (digits.size() > 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  if (digits.empty() || digits.size() > 16) return false;
  long long result = 0;
  for (char16_t c : digits) {
    int v = hexValue(c);
    if (v < 0 || v >= base) return false;
    result = result * base + v;
  }
  value = negative ? -result : result;
  return value >= min && value <= max;
}

bool readResourceFile(const std::filesystem::path& folder, const std::u16string& name, std::vector<BYTE>& data) {
  std::u16string where = text::fromUtf8(folder.string());
  where += u'/';
  where += name;
  return readWholeFile(nativePath(where), data);
}

bool ResourceKey::matches(const char16_t* wanted) const {
  if (IS_INTRESOURCE(wanted)) return text.empty() && id == WORD(reinterpret_cast<ULONG_PTR>(wanted));
  return !text.empty() && equalNoCase(text, wanted);
}

bool parseResourceText(std::string_view text, const std::filesystem::path& folder,
                       ResourceTable& table, std::string& error) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::u16string wide = text::fromUtf8(text);
  std::u16string_view rest = wide;
  int lineNumber = 0;
  std::vector<BYTE>* hexTarget = nullptr;  // the bytes of the resource whose hex lines are being read
  TemplateReader templates;

  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };

  while (!rest.empty()) {
    std::size_t end = rest.find(u'\n');
    std::u16string_view line = rest.substr(0, end);
    rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    ++lineNumber;

    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    line.remove_prefix(first);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);

    if (hexTarget) {
      if (line == u"end") {
        hexTarget = nullptr;
        continue;
      }
      std::string why;
      if (!appendHex(line, *hexTarget, why)) return fail(why);
      continue;
    }
    if (line.empty() || line[0] == u'#') continue;

    std::vector<Token> tokens;
    std::string why;
    if (!tokenizeResourceLine(line, tokens, why)) return fail(why);
    // A bitmap given inline: its file's bytes as hex lines up to "end".
    if (!templates.open() && tokens.size() == 3 && !tokens[0].quoted && tokens[0].text == u"BITMAP" &&
        !tokens[2].quoted && tokens[2].text == u"hex") {
      std::optional<UINT> id = tokens[1].quoted ? std::nullopt : parseNumber(tokens[1].text, 0xFFFF);
      if (!id || *id == 0) return fail("bitmap number must be 1 to 65535");
      IconResource picture;
      picture.id = WORD(*id);
      auto placed = table.bitmaps.emplace(*id, std::move(picture));
      if (!placed.second) return fail("BITMAP defined twice");
      hexTarget = &placed.first->second.data;
      continue;
    }
    bool failed = false;
    if (templates.take(tokens, folder, table, why, failed)) {
      if (failed) return fail(why);
      continue;
    }
    const Token& keyword = tokens[0];

    if (!keyword.quoted && keyword.text == u"STRING") {
      if (tokens.size() != 3 || !tokens[2].quoted) return fail("expected STRING <number> \"<text>\"");
      std::optional<UINT> id = tokens[1].quoted ? std::nullopt : parseNumber(tokens[1].text, 0xFFFF);
      if (!id) return fail("string number must be 0 to 65535");
      if (!table.strings.emplace(*id, tokens[2].text).second) return fail("string defined twice");
      continue;
    }

    if (!keyword.quoted && keyword.text == u"BINARY") {
      BinaryResource resource;
      if (tokens.size() < 4) return fail("expected BINARY <type> <name> hex | file <file name>");
      if (!toKey(tokens[1], resource.type, why) || !toKey(tokens[2], resource.name, why)) return fail(why);
      for (const BinaryResource& other : table.binaries)
        if (sameKey(other.type, resource.type) && sameKey(other.name, resource.name))
          return fail("resource defined twice");
      const Token& form = tokens[3];
      if (!form.quoted && form.text == u"hex" && tokens.size() == 4) {
        table.binaries.push_back(std::move(resource));
        hexTarget = &table.binaries.back().data;
        continue;
      }
      if (!form.quoted && form.text == u"file" && tokens.size() == 5) {
        if (!readResourceFile(folder, tokens[4].text, resource.data))
          return fail("cannot read " + text::toUtf8(tokens[4].text));
        table.binaries.push_back(std::move(resource));
        continue;
      }
      return fail("expected hex or file <file name> after the name");
    }
    return fail("unknown line");
  }
  if (hexTarget) return fail("hex data without end");
  if (templates.open()) return fail("DIALOG or MENU without end");
  return true;
}

}  // namespace vl::platform
