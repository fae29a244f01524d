#include "shared/items/db_value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

dbValueFamily dbValue::familyOf(int type) {
  if (type == 1)
    return dbValueFamily::text;
  if ((type >= 2 && type <= 5) || type == 11)
    return dbValueFamily::integer;
  if (type >= 6 && type <= 9)
    return dbValueFamily::real;
  if (type == 10)
    return dbValueFamily::binary;
  return dbValueFamily::none;
}

void dbValue::setString(const char* text) {
  type_ = typeText;
  text_ = text ? text : "";
}

bool dbValue::getString(std::string* out) const {
  if (type_ != typeText)
    return false;
  if (out)
    *out = text_;
  return true;
}

const char* dbValue::string() const {
  return type_ == typeText ? text_.c_str() : nullptr;
}

void dbValue::setInt(int value, int type) {
  type_ = familyOf(type) == dbValueFamily::integer ? type : typeInt;
  int_ = value;
}

bool dbValue::getInt(int* out) const {
  if (family() != dbValueFamily::integer)
    return false;
  if (out)
    *out = int_;
  return true;
}

bool dbValue::setIntRange(int minimum, int maximum) {
  if (type_ != 3 && type_ != typeIntRange)
    return false;
  intMin_ = minimum;
  intMax_ = maximum;
  return true;
}

bool dbValue::getIntRange(int* minimum, int* maximum) const {
  if (type_ != 3 && type_ != typeIntRange)
    return false;
  if (minimum)
    *minimum = intMin_;
  if (maximum)
    *maximum = intMax_;
  return true;
}

void dbValue::setReal(double value, int type) {
  type_ = familyOf(type) == dbValueFamily::real ? type : typeReal;
  real_ = value;
}

bool dbValue::getReal(double* out) const {
  if (family() != dbValueFamily::real)
    return false;
  if (out)
    *out = real_;
  return true;
}

bool dbValue::setRealRange(double minimum, double maximum) {
  if (type_ != typeRealRange)
    return false;
  realMin_ = minimum;
  realMax_ = maximum;
  return true;
}

bool dbValue::getRealRange(double* minimum, double* maximum) const {
  if (type_ != typeRealRange)
    return false;
  if (minimum)
    *minimum = realMin_;
  if (maximum)
    *maximum = realMax_;
  return true;
}

bool dbValue::setBinary(const void* data, std::size_t size) {
  if (!data && size)
    return false;
  type_ = typeBinary;
  auto* first = static_cast<const std::uint8_t*>(data);
  binary_.assign(first, first + size);
  return true;
}

bool dbValue::getBinary(const void** data, std::size_t* size) const {
  if (type_ != typeBinary)
    return false;
  if (data)
    *data = binary_.data();
  if (size)
    *size = binary_.size();
  return true;
}

void dbValue::setPrecision(int precision) {
  if (family() == dbValueFamily::real)
    precision_ = std::clamp(precision, -20, 20);
}

std::string dbValue::text() const {
  switch (family()) {
    case dbValueFamily::text:
      return text_;
    case dbValueFamily::integer:
      return std::to_string(int_);
    case dbValueFamily::real: {
      if (!std::isfinite(real_))
        return std::isnan(real_) ? "nan" : (real_ < 0 ? "-inf" : "inf");
      char buffer[400];
      std::snprintf(buffer, sizeof buffer, "%.*f", std::abs(precision_), real_);
      std::string text = buffer;
      if (precision_ < 0) {
        std::size_t point = text.find('.');
        if (point != std::string::npos) {
          text[point] = ',';
          while (text.back() == '0')
            text.pop_back();
          if (text.back() == ',')
            text.pop_back();
        }
        if (text == "-0")
          text = "0";
      }
      return text;
    }
    case dbValueFamily::binary:
    case dbValueFamily::none:
      break;
  }
  return std::string();
}
