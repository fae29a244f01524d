// The DIESEL evaluator of the menu strings that the host runs: "GETVAR" and
// "GETENV" read the host.
//
// The reads go through three hooks that the host wrapper layer installs at
// start-up (setDieselHostReads). Each writes a NUL-terminated code page 1250
// text (with escapes) of at most size - 1 bytes into buffer:
//   getVar        the system variable's value as text: reals and angles in
//                 "%f" form, integers in decimal, texts as they are, points
//                 as their coordinates in "%f" form joined by ","; an empty
//                 text when the host cannot read it (the export GetVar);
//   getAcadEnvStr the host's environment value, else the registry value
//                 (the export GetAcadEnvStr);
//   getEnvValue   the process environment value, empty when unset.
// A hook that is not installed reads an empty text.
#pragma once

#include <cstddef>

#include "dispatch/diesel/diesel_compiler.h"

struct dieselHostReads {
  int (*getVar)(const char* name, char* buffer, std::size_t size) = nullptr;
  int (*getAcadEnvStr)(const char* name, char* buffer, std::size_t size) = nullptr;
  void (*getEnvValue)(const char* name, char* buffer, std::size_t size) = nullptr;
};

// Installs the hooks (kept by pointer; null removes them) and gives the ones
// installed before.
const dieselHostReads* setDieselHostReads(const dieselHostReads* reads);

// Size of the buffer each read gets: values are at most 1023 bytes.
inline constexpr std::size_t kDieselValueBuffer = 1024;

class dieselCompilerLT : public dieselCompiler {
 public:
  // The name in code page 1250 to the host, the value back from it.
  std::u16string getVar(std::u16string_view name) override;
  // The host's environment value; when that is empty, the process's.
  std::u16string getEnv(std::u16string_view name) override;
};
