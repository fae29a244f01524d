// The process environment values the plug-in publishes and reads back
// (narrow texts, code page 1250).
#pragma once

#include <cstddef>

// Sets the process environment variable `name` to `value`, as the runtime's
// environment update with "name=value" does: an empty value removes it.
void putEnvValue(const char* name, const char* value);

// Copies the process environment value of `name` into `buffer`, cut to
// size - 1 bytes and always terminated; an empty text when it is not set.
// A null buffer or a size of 0 is left alone.
void getEnvValue(const char* name, char* buffer, std::size_t size);

// Publishes a value to the process environment and then to the host's
// environment values; the host's result.
int publishEnvValue(const char* name, const char* value);
