// Helpers of the evaluator's tests: texts in UTF-8, host values from a table.
#pragma once

#include <map>
#include <string>

#include "dispatch/diesel/diesel_compiler.h"
#include "platform/text.h"

// An evaluator whose host holds the values the test gives it.
class tableDiesel : public dieselCompiler {
 public:
  std::map<std::u16string, std::u16string> vars, envs;

  std::u16string getVar(std::u16string_view name) override { return lookup(vars, name, u"var"); }
  std::u16string getEnv(std::u16string_view name) override { return lookup(envs, name, u"env"); }

 private:
  static std::u16string lookup(const std::map<std::u16string, std::u16string>& values, std::u16string_view name,
                               const char16_t* kind) {
    auto found = values.find(std::u16string(name));
    return found != values.end() ? found->second : u"<no " + std::u16string(kind) + u">";
  }
};

// The expansion of a UTF-8 text, in UTF-8.
inline std::string expandUtf8(dieselCompiler& diesel, const std::string& text, unsigned switches = dieselEvaluate) {
  std::u16string wide = vl::text::fromUtf8(text);
  std::u16string out;
  diesel.expand(wide.c_str(), out, switches);
  return vl::text::toUtf8(out);
}
