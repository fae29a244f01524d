// The state shared by the bubble library's tree and list: the cache of the
// library's records (read lazily, as the controls ask for them), the
// current item on which the database cursor rests, and the text ids of new
// items.
//
// The library is a tree of folders and items in the schema library
// (kvzDBase, numeric ids, bit 31 of the index status marks a folder). An
// item's properties text holds four lines: width and height in metres
// ("%.16g"), the description and the creation time.
#pragma once

#include <ctime>
#include <memory>
#include <vector>

#include "platform/afx/afx.h"

namespace kvzDatabase {
class Database;
class resultResbuf;
}  // namespace kvzDatabase

class bubbleDbSharedData {
 public:
  struct itemCacheData {
    int id = 0;               // numeric id, the key of the cache
    int parent = 0;           // the folder holding it, 0 the root
    unsigned indexStatus = 0;  // bit 31: a folder
    unsigned itemsStatus = 0;  // items only, written back unchanged
    CString idText;
    CString name;
    CStringArray properties;  // at least 4 lines for an item, none for a folder
    int image = -1;           // picture in the large image lists

    bool isFolder() const { return (indexStatus & 0x80000000u) != 0; }
    // Line breaks CR LF, CR or LF; empty lines at the end dropped (never the
    // first), then filled up to four lines.
    void parseProperties(const char* text);
    // Every line followed by LF.
    CString joinProperties() const;
  };

  // Picture indexes in the large lists, in the order they are added.
  static constexpr int kFolderImage = 0;
  static constexpr int kPlaceholderImage = 1;
  static constexpr int kErrorImage = 2;

  explicit bubbleDbSharedData(kvzDatabase::Database* database);
  ~bubbleDbSharedData();
  bubbleDbSharedData(const bubbleDbSharedData&) = delete;
  bubbleDbSharedData& operator=(const bubbleDbSharedData&) = delete;

  // The cached record, read on first request; null for -1 and for ids the
  // library cannot read.
  itemCacheData* getEntry(int id);
  // Reads the record again into the cache: 0 on success, 1 when there is no
  // such entry, -1 when a field cannot be read (the record is then not
  // cached). The cursor goes back to the current item.
  int loadEntry(int id);
  void dropEntry(int id);
  void clearCache();
  int cacheSize() const { return int(cache_.size()); }

  // The current item: the entry under the cursor after a selection.
  void setCurrentItem(int id);
  void readCurrentItem();
  bool currentValid() const { return currentValid_; }
  const CString& currentIdText() const { return currentIdText_; }
  int currentId() const { return currentId_; }

  // The item's drawing: 0 when read; the cursor goes back to the current
  // item.
  int readItemGeometry(int id, kvzDatabase::resultResbuf& out);

  // A text id no entry of the library has: the three letters of the
  // computer and the user, then the seconds since the start of the year
  // (local time) as "%04u-%04u"; taken ids are passed by counting on.
  static CString newItemId(kvzDatabase::Database* database);
  static CString newItemId(kvzDatabase::Database* database, unsigned secondsIntoYear);
  // The letters (computed once for the process).
  static CString idLetters();
  // The letters made from a computer and a user name.
  static CString idLettersOf(const char* computer, const char* user);
  static unsigned secondsIntoYear(std::time_t now);

  // Told of every change of the current item (its id, -1 when none).
  void (*selectionNotice)(void* user, int id) = nullptr;
  void* callbackUser = nullptr;

 private:
  itemCacheData* find(int id) const;
  // Back to the current item after reading another record; false when that
  // fails.
  bool restoreCursor(int readId);
  void clearCurrent();

  kvzDatabase::Database* database_;
  std::vector<std::unique_ptr<itemCacheData>> cache_;
  bool currentValid_ = false;
  CString currentIdText_;
  int currentId_ = -1;
};
