// INI files in the roles of the GetPrivateProfile/WritePrivateProfile family,
// with the home system's semantics:
// - sections and keys compare case-insensitively; the first of duplicates wins;
// - values are trimmed of surrounding blanks, and one pair of matching
//   surrounding quotes ('...' or "...") is removed on reading;
// - a null section lists the section names, a null key the keys of the
//   section, each NUL-terminated with one more NUL at the end; comment lines
//   (first non-blank character ';') are never keys;
// - a result that does not fit is cut: the return value is size - 1
//   (size - 2 for the lists) and the buffer stays terminated;
// - writing a null value deletes the key, a null key deletes the section
//   (with every duplicate, so that a later one does not come to light);
//   writing creates the file and the section when missing (not the folder)
//   and keeps every other line, comments included, as it was; a new key goes
//   after the last non-blank line of its section, a new section at the end;
// - a write reads, changes and replaces the whole file (through a temporary
//   file and a rename, so a reader never sees half a file); writers in one
//   process are serialised, writers in two processes are not;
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
// The value read as an integer: optional sign, decimal digits or a 0x, 0o or
// 0b prefix, up to the first character that does not belong ("12abc" is 12,
// "abc" is 0); a negative number comes back as its unsigned form. An absent
// or empty value gives the default.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Whole section as "key=value" lines (key and value trimmed, quotes kept),
// each NUL-terminated, one more NUL at the end; lines of the section without
// "=" come as they stand, comment lines not at all.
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
// byte (sum of the bytes modulo 256), also in hexadecimal. Reading fails
// unless the value has exactly 2 * size + 2 hexadecimal digits (either case)
// and the checksum matches. Writing null data deletes the key.
BOOL GetPrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPVOID data, UINT size,
                              LPCWSTR fileName);
BOOL GetPrivateProfileStructA(LPCSTR section, LPCSTR key, LPVOID data, UINT size,
                              LPCSTR fileName);
BOOL WritePrivateProfileStructW(LPCWSTR section, LPCWSTR key, LPCVOID data, UINT size,
                                LPCWSTR fileName);
BOOL WritePrivateProfileStructA(LPCSTR section, LPCSTR key, LPCVOID data, UINT size,
                                LPCSTR fileName);
