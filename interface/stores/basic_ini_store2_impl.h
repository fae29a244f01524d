// Definitions of basic_ini_store2, included by the files that instantiate it.
#pragma once

#include <charconv>
#include <type_traits>

#include "base/escaped_text.h"
#include "base/number_text.h"
#include "base/text_copy.h"
#include "stores/basic_ini_store2.h"

namespace vl {

namespace store2_detail {

template <class Number>
number_read readNumber(std::string_view text, Number* out) {
  if constexpr (std::is_same_v<Number, int>)
    return readInt(text, out);
  else
    return readReal(text, out);
}

// Reals as "%.16g" writes them, whatever the C locale says.
inline std::string realText16(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                              std::chars_format::general, 16);
  return std::string(buffer, result.ptr);
}

inline int statusOf(number_read read) {
  switch (read) {
    case number_read::ok:
      return store_ok;
    case number_read::trailing_text:
      return store_trailing_text;
    case number_read::empty:
      return store_absent;
    case number_read::bad:
      break;
  }
  return store_bad_value;
}

}  // namespace store2_detail

template <class Char>
basic_ini_store2<Char>::~basic_ini_store2() = default;

template <class Char>
template <class Number>
int basic_ini_store2<Char>::getNumber(const Char* key, Number* out, const Char* section) {
  string_type value;
  int status = readValue(section, key, value);
  if (status != store_ok)
    return status;
  std::string ascii;
  if (!toAscii(std::basic_string_view<Char>(value), ascii))
    return store_bad_value;
  Number number{};
  number_read read = store2_detail::readNumber(ascii, &number);
  if (read == number_read::empty) {
    if (out)
      *out = Number();
    return store_absent;
  }
  if (read != number_read::bad && out)
    *out = number;
  return store2_detail::statusOf(read);
}

template <class Char>
int basic_ini_store2<Char>::getInt(const Char* key, int* out, const Char* section) {
  return getNumber(key, out, section);
}

template <class Char>
int basic_ini_store2<Char>::getDouble(const Char* key, double* out, const Char* section) {
  return getNumber(key, out, section);
}

template <class Char>
int basic_ini_store2<Char>::setInt(const Char* key, int value, const Char* section) {
  return writeValue(section, key, asciiText<Char>(intText(value)).c_str());
}

template <class Char>
int basic_ini_store2<Char>::setDouble(const Char* key, double value, const Char* section) {
  return writeValue(section, key, asciiText<Char>(store2_detail::realText16(value)).c_str());
}

template <class Char>
int basic_ini_store2<Char>::getString(const Char* key, string_type* out, const Char* section) {
  string_type value;
  int status = readValue(section, key, value);
  if (status == store_ok || status == store_absent) {
    if (out)
      *out = unescapeText(std::basic_string_view<Char>(value));
    if (value.empty())
      status = store_absent;
  }
  return status;
}

template <class Char>
int basic_ini_store2<Char>::setString(const Char* key, const Char* value,
                                      const Char* section) {
  return writeValue(section, key, escapeText(textOrEmpty(value)).c_str());
}

template <class Char>
int basic_ini_store2<Char>::getIntArray(const Char* key, std::vector<int>* out,
                                        const Char* section) {
  string_type value;
  int status = readValue(section, key, value);
  if (status == store_unusable)
    return status;
  std::vector<int> numbers;
  std::basic_string_view<Char> rest(value);
  while (status == store_ok && !rest.empty()) {
    std::size_t comma = rest.find(Char(','));
    std::string ascii;
    int number = 0;
    if (!toAscii(rest.substr(0, comma), ascii))
      return store_bad_value;
    // Blanks around an element are allowed; nothing else.
    std::size_t first = ascii.find_first_not_of(" \t");
    std::size_t last = ascii.find_last_not_of(" \t");
    std::string_view digits =
        first == std::string::npos ? std::string_view() : std::string_view(ascii).substr(first, last - first + 1);
    if (readInt(digits, &number) != number_read::ok)
      return store_bad_value;
    numbers.push_back(number);
    if (comma == rest.npos)
      break;
    rest.remove_prefix(comma + 1);
  }
  if (value.empty())
    status = store_absent;
  if (out)
    *out = std::move(numbers);
  return status;
}

template <class Char>
int basic_ini_store2<Char>::setIntArray(const Char* key, const std::vector<int>* values,
                                        const Char* section) {
  string_type text;
  if (values) {
    for (std::size_t i = 0; i < values->size(); ++i) {
      if (i)
        text += Char(',');
      text += asciiText<Char>(intText((*values)[i]));
    }
  }
  return writeValue(section, key, text.c_str());
}

template <class Char>
int basic_ini_store2<Char>::getStringList(const Char* key, std::vector<string_type>* out,
                                          const Char* section) {
  string_type value;
  int status = readValue(section, key, value);
  if (status == store_unusable)
    return status;
  if (out)
    *out = unescapeList(std::basic_string_view<Char>(value));
  return value.empty() ? store_absent : status;
}

template <class Char>
int basic_ini_store2<Char>::setStringList(const Char* key,
                                          const std::vector<string_type>* items,
                                          const Char* section) {
  return writeValue(section, key, escapeList(items ? *items : std::vector<string_type>()).c_str());
}

template <class Char>
int basic_ini_store2<Char>::getString(const Char* key, CStringT<Char>* out,
                                      const Char* section) {
  string_type value;
  int status = getString(key, &value, section);
  if (out && status != store_unusable)
    *out = CStringT<Char>(std::basic_string_view<Char>(value));
  return status;
}

template <class Char>
int basic_ini_store2<Char>::getIntArray(const Char* key, CArray<int>* out,
                                        const Char* section) {
  std::vector<int> numbers;
  int status = getIntArray(key, &numbers, section);
  if (out && (status == store_ok || status == store_absent)) {
    out->RemoveAll();
    for (int number : numbers)
      out->Add(number);
  }
  return status;
}

template <class Char>
int basic_ini_store2<Char>::setIntArray(const Char* key, const CArray<int>* values,
                                        const Char* section) {
  std::vector<int> numbers;
  if (values)
    numbers.assign(values->GetData(), values->GetData() + values->GetSize());
  return setIntArray(key, &numbers, section);
}

template <class Char>
int basic_ini_store2<Char>::getStringList(const Char* key, CStringArrayT<Char>* out,
                                          const Char* section) {
  std::vector<string_type> items;
  int status = getStringList(key, &items, section);
  if (out && status != store_unusable) {
    out->RemoveAll();
    for (const string_type& item : items)
      out->Add(CStringT<Char>(std::basic_string_view<Char>(item)));
  }
  return status;
}

template <class Char>
int basic_ini_store2<Char>::setStringList(const Char* key, const CStringArrayT<Char>* items,
                                          const Char* section) {
  std::vector<string_type> texts;
  if (items)
    for (INT_PTR i = 0; i < items->GetSize(); ++i)
      texts.emplace_back(items->GetAt(i).GetString(), std::size_t(items->GetAt(i).GetLength()));
  return setStringList(key, &texts, section);
}

template <class Char>
int basic_ini_store2<Char>::removeKey(const Char* key, const Char* section) {
  return writeValue(section, key, nullptr);
}

}  // namespace vl
