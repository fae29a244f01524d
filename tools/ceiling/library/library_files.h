// The five ceiling library files: one item-tree file (docs/item-tree-format.md)
// per library kind in the library folder of that kind, with its root, group
// and element classes.
//
// Paths are code page 1250 in the home system's form ("C:\...\x.dat").
// Files are read whole; a file is written whole into a temporary file
// beside it, which replaces the file only once it is complete, so a failed
// write leaves the old file as it was.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"
#include "table/export2d.h"
#include "shared/items/db_item_base.h"

inline constexpr int kCeilingPrefaLibrary = 16;
inline constexpr int kCeilingSteelLibrary = 17;
inline constexpr int kCeilingFillingLibrary = 18;
inline constexpr int kCeilingPanelsLibrary = 19;
inline constexpr int kCeilingActionPanelsLibrary = 20;

struct ceilingLibraryKind {
  int kind;
  const char* folderKey;  // the key of the folder in the library settings
  const char* fileName;
  const char* rootClass;
  const char* groupClass;
  const char* elementClass;
};

// The library of a kind 16 to 20, null for any other kind.
const ceilingLibraryKind* ceilingLibrary(int kind);

// Registers the root, group and element classes of the kind by their type
// names (a name registered already stays as it is); false outside 16 to 20.
bool registerCeilingLibraryClasses(int kind);
// All thirteen classes, in the order panelsRootItem, panelsAcRootItem,
// panelsTypeItem, panelsItem, fillingRootItem, fillingTypeItem, fillingItem,
// prefaRootBeam, prefaTypeBeam, prefaBeam, steelRootBeam, steelTypeBeam,
// steelBeam.
void registerAllCeilingLibraryClasses();

// A new empty root of the kind's class (tag 0x1357DADA), owned by the
// caller; null outside 16 to 20 or when memory runs out.
dbItemBase* newCeilingLibraryRoot(int kind);

// The folder with its trailing backslashes and slashes removed, a backslash
// and the kind's file name; empty outside 16 to 20.
std::string ceilingLibraryPath(const std::string& folder, int kind);
// The library folder of the kind from the function table (GetLibraryPath);
// false without the table or the slot, or when the table knows no folder.
bool ceilingLibraryFolder(const Export2D* table, int kind, std::string& folder);

// How reading or writing a whole file went; systemError is the system's
// error code of a failed open, read or write (0 when there is none, as for
// a file that reads but is not a valid tree).
enum class libraryFileStatus {
  ok,
  missing,      // no such file (or its folder is missing)
  openFailed,   // it exists but cannot be opened
  readFailed,   // it cannot be read, or is too large, or is not a valid tree
  writeFailed,  // it cannot be written; the old file is as it was
};

// The file's bytes (at most dbItemBase::maxFileSize).
libraryFileStatus readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                                DWORD* systemError = nullptr);
// Writes the bytes into a temporary file beside the file and puts it in the
// file's place; on any failure the file is as it was and no temporary file
// is left.
libraryFileStatus replaceWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                   DWORD* systemError = nullptr);

// The root's tree from the file (the root's children are replaced only by a
// tree read whole; the reader's message is in root.loadError()).
libraryFileStatus readCeilingLibraryFile(dbItemBase& root, const std::string& path,
                                         DWORD* systemError = nullptr);
// The root's tree into the file, through replaceWholeFile.
libraryFileStatus writeCeilingLibraryFile(dbItemBase& root, const std::string& path,
                                          DWORD* systemError = nullptr);
