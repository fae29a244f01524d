// A read-only settings store over one registry key, in binary form (a
// REG_DWORD or REG_BINARY value is read first, a REG_SZ text second).
//
// Writing is refused: the store opens its key for reading only.
#pragma once

#include "stores/basic_ini_store.h"

namespace vl {

template <class Char>
class basic_reg_store : public basic_ini_store<Char> {
 public:
  // Holds no key until open.
  basic_reg_store();
  // Closes the key it holds.
  ~basic_reg_store() override;
  basic_reg_store(const basic_reg_store&) = delete;
  basic_reg_store& operator=(const basic_reg_store&) = delete;

  // Closes any key held, then opens the existing sub-key for reading with
  // KEY_READ and the view flag (KEY_WOW64_32KEY, KEY_WOW64_64KEY or 0). A
  // missing key is not created. False, and no key held, when it fails.
  bool open(REGSAM view, HKEY root, const Char* subKey);
  bool isOpen() const { return key_ != nullptr; }

  void close() override;
  // A REG_SZ or REG_EXPAND_SZ value (unexpanded); the default is not used.
  bool getString(const Char* name, Char** out, const Char* defaultValue) override;
  bool setString(const Char* name, const Char* value) override;
  // A REG_BINARY or REG_DWORD value.
  bool getBinary(const Char* name, void** out, DWORD* size) override;
  bool setBinary(const Char* name, const void* data, DWORD size) override;

 private:
  bool queryValue(const Char* name, DWORD* type, std::vector<BYTE>& data) const;

  HKEY key_ = nullptr;
};

}  // namespace vl
