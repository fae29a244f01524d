// The path store: named lists of folders in which support files are
// searched (the product's shape and linetype folder, the host's support
// folders). Every addition and every search is written to the event log.
//
// List names compare exactly. Every stored folder ends in one '\'; folders
// keep the order they were added in, and a folder may be listed twice. A
// search of all lists visits them in the map's order (by name), not in the
// order they were made.
#pragma once

#include <map>
#include <string>
#include <vector>

class pathStore {
 public:
  using folderList = std::vector<std::u16string>;

  virtual ~pathStore();

  // Logs the addition, makes the list when the name is new and appends the
  // folder without its trailing '\', '/' and spaces, with one '\' added.
  void addPath(const char16_t* listName, const char16_t* folder);

  // The first folder + file name that exists (a file or a folder), or "".
  static std::u16string findInFolders(const folderList& folders, const char16_t* fileName);

  // Searches the named list, or every list when `listName` is null, and
  // logs what it found; "" when nothing holds the file (or there is no
  // store). A list name the store does not hold gives "" without an event.
  static std::u16string lookupFile(const char16_t* fileName, const char16_t* listName,
                                   const pathStore* store);

  // The folders of a list, or null.
  const folderList* folders(const char16_t* listName) const;

 private:
  std::map<std::u16string, folderList> lists_;
};

// The process-wide store: made by start-up, deleted at exit.
pathStore* thePathStore();
void createPathStore();
void deletePathStore();

// The lists start-up makes, from the configuration: SLB (the common folder
// + "\SLB"), ACAD_SUPPORT (the host support folder) and ACAD_SUPPORT2 (the
// host roamable root + "\Support"). For a host without folders of its own
// (TORVANE) the last two are "\" and "\Support\", folders at the root of the
// current drive. False, and nothing added, without a readable configuration.
bool addStartupPaths(pathStore& store);
