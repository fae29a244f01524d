// The system calls of the settings stores and report boxes, picked by the
// character type: the narrow (code page 1250) call for char, the wide
// (UTF-16) call for char16_t. Lets one source serve both builds.
#pragma once

#include "platform/modules.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "platform/win_types.h"

namespace vl {

template <class Char>
struct char_api;

template <>
struct char_api<char> {
  static DWORD getProfileString(const char* section, const char* key, const char* defaultValue,
                                char* out, DWORD size, const char* file) {
    return GetPrivateProfileStringA(section, key, defaultValue, out, size, file);
  }
  static BOOL writeProfileString(const char* section, const char* key, const char* value,
                                 const char* file) {
    return WritePrivateProfileStringA(section, key, value, file);
  }
  static BOOL getProfileStruct(const char* section, const char* key, void* data, UINT size,
                               const char* file) {
    return GetPrivateProfileStructA(section, key, data, size, file);
  }
  static BOOL writeProfileStruct(const char* section, const char* key, const void* data,
                                 UINT size, const char* file) {
    return WritePrivateProfileStructA(section, key, data, size, file);
  }
  static LSTATUS regOpenKey(HKEY root, const char* subKey, REGSAM access, HKEY* result) {
    return RegOpenKeyExA(root, subKey, 0, access, result);
  }
  static LSTATUS regQueryValue(HKEY key, const char* name, DWORD* type, BYTE* data,
                               DWORD* size) {
    return RegQueryValueExA(key, name, nullptr, type, data, size);
  }
  static int messageBox(HWND owner, const char* text, const char* caption, UINT style) {
    return MessageBoxA(owner, text, caption, style);
  }
  static HMODULE moduleHandle(const char* name) { return GetModuleHandleA(name); }
  static HMODULE loadLibrary(const char* name) { return LoadLibraryA(name); }
};

template <>
struct char_api<char16_t> {
  static DWORD getProfileString(const char16_t* section, const char16_t* key,
                                const char16_t* defaultValue, char16_t* out, DWORD size,
                                const char16_t* file) {
    return GetPrivateProfileStringW(section, key, defaultValue, out, size, file);
  }
  static BOOL writeProfileString(const char16_t* section, const char16_t* key,
                                 const char16_t* value, const char16_t* file) {
    return WritePrivateProfileStringW(section, key, value, file);
  }
  static BOOL getProfileStruct(const char16_t* section, const char16_t* key, void* data,
                               UINT size, const char16_t* file) {
    return GetPrivateProfileStructW(section, key, data, size, file);
  }
  static BOOL writeProfileStruct(const char16_t* section, const char16_t* key,
                                 const void* data, UINT size, const char16_t* file) {
    return WritePrivateProfileStructW(section, key, data, size, file);
  }
  static LSTATUS regOpenKey(HKEY root, const char16_t* subKey, REGSAM access, HKEY* result) {
    return RegOpenKeyExW(root, subKey, 0, access, result);
  }
  static LSTATUS regQueryValue(HKEY key, const char16_t* name, DWORD* type, BYTE* data,
                               DWORD* size) {
    return RegQueryValueExW(key, name, nullptr, type, data, size);
  }
  static int messageBox(HWND owner, const char16_t* text, const char16_t* caption,
                        UINT style) {
    return MessageBoxW(owner, text, caption, style);
  }
  static HMODULE moduleHandle(const char16_t* name) { return GetModuleHandleW(name); }
  static HMODULE loadLibrary(const char16_t* name) { return LoadLibraryW(name); }
};

}  // namespace vl
