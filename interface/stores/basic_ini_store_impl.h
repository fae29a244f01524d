// Definitions of basic_ini_store, included by the files that instantiate it
// for the narrow and the wide build.
#pragma once

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/number_text.h"
#include "base/text_copy.h"
#include "stores/basic_ini_store.h"

namespace vl {

namespace store_detail {

// A malloc block of count elements (at least one byte, so that an empty
// result is still a block the caller can free).
template <class T>
T* mallocArray(std::size_t count) {
  return static_cast<T*>(std::malloc(count ? count * sizeof(T) : 1));
}

template <class Char>
bool isBlank(Char c) {
  return c == Char(' ') || c == Char('\t');
}

template <class Char>
std::basic_string_view<Char> trimBlanks(std::basic_string_view<Char> text) {
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

template <class Number>
number_read readNumber(std::string_view text, Number* out) {
  if constexpr (std::is_same_v<Number, int>)
    return readInt(text, out);
  else
    return readReal(text, out);
}

template <class Number>
std::string numberText(Number value) {
  if constexpr (std::is_same_v<Number, int>)
    return intText(value);
  else
    return realText(value);
}

// One number making up the whole text.
template <class Char, class Number>
bool numberFromText(std::basic_string_view<Char> text, Number* out) {
  std::string ascii;
  Number value{};
  if (!toAscii(text, ascii) || readNumber(ascii, &value) != number_read::ok)
    return false;
  *out = value;
  return true;
}

// Numbers joined by ","; an empty text is an empty list.
template <class Char, class Number>
bool numbersFromText(std::basic_string_view<Char> text, std::vector<Number>& out) {
  out.clear();
  if (trimBlanks(text).empty())
    return true;
  for (;;) {
    std::size_t comma = text.find(Char(','));
    Number value{};
    if (!numberFromText(trimBlanks(text.substr(0, comma)), &value))
      return false;
    out.push_back(value);
    if (comma == text.npos)
      return true;
    text.remove_prefix(comma + 1);
  }
}

template <class Char, class Number>
std::basic_string<Char> numbersText(const Number* values, int count) {
  std::basic_string<Char> text;
  for (int i = 0; i < count; ++i) {
    if (i)
      text += Char(',');
    text += asciiText<Char>(numberText(values[i]));
  }
  return text;
}

template <class Number>
bool numbersFromBytes(const std::vector<BYTE>& bytes, std::vector<Number>& out) {
  if (bytes.size() % sizeof(Number))
    return false;
  out.resize(bytes.size() / sizeof(Number));
  if (!bytes.empty())
    std::memcpy(out.data(), bytes.data(), bytes.size());
  return true;
}

}  // namespace store_detail

template <class Char>
basic_ini_store<Char>::~basic_ini_store() = default;

template <class Char>
std::basic_string<Char> basic_ini_store<Char>::stringListKey(const Char* key) {
  std::basic_string<Char> name(textOrEmpty(key));
  if constexpr (std::is_same_v<Char, char16_t>)
    name += u"_UNICODE";
  return name;
}

template <class Char>
bool basic_ini_store<Char>::readText(const Char* key, std::basic_string<Char>& text) {
  Char* value = nullptr;
  if (!getString(key, &value, nullptr) || !value)
    return false;
  text = value;
  std::free(value);
  return true;
}

template <class Char>
bool basic_ini_store<Char>::readBytes(const Char* key, std::vector<BYTE>& bytes) {
  void* data = nullptr;
  DWORD size = 0;
  if (!getBinary(key, &data, &size) || !data)
    return false;
  auto* first = static_cast<const BYTE*>(data);
  bytes.assign(first, first + size);
  std::free(data);
  return true;
}

template <class Char>
bool basic_ini_store<Char>::writeText(const Char* key, const std::basic_string<Char>& text) {
  return setString(key, text.c_str());
}

namespace store_detail {

// Reads in the store's preferred form, then in the other.
template <class FromText, class FromBytes>
bool readPreferred(store_form form, FromText fromText, FromBytes fromBytes) {
  if (form == store_form::text)
    return fromText() || fromBytes();
  return fromBytes() || fromText();
}

}  // namespace store_detail

template <class Char>
template <class Number>
bool basic_ini_store<Char>::getNumber(const Char* key, Number* out) {
  if (!out)
    return false;
  return store_detail::readPreferred(
      form_,
      [&] {
        std::basic_string<Char> text;
        return readText(key, text) &&
               store_detail::numberFromText(std::basic_string_view<Char>(text), out);
      },
      [&] {
        std::vector<BYTE> bytes;
        if (!readBytes(key, bytes) || bytes.size() != sizeof(Number))
          return false;
        std::memcpy(out, bytes.data(), sizeof(Number));
        return true;
      });
}

template <class Char>
bool basic_ini_store<Char>::getInt(const Char* key, int* out) {
  return getNumber(key, out);
}

template <class Char>
bool basic_ini_store<Char>::getDouble(const Char* key, double* out) {
  return getNumber(key, out);
}

template <class Char>
bool basic_ini_store<Char>::setInt(const Char* key, int value) {
  if (form_ == store_form::text)
    return writeText(key, asciiText<Char>(intText(value)));
  return setBinary(key, &value, sizeof value);
}

template <class Char>
bool basic_ini_store<Char>::setDouble(const Char* key, double value) {
  if (form_ == store_form::text)
    return writeText(key, asciiText<Char>(realText(value)));
  return setBinary(key, &value, sizeof value);
}

template <class Char>
bool basic_ini_store<Char>::getIntArray(const Char* key, int** out, int* count) {
  return getNumberArray(key, out, count);
}

template <class Char>
bool basic_ini_store<Char>::getDoubleArray(const Char* key, double** out, int* count) {
  return getNumberArray(key, out, count);
}

template <class Char>
template <class Number>
bool basic_ini_store<Char>::getNumberArray(const Char* key, Number** out, int* count) {
  if (!out || !count)
    return false;
  *out = nullptr;
  *count = 0;
  std::vector<Number> values;
  bool read = store_detail::readPreferred(
      form_,
      [&] {
        std::basic_string<Char> text;
        return readText(key, text) &&
               store_detail::numbersFromText(std::basic_string_view<Char>(text), values);
      },
      [&] {
        std::vector<BYTE> bytes;
        return readBytes(key, bytes) && store_detail::numbersFromBytes(bytes, values);
      });
  if (!read)
    return false;
  Number* copy = store_detail::mallocArray<Number>(values.size());
  if (!copy)
    return false;
  if (!values.empty())
    std::memcpy(copy, values.data(), values.size() * sizeof(Number));
  *out = copy;
  *count = static_cast<int>(values.size());
  return true;
}

template <class Char>
template <class Number>
bool basic_ini_store<Char>::setNumberArray(const Char* key, const Number* values, int count) {
  if (count < 0 || (count > 0 && !values))
    return false;
  if (form_ == store_form::text)
    return writeText(key, store_detail::numbersText<Char>(values, count));
  return setBinary(key, values, static_cast<DWORD>(count * sizeof(Number)));
}

template <class Char>
bool basic_ini_store<Char>::setIntArray(const Char* key, const int* values, int count) {
  return setNumberArray(key, values, count);
}

template <class Char>
bool basic_ini_store<Char>::setDoubleArray(const Char* key, const double* values, int count) {
  return setNumberArray(key, values, count);
}

template <class Char>
bool basic_ini_store<Char>::getStringList(const Char* key, Char*** out, int* count) {
  if (!out || !count)
    return false;
  *out = nullptr;
  *count = 0;
  std::vector<BYTE> bytes;
  if (!key || !readBytes(stringListKey(key).c_str(), bytes) || bytes.size() % sizeof(Char))
    return false;

  std::basic_string<Char> units(bytes.size() / sizeof(Char), Char());
  if (!bytes.empty())
    std::memcpy(units.data(), bytes.data(), bytes.size());
  // Every string ends with its NUL; a last one without it still counts.
  std::size_t items = 0;
  for (std::size_t i = 0; i < units.size(); ++i)
    if (units[i] == Char() || i + 1 == units.size())
      ++items;
  if (!units.empty() && units.back() != Char())
    units.push_back(Char());

  // One block: the pointer array (with a null after the last), then the texts.
  std::size_t pointerBytes = (items + 1) * sizeof(Char*);
  void* block = std::malloc(pointerBytes + units.size() * sizeof(Char));
  if (!block)
    return false;
  auto** pointers = static_cast<Char**>(block);
  auto* texts = reinterpret_cast<Char*>(static_cast<BYTE*>(block) + pointerBytes);
  if (!units.empty())
    std::memcpy(texts, units.data(), units.size() * sizeof(Char));
  std::size_t item = 0;
  for (std::size_t start = 0; start < units.size(); ++item) {
    pointers[item] = texts + start;
    start += std::char_traits<Char>::length(texts + start) + 1;
  }
  pointers[items] = nullptr;
  *out = pointers;
  *count = static_cast<int>(items);
  return true;
}

template <class Char>
bool basic_ini_store<Char>::setStringList(const Char* key, const Char* const* items,
                                          int count) {
  if (!key || count < 0 || (count > 0 && !items))
    return false;
  std::basic_string<Char> units;
  for (int i = 0; i < count; ++i) {
    units += textOrEmpty(items[i]);
    units += Char();
  }
  return setBinary(stringListKey(key).c_str(), units.data(),
                   static_cast<DWORD>(units.size() * sizeof(Char)));
}

template <class Char>
bool basic_ini_store<Char>::getStringList(const Char* key, CStringArrayT<Char>& out, int) {
  out.RemoveAll();
  Char** items = nullptr;
  int count = 0;
  if (!getStringList(key, &items, &count))
    return false;
  for (int i = 0; i < count; ++i)
    out.Add(CStringT<Char>(items[i]));
  std::free(items);
  return true;
}

template <class Char>
bool basic_ini_store<Char>::setStringList(const Char* key, const CStringArrayT<Char>& items,
                                          int) {
  std::vector<const Char*> texts;
  for (INT_PTR i = 0; i < items.GetSize(); ++i)
    texts.push_back(items.GetAt(i).GetString());
  return setStringList(key, texts.data(), static_cast<int>(texts.size()));
}

}  // namespace vl
