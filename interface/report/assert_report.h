// Reports of internal failures for vlcore (wide build). Both show the report
// box, return 0 when the user has closed it, and throw nothing; the caller
// goes on.
#pragma once

// Application of the current module, "<file> (<line>) <function>", the
// file's modification stamp and the build time (each in the system's date
// form when it reads as a date), the compiler version, and the request to
// save the information and report the problem.
int assertFailed(const char16_t* sourceFile, int line, const char16_t* fileStamp,
                 const char16_t* buildTime, const char16_t* function) noexcept;

// The report of a host command that could not be registered; the info text
// is the command's local name.
int reportAddCommandError(const char* info) noexcept;

// The report for the calling spot: assertFailed with this source file, line,
// the file's stamp and the build time.
#define VL_ASSERT_REPORT(function)                                             \
  assertFailed(u"" __FILE__, __LINE__, u"" __TIMESTAMP__, u"" __DATE__ " " __TIME__, \
               function)
