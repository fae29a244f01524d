// Layer-key remapping: texts that name layers through layer keys may hold
// placeholders "@REMAP_KEY_<n>@" (any letter case), which stand for entry n
// of the profile's file DAT\RemapKey.map:
//
//   [REMAP_KEYS]
//   0=WALLS
//   1=DOORS
//
// The entries run from key "0" up to the first key that is missing or
// empty; each holds at most 255 characters. The file is read again whenever
// its last-write time grows, so edits take effect at once. Both plug-ins
// read the file through this store: vlcore expands the placeholders of
// layer keys, the tools read single entries (code page 1250 texts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Replacements made in one text at most: an entry that leads back to itself
// stops there.
constexpr std::size_t kMaxRemapExpansions = 1000;

// Replaces every placeholder of `text` whose number has an entry; the text
// around a placeholder keeps its case. The search goes on one character
// after the start of each placeholder, so placeholders that an entry brings
// in after its first character are replaced too (one at the entry's start
// stays), up to kMaxRemapExpansions replacements in all. Returns the number
// of replacements made.
std::size_t expandRemapKeys(std::string& text, const std::vector<std::string>& entries);

class remapKeyStore {
 public:
  // Gives the profile folder (narrow, code page 1250) and true, or false
  // while the function table or the folder cannot be had.
  using profileFolderSource = std::function<bool(std::string& folder)>;

  explicit remapKeyStore(profileFolderSource profileFolder);

  // Makes sure the path is known and reloads the entries when the file is
  // newer than at the last load (or cannot be opened). True when read.
  bool load();
  // Whether the file's last-write time is later than the one remembered
  // (then remembered); true also when the file cannot be opened.
  bool isFileNewer();

  // Entry n after a load: empty when the entry is missing or the file
  // cannot be read.
  std::string entry(std::size_t n);

  const std::string& path() const { return path_; }
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  profileFolderSource profileFolder_;
  std::string path_;
  std::uint64_t rememberedTime_ = 0;
  std::vector<std::string> entries_;
};
