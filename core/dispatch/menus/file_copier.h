// Copies a folder tree.
#pragma once

#include <set>
#include <string>

class qmcpyfiles {
 public:
  virtual ~qmcpyfiles() = default;

  // Copies the entries of `source` (a folder path ending in a separator)
  // that match `pattern` to `destination` (ending in a separator), folders
  // recursively; the count of files copied. An existing file is replaced
  // only with `overwrite`. The destination folder is made, with its
  // parents, before its first file; when that fails the call gives 0.
  // Entries reached through a symbolic link that leads outside the folder
  // first given, and folders already copied once (a link loop), are left
  // out.
  int copy(const std::u16string& source, const std::u16string& destination,
           const std::u16string& pattern, bool overwrite);

 private:
  int copyFolder(const std::u16string& source, const std::u16string& destination,
                 const std::u16string& pattern, bool overwrite);
  bool inside(const std::u16string& path);

  std::u16string root_;
  std::set<std::u16string> visited_;
};

// Makes the folder and every missing parent; true when it exists after.
bool makeFolderTree(const std::u16string& folder);
