// The library's database object over one SQLite connection.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kvzdbase/kvz_database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kvzdbase {

// The format this library writes and reads (kvz_meta "version").
constexpr int formatVersion = 1;

class sqliteDatabase final : public kvzDatabase::Database {
 public:
  // Null when the file cannot be opened (see Database::openDatabase).
  static sqliteDatabase* open(const char* path, bool messaging);
  // A new file from the schema (see Database::createDatabase).
  static sqliteDatabase* create(const char* path, bool messaging);
  ~sqliteDatabase() override;

  eCode Open() override;
  void Close() override;
  bool EnableExceptionMessaging(bool enable) override;
  const char* GetPathName() const override { return path_.c_str(); }
  const char16_t* pathName() const override { return widePath_.c_str(); }

  // Reading (sqlite_reading.cpp).
  eCode GoIndexID(const char* textId) override;
  eCode GoIndexIDI(unsigned id) override;
  eCode GetIndexID(kvzDatabase::vlString& textId) override;
  eCode GetIndexIDI(unsigned& id) override;
  eCode GetIndexStatus(unsigned& status) override;
  eCode GetIndexLayer(kvzDatabase::vlString& layer) override;
  eCode GetParmsParams(kvzDatabase::vlString& params) override;
  eCode GetItemsPoints(kvzDatabase::vlString& points) override;
  eCode GoPartypeIDI(unsigned id) override;
  eCode GetPartypeStatus(unsigned& status) override;
  eCode GetNamesNameing(const char* table, int index, kvzDatabase::vlString& name) override;
  eCode EnumNames(const char* table, kvzDatabase::EnumNamesProc callback, void* user,
                  bool reserved) override;
  eCode EnumProducersMaterials(kvzDatabase::EnumProducersMaterialsProc callback,
                               void* user) override;
  eCode EnumDimensionsForPM(unsigned producerId, const char* material,
                            kvzDatabase::EnumDimensionsProc callback, void* user,
                            bool reserved) override;
  eCode EnumRouteItems(const unsigned* producers, unsigned producerCount,
                       const char* const* materials, unsigned materialCount,
                       const char* const* dimensions, unsigned dimensionCount,
                       const unsigned* types, unsigned typeCount,
                       kvzDatabase::EnumRouteItemsProc callback, void* user, bool reserved1,
                       bool reserved2) override;

  // The tree (sqlite_tree.cpp).
  eCode seekNamedParent(const char* name, unsigned parent) override;
  eCode seekNamedChild(const char* name) override;
  eCode seekNamedChild(const char* name, unsigned parent) override;
  eCode collectNamedParentsIDI(const char* name, kvzDatabase::vlUnsignedArray& ids) override;
  eCode GetIndexText(kvzDatabase::vlString& text) override;
  eCode GetIndexParent(unsigned& parent) override;
  eCode GetIndexOrder(unsigned& order) override;
  eCode GetItemsStatus(unsigned& status) override;
  eCode GetItemsProperties(kvzDatabase::vlString& properties) override;
  eCode GetItemsDxfA(kvzDatabase::resultResbuf& drawing) override;
  eCode hasItems() override;

  // Writing (sqlite_writing.cpp).
  eCode Append(unsigned parent, int access) override;
  eCode Append(int access) override;
  eCode Edit(int access) override;
  eCode Update(int access) override;
  eCode SetIndexID(const char* textId) override;
  eCode SetIndexText(const char* text) override;
  eCode SetIndexIcon(int icon) override;
  eCode SetIndexStatus(unsigned status) override;
  eCode SetIndexType(int type) override;
  eCode SetItemsProperties(const char* properties) override;
  eCode SetItemsStatus(unsigned status) override;
  eCode SetItemsDxfA(const kvzDatabase::vlByteArray& bytes) override;
  eCode Delete(int access) override;
  eCode DeleteItem(int reserved) override;
  eCode ChangeItemOrder(unsigned order) override;
  eCode GenID(const char* prefix, kvzDatabase::vlString& textId, int reserved,
              char separator) override;

  // Controls (sqlite_controls.cpp).
  eCode SetControlsMode(int mode) override;
  eCode setUpdateCtrlFilter(const char* text, int mode) override;
  eCode UpdateTreeEx2(HWND tree, int folder, HTREEITEM item) override;
  eCode UpdateListEx2(HWND list, int folder) override;
  eCode UpdateTreeCombo(HWND combo) override;
  eCode DragDrop2(HWND tree, HTREEITEM dragged, HTREEITEM target, int reserved) override;
  eCode DragDropCopy2(HWND tree, HTREEITEM dragged, HTREEITEM target, int reserved1,
                      int reserved2) override;

  // Copying into another library (sqlite_export.cpp).
  eCode ExportItem(Database* target, int reserved, kvzDatabase::ExportItemProc callback,
                   void* user) override;

  class query;  // one prepared statement with bound values

  // One entry of a folder as the fills and copies list it.
  struct child {
    std::int64_t id = 0;
    std::string text;  // code page 1250
    bool folder = false;
    bool hasEntries = false;  // a folder that holds entries
  };
  // Both records of an entry, for copies.
  struct record {
    std::int64_t id = 0;
    std::optional<std::string> textId;
    std::int64_t parent = 0;
    std::int64_t status = 0;
    std::string text, layer;
    std::int64_t icon = 0, type = 0;
    bool hasItem = false;
    std::int64_t itemStatus = 0;
    std::optional<std::int64_t> partType;
    std::string params, points, properties;
    std::optional<std::string> dxf;
  };

  // Helpers the source files share; each wants an open connection.
  // The entries of a folder in their order; the filter applies when asked.
  bool children(std::int64_t folder, bool filtered, std::vector<child>& out);
  bool readRecord(std::int64_t id, record& out);
  // A new entry of the record's values under the parent, last in its
  // order, with that text id (nullopt: none); its id, or 0 on failure.
  std::int64_t insertRecord(const record& values, std::int64_t parent,
                            const std::optional<std::string>& textId);
  // Removes the entry with everything it holds.
  bool removeTree(std::int64_t id);
  // Moves the entry into the folder as its last entry.
  bool moveInto(std::int64_t id, std::int64_t parent);
  // Puts the entry at that place among its folder's entries.
  bool moveToPlace(std::int64_t id, std::size_t place);
  // Whether `folder` is `id` or lies inside it.
  bool isWithin(std::int64_t folder, std::int64_t id);
  bool entryExists(std::int64_t id);
  // The entry's place among its folder's entries (from 0).
  std::optional<std::size_t> placeOf(std::int64_t id);
  bool isFolder(std::int64_t id);
  // A text id no entry has, in GenID's form.
  std::string newTextId(const std::string& prefix, char separator);
  // The id of the entry holding the text id, 0 for none.
  std::int64_t entryOfTextId(const std::string& textId);
  // Savepoints: nested transactions of this connection.
  bool begin(const char* name);
  bool commit(const char* name);
  void rollback(const char* name);
  // Drops an edit in progress (a new entry that was not updated goes).
  void dropPending();
  sqlite3* connection() const { return connection_; }

 private:

  // The first row of a fixed statement over one key (?1), for the current
  // entry or part type: eNotOpen without a connection, eNotFound when none
  // is current or the statement gives no row; `read` takes the row.
  eCode selectedRow(const char* sql, bool selected, std::int64_t key, const std::function<void(query&)>& read);
  // Makes the first entry a search by name finds (the name bound as ?1, the
  // parent, when given, as ?2) the current one.
  eCode seekFirstNamed(const char* sql, const char* name, std::optional<unsigned> parent);
  // A text column of the current entry's row in a fixed statement.
  eCode currentText(const char* sql, kvzDatabase::vlString& out);
  eCode selectEntry(const char* sql, bool bindText, const char* textId, unsigned id);
  sqliteDatabase(std::string path, std::u16string widePath, sqlite3* connection, bool messaging);
  bool connect();
  eCode checkFormat();
  eCode fail(eCode code, const char* what);

  std::string path_;
  std::u16string widePath_;
  sqlite3* connection_ = nullptr;
  bool messaging_ = false;
  // The current entry and part type; none while the flags are clear.
  bool hasEntry_ = false;
  std::int64_t entry_ = 0;
  bool hasPartType_ = false;
  std::int64_t partType_ = 0;

  // The edit begun by Append or Edit: the values set so far, written by
  // Update. A new entry's rows exist inside the savepoint "append" until
  // then.
  struct pendingEdit {
    bool active = false;
    bool isNew = false;
    int access = 0;
    std::int64_t entry = 0;
    std::optional<std::optional<std::string>> textId;  // inner nullopt: no text id
    std::optional<std::string> text;
    std::optional<std::int64_t> icon, type, indexStatus;
    std::optional<std::string> properties;
    std::optional<std::int64_t> itemsStatus;
    std::optional<std::string> dxf;  // empty: no drawing
  };
  pendingEdit pending_;
  eCode setPending(int access, const std::function<void(pendingEdit&)>& change);
  eCode writePending(int access);
  // How the controls are filled.
  int controlsMode_ = 0;
  std::string filter_;  // code page 1250
  unsigned idCounter_ = 0;
};

}  // namespace kvzdbase
