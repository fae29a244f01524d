// INI files in the roles of the GetPrivateProfile/WritePrivateProfile family,
// with the home system's semantics:
// - sections and keys compare case-insensitively; the first of duplicates wins;
// - values are trimmed of surrounding blanks, and one pair of matching
//   surrounding quotes ('...' or "...") is removed on reading;
// - a null section lists the section names, a null key the keys of the
//   section, each NUL-terminated with one more NUL at the end;
// - a result that does not fit is cut: the return value is size - 1
//   (size - 2 for the lists) and the buffer stays terminated;
// - writing a null value deletes the key, a null key deletes the section;
//   writing creates the file and the section when missing and keeps every
//   other line, comments included, as it was;
// - a missing file reads as empty, and the default is returned (trailing
//   blanks removed).
// Files are code page 1250 text, except a file that starts with the UTF-16
// little-endian byte-order mark, which is read and rewritten in that form.
// The narrow calls take code page 1250 text, the wide calls UTF-16. Files are
// named by paths.h rules; a name without a folder lies in the home system's
// Windows folder, which is drive C:\Windows.
#pragma once

#include "platform/win_types.h"

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue,
                               LPWSTR returned, DWORD size, LPCWSTR fileName);
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                               LPSTR returned, DWORD size, LPCSTR fileName);
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Whole section as "key=value" lines (as in the file), each NUL-terminated,
// one more NUL at the end.
DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR returned, DWORD size,
                                LPCWSTR fileName);
DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR returned, DWORD size, LPCSTR fileName);
DWORD GetPrivateProfileSectionNamesW(LPWSTR returned, DWORD size, LPCWSTR fileName);
DWORD GetPrivateProfileSectionNamesA(LPSTR returned, DWORD size, LPCSTR fileName);

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// Replaces the whole section with the given "key=value" lines (each
// NUL-terminated, one more NUL at the end); null data deletes the section.
BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR data, LPCWSTR fileName);
BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR data, LPCSTR fileName);

// Binary values as written by the MFC profile calls and the settings
// stores: the bytes as upper-case hexadecimal digits followed by a checksum
// byte (sum of the bytes modulo 256), also in hexadecimal.
BOOL GetPrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPVOID data, UINT size,
                              LPCWSTR fileName);
BOOL GetPrivateProfileStructA(LPCSTR section, LPCSTR key, LPVOID data, UINT size,
                              LPCSTR fileName);
BOOL WritePrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPCVOID data, UINT size,
                                LPCWSTR fileName);
BOOL WritePrivateProfileStructA(LPCSTR section, LPCSTR key, LPCVOID data, UINT size,
                                LPCSTR fileName);
