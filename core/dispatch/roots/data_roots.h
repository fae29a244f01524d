// Publishing the product's folders at start-up: the registry value VL2DDir
// with the plug-in's folder, and the environment values with the plug-in
// folder, the two profile folders and the library folders.
//
// Environment values use "/" as separator, the registry value keeps "\".
// Every value is narrow text (code page 1250).
#pragma once

#include <string>

// The registry key of VL2DDir, under HKEY_CURRENT_USER (written at start-up)
// and under HKEY_LOCAL_MACHINE (deleted at exit).
inline constexpr char kVarlekRegistryKey[] = "SOFTWARE\\QM House\\VARLEK LT";
inline constexpr char kPluginFolderValue[] = "VL2DDir";

// Where the library folders come from (the function table's GetLibraryPath:
// fills `buffer` with the folder of library `kind`). The default asks the
// function table of the loaded companion module and leaves the folder empty
// when there is no table or no such slot.
using libraryFolderSource = bool (*)(int kind, char* buffer, int size);
void setLibraryFolderSource(libraryFolderSource source);

// The publishing step of start-up: VL2DDir under HKEY_CURRENT_USER, then
// VLROOT, VLROOT_USER, VLROOT_ALL, A_LIBRARY, S_LIBRARY and DIO_LIBRARY to
// the process and the host environment, and OTVORY_LIBRARY to the process
// environment only. Failures are silent.
void setupDataRoots();

// A folder as the environment gets it: one trailing "\" or "/" removed,
// every "\" turned into "/".
std::string publishedFolder(std::string folder);

// The short (8.3) form of a path; this file system has none, so the path
// comes back unchanged.
std::string shortPathForm(const std::string& path);
