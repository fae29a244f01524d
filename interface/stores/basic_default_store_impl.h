// Definitions of basic_default_store, included by the files that
// instantiate it.
#pragma once

#include "base/text_copy.h"
#include "stores/basic_default_store.h"
#include "stores/basic_ini_store_impl.h"
#include "stores/basic_prf_store_impl.h"

namespace vl {

namespace default_store_detail {

template <class Char>
bool isNone(const std::basic_string<Char>& value) {
  static const char none[] = "NONE";
  if (value.size() != 4)
    return false;
  for (std::size_t i = 0; i < 4; ++i) {
    Char c = value[i];
    if (c >= Char('a') && c <= Char('z'))
      c = Char(c - Char('a') + Char('A'));
    if (c != Char(none[i]))
      return false;
  }
  return true;
}

template <class Char>
bool isWholeInt(const std::basic_string<Char>& value) {
  int number = 0;
  return store_detail::numberFromText(std::basic_string_view<Char>(value), &number);
}

}  // namespace default_store_detail

template <class Char>
void basic_default_store<Char>::setFiles(const Char* userFile, const Char* secondFile,
                                         const Char* fallbackFile) {
  userFile_ = textOrEmpty(userFile);
  secondFile_ = textOrEmpty(secondFile);
  fallbackFile_ = textOrEmpty(fallbackFile);
}

template <class Char>
bool basic_default_store<Char>::lookUp(const Char* section, const Char* fallbackSection,
                                       const Char* key, const Char* fallbackKey, bool wantInt,
                                       string_type& value) const {
  if (!section || !*section || !key || !*key)
    return false;
  auto usable = [&](const string_type& text) {
    return wantInt ? default_store_detail::isWholeInt(text)
                   : !default_store_detail::isNone(text);
  };
  for (const string_type* file : {&userFile_, &secondFile_}) {
    if (!file->empty() &&
        prf_detail::readProfileText(file->c_str(), section, key, value) && usable(value))
      return true;
  }
  if (fallbackFile_.empty())
    return false;
  const Char* otherSection = fallbackSection && *fallbackSection ? fallbackSection : section;
  const Char* otherKey = fallbackKey && *fallbackKey ? fallbackKey : key;
  return prf_detail::readProfileText(fallbackFile_.c_str(), otherSection, otherKey, value) &&
         (!wantInt || usable(value));
}

template <class Char>
bool basic_default_store<Char>::getString(const Char* section, const Char* fallbackSection,
                                          const Char* key, const Char* fallbackKey,
                                          const Char* defaultValue, string_type* out) const {
  string_type value;
  if (lookUp(section, fallbackSection, key, fallbackKey, false, value)) {
    if (out && !value.empty())
      *out = value;
    return true;
  }
  if (out)
    *out = textOrEmpty(defaultValue);
  return false;
}

template <class Char>
int basic_default_store<Char>::getInt(const Char* section, const Char* fallbackSection,
                                      const Char* key, const Char* fallbackKey,
                                      int defaultValue) const {
  string_type value;
  int number = defaultValue;
  if (lookUp(section, fallbackSection, key, fallbackKey, true, value))
    store_detail::numberFromText(std::basic_string_view<Char>(value), &number);
  return number;
}

}  // namespace vl
