// The internal-failure report of the tool modules (narrow build): the
// report box "Assertion Failed !" with the application name, the source
// file, line and function, the file's stamp, the build date and time and
// the compiler version (e.g. 1600 shown "16.0"), and the request to save
// the information and report the problem. Returns 0 when the user has
// closed it; throws nothing; the caller goes on.
#pragma once

int assertFailed(const char* sourceFile, int line, const char* fileStamp, const char* compileTime,
                 const char* compileDate, const char* function, int compilerVersion) noexcept;

#define VL_ASSERT_REPORT_NARROW(function) \
  assertFailed(__FILE__, __LINE__, __TIMESTAMP__, __TIME__, __DATE__, function, 1600)
