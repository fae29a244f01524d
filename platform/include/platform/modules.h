// Loadable modules in the roles of LoadLibrary, GetProcAddress and friends.
//
// Our modules are ELF shared objects that keep the product's file names
// (vlcore.irx, VARLEK2D.ARX, GATE.VMX). A file that is not ELF is loaded as a
// resource module (see resources.h): it has resources but no exports. An ELF
// module may carry resources too, as the text of resources.h in its exported
// NUL-terminated data `vlModuleResources` (files it names lie beside the
// module).
//
// Every module loaded through here is listed in one process-wide registry,
// so that GetModuleHandle finds it by bare file name (case-insensitive, as
// the home system does) and a second load of the same file only counts a
// reference. Modules are opened RTLD_NOW | RTLD_LOCAL: same-named exports of
// two modules never clash, and a missing symbol fails the load. Libraries a
// module links against (DT_NEEDED) are the dynamic linker's business and are
// not in the registry.
//
// Loading runs the module's exported `DllMain` (if any) with
// DLL_PROCESS_ATTACH; a FALSE answer (or an exception) refuses the load: the
// module gets DLL_PROCESS_DETACH, is closed, and LoadLibrary answers null with
// ERROR_DLL_INIT_FAILED. A module whose static initialisation built an
// application object (mfc.h) that no framework entry took is refused the
// same way: it lacks vl_module_main. The last FreeLibrary runs DllMain with
// DLL_PROCESS_DETACH while the module is still listed, then closes it.
// Modules still loaded when the process exits get no DLL_PROCESS_DETACH; their
// static objects are destroyed by the dynamic linker.
//
// One recursive loader lock is held for every load and free, across the
// module's constructors and DllMain, and for every lookup: a DllMain may load
// and free other modules, but must not wait for a thread that does.
//
// File names are resolved by paths.h: "\" and "/" both separate, a drive
// letter maps to its configured root, and each component matches
// case-insensitively. A bare name already loaded (same file name, any folder)
// gives that module; otherwise it is searched in the folder of the main
// program, then in the folders of VL_MODULE_PATH (':'-separated Linux paths),
// then in the current folder. No extension is added to a name without one.
#pragma once

#include "platform/win_types.h"

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;

constexpr DWORD ERROR_DLL_INIT_FAILED = 1114;

// Failures: ERROR_INVALID_PARAMETER (null name), ERROR_MOD_NOT_FOUND (no such
// file, or the dynamic linker refused it; its reason goes to the debug
// trace), ERROR_BAD_FORMAT (resource text that does not parse),
// ERROR_DLL_INIT_FAILED (DllMain refused).

HMODULE LoadLibraryW(LPCWSTR fileName);
HMODULE LoadLibraryA(LPCSTR fileName);
// Flags 0 or LOAD_LIBRARY_AS_DATAFILE; reserved must be null. As a data file
// a resource module loads as usual; an ELF module is shared when it is
// already loaded and refused (ERROR_BAD_FORMAT) otherwise, since reading its
// resources would mean running it.
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE reserved, DWORD flags);
// The narrow form takes a code page 1250 name.
HMODULE LoadLibraryExA(LPCSTR fileName, HANDLE reserved, DWORD flags);
// Counts one reference down; the last one unloads. The main program's handle
// is never unloaded. An unknown handle: FALSE with ERROR_INVALID_HANDLE.
BOOL FreeLibrary(HMODULE module);
// The module's own export of that name (never one of a library it links
// against); null with ERROR_PROC_NOT_FOUND when it has none, always for a
// resource module and for ordinals. A null or unknown module: null with
// ERROR_INVALID_HANDLE.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);

// Null gives the main program. A bare file name (or a path) is looked up
// among loaded modules only, the main program included; nothing is loaded
// and no reference is counted. Not found: null with ERROR_MOD_NOT_FOUND.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
HMODULE GetModuleHandleA(LPCSTR moduleName);

// The module's full path in the home system's form: the drive-root mapping
// reversed where it applies, "\" as separator. Null module: the main program.
// Returns the characters copied without the terminator; on a short buffer
// the path is cut, terminated, the buffer size is returned and the last
// error is ERROR_INSUFFICIENT_BUFFER. An unknown module: 0 with
// ERROR_MOD_NOT_FOUND. The narrow form is code page 1250.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size);

// The signature of a module's DllMain.
using DllMainProc = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

namespace vl::platform {

// The module that holds the given code or data address, if it was loaded
// through here (or is the main program). Lets a module learn its own handle.
HMODULE moduleFromAddress(const void* address);

}  // namespace vl::platform
