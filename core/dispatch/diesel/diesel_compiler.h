// DIESEL string expressions in menu strings: "$(", a function name, its
// arguments each introduced by a ",", and ")", evaluated to text and put in
// place of the expression.
//
//   dieselCompiler diesel;
//   std::u16string out;
//   diesel.expand(u"W=$(getvar,LTSCALE)", out, dieselEvaluate);
//
// Syntax in short: the expression ends at the matching ")" (outside double
// quotes; two quotes in a row are one literal quote and change nothing). The
// name and each argument are either an inner expression (its result; what
// follows it up to the next "," or ")" is dropped) or the text up to the
// next "," or ")", untrimmed, quotes included. Arguments are evaluated before
// the function runs; its result is not scanned again. Names ignore case.
//
// Errors are text in place of the expression: "$(name,??)" for an unknown
// function, "$(name)??" for a wrong number of arguments (the name as
// written), "$(NAME)??" for an invalid number (the function's own name), also
// for a division by zero or a result too large to write, and "$(name)??"
// (as written) for an expression nested deeper than kDieselDepthMax or
// beyond kDieselExpressionsMax.
//
// Texts are UTF-16 and hold at most kDieselTextMax units: the expansion pass
// reads no further into its text, and every result and expansion longer
// than that is cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kDieselTextMax = 1023;

// Expressions evaluated one inside the other (inner expressions and "EVAL"
// together); one nested deeper gives an error text, not its result.
inline constexpr int kDieselDepthMax = 64;

// Expressions evaluated by one call of expand, evaluate or callFunction;
// further ones give the same error text. Host values run through "EVAL" can
// otherwise ask for an exponential amount of work within the depth limit.
inline constexpr int kDieselExpressionsMax = 10000;

// Switches of the expansion pass.
enum dieselSwitch : unsigned {
  dieselEvaluate = 1u,    // evaluate expressions; without it they are dropped
  dieselStopAtMenu = 2u,  // stop before "$M=" (any case of the letter) outside quotes
};

class dieselCompiler {
 public:
  // Repeat mark of the menu string being run; the evaluator itself never
  // reads it.
  bool repeat = false;

  // The host values behind "GETVAR" and "GETENV"; here "%VAR%" and "%ENV%".
  virtual std::u16string getVar(std::u16string_view name);
  virtual std::u16string getEnv(std::u16string_view name);
  virtual ~dieselCompiler() = default;

  // Walks `text` (NUL-terminated, at most kDieselTextMax units read) and
  // appends its expansion to `out`, which never grows beyond kDieselTextMax
  // units: a double quote switches quoting and is dropped, two in a row give
  // one; an expression gives its result (or nothing without dieselEvaluate);
  // "$M=" is dropped; any other "$" is dropped with the text up to and
  // including the next space or line feed. Returns where the pass stopped:
  // the "$" of "$M=" with dieselStopAtMenu, else the end of what was read.
  // A null text gives null and appends nothing.
  const char16_t* expand(const char16_t* text, std::u16string& out, unsigned switches);

  // The result of one expression: `expression` begins with "$(" and is read
  // up to its closing ")" or its end. A text that does not begin with "$("
  // gives an empty result.
  std::u16string evaluate(std::u16string_view expression);

  // A menu string as command text: a leading "*" sets `repeat` and is
  // dropped; "^" pairs give control characters ("^@" ends the text, "^Z"
  // gives nothing; a "^" before any other character stays as typed); ";"
  // gives a line feed, and one is added at the end unless the last item was
  // a "^" pair or ";" or the last character "\"; an empty string is one line
  // feed. Then the text before "$M=" is expanded without evaluation, the
  // rest with it. At most kDieselTextMax units.
  std::u16string convertMenuString(std::u16string_view menu);

  // Runs a library function on arguments that are already evaluated.
  std::u16string callFunction(std::u16string_view name, const std::u16string* args, int count);

 private:
  friend class dieselCall;

  // Where an evaluation stands: its nesting and the expressions it has
  // evaluated so far.
  struct progress {
    int depth = 0;
    int* expressions = nullptr;
    progress deeper() const { return {depth + 1, expressions}; }
  };

  std::size_t expandAt(std::u16string_view text, std::u16string& out, unsigned switches, progress here);
  std::u16string evaluateAt(std::u16string_view expression, progress here);
  std::u16string callFunctionAt(std::u16string_view name, const std::u16string* args, int count, progress here);
};
