#include "bubble/bubble_masks.h"

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "bubble/bubble_strings.h"

namespace {

using std::string_view;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool isSide(char c) { return c == '-' || c == 'L' || c == 'P'; }

bool allDigits(string_view text) {
  for (char c : text)
    if (!isDigit(c)) return false;
  return true;
}
bool allCapitals(string_view text) {
  for (char c : text)
    if (!isCapital(c)) return false;
  return true;
}

string_view view(const char* text) { return text ? string_view(text) : string_view(); }

string_view cutView(string_view mask) {
  std::size_t open = mask.find('(');
  if (open != string_view::npos) mask = mask.substr(0, open);
  while (!mask.empty() && mask.back() == ' ') mask.remove_suffix(1);
  return mask;
}

// One pass over the mask against the text. The number, side and lists are
// filled as the codes are met.
struct textParts {
  CString& number;
  CString& side;
  CStringArray& integers;
  CStringArray& characters;
};

class textWalk {
 public:
  explicit textWalk(string_view text) : text_(text) {}
  bool atEnd() const { return pos_ == text_.size(); }
  char peek() const { return text_[pos_]; }
  void skip(std::size_t count = 1) { pos_ += count; }
  template <class Pred>
  string_view run(Pred pred) {
    std::size_t start = pos_;
    while (pos_ < text_.size() && pred(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }
  bool take(char c) {
    if (atEnd() || peek() != c) return false;
    ++pos_;
    return true;
  }
  std::size_t left() const { return text_.size() - pos_; }
  string_view rest() const { return text_.substr(pos_); }

 private:
  string_view text_;
  std::size_t pos_ = 0;
};

bool walkDisplay(string_view mask, string_view text, textParts& parts) {
  textWalk t(text);
  std::size_t i = 0;
  while (i < mask.size()) {
    char c = mask[i];
    if (c == '&' && i + 1 < mask.size()) {
      char code = mask[i + 1];
      i += 2;
      switch (code) {
        case 'N':
        case 'L':
        case 'I': {
          string_view run = code == 'L' ? t.run(isCapital) : t.run(isDigit);
          // An empty run fits only at the end of both.
          if (run.empty() && !(i == mask.size() && t.atEnd())) return false;
          if (code == 'I')
            parts.integers.Add(CString(run));
          else
            parts.number = CString(run);
          break;
        }
        case 'C':
          if (!t.atEnd()) {
            parts.characters.Add(CString(t.peek()));
            t.skip();
          } else if (i != mask.size()) {
            return false;
          }
          break;
        case 'S':
          if (!t.atEnd() && isSide(t.peek())) {
            parts.side = CString(t.peek());
            t.skip();
          }
          break;
        default:
          if (!t.take(code)) return false;
      }
      continue;
    }
    ++i;
    if (c == '/') {
      if (t.atEnd() || t.take('/')) continue;
      return false;
    }
    if (!t.take(c)) return false;
  }
  return t.atEnd();
}

bool walkStored(string_view mask, string_view text, textParts& parts) {
  textWalk t(text);
  std::size_t i = 0;
  while (i < mask.size()) {
    char c = mask[i];
    if (c == '&' && i + 1 < mask.size()) {
      char code = mask[i + 1];
      i += 2;
      switch (code) {
        case 'C': {
          string_view rest = t.rest();
          if (rest.size() < 3 || rest[0] != '<' || rest[2] != '>') return false;
          parts.characters.Add(CString(rest[1]));
          t.skip(3);
          break;
        }
        case 'I': {
          if (!t.take('<')) return false;
          string_view digits = t.run(isDigit);
          if (digits.empty() || !t.take('>')) return false;
          parts.integers.Add(CString(digits));
          break;
        }
        case 'L':
        case 'N': {
          string_view run = code == 'L' ? t.run(isCapital) : t.run(isDigit);
          if (run.empty()) return false;
          parts.number = CString(run);
          break;
        }
        case 'S':
          if (!t.atEnd() && isSide(t.peek())) {
            parts.side = CString(t.peek());
            t.skip();
          }
          break;
        default:
          // An escaped literal is not stored, but an escaped divider is.
          if (code == '/') t.take('/');
      }
      continue;
    }
    ++i;
    if (c == '/') t.take('/');
    // Other literals are not stored.
  }
  return t.atEnd();
}

// Which number codes the cut mask uses, read as the walks read it.
struct numberCodes {
  bool digits = false;
  bool letters = false;
};
numberCodes codesOf(string_view mask) {
  numberCodes codes;
  for (std::size_t i = 0; i + 1 < mask.size(); ++i) {
    if (mask[i] != '&') continue;
    if (mask[i + 1] == 'N') codes.digits = true;
    if (mask[i + 1] == 'L') codes.letters = true;
    ++i;
  }
  return codes;
}

void clearParts(textParts& parts) {
  parts.number.Empty();
  parts.side.Empty();
  parts.integers.RemoveAll();
  parts.characters.RemoveAll();
}

}  // namespace

namespace bubbleMasks {

maskTexts maskTexts::load() {
  return {bubbleStrings::load(bubbleStrings::kNoMask), bubbleStrings::load(bubbleStrings::kMarker)};
}

bool isNone(const maskTexts& texts, const char* mask) {
  return cutView(view(mask)) == cutView(view(texts.noMask));
}

bool removeMarkers(const maskTexts& texts, CString& text) {
  return !texts.marker.IsEmpty() && text.Replace(texts.marker, "") > 0;
}

bool parse(const maskTexts& texts, const char* mask, const char* text, CString& number,
           CString& side, bool tryBoth, bool storedFirst, CStringArray& integers,
           CStringArray& characters) {
  if (isNone(texts, mask)) {
    number = text ? text : "";
    return true;
  }
  string_view cut = cutView(view(mask));
  // The parts go into locals first: the text may be one of the outputs.
  std::string given(view(text));
  textParts parts{number, side, integers, characters};
  clearParts(parts);
  if (tryBoth || !storedFirst) {
    if (walkDisplay(cut, given, parts)) return true;
  }
  if (tryBoth || storedFirst) {
    clearParts(parts);
    if (walkStored(cut, given, parts)) return true;
  }
  integers.RemoveAll();
  characters.RemoveAll();
  return false;
}

bool format(const maskTexts& texts, const char* mask, const char* number, const char* side,
            CString& text, bool storedForm, const CStringArray& integers,
            const CStringArray& characters) {
  if (isNone(texts, mask)) {
    text = number ? number : "";
    return true;
  }
  string_view num = view(number);
  if (num.empty()) return false;
  string_view cut = cutView(view(mask));
  numberCodes codes = codesOf(cut);
  if (codes.digits) {
    if (!allDigits(num)) return false;
  } else if (codes.letters) {
    if (!allCapitals(num)) return false;
  } else {
    return false;
  }
  std::string out;
  INT_PTR nextInteger = 0, nextCharacter = 0;
  auto integer = [&]() -> std::string {
    return nextInteger < integers.GetSize() ? integers[nextInteger++].str() : "0";
  };
  auto character = [&]() -> std::string {
    return nextCharacter < characters.GetSize() ? characters[nextCharacter++].str() : "?";
  };
  for (std::size_t i = 0; i < cut.size(); ++i) {
    char c = cut[i];
    if (c == '&' && i + 1 < cut.size()) {
      char code = cut[++i];
      switch (code) {
        case 'N':
        case 'L':
          out += num;
          break;
        case 'S':
          out += view(side);
          break;
        case 'I':
        case 'C': {
          // A list entry, between brackets in the stored form.
          if (storedForm) out += '<';
          out += code == 'I' ? integer() : character();
          if (storedForm) out += '>';
          break;
        }
        default:
          // An escaped literal is shown; stored only when it is a divider.
          if (!storedForm || code == '/') out += code;
      }
      continue;
    }
    if (c == '/' || !storedForm) out += c;
  }
  while (!out.empty() && out.back() == '/') out.pop_back();
  text = CString(string_view(out));
  return true;
}

bool convert(const maskTexts& texts, const char* mask, CString& text, bool toStoredForm) {
  if (isNone(texts, mask)) return true;
  CString work = text;
  bool marked = removeMarkers(texts, work);
  CString number, side;
  CStringArray integers, characters;
  if (!parse(texts, mask, work, number, side, true, false, integers, characters)) return false;
  CString formatted;
  if (format(texts, mask, number, side, formatted, toStoredForm, integers, characters))
    work = formatted;
  if (marked) work += texts.marker;
  text = work;
  return true;
}

CString plainConverted(const maskTexts& texts, const char* mask, const char* text,
                       bool toStoredForm) {
  CString work = text ? text : "";
  removeMarkers(texts, work);
  convert(texts, mask, work, toStoredForm);
  return work;
}

bool hasNumberCode(const char* mask, char code) {
  numberCodes codes = codesOf(cutView(view(mask)));
  return code == 'N' ? codes.digits : code == 'L' ? codes.letters : false;
}

}  // namespace bubbleMasks

using bubbleMasks::maskTexts;

CString maskCut(const char* mask) { return CString(cutView(view(mask))); }

bool maskEqual(const char* a, const char* b) { return cutView(view(a)) == cutView(view(b)); }

bool maskIsNone(const char* mask) { return bubbleMasks::isNone(maskTexts::load(), mask); }

CString maskNoMask() { return bubbleStrings::load(bubbleStrings::kNoMask); }

CString maskMarker() { return bubbleStrings::load(bubbleStrings::kMarker); }

bool maskRemoveMarkers(CString& text) {
  return bubbleMasks::removeMarkers(maskTexts::load(), text);
}

int compareNumbers(const char* a, const char* b) {
  string_view x = view(a), y = view(b);
  auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  if (allDigits(x) && allDigits(y)) {
    // As integers, without a width limit: leading zeros off, then the
    // longer is the greater.
    auto significant = [](string_view s) {
      std::size_t first = s.find_first_not_of('0');
      return first == string_view::npos ? string_view() : s.substr(first);
    };
    x = significant(x);
    y = significant(y);
  }
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  return sign(x.compare(y));
}

bool maskParse(const char* mask, const char* text, CString& number, CString& side, bool tryBoth,
               bool storedFirst, CStringArray& integers, CStringArray& characters) {
  return bubbleMasks::parse(maskTexts::load(), mask, text, number, side, tryBoth, storedFirst,
                            integers, characters);
}

bool maskFormat(const char* mask, const char* number, const char* side, CString& text,
                bool storedForm, const CStringArray& integers, const CStringArray& characters) {
  return bubbleMasks::format(maskTexts::load(), mask, number, side, text, storedForm, integers,
                             characters);
}

bool maskConvert(const char* mask, CString& text, bool toStoredForm) {
  return bubbleMasks::convert(maskTexts::load(), mask, text, toStoredForm);
}

bool incrementNumber(CString& number) {
  constexpr int kLongest = 126;
  if (number.GetLength() > kLongest) return false;
  std::string text = number.str();
  if (allDigits(text)) {
    // Decimal counting on the digits themselves, so that no width of an
    // integer type limits it.
    std::size_t i = text.size();
    while (i > 0 && text[i - 1] == '9') text[--i] = '0';
    if (i == 0)
      text.insert(text.begin(), '1');
    else
      ++text[i - 1];
    number = CString(string_view(text));
    return true;
  }
  std::size_t i = text.size();
  while (i > 0 && text[i - 1] == 'Z') text[--i] = 'A';
  if (i == 0) {
    text.insert(text.begin(), 'A');
  } else {
    if (!isCapital(text[i - 1])) return false;
    ++text[i - 1];
  }
  number = CString(string_view(text));
  return true;
}

int lettersToNumber(const char* text) {
  string_view letters = view(text);
  if (letters.empty()) return 0;
  std::int64_t value = 0;
  for (char c : letters) {
    if (!isCapital(c)) return -1;
    value = value * 26 + (c - 'A' + 1);
    if (value - 1 > INT_MAX) return -1;
  }
  return int(value - 1);
}

CString numberToLetters(unsigned value) {
  std::string letters;
  std::uint64_t n = std::uint64_t(value) + 1;
  while (n > 0) {
    --n;
    letters.insert(letters.begin(), char('A' + n % 26));
    n /= 26;
  }
  return CString(string_view(letters));
}
