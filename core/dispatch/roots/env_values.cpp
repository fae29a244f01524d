#include "dispatch/roots/env_values.h"

#include <vector>

#include "dispatch/wrappers/command_wrappers.h"
#include "platform/system.h"

void putEnvValue(const char* name, const char* value) {
  if (!name || !*name) return;
  SetEnvironmentVariableA(name, value && *value ? value : nullptr);
}

void getEnvValue(const char* name, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return;
  buffer[0] = 0;
  if (!name || !*name) return;
  DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
  if (needed == 0) return;
  std::vector<char> value(needed + 1, 0);
  DWORD length = GetEnvironmentVariableA(name, value.data(), DWORD(value.size()));
  if (length == 0 || length >= value.size()) return;
  std::size_t copied = length < size - 1 ? length : size - 1;
  for (std::size_t i = 0; i < copied; ++i) buffer[i] = value[i];
  buffer[copied] = 0;
}

int publishEnvValue(const char* name, const char* value) {
  putEnvValue(name, value);
  return util_acedSetEnv(name, value ? value : "");
}
