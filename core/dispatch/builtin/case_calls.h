// Calling a tool module's export with the arguments of its case: each
// argument evaluated to a pointer, an int or a double, and the export
// called through the one function type of that kind sequence.
#pragma once

#include <string>
#include <vector>

#include "dispatch/builtin/builtin_cases.h"
#include "platform/win_types.h"

struct argValue {
  char kind = 'I';  // P, I or D
  const void* pointer = nullptr;
  int integer = 0;
  double real = 0;
};

// Evaluated arguments keep the texts they point at.
struct argValues {
  std::vector<argValue> values;
  std::vector<std::string> texts;
};
argValues evaluateArguments(const std::vector<caseArg>& args, unsigned number);

// False (nothing called) when no caller has that kind sequence.
bool callExport(FARPROC function, const argValues& args, int& result);
std::string kindSequence(const std::vector<caseArg>& args);
