// Definitions of basic_prf_store, included by the files that instantiate it.
#pragma once

#include <cstdlib>

#include "base/char_api.h"
#include "base/text_copy.h"
#include "stores/basic_prf_store.h"

namespace vl {

namespace prf_detail {

// The text that stands for "no value"; also the default of every read, so
// that a missing key and a key holding it read alike.
template <class Char>
const std::basic_string<Char>& emptyMarker() {
  static const std::basic_string<Char> marker = asciiText<Char>("$EMPTY$");
  return marker;
}

constexpr DWORD firstBufferChars = 1024;
// A value this long is not a setting; reading stops rather than grow on.
constexpr DWORD maxBufferChars = DWORD(1) << 30;

}  // namespace prf_detail

template <class Char>
basic_prf_store<Char>::basic_prf_store() : basic_ini_store<Char>(store_form::text) {}

template <class Char>
basic_prf_store<Char>::~basic_prf_store() = default;

template <class Char>
bool basic_prf_store<Char>::open(const Char* file, const Char* section) {
  if (!file || !*file || !section || !*section) {
    close();
    return false;
  }
  file_ = file;
  section_ = section;
  bound_ = true;
  return true;
}

template <class Char>
void basic_prf_store<Char>::close() {
  file_.clear();
  section_.clear();
  bound_ = false;
}

namespace prf_detail {

// The stored text of a present key in a section of a file, read whole
// whatever its length; false when it is missing or reads "$EMPTY$".
template <class Char>
bool readProfileText(const Char* file, const Char* section, const Char* key,
                     std::basic_string<Char>& value) {
  const auto& marker = emptyMarker<Char>();
  std::basic_string<Char> buffer(firstBufferChars, Char());
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD length = char_api<Char>::getProfileString(section, key, marker.c_str(),
                                                    buffer.data(), size, file);
    // A value that fills the buffer may have been cut: read again in a
    // buffer twice the size.
    if (length < size - 1) {
      buffer.resize(length);
      break;
    }
    if (size >= maxBufferChars)
      return false;
    buffer.assign(std::size_t(size) * 2, Char());
  }
  if (buffer == marker)
    return false;
  value = std::move(buffer);
  return true;
}

}  // namespace prf_detail

template <class Char>
bool basic_prf_store<Char>::readValue(const Char* key, std::basic_string<Char>& value) const {
  if (!bound_ || !key)
    return false;
  return prf_detail::readProfileText(file_.c_str(), section_.c_str(), key, value);
}

template <class Char>
bool basic_prf_store<Char>::getString(const Char* key, Char** out, const Char*) {
  if (!out)
    return false;
  *out = nullptr;
  std::basic_string<Char> value;
  if (!readValue(key, value))
    return false;
  *out = mallocText(std::basic_string_view<Char>(value));
  return *out != nullptr;
}

template <class Char>
bool basic_prf_store<Char>::setString(const Char* key, const Char* value) {
  if (!bound_ || !key)
    return false;
  return char_api<Char>::writeProfileString(section_.c_str(), key, value, file_.c_str()) != 0;
}

template <class Char>
bool basic_prf_store<Char>::getBinary(const Char* key, void** out, DWORD* size) {
  if (!out || !size)
    return false;
  *out = nullptr;
  *size = 0;
  // The block is two digits per byte and two for the checksum.
  std::basic_string<Char> text;
  if (!readValue(key, text) || text.size() < 2 || text.size() % 2)
    return false;
  auto bytes = static_cast<UINT>(text.size() / 2 - 1);
  void* block = std::malloc(bytes ? bytes : 1);
  if (!block)
    return false;
  if (!char_api<Char>::getProfileStruct(section_.c_str(), key, block, bytes, file_.c_str())) {
    std::free(block);
    return false;
  }
  *out = block;
  *size = bytes;
  return true;
}

template <class Char>
bool basic_prf_store<Char>::setBinary(const Char* key, const void* data, DWORD size) {
  if (!bound_ || !key || (size && !data))
    return false;
  // An empty block is still a value (a null block would delete the key).
  static const BYTE none = 0;
  return char_api<Char>::writeProfileStruct(section_.c_str(), key, size ? data : &none, size,
                                            file_.c_str()) != 0;
}

}  // namespace vl
