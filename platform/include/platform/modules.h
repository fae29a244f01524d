// Loadable modules in the roles of LoadLibrary, GetProcAddress and friends.
//
// Our modules are ELF shared objects that keep the product's file names
// (vlcore.irx, VARLEK2D.ARX, GATE.VMX). A file that is not ELF is loaded as a
// resource module (see resources.h): it has resources but no exports.
//
// Every module loaded through here is listed in one process-wide registry,
// so that GetModuleHandle finds it by bare file name (case-insensitive, as
// the home system does) and a second load of the same file only counts a
// reference. Modules are opened RTLD_LOCAL: same-named exports of two
// modules never clash.
//
// Loading runs the module's exported `DllMain` (if any) with
// DLL_PROCESS_ATTACH; a FALSE answer refuses the load. The last FreeLibrary
// runs it with DLL_PROCESS_DETACH before the module is closed.
//
// File names are resolved by paths.h: "\" and "/" both separate, a drive
// letter maps to its configured root, and each component matches
// case-insensitively. A bare name is searched in the folder of the main
// program, then in the folders of VL_MODULE_PATH (':'-separated), then in the
// current folder.
#pragma once

#include "platform/win_types.h"

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;

HMODULE LoadLibraryW(LPCWSTR fileName);
HMODULE LoadLibraryA(LPCSTR fileName);
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// Null gives the main program. A bare file name (or a full path) is looked up
// among loaded modules only; nothing is loaded.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
HMODULE GetModuleHandleA(LPCSTR moduleName);

// The module's full path in the home system's form: the drive-root mapping
// reversed where it applies, "\" as separator. Null module: the main program.
// Returns the characters copied without the terminator; on a short buffer
// the path is cut, terminated, the buffer size is returned and the last
// error is ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

// The signature of a module's DllMain.
using DllMainProc = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace vl::platform {

// The module that holds the given code or data address, if it was loaded
// through here (or is the main program). Lets a module learn its own handle.
HMODULE moduleFromAddress(const void* address);

}  // namespace vl::platform
