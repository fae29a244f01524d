// The fixed library of DIESEL functions behind dieselCompiler::callFunction.
#pragma once

#include <climits>
#include <string>
#include <string_view>

#include "dispatch/diesel/diesel_compiler.h"

// One call of a library function: its evaluated arguments and the way back
// to the evaluator for host values and "EVAL".
class dieselCall {
 public:
  dieselCall(dieselCompiler& compiler, const std::u16string* args, int count, dieselCompiler::progress at)
      : compiler_(compiler), args_(args), count_(count), at_(at) {}
  // Another call made on the way of `outer`.
  dieselCall(const dieselCall& outer, const std::u16string* args, int count)
      : compiler_(outer.compiler_), args_(args), count_(count), at_(outer.at_) {}

  int count() const { return count_; }
  const std::u16string& arg(int i) const { return args_[i]; }
  // An optional argument that is given and not empty.
  bool given(int i) const { return i < count_ && !args_[i].empty(); }

  std::u16string getVar(std::u16string_view name);
  std::u16string getEnv(std::u16string_view name);
  // The expansion pass with evaluation on, one level deeper.
  std::u16string expand(std::u16string_view text);

 private:
  dieselCompiler& compiler_;
  const std::u16string* args_;
  int count_;
  dieselCompiler::progress at_;
};

struct dieselFunction {
  const char* name;  // upper case, or the operator
  int minArgs;
  int maxArgs;
  std::u16string (*run)(dieselCall& call);
};

inline constexpr int kDieselAnyCount = INT_MAX;

// The function of that name, ignoring case; null when there is none.
const dieselFunction* findDieselFunction(std::u16string_view name);
