// A typed property value, passed to and from an item's property operations.
//
// Type codes: 1 text; 2 to 5 and 11 integers (3 and 11 carry a range);
// 6 to 9 reals (7 carries a minimum and a maximum); 10 a binary block.
// 0 is "no value yet".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class dbValueFamily { none, text, integer, real, binary };

class dbValue {
 public:
  static constexpr int typeText = 1;
  static constexpr int typeInt = 2;
  static constexpr int typeIntRange = 11;
  static constexpr int typeReal = 6;
  static constexpr int typeRealRange = 7;
  static constexpr int typeBinary = 10;

  static dbValueFamily familyOf(int type);

  int type() const { return type_; }
  dbValueFamily family() const { return familyOf(type_); }

  void setString(const char* text);
  void setString(const std::string& text) { setString(text.c_str()); }
  bool getString(std::string* out) const;
  // The text itself (valid while the value lives); null for another type.
  const char* string() const;

  // An integer of the given type (an integer type, else 2).
  void setInt(int value, int type = typeInt);
  bool getInt(int* out) const;
  // The range of a type 3 or 11 value; false (nothing stored) for others.
  bool setIntRange(int minimum, int maximum);
  bool getIntRange(int* minimum, int* maximum) const;

  // A real of the given type (a real type, else 6).
  void setReal(double value, int type = typeReal);
  bool getReal(double* out) const;
  // Minimum and maximum of a type 7 value; false (nothing stored) for others.
  bool setRealRange(double minimum, double maximum);
  bool getRealRange(double* minimum, double* maximum) const;

  // A copy of the block; false (value unchanged) for a null block of
  // non-zero length.
  bool setBinary(const void* data, std::size_t size);
  // The block of a type 10 value (valid while the value lives).
  bool getBinary(const void** data, std::size_t* size) const;

  // Decimals of a real's text form, clamped to -20..20: a negative count
  // gives a decimal comma and drops trailing zeros. Applies to reals only.
  void setPrecision(int precision);
  int precision() const { return precision_; }

  // The value as a list shows it.
  std::string text() const;

 private:
  int type_ = 0;
  std::string text_;
  int int_ = 0, intMin_ = 0, intMax_ = 0;
  double real_ = 0, realMin_ = 0, realMax_ = 0;
  std::vector<std::uint8_t> binary_;
  int precision_ = -6;
};
