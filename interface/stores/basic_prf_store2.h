// The second-family settings store over one section of one INI file.
//
// Without a file or a section every operation answers 3. A file that does
// not exist yet reads as empty (every key absent, 2); writing creates it
// (not its folder). A write replaces the file whole through a temporary
// file, so a failed write leaves the old file as it was, and answers 3.
#pragma once

#include <string>

#include "stores/basic_ini_store2.h"

namespace vl {

template <class Char>
class basic_prf_store2 : public basic_ini_store2<Char> {
 public:
  using string_type = std::basic_string<Char>;

  basic_prf_store2() = default;
  basic_prf_store2(const Char* file, const Char* section) { setFile(file, section); }
  ~basic_prf_store2() override;

  // Both copied; a null text leaves that part unset.
  void setFile(const Char* file, const Char* section);
  const string_type& file() const { return file_; }
  const string_type& section() const { return section_; }
  bool isUsable() const { return !file_.empty() && !section_.empty(); }

 protected:
  int readValue(const Char* section, const Char* key, string_type& value) override;
  int writeValue(const Char* section, const Char* key, const Char* value) override;

 private:
  const Char* sectionFor(const Char* section) const;

  string_type file_;
  string_type section_;
};

}  // namespace vl
