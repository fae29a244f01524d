// The user's and the all-users application-data folders.
//
// The shell is asked first. This system has no shell folder service yet, so
// the question goes to a hook that the host sets up (none by default); when
// the hook is missing or has no answer, the folder comes from the registry
// value the shell keeps it in: "AppData" under HKEY_CURRENT_USER or
// "Common AppData" under HKEY_LOCAL_MACHINE, key
// Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders.
#pragma once

#include <string>

// Answers the folder and true, or false when it has none.
using appDataFolderSource = bool (*)(bool allUsers, std::u16string* folder);
void setAppDataFolderSource(appDataFolderSource source);

// The folder, or false when neither the shell nor the registry gives one.
bool appDataFolder(bool allUsers, std::u16string* folder);
