// Definitions of basic_reg_store, included by the files that instantiate it.
#pragma once

#include <cstdlib>
#include <cstring>

#include "base/char_api.h"
#include "base/text_copy.h"
#include "stores/basic_reg_store.h"

namespace vl {

template <class Char>
basic_reg_store<Char>::basic_reg_store() : basic_ini_store<Char>(store_form::binary) {}

template <class Char>
basic_reg_store<Char>::~basic_reg_store() {
  close();
}

template <class Char>
bool basic_reg_store<Char>::open(REGSAM view, HKEY root, const Char* subKey) {
  close();
  HKEY key = nullptr;
  if (char_api<Char>::regOpenKey(root, subKey, KEY_READ | view, &key) != ERROR_SUCCESS)
    return false;
  key_ = key;
  return true;
}

template <class Char>
void basic_reg_store<Char>::close() {
  if (key_)
    RegCloseKey(key_);
  key_ = nullptr;
}

template <class Char>
bool basic_reg_store<Char>::queryValue(const Char* name, DWORD* type,
                                       std::vector<BYTE>& data) const {
  if (!key_)
    return false;
  // First try 1024 bytes; a longer value is read again in a buffer of the
  // size the registry reports.
  data.assign(1024, 0);
  DWORD size = static_cast<DWORD>(data.size());
  LSTATUS result = char_api<Char>::regQueryValue(key_, name, type, data.data(), &size);
  if (result == ERROR_MORE_DATA) {
    data.assign(size, 0);
    result = char_api<Char>::regQueryValue(key_, name, type, data.data(), &size);
  }
  if (result != ERROR_SUCCESS || size > data.size())
    return false;
  data.resize(size);
  return true;
}

template <class Char>
bool basic_reg_store<Char>::getString(const Char* name, Char** out, const Char*) {
  if (!out)
    return false;
  *out = nullptr;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  if (!queryValue(name, &type, data) || (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  // The stored text up to its terminator (which the data may lack).
  std::basic_string<Char> text(data.size() / sizeof(Char), Char());
  if (!text.empty())
    std::memcpy(text.data(), data.data(), text.size() * sizeof(Char));
  text.resize(std::char_traits<Char>::length(text.c_str()));
  *out = mallocText(std::basic_string_view<Char>(text));
  return *out != nullptr;
}

template <class Char>
bool basic_reg_store<Char>::setString(const Char*, const Char*) {
  return false;
}

template <class Char>
bool basic_reg_store<Char>::getBinary(const Char* name, void** out, DWORD* size) {
  if (!out || !size)
    return false;
  *out = nullptr;
  *size = 0;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
  if (!queryValue(name, &type, data) || (type != REG_BINARY && type != REG_DWORD))
    return false;
  void* block = std::malloc(data.empty() ? 1 : data.size());
  if (!block)
    return false;
  if (!data.empty())
    std::memcpy(block, data.data(), data.size());
  *out = block;
  *size = static_cast<DWORD>(data.size());
  return true;
}

template <class Char>
bool basic_reg_store<Char>::setBinary(const Char*, const void*, DWORD) {
  return false;
}

}  // namespace vl
