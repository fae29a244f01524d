// A profile of the test's own: drive C: in a temporary folder, config.ini
// of a plug-in in C:\VARLEK whose data roots are C:\Data\VL, and the
// profile's Dat\Library.ini. The lock peer process sets up the same from
// the environment the test hands it.
#pragma once

#include <filesystem>
#include <string>

// Points drive C:, the registry file and the configuration at `root`.
void useProfileRoot(const std::filesystem::path& root);
// Writes config.ini (with the given UseUserProfiles) under `root`.
void writeConfig(const std::filesystem::path& root, const char* useUserProfiles = "1");
// Writes the LIBRARY_PATHS section (lines "KEY=value\r\n") to Library.ini.
void writeLibraryIni(const std::filesystem::path& root, const std::string& lines);
// The Linux path of the profile folder C:\Data\VL.
std::filesystem::path profileFolder(const std::filesystem::path& root);
// Forgets the configuration read so far.
void forgetProfile();
