// The settings store: values kept by key in some backing (an INI file
// section, a registry key, ...), written once over the character type so that
// the narrow and the wide build share it.
//
// A store keeps values in text form or in binary form. It reads in its
// preferred form first and falls back to the other; it writes in its
// preferred form. Text forms: integers in decimal, reals in the shortest
// decimal form that reads back exactly (decimal point), arrays as their
// elements joined by ",". Binary forms: the value's bytes (4 per integer,
// 8 per real), arrays element after element.
//
// A string list is always one binary value: the strings one after the other,
// each with its terminating NUL. The wide build keeps it under the key with
// "_UNICODE" appended, the narrow build under the key itself.
//
// Everything a read hands out (strings, arrays, lists, blocks) is allocated
// with malloc; the caller frees it with free(). A string list comes as one
// block (the pointer array followed by the texts), so one free() releases it.
// A failed read leaves an integer or real out value unchanged and sets a
// pointer out value to null (and a count or size to 0).
#pragma once

#include <string>
#include <vector>

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"
#include "platform/win_types.h"

namespace vl {

enum class store_form { text, binary };

template <class Char>
class basic_ini_store {
 public:
  using char_type = Char;

  virtual ~basic_ini_store();
  // Lets go of the backing; later reads and writes fail until it is bound again.
  virtual void close() = 0;

  virtual bool getInt(const Char* key, int* out);
  virtual bool setInt(const Char* key, int value);
  virtual bool getIntArray(const Char* key, int** out, int* count);
  virtual bool setIntArray(const Char* key, const int* values, int count);
  virtual bool getDouble(const Char* key, double* out);
  virtual bool setDouble(const Char* key, double value);
  virtual bool getDoubleArray(const Char* key, double** out, int* count);
  virtual bool setDoubleArray(const Char* key, const double* values, int count);
  // The value as a new string; the default is not used by the stores here
  // (an absent value reads as false), subclasses may give it a meaning.
  virtual bool getString(const Char* key, Char** out, const Char* defaultValue) = 0;
  virtual bool setString(const Char* key, const Char* value) = 0;
  virtual bool getStringList(const Char* key, Char*** out, int* count);
  virtual bool setStringList(const Char* key, const Char* const* items, int count);
  virtual bool getBinary(const Char* key, void** out, DWORD* size) = 0;
  virtual bool setBinary(const Char* key, const void* data, DWORD size) = 0;

  // A string list as the framework's string array (the flag is not used);
  // a failed read empties the array.
  bool getStringList(const Char* key, CStringArrayT<Char>& out, int flags = 0);
  bool setStringList(const Char* key, const CStringArrayT<Char>& items, int flags = 0);

  store_form preferredForm() const { return form_; }
  void setPreferredForm(store_form form) { form_ = form; }

  // The key under which this build keeps a string list.
  static std::basic_string<Char> stringListKey(const Char* key);

 protected:
  explicit basic_ini_store(store_form form) : form_(form) {}

  // The stored text / the stored block; false when absent. Both go through
  // the virtual getString and getBinary.
  bool readText(const Char* key, std::basic_string<Char>& text);
  bool readBytes(const Char* key, std::vector<BYTE>& bytes);
  bool writeText(const Char* key, const std::basic_string<Char>& text);

 private:
  template <class Number>
  bool getNumber(const Char* key, Number* out);
  template <class Number>
  bool getNumberArray(const Char* key, Number** out, int* count);
  template <class Number>
  bool setNumberArray(const Char* key, const Number* values, int count);

  store_form form_;
};

}  // namespace vl
