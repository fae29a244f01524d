// Definitions of basic_prf_store2, included by the files that instantiate it.
#pragma once

#include "base/char_api.h"
#include "base/text_copy.h"
#include "stores/basic_ini_store2_impl.h"
#include "stores/basic_prf_store2.h"
#include "stores/basic_prf_store_impl.h"

namespace vl {

template <class Char>
basic_prf_store2<Char>::~basic_prf_store2() = default;

template <class Char>
void basic_prf_store2<Char>::setFile(const Char* file, const Char* section) {
  file_ = textOrEmpty(file);
  section_ = textOrEmpty(section);
}

template <class Char>
const Char* basic_prf_store2<Char>::sectionFor(const Char* section) const {
  if (section && *section)
    return section;
  return section_.empty() ? nullptr : section_.c_str();
}

template <class Char>
int basic_prf_store2<Char>::readValue(const Char* section, const Char* key,
                                      string_type& value) {
  value.clear();
  const Char* name = sectionFor(section);
  if (file_.empty() || !name || !key || !*key)
    return store_unusable;
  return prf_detail::readProfileText(file_.c_str(), name, key, value) ? store_ok : store_absent;
}

template <class Char>
int basic_prf_store2<Char>::writeValue(const Char* section, const Char* key,
                                       const Char* value) {
  const Char* name = sectionFor(section);
  if (file_.empty() || !name || !key || !*key)
    return store_unusable;
  return char_api<Char>::writeProfileString(name, key, value, file_.c_str()) ? store_ok
                                                                              : store_unusable;
}

}  // namespace vl
