// Look-ups of single values through a user file, an optional second file
// and a fallback file, each with its own section and key.
//
// A string is taken from the user file, then from the second file (same
// section and key), unless it is missing there or reads "NONE" (any case);
// then from the fallback file under the fallback section and key; else the
// default is used. An integer is taken the same way, a value that is no
// whole decimal integer counting as missing.
#pragma once

#include <string>

#include "stores/basic_prf_store.h"

namespace vl {

template <class Char>
class basic_default_store {
 public:
  using string_type = std::basic_string<Char>;

  // Any file may be null (not used).
  void setFiles(const Char* userFile, const Char* secondFile, const Char* fallbackFile);

  // The value found, or the default. A value found but empty leaves out as
  // it was. True when a file gave the value, false when the default was
  // used. A null fallback section or key means the first section or key.
  bool getString(const Char* section, const Char* fallbackSection, const Char* key,
                 const Char* fallbackKey, const Char* defaultValue, string_type* out) const;
  int getInt(const Char* section, const Char* fallbackSection, const Char* key,
             const Char* fallbackKey, int defaultValue) const;

 private:
  // The value of the first file in look-up order that has one; false when
  // none has.
  bool lookUp(const Char* section, const Char* fallbackSection, const Char* key,
              const Char* fallbackKey, bool wantInt, string_type& value) const;

  string_type userFile_, secondFile_, fallbackFile_;
};

}  // namespace vl
