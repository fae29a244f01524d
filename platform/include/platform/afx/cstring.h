// The framework's string class: CStringT over the character type, with
// CStringA (code page 1250) and CStringW (UTF-16) always available and
// CString the build's own (see tchar.h).
//
// Semantics the product relies on:
// - A string is a value; copies never share their buffer, so a pointer from
//   GetBuffer or the const Char* conversion belongs to that one object.
// - Positions and counts are in characters (bytes of code page 1250 for the
//   narrow form, UTF-16 units for the wide form); out-of-range arguments of
//   Mid, Left, Right, Delete, Insert are clamped, never an error.
// - Format follows printf: flags, width and precision (also `*`), the length
//   modifiers h hh l ll L z j t I I32 I64 w, conversions d i u o x X c C s S
//   e E f F g G a A p and %%. As at home, %s and %c take the build's own
//   character type, %S and %C the other one; %hs/%hc always take narrow text
//   and %ls/%lc/%ws always wide text, converted between code page 1250 and
//   UTF-16 as needed. A null string argument prints "(null)". %n writes
//   nothing.
// - MakeUpper, MakeLower and CompareNoCase know the Latin letters with the
//   Czech ones, Greek and Cyrillic; CompareNoCase compares the lower-case
//   forms unit by unit, as the C runtime's _stricmp does.
// - LoadString reads from the current module state's resource handle.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/afx/tchar.h"

namespace vl::afx {

// The printf-style formatter behind Format (described above).
std::string formatText(const char* format, va_list args);
std::u16string formatText(const char16_t* format, va_list args);

void makeUpper(std::string& text);
void makeUpper(std::u16string& text);
void makeLower(std::string& text);
void makeLower(std::u16string& text);
int compareNoCase(std::string_view a, std::string_view b);
int compareNoCase(std::u16string_view a, std::u16string_view b);

// Conversions between the two forms (code page 1250 and UTF-16).
std::string toNarrow(std::u16string_view text);
std::u16string toWide(std::string_view text);

// A string resource of the current resource handle; false when missing.
bool loadString(unsigned id, std::string& out);
bool loadString(unsigned id, std::u16string& out);

template <typename Char>
std::size_t textLength(const Char* text) {
  return text ? std::char_traits<Char>::length(text) : 0;
}

}  // namespace vl::afx

template <typename Char>
class CStringT {
 public:
  using XCHAR = Char;
  using YCHAR = std::conditional_t<std::is_same_v<Char, char>, char16_t, char>;
  using String = std::basic_string<Char>;
  using View = std::basic_string_view<Char>;

  CStringT() = default;
  CStringT(const Char* text) : text_(text ? text : empty()) {}
  CStringT(const Char* text, int length) : text_(text, length > 0 ? std::size_t(length) : 0) {}
  CStringT(Char ch, int repeat = 1) : text_(repeat > 0 ? std::size_t(repeat) : 0, ch) {}
  CStringT(View text) : text_(text) {}
  // The other form, converted between code page 1250 and UTF-16.
  CStringT(const YCHAR* other) { assignOther(std::basic_string_view<YCHAR>(other ? other : otherEmpty())); }
  CStringT(const CStringT<YCHAR>& other) { assignOther(other.view()); }

  CStringT& operator=(const Char* text) {
    // Through a temporary: assigning a short literal straight to the string
    // makes g++ 12 at -O2 warn, wrongly, of overlapping copies (GCC bug
    // 105329).
    text_ = String(text ? text : empty());
    return *this;
  }
  CStringT& operator=(Char ch) {
    text_.assign(1, ch);
    return *this;
  }
  CStringT& operator=(const YCHAR* other) {
    assignOther(std::basic_string_view<YCHAR>(other ? other : otherEmpty()));
    return *this;
  }
  CStringT& operator=(const CStringT<YCHAR>& other) {
    assignOther(other.view());
    return *this;
  }

  int GetLength() const { return int(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  const Char* GetString() const { return text_.c_str(); }
  operator const Char*() const { return text_.c_str(); }
  View view() const { return text_; }
  const String& str() const { return text_; }

  Char GetAt(int index) const { return text_.at(std::size_t(index)); }
  Char operator[](int index) const { return GetAt(index); }
  void SetAt(int index, Char ch) { text_.at(std::size_t(index)) = ch; }

  CStringT& operator+=(const CStringT& other) {
    text_ += other.text_;
    return *this;
  }
  CStringT& operator+=(const Char* text) {
    if (text) text_ += text;
    return *this;
  }
  CStringT& operator+=(Char ch) {
    text_ += ch;
    return *this;
  }
  void Append(const Char* text) { *this += text; }
  void Append(const Char* text, int length) {
    if (text && length > 0) text_.append(text, std::size_t(length));
  }
  void AppendChar(Char ch) { text_ += ch; }

  friend CStringT operator+(const CStringT& a, const CStringT& b) { return CStringT(a.text_ + b.text_); }
  friend CStringT operator+(const CStringT& a, const Char* b) { return CStringT(a) += b; }
  friend CStringT operator+(const Char* a, const CStringT& b) { return CStringT(a) += b; }
  friend CStringT operator+(const CStringT& a, Char b) { return CStringT(a) += b; }
  friend CStringT operator+(Char a, const CStringT& b) { return CStringT(a) += b; }

  int Compare(const Char* other) const { return sign(view().compare(View(other ? other : empty()))); }
  int CompareNoCase(const Char* other) const {
    return vl::afx::compareNoCase(view(), View(other ? other : empty()));
  }
  friend bool operator==(const CStringT& a, const CStringT& b) { return a.text_ == b.text_; }
  friend bool operator==(const CStringT& a, const Char* b) { return a.view() == View(b ? b : empty()); }
  friend bool operator<(const CStringT& a, const CStringT& b) { return a.text_ < b.text_; }

  // Searching: the index of the first match at or after `start`, or -1.
  int Find(Char ch, int start = 0) const {
    if (start < 0 || start >= GetLength()) return -1;
    return position(text_.find(ch, std::size_t(start)));
  }
  int Find(const Char* sub, int start = 0) const {
    if (start < 0 || start > GetLength()) return -1;
    return position(text_.find(View(sub ? sub : empty()), std::size_t(start)));
  }
  int ReverseFind(Char ch) const { return position(text_.rfind(ch)); }
  int FindOneOf(const Char* set) const { return position(text_.find_first_of(View(set ? set : empty()))); }

  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  CStringT Mid(int first, int count) const {
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first > GetLength()) first = GetLength();
    if (count > GetLength() - first) count = GetLength() - first;
    return CStringT(text_.substr(std::size_t(first), std::size_t(count)));
  }
  CStringT Left(int count) const { return Mid(0, count); }
  CStringT Right(int count) const {
    if (count < 0) count = 0;
    if (count > GetLength()) count = GetLength();
    return Mid(GetLength() - count, count);
  }
  // The leading run of characters in (Including) or not in (Excluding) set.
  CStringT SpanIncluding(const Char* set) const {
    return Left(position(text_.find_first_not_of(View(set ? set : empty())), GetLength()));
  }
  CStringT SpanExcluding(const Char* set) const {
    return Left(position(text_.find_first_of(View(set ? set : empty())), GetLength()));
  }

  CStringT& MakeUpper() {
    vl::afx::makeUpper(text_);
    return *this;
  }
  CStringT& MakeLower() {
    vl::afx::makeLower(text_);
    return *this;
  }
  CStringT& MakeReverse() {
    text_.assign(text_.rbegin(), text_.rend());
    return *this;
  }

  // Trimming whitespace (space, tab, CR, LF, VT, FF), one character or a set.
  CStringT& TrimRight() { return TrimRight(whitespace()); }
  CStringT& TrimRight(Char ch) { return TrimRight(View(&ch, 1)); }
  CStringT& TrimRight(const Char* set) { return TrimRight(View(set ? set : empty())); }
  CStringT& TrimLeft() { return TrimLeft(whitespace()); }
  CStringT& TrimLeft(Char ch) { return TrimLeft(View(&ch, 1)); }
  CStringT& TrimLeft(const Char* set) { return TrimLeft(View(set ? set : empty())); }
  CStringT& Trim() { return TrimRight().TrimLeft(); }
  CStringT& Trim(Char ch) { return TrimRight(ch).TrimLeft(ch); }
  CStringT& Trim(const Char* set) { return TrimRight(set).TrimLeft(set); }

  // Replacing and removing answer how many places changed.
  int Replace(Char from, Char to) {
    int count = 0;
    for (Char& c : text_)
      if (c == from) c = to, ++count;
    return count;
  }
  int Replace(const Char* from, const Char* to) {
    View what(from ? from : empty()), with(to ? to : empty());
    if (what.empty()) return 0;
    String out;
    int count = 0;
    std::size_t at = 0;
    for (std::size_t hit; (hit = text_.find(what, at)) != String::npos; at = hit + what.size(), ++count)
      out.append(text_, at, hit - at).append(with);
    out.append(text_, at, String::npos);
    text_ = std::move(out);
    return count;
  }
  int Remove(Char ch) {
    std::size_t before = text_.size();
    std::erase(text_, ch);
    return int(before - text_.size());
  }
  // Both answer the new length; an index past the end appends.
  int Insert(int index, Char ch) { return Insert(index, View(&ch, 1)); }
  int Insert(int index, const Char* text) { return Insert(index, View(text ? text : empty())); }
  int Delete(int index, int count = 1) {
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength()) text_.erase(std::size_t(index), std::size_t(count));
    return GetLength();
  }

  // The next token after `start`, skipping leading delimiters; `start` moves
  // past the delimiter that ends it. At the end answers an empty string and
  // sets `start` to -1.
  CStringT Tokenize(const Char* delimiters, int& start) const {
    View set(delimiters ? delimiters : empty());
    if (start < 0 || start >= GetLength()) {
      start = -1;
      return CStringT();
    }
    if (set.empty()) {
      CStringT rest = Mid(start);
      start = GetLength();
      return rest;
    }
    std::size_t from = text_.find_first_not_of(set, std::size_t(start));
    if (from == String::npos) {
      start = -1;
      return CStringT();
    }
    std::size_t until = text_.find_first_of(set, from);
    if (until == String::npos) until = text_.size();
    start = int(until) + 1;
    return CStringT(View(text_).substr(from, until - from));
  }

  void Format(const Char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
  }
  // The format is string `formatId` of the current resource handle.
  void Format(UINT formatId, ...) {
    String format;
    vl::afx::loadString(formatId, format);
    va_list args;
    va_start(args, formatId);
    FormatV(format.c_str(), args);
    va_end(args);
  }
  void AppendFormat(const Char* format, ...) {
    va_list args;
    va_start(args, format);
    text_ += vl::afx::formatText(format, args);
    va_end(args);
  }
  void FormatV(const Char* format, va_list args) { text_ = vl::afx::formatText(format, args); }

  // A writable buffer of at least `minLength` characters (plus the
  // terminator) holding the text; ReleaseBuffer(-1) takes the length from
  // the first NUL, ReleaseBuffer(n) keeps n characters.
  Char* GetBuffer(int minLength = 0) {
    if (minLength > GetLength()) text_.resize(std::size_t(minLength));
    return text_.data();
  }
  Char* GetBufferSetLength(int length) {
    text_.resize(length > 0 ? std::size_t(length) : 0);
    return text_.data();
  }
  void ReleaseBuffer(int newLength = -1) {
    if (newLength < 0) newLength = int(vl::afx::textLength(text_.c_str()));
    if (newLength < GetLength()) text_.resize(std::size_t(newLength));
  }

  BOOL LoadString(UINT id) { return vl::afx::loadString(id, text_) ? TRUE : FALSE; }

 private:
  static const Char* empty() {
    static const Char none[1] = {};
    return none;
  }
  static const YCHAR* otherEmpty() {
    static const YCHAR none[1] = {};
    return none;
  }
  static View whitespace() {
    static const Char blanks[] = {' ', '\t', '\r', '\n', '\v', '\f', 0};
    return View(blanks);
  }
  static int sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }
  static int position(std::size_t at, int none = -1) { return at == String::npos ? none : int(at); }

  void assignOther(std::basic_string_view<YCHAR> other) {
    if constexpr (std::is_same_v<Char, char>)
      text_ = vl::afx::toNarrow(other);
    else
      text_ = vl::afx::toWide(other);
  }
  CStringT& TrimRight(View set) {
    std::size_t last = text_.find_last_not_of(set);
    text_.erase(last == String::npos ? 0 : last + 1);
    return *this;
  }
  CStringT& TrimLeft(View set) {
    text_.erase(0, std::min(text_.find_first_not_of(set), text_.size()));
    return *this;
  }
  int Insert(int index, View text) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    // g++ 12 at -O2 warns, wrongly, of overlapping copies when a short
    // literal is inserted (GCC bug 105329); no rewrite of the insert avoids it.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    text_.insert(std::size_t(index), text);
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
    return GetLength();
  }

  String text_;
};

using CStringA = CStringT<char>;
using CStringW = CStringT<char16_t>;
using CString = CStringT<TCHAR>;

template <typename Char>
struct std::hash<CStringT<Char>> {
  std::size_t operator()(const CStringT<Char>& s) const { return std::hash<std::basic_string_view<Char>>()(s.view()); }
};
