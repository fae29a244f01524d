// Resources of modules: string tables and binary resources.
//
// A resource module is a text file of our own form, loaded through
// LoadLibrary like any module (see modules.h). The file is UTF-8:
//
//   # comment
//   STRING 10006 "Knihovna je právě upravována jiným uživatelem."
//   BINARY RSA_KEY 101 hex
//     0102abcd...            (hexadecimal lines until "end")
//   end
//   BINARY RSA_KEY 102 file key.bin   (bytes of a file beside this one)
//
// Names are numbers or texts (compared case-insensitively); quoted texts
// take the escapes \" \\ \n \t and \uXXXX. A line that does not fit this
// form makes the load fail with ERROR_BAD_FORMAT.
#pragma once

#include "platform/win_types.h"

// A resource name or type given as a number, as MAKEINTRESOURCE makes it.
template <typename Char>
inline const Char* makeIntResource(WORD id) {
  return reinterpret_cast<const Char*>(static_cast<ULONG_PTR>(id));
}
#define MAKEINTRESOURCEW(id) (makeIntResource<char16_t>(static_cast<WORD>(id)))
#define MAKEINTRESOURCEA(id) (makeIntResource<char>(static_cast<WORD>(id)))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)

// Returns the length copied without the terminator (cut to size - 1), or 0
// when the string is missing. With size 0 the buffer receives a read-only
// pointer to the string (not terminated) and the length is returned.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
// The narrow form is the code page 1250 text.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);
