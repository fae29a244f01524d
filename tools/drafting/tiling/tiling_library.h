// The tile library: folders and tiling types kept as fixed-column records
// in VLOBKLADY.TXT of the facing library folder, the picture index
// VLOBKLADY.INI (section PICTURES: type number -> picture path relative to
// the IMAGE folder) and the merge of another library file into it.
//
// The library object holds vlcore's lock on the library (exclusive when it
// may write, shared when it only shows) for its whole life and writes the
// records back when it is destroyed. The records file is only ever replaced
// whole: a save that fails part way leaves the old file as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

// The library kind of the tile library in GetLibraryPath and LockLibrary.
constexpr int kTilingLibraryKind = 7;

// Longest record line read; the rest of a longer line is ignored.
constexpr int kTilingLineMax = 1023;

// One record.
struct tilingItem {
  std::int32_t id = 0;
  std::int32_t typeId = 0;
  char name[52] = {};  // zero-terminated, at most 49 characters
  std::int32_t isType = 0;
  std::int32_t reserved = 0;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
  std::int32_t level = 1;

  // Sets the name, cut to its first 49 characters.
  void setName(const char* text);
};

// One record as the merge sees it (no id, no reserved column).
struct facingData {
  std::string name;
  std::int32_t param1 = 0;
  std::int32_t param2 = 0;
  std::int32_t param3 = 0;
  std::int32_t isType = 0;
  std::int32_t typeId = 0;
  std::int32_t level = 1;
};

// The record line of an item, CR LF included.
std::string tilingRecordLine(const tilingItem& item);
// The record of a line without its line end (blanks at both ends removed
// first); false for a comment or a line shorter than 128 characters.
bool readTilingRecord(const std::string& line, tilingItem& item);
// The lines of a text, each cut to kTilingLineMax characters, line ends
// (LF, CR LF) removed.
std::vector<std::string> splitTilingLines(const std::string& text);

class tilingDb {
 public:
  // Opens the user's library (folder, lock, records).
  explicit tilingDb(bool readOnlyRequested);
  ~tilingDb();
  tilingDb(const tilingDb&) = delete;
  tilingDb& operator=(const tilingDb&) = delete;

  bool load();
  bool save();

  // A new record owned by the caller until it is inserted.
  std::unique_ptr<tilingItem> newItem(bool isType);
  // Inserts the record at the end (no parent) or right after its parent as
  // its first child; false (the record is freed) when the parent is not in
  // the list or the library is unusable.
  bool insertUnder(std::unique_ptr<tilingItem> item, const tilingItem* parent);
  bool removeItem(int id);
  tilingItem* findById(int id) const;
  tilingItem* findByTypeId(int typeId) const;
  std::string picturePath(int typeId) const;
  bool set_image_path(HWND owner, int typeId, const char* path);

  bool unusable() const { return unusable_; }
  bool readOnly() const { return readOnly_; }
  const std::string& indexPath() const { return indexPath_; }
  const std::string& folder() const { return folder_; }
  const std::string& pictureFolder() const { return pictureFolder_; }
  const std::string& textPath() const { return textPath_; }
  int count() const { return unusable_ ? 0 : int(items_.size()); }
  tilingItem* at(int position) const;
  // The type number of a record (0 for none).
  static int typeIdOf(const tilingItem* item) { return item ? item->typeId : 0; }
  // The position of a record in file order (-1 when it is not in the list).
  int positionOf(const tilingItem* item) const;

 private:
  void removePicture(int typeId);

  std::string folder_;
  std::string textPath_;
  std::string indexPath_;
  std::string pictureFolder_;
  bool readOnly_ = false;
  bool unusable_ = true;
  bool locked_ = false;
  std::int32_t maxId_ = 0;
  std::int32_t maxTypeId_ = 0;
  std::vector<std::unique_ptr<tilingItem>> items_;
};

// Merges the records of the source library file into the destination (the
// user's library when empty; a path ending in a separator is a folder).
// 1 not this library kind, 0 merged, -1 no source or it cannot be read,
// -2 the destination is not available.
int mergeTilingLibrary(HWND owner, const char* source, const char* destination, int libraryKind);
