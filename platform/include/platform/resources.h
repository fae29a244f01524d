// Resources of modules: string tables and binary resources.
//
// A resource module is a text file of our own form, loaded through
// LoadLibrary like any module (see modules.h); an ELF module may carry the
// same text in its export `vlModuleResources`. The text is UTF-8, one item
// a line:
//
//   # comment (blank lines are skipped too)
//   STRING 10006 "Knihovna je právě upravována jiným uživatelem."
//   BINARY BINARY RSA_KEY hex
//     0102abcd 00ff ...      (hexadecimal lines until a line "end";
//   end                       blanks between digits are ignored)
//   BINARY 10 101 file key.bin   (the bytes of a file beside this one)
//
// A STRING line gives a string id (0 to 65535) and a quoted text. A BINARY
// line gives the type first, then the name, as FindResource looks them up:
// a bare word of digits is a number (1 to 65535, what MAKEINTRESOURCE
// makes), any other word or a quoted text is a name, compared without case.
// Quoted texts take the escapes \" \\ \n \t and \uXXXX (one UTF-16 unit).
// A line that does not fit this form, an id or resource defined twice, or a
// file that cannot be read makes the load fail with ERROR_BAD_FORMAT (the
// line goes to the debug trace).
//
// Resource data lives as long as the module stays loaded. A null module is
// the main program.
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
// when the string is missing (the buffer then holds an empty text). With
// size 0 the buffer receives a read-only pointer to the string (callers must
// not rely on a terminator) and the length is returned.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
// The narrow form is the code page 1250 text; it has no size-0 form.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// Failures: ERROR_RESOURCE_DATA_NOT_FOUND (the module has no resources),
// ERROR_RESOURCE_TYPE_NOT_FOUND, ERROR_RESOURCE_NAME_NOT_FOUND,
// ERROR_INVALID_HANDLE (not a loaded module). The narrow form's texts are
// code page 1250.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// The resource's bytes (read-only); null when the handle is not one of the
// module's resources.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Does nothing and returns FALSE, as on the home system.
BOOL FreeResource(HGLOBAL data);
