// A settings store over one section of one INI file, in text form.
//
// A value that is missing or reads "$EMPTY$" counts as absent; a present
// key with an empty value reads as an empty string. Binary values are kept
// the way WritePrivateProfileStruct writes them (hexadecimal digits and a
// checksum byte).
#pragma once

#include <string>

#include "stores/basic_ini_store.h"

namespace vl {

template <class Char>
class basic_prf_store : public basic_ini_store<Char> {
 public:
  // Unbound: every read and write fails until open.
  basic_prf_store();
  ~basic_prf_store() override;

  // Binds the store to a file and a section (both copied); binding again
  // replaces them. False, and the store unbound, when either is missing.
  bool open(const Char* file, const Char* section);
  bool isOpen() const { return bound_; }
  const std::basic_string<Char>& file() const { return file_; }
  const std::basic_string<Char>& section() const { return section_; }

  void close() override;
  // The default is not used: an absent key reads false and null.
  bool getString(const Char* key, Char** out, const Char* defaultValue) override;
  // A null value deletes the key.
  bool setString(const Char* key, const Char* value) override;
  bool getBinary(const Char* key, void** out, DWORD* size) override;
  bool setBinary(const Char* key, const void* data, DWORD size) override;

 protected:
  // The stored text of a present key, read whole whatever its length.
  bool readValue(const Char* key, std::basic_string<Char>& value) const;

 private:
  std::basic_string<Char> file_;
  std::basic_string<Char> section_;
  bool bound_ = false;
};

}  // namespace vl
