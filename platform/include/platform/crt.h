// The C runtime's file opening under its home-system names, for code that
// hands a FILE to a library (libjpeg's stdio source). Names are paths in
// the home system's form (platform/paths.h: drive letters, "\" or "/",
// any case); the narrow form's are code page 1250. The stream is the C
// library's own (fread, fclose).
#pragma once

#include <cstdio>

#include "platform/win_types.h"

using errno_t = int;

// 0 and the stream in *file; else the errno value, *file null.
errno_t fopen_s(std::FILE** file, const char* name, const char* mode);
errno_t _wfopen_s(std::FILE** file, const char16_t* name, const char16_t* mode);
