#include "dispatch/diesel/diesel_library.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/diesel/diesel_compiler.h"
#include "dispatch/diesel/diesel_numbers.h"
#include "platform/afx/cstring.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kEpsilon = 2.220446049250313e-16;

// The error text of an invalid number, with the function's own name.
std::u16string badNumber(const char* name) { return u"$(" + dieselWiden(name) + u")??"; }

std::u16string truth(bool value) { return value ? u"1" : u"0"; }

std::u16string fnGetVar(dieselCall& call) { return call.getVar(call.arg(0)); }
std::u16string fnGetEnv(dieselCall& call) { return call.getEnv(call.arg(0)); }

std::u16string fnIf(dieselCall& call) {
  int condition = 0;
  if (!dieselReadInteger(call.arg(0), condition)) return badNumber("IF");
  if (condition != 0) return call.arg(1);
  return call.count() > 2 ? call.arg(2) : std::u16string();
}

std::u16string fnEq(dieselCall& call) {
  return truth(CStringW(std::u16string_view(call.arg(0))).CompareNoCase(call.arg(1).c_str()) == 0);
}

// "+", "-", "*" and "/": the first argument combined with each of the others.
template <char Op>
std::u16string fnArithmetic(dieselCall& call) {
  static const char name[] = {Op, 0};
  double result = 0;
  if (!dieselReadReal(call.arg(0), result)) return badNumber(name);
  for (int i = 1; i < call.count(); ++i) {
    double value = 0;
    if (!dieselReadReal(call.arg(i), value)) return badNumber(name);
    switch (Op) {
      case '+': result += value; break;
      case '-': result -= value; break;
      case '*': result *= value; break;
      case '/':
        if (value == 0) return badNumber(name);
        result /= value;
        break;
    }
  }
  if (!std::isfinite(result)) return badNumber(name);
  return dieselWiden(dieselFormatReal(result));
}

// "AND", "OR" and "XOR" of the arguments read as integers.
template <char Op>
std::u16string fnBitwise(dieselCall& call) {
  static const char* const name = Op == '&' ? "AND" : Op == '|' ? "OR" : "XOR";
  int result = Op == '&' ? ~0 : 0;
  for (int i = 0; i < call.count(); ++i) {
    int value = 0;
    if (!dieselReadInteger(call.arg(i), value)) return badNumber(name);
    switch (Op) {
      case '&': result &= value; break;
      case '|': result |= value; break;
      case '^': result ^= value; break;
    }
  }
  return dieselWiden(std::to_string(result));
}

// The comparisons; both arguments are read, the first before the second.
enum class Compare { Greater, Less, Equal, GreaterEqual, LessEqual, NotEqual };

template <Compare C>
std::u16string fnCompare(dieselCall& call) {
  static const char* const name = C == Compare::Greater ? ">"
                                  : C == Compare::Less ? "<"
                                  : C == Compare::Equal ? "="
                                  : C == Compare::GreaterEqual ? ">="
                                  : C == Compare::LessEqual ? "<="
                                                            : "!=";
  double a = 0, b = 0;
  if (!dieselReadReal(call.arg(0), a) || !dieselReadReal(call.arg(1), b)) return badNumber(name);
  switch (C) {
    case Compare::Greater: return truth(a > b);
    case Compare::Less: return truth(a < b);
    case Compare::Equal: return truth(b - kEpsilon <= a && a <= b + kEpsilon);
    case Compare::GreaterEqual: return truth(a >= b - kEpsilon);
    case Compare::LessEqual: return truth(a <= b + kEpsilon);
    case Compare::NotEqual: return truth(a < b - kEpsilon || a > b + kEpsilon);
  }
  return std::u16string();
}

std::u16string fnEval(dieselCall& call) { return call.expand(call.arg(0)); }

std::u16string fnNth(dieselCall& call) {
  int index = 0;
  if (!dieselReadInteger(call.arg(0), index)) return badNumber("NTH");
  if (index < 0 || index >= call.count() - 1) return std::u16string();
  return call.arg(index + 1);
}

std::u16string fnIndex(dieselCall& call) {
  int index = 0;
  if (!dieselReadInteger(call.arg(0), index)) return badNumber("INDEX");
  if (index < 0) return std::u16string();
  for (int i = 1; i < call.count(); ++i) {
    std::u16string_view rest = call.arg(i);
    while (true) {
      std::size_t comma = rest.find(u',');
      if (index == 0) return std::u16string(rest.substr(0, comma));
      if (comma == std::u16string_view::npos) break;
      --index;
      rest.remove_prefix(comma + 1);
    }
    --index;
  }
  return std::u16string();
}

// The optional mode and precision of "RTOS" and "ANGTOS".
bool readOptional(dieselCall& call, int i, int fallback, int low, int high, int& value) {
  value = fallback;
  if (!call.given(i)) return true;
  return dieselReadInteger(call.arg(i), value) && value >= low && value <= high;
}

std::u16string fnRtos(dieselCall& call) {
  double value = 0;
  int mode = 0, precision = 8;
  if (!dieselReadReal(call.arg(0), value) || !readOptional(call, 1, 0, 0, 5, mode) ||
      !readOptional(call, 2, 8, 0, INT_MAX, precision) || !std::isfinite(value))
    return badNumber("RTOS");
  return dieselWiden(dieselFixed(value, precision));
}

std::string angleText(dieselCall& call, double angle, int mode, int precision);

std::u16string fnAngtos(dieselCall& call) {
  double angle = 0;
  int mode = 0, precision = 8;
  if (!dieselReadReal(call.arg(0), angle) || !readOptional(call, 1, 0, 0, 4, mode) ||
      !readOptional(call, 2, 8, 0, INT_MAX, precision) || !std::isfinite(angle))
    return badNumber("ANGTOS");
  return dieselWiden(angleText(call, std::fmod(angle, kTwoPi), mode, precision));
}

std::string degreesMinutesSeconds(double a, int precision) {
  double d = a * 180 / kPi;
  double m = (d - std::floor(d)) * 60;
  double s = (m - std::floor(m)) * 60;
  std::string text = std::to_string(int(d)) + "d" + std::to_string(int(m)) + "'";
  if (precision <= 2) return text;
  text += dieselFixed(s, std::max(precision - 4, 0));
  if (precision >= 5) dieselTrimZeros(text);
  return text + "\"";
}

std::string angleText(dieselCall& call, double a, int mode, int precision) {
  switch (mode) {
    case 0: {
      std::string text = dieselFixed(a * 180 / kPi, precision);
      if (precision >= 1) dieselTrimZeros(text);
      return text;
    }
    case 1: return degreesMinutesSeconds(a, precision);
    case 2: return dieselFixed(a * 200 / kPi, precision) + "g";
    case 3: return dieselFixed(a, precision) + "r";
    default: break;
  }
  // Surveyor's units: the quadrant and the angle from its axis in degrees,
  // minutes and seconds, as "ANGTOS" gives them from the "%16f" text.
  static const char* const quadrant[] = {"E", "N", "W", "S"};
  int q = int(a / kHalfPi) & 3;
  double g = a - q * kHalfPi;
  if (-kEpsilon <= g && g <= kEpsilon) return quadrant[q];
  std::string inner = dieselFixed(kHalfPi - g, 6);
  if (inner.size() < 16) inner.insert(0, 16 - inner.size(), ' ');
  std::u16string innerArgs[] = {dieselWiden(inner), u"1", call.count() > 2 ? call.arg(2) : std::u16string()};
  dieselCall innerCall(call, innerArgs, call.count() > 2 ? 3 : 2);
  std::u16string dms = fnAngtos(innerCall);
  return std::string(quadrant[(q + 1) & 3]) + " " + std::string(dms.begin(), dms.end()) + " " + quadrant[q];
}

std::u16string fnStrlen(dieselCall& call) { return dieselWiden(std::to_string(call.arg(0).size())); }

std::u16string fnUpper(dieselCall& call) {
  CStringW text{std::u16string_view(call.arg(0))};
  text.MakeUpper();
  return text.str();
}

std::u16string fnSubstr(dieselCall& call) {
  const std::u16string& text = call.arg(0);
  const long long length = (long long)text.size();
  int startArg = 0, countArg = 0;
  if (!dieselReadInteger(call.arg(1), startArg)) return badNumber("SUBSTR");
  long long start = startArg > length || startArg < 0 ? 0 : startArg;
  long long count = length - start;
  if (call.given(2)) {
    if (!dieselReadInteger(call.arg(2), countArg)) return badNumber("SUBSTR");
    count = std::clamp<long long>(countArg, 0, length - start);
  }
  return text.substr(std::size_t(start), std::size_t(count));
}

const dieselFunction kLibrary[] = {
    {"GETVAR", 1, 1, fnGetVar},
    {"GETENV", 1, 1, fnGetEnv},
    {"IF", 2, 3, fnIf},
    {"EQ", 2, 2, fnEq},
    {"+", 1, kDieselAnyCount, fnArithmetic<'+'>},
    {"-", 1, kDieselAnyCount, fnArithmetic<'-'>},
    {"*", 1, kDieselAnyCount, fnArithmetic<'*'>},
    {"/", 1, kDieselAnyCount, fnArithmetic<'/'>},
    {"AND", 1, kDieselAnyCount, fnBitwise<'&'>},
    {"OR", 1, kDieselAnyCount, fnBitwise<'|'>},
    {"XOR", 1, kDieselAnyCount, fnBitwise<'^'>},
    {">", 2, 2, fnCompare<Compare::Greater>},
    {"<", 2, 2, fnCompare<Compare::Less>},
    {"=", 2, 2, fnCompare<Compare::Equal>},
    {">=", 2, 2, fnCompare<Compare::GreaterEqual>},
    {"<=", 2, 2, fnCompare<Compare::LessEqual>},
    {"!=", 2, 2, fnCompare<Compare::NotEqual>},
    {"EVAL", 1, 1, fnEval},
    {"NTH", 1, kDieselAnyCount, fnNth},
    {"INDEX", 1, kDieselAnyCount, fnIndex},
    {"ANGTOS", 1, 3, fnAngtos},
    {"RTOS", 1, 3, fnRtos},
    {"STRLEN", 1, 1, fnStrlen},
    {"UPPER", 1, 1, fnUpper},
    {"SUBSTR", 2, 3, fnSubstr},
};

bool sameName(std::u16string_view written, const char* name) {
  std::size_t i = 0;
  for (; i < written.size() && name[i]; ++i) {
    char16_t c = written[i];
    if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    if (c != char16_t(name[i])) return false;
  }
  return i == written.size() && !name[i];
}

}  // namespace

std::u16string dieselCall::getVar(std::u16string_view name) { return compiler_.getVar(name); }

std::u16string dieselCall::getEnv(std::u16string_view name) { return compiler_.getEnv(name); }

std::u16string dieselCall::expand(std::u16string_view text) {
  std::u16string out;
  compiler_.expandAt(text.substr(0, kDieselTextMax), out, dieselEvaluate, at_.deeper());
  return out;
}

const dieselFunction* findDieselFunction(std::u16string_view name) {
  for (const dieselFunction& function : kLibrary)
    if (sameName(name, function.name)) return &function;
  return nullptr;
}
