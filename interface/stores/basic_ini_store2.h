// The second family of settings stores: values kept by key in text form,
// every read and write answering with a status code.
//
//   0  read (or written)
//   1  a number read, followed by other text (the number is stored)
//   2  the key is absent or its value is empty: a number keeps the caller's
//      value when absent and becomes 0 when empty; a string or a list
//      becomes empty either way
//   3  the store has no file or no section, or its backing cannot be used
//      (nothing read; a write that fails answers 3 as well)
//   5  the value is no number (the caller's value is kept)
//
// Text forms: integers in decimal, reals with 16 significant digits and a
// decimal point, integer arrays as their elements joined by ",", strings
// and string lists escaped (escaped_text.h). A stored "$EMPTY$" counts as
// absent, as in the first family.
//
// The last argument of every operation names another section of the same
// backing for that one call; null means the store's own section.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"

namespace vl {

enum store_status : int {
  store_ok = 0,
  store_trailing_text = 1,
  store_absent = 2,
  store_unusable = 3,
  store_bad_value = 5,
};

template <class Char>
class basic_ini_store2 {
 public:
  using char_type = Char;
  using string_type = std::basic_string<Char>;

  virtual ~basic_ini_store2();

  int getInt(const Char* key, int* out, const Char* section = nullptr);
  int getInt(const Char* key, int& out, const Char* section = nullptr) {
    return getInt(key, &out, section);
  }
  int setInt(const Char* key, int value, const Char* section = nullptr);
  int getDouble(const Char* key, double* out, const Char* section = nullptr);
  int getDouble(const Char* key, double& out, const Char* section = nullptr) {
    return getDouble(key, &out, section);
  }
  int setDouble(const Char* key, double value, const Char* section = nullptr);
  int getString(const Char* key, string_type* out, const Char* section = nullptr);
  int setString(const Char* key, const Char* value, const Char* section = nullptr);
  int getIntArray(const Char* key, std::vector<int>* out, const Char* section = nullptr);
  int setIntArray(const Char* key, const std::vector<int>* values,
                  const Char* section = nullptr);
  int getStringList(const Char* key, std::vector<string_type>* out,
                    const Char* section = nullptr);
  int setStringList(const Char* key, const std::vector<string_type>* items,
                    const Char* section = nullptr);
  // The same with the framework's strings and arrays.
  int getString(const Char* key, CStringT<Char>* out, const Char* section = nullptr);
  int getIntArray(const Char* key, CArray<int>* out, const Char* section = nullptr);
  int setIntArray(const Char* key, const CArray<int>* values, const Char* section = nullptr);
  int getStringList(const Char* key, CStringArrayT<Char>* out, const Char* section = nullptr);
  int setStringList(const Char* key, const CStringArrayT<Char>* items,
                    const Char* section = nullptr);

  // Deletes the key; 0 also when it was not there.
  int removeKey(const Char* key, const Char* section = nullptr);

 protected:
  basic_ini_store2() = default;

  // The stored text of the key: 0 with the value, 2 when absent, 3 when
  // the store cannot be read.
  virtual int readValue(const Char* section, const Char* key, string_type& value) = 0;
  // Writes the text (null deletes the key): 0, or 3 when it fails.
  virtual int writeValue(const Char* section, const Char* key, const Char* value) = 0;

 private:
  template <class Number>
  int getNumber(const Char* key, Number* out, const Char* section);
};

}  // namespace vl
