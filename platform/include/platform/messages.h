// The system's texts for error codes, as FormatMessage gives them.
//
// Only FORMAT_MESSAGE_FROM_SYSTEM is offered, for the codes this layer sets
// (win_types.h, files.h, registry.h, modules.h); the texts are the Czech ones
// the product's users see, each ending with "\r\n". The texts have no
// inserts, so FORMAT_MESSAGE_IGNORE_INSERTS changes nothing and the
// arguments are not read. The language id is ignored.
#pragma once

#include <cstdarg>

#include "platform/win_types.h"

constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;
constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;

using HLOCAL = void*;

// Writes the text of `messageId` and returns its length without the
// terminator. A code without a text gives 0 with ERROR_MR_MID_NOT_FOUND, a
// buffer too small 0 with ERROR_INSUFFICIENT_BUFFER, a request without
// FORMAT_MESSAGE_FROM_SYSTEM (or with a string or module source) 0 with
// ERROR_INVALID_PARAMETER. With FORMAT_MESSAGE_ALLOCATE_BUFFER, `buffer`
// points to a pointer that receives a block of at least `size` characters,
// freed with LocalFree. The narrow form gives code page 1250.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                     DWORD size, va_list* arguments);
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPSTR buffer,
                     DWORD size, va_list* arguments);

// Frees a block FormatMessage allocated; returns null on success (and for a
// null block).
HLOCAL LocalFree(HLOCAL block);
