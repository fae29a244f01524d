// Where the part databases of the four professions lie: the folder DBPATH
// of section KVZDBPATH and the file names of section KVZDB of the profile's
// Dat\VarlekLT.Dat. Absent settings (or no settings file) give the folder
// "C:\" and the files Z.sqlite, E.sqlite, T.sqlite and V.sqlite.
#pragma once

#include <array>
#include <string>

// The professions in the store's order.
constexpr std::array<char, 4> partDbProfessions = {'Z', 'E', 'T', 'V'};

// The settings file below a profile folder: the folder, one '\' unless it
// ends in '\' or '/', then "Dat\VarlekLT.Dat".
std::u16string partDbSettingsFile(const std::u16string& profileFolder);

// The four database paths (narrow, code page 1250), in the order of
// partDbProfessions: the folder with one '\' added unless it ends in '\',
// directly followed by the file name. Neither part is cut to a length.
std::array<std::string, 4> partDbPaths(const std::u16string& settingsFile);
