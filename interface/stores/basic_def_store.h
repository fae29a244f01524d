// A first-family INI store with a defaults file behind it: reads take the
// user file's value, else the defaults file's; writes go to the user file.
#pragma once

#include "stores/basic_prf_store.h"

namespace vl {

template <class Char>
class basic_def_store : public basic_prf_store<Char> {
 public:
  // The user file and section, then the defaults file (null: none) and its
  // section (null: the user file's section). An unusable user file or
  // section leaves the store unbound, as prf_store::open does.
  basic_def_store(const Char* file, const Char* section, const Char* defaultsFile,
                  const Char* defaultsSection);
  ~basic_def_store() override;

  bool getString(const Char* key, Char** out, const Char* defaultValue) override;
  bool getBinary(const Char* key, void** out, DWORD* size) override;

  const basic_prf_store<Char>& defaults() const { return defaults_; }

 private:
  basic_prf_store<Char> defaults_;
};

}  // namespace vl
