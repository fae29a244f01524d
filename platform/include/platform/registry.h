// The registry in the roles the product uses, over one key tree kept in a
// file of our own text form. The file's place is a setting of the host:
// VL_REGISTRY_FILE in the environment, else setRegistryFile, else
// $HOME/.varlek/registry.txt. Every change is written through at once (to a
// temporary file, then renamed), so two processes see each other's changes
// at their next open.
//
// Key names compare case-insensitively; "\" separates them. The view flags
// KEY_WOW64_32KEY and KEY_WOW64_64KEY are accepted and select the same tree
// (the product only ever runs in one view here).
#pragma once

#include <filesystem>

#include "platform/win_types.h"

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

// RegEnumKeyEx past the last sub-key.
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Results are ERROR_SUCCESS or an error code: ERROR_FILE_NOT_FOUND for a
// missing key or value, ERROR_MORE_DATA when the data does not fit (the size
// needed is then stored), ERROR_ACCESS_DENIED for a write through a handle
// opened without write access, ERROR_INVALID_HANDLE for a closed handle.
// String data is stored with its terminator, and the sizes are in bytes.
//
// Data is kept exactly as given (REG_SZ without a terminator stays so, and
// REG_EXPAND_SZ is never expanded). A query with null data and a size gives
// the size needed. The narrow calls convert the data of the string types
// (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) and all names from and to code page
// 1250; the sizes they take and give are those of the narrow form.
//
// Rights: querying needs KEY_QUERY_VALUE, setting and deleting values
// KEY_SET_VALUE, enumerating KEY_ENUMERATE_SUB_KEYS, and creating a new
// sub-key KEY_CREATE_SUB_KEY on the parent handle; the predefined keys have
// every right. RegOpenKeyEx of a missing key creates nothing. RegEnumKeyEx
// lists sub-keys in case-insensitive name order; the name size is in
// characters, with the terminator on the way in and without it on the way
// out; class names are empty and the last-write time is zero.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR className,
                        DWORD options, REGSAM access, LPVOID securityAttributes, PHKEY result,
                        LPDWORD disposition);
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR className,
                        DWORD options, REGSAM access, LPVOID securityAttributes, PHKEY result,
                        LPDWORD disposition);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type,
                         LPBYTE data, LPDWORD size);
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                         LPBYTE data, LPDWORD size);
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type,
                       const BYTE* data, DWORD size);
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type,
                       const BYTE* data, DWORD size);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);
LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName);
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved,
                      LPSTR className, LPDWORD classSize, LPVOID lastWriteTime);
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved,
                      LPWSTR className, LPDWORD classSize, LPVOID lastWriteTime);

namespace vl::platform {

void setRegistryFile(const std::filesystem::path& file);
std::filesystem::path registryFile();

}  // namespace vl::platform
