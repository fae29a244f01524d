// Definitions of basic_def_store, included by the files that instantiate it.
#pragma once

#include "stores/basic_def_store.h"
#include "stores/basic_prf_store_impl.h"

namespace vl {

template <class Char>
basic_def_store<Char>::basic_def_store(const Char* file, const Char* section,
                                       const Char* defaultsFile,
                                       const Char* defaultsSection) {
  this->open(file, section);
  if (defaultsFile && *defaultsFile)
    defaults_.open(defaultsFile, defaultsSection && *defaultsSection ? defaultsSection : section);
}

template <class Char>
basic_def_store<Char>::~basic_def_store() = default;

template <class Char>
bool basic_def_store<Char>::getString(const Char* key, Char** out, const Char* defaultValue) {
  if (basic_prf_store<Char>::getString(key, out, defaultValue))
    return true;
  return defaults_.getString(key, out, defaultValue);
}

template <class Char>
bool basic_def_store<Char>::getBinary(const Char* key, void** out, DWORD* size) {
  if (basic_prf_store<Char>::getBinary(key, out, size))
    return true;
  return defaults_.getBinary(key, out, size);
}

}  // namespace vl
