// The maker's database library kvzDBase ("kvzDBase.dll"): one SQLite file
// per library (a part database per profession, the bubble schema library),
// reached through the class kvzDatabase::Database.
//
// The library is a loadable module that the product loads by name before it
// uses it. Objects come from the module's exported factory and are used
// through their virtual members, so a caller needs no link to the module;
// the static members below look the exports up in the loaded module
// (GetModuleHandle + GetProcAddress) and do nothing while it is not loaded.
//
// Every member that can fail returns an eCode, eOk (0) for success. The file
// format and the members still to come are described in docs/kvzdbase.md.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

struct resbuf_16;
struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;

namespace kvzDatabase {

namespace Helper {

// Byte arrays that the library hands out; only the library frees them.
struct vlArraySharedAllocator_byte {
  // Null for a count of 0 or while the module is not loaded.
  static unsigned char* constructArray(std::size_t count);
  // Frees an array made by constructArray; null is ignored.
  static void destructArray(unsigned char* data, std::size_t count);
};

// Arrays of numeric ids that the library hands out.
struct vlArraySharedAllocator_unsigned {
  static unsigned* constructArray(std::size_t count);
  static void destructArray(unsigned* data, std::size_t count);
};

// Character arrays (code page 1250 texts) that the library hands out.
struct vlArraySharedAllocator_ACP {
  // count characters, all zero; null for a count of 0 or while the module
  // is not loaded.
  static char* constructArray(std::size_t count);
  // Frees an array made by constructArray; null is ignored.
  static void destructArray(char* data, std::size_t count);
};

}  // namespace Helper

// A text the library gives back: a NUL-terminated code page 1250 text in an
// array of vlArraySharedAllocator_ACP. A member that fills it frees what it
// held first; the holder releases it with release() (its destructor does the
// same). Holders are not copied.
class vlString {
 public:
  vlString() = default;
  ~vlString() { release(); }
  vlString(const vlString&) = delete;
  vlString& operator=(const vlString&) = delete;

  // The text; "" while the holder is empty.
  const char* c_str() const { return m_data ? m_data : ""; }
  bool empty() const { return !m_data || !*m_data; }
  // Gives the array back to the library (destructArray) and empties the
  // holder.
  void release() {
    if (m_data)
      Helper::vlArraySharedAllocator_ACP::destructArray(m_data, m_count);
    m_data = nullptr;
    m_count = 0;
  }

  // The array and its length in characters (the NUL included), as the
  // library fills them.
  char* m_data = nullptr;
  std::size_t m_count = 0;
};

// An array the library gives back (bytes of a drawing, numeric ids), in the
// arrays of its allocator: the same rules as vlString.
template <class T, class Allocator>
class vlArray {
 public:
  vlArray() = default;
  ~vlArray() { release(); }
  vlArray(const vlArray&) = delete;
  vlArray& operator=(const vlArray&) = delete;

  std::size_t size() const { return m_data ? m_count : 0; }
  bool empty() const { return size() == 0; }
  const T* data() const { return m_data; }
  const T& operator[](std::size_t index) const { return m_data[index]; }
  void release() {
    if (m_data)
      Allocator::destructArray(m_data, m_count);
    m_data = nullptr;
    m_count = 0;
  }

  T* m_data = nullptr;
  std::size_t m_count = 0;
};
using vlByteArray = vlArray<unsigned char, Helper::vlArraySharedAllocator_byte>;
using vlUnsignedArray = vlArray<unsigned, Helper::vlArraySharedAllocator_unsigned>;

// An item's drawing as the library gives it back: one narrow result-buffer
// chain (resbuf_16 of the module interface, code page 1250 texts) of DXF
// groups, each entity beginning with its group 0, in metres. The library
// made it and frees it (release, and the destructor).
class resultResbuf {
 public:
  resultResbuf() = default;
  ~resultResbuf() { release(); }
  resultResbuf(const resultResbuf&) = delete;
  resultResbuf& operator=(const resultResbuf&) = delete;

  resbuf_16* chain() const { return m_chain; }
  bool empty() const { return !m_chain; }
  void release();

  resbuf_16* m_chain = nullptr;
};

// A question or notice of ExportItem (Database::ExportItem). The callback
// answers non-zero for yes / go on, 0 for no / stop.
struct TItemInfo {
  const char* first;   // the texts the code names (never null)
  const char* second;
  void* user;          // the caller's pointer
  unsigned entryId;    // numeric id of the source entry it is about, 0 for the whole copy
  int code;            // one of the codes below
};
using ExportItemProc = int (*)(TItemInfo& info);

// The codes of TItemInfo.
namespace exportCodes {
// Notice: an entry was copied (first its caption, second the target folder's
// path). Answering 0 stops the copy; what was copied stays.
constexpr int kCopied = 1;
// Question: a folder of this name (first) is in the target folder (second):
// merge the source folder's contents into it? No leaves the source folder
// out, with its contents.
constexpr int kFolderExists = 17;
// Question: an item of this name (first) is in the target folder (second):
// replace its records with the source item's? The target item keeps its
// numeric and text id. No keeps the target item as it is.
constexpr int kItemExists = 18;
// Question: the source entry's text id (first) belongs to another entry of
// the target (second, its caption): move the id to the copy (the other
// entry gets a new one)? No gives the copy a new id.
constexpr int kIdTaken = 19;
// Question: the source item (first) that replaces a target item of the
// folder (second) has no drawing: remove the target's drawing? No keeps it.
constexpr int kDropDrawing = 20;
// Question: put the entries of the merged folder (first, second its parent's
// path) in the source folder's order? No keeps the target's order and puts
// new entries last.
constexpr int kSourceOrder = 21;
// Question: an entry of this name (first) but of the other kind (folder or
// item) is in the target folder (second): replace it? No copies the source
// entry beside it.
constexpr int kOtherKind = 22;
// Question: the target folder (second) holds an entry (first) that the
// source folder lacks: remove it, with its contents? No keeps it.
constexpr int kRemoveMissing = 23;
// Question, before anything is copied: copy the library (first, its path)
// into the target (second, its path)? No copies nothing (eStopped).
constexpr int kStart = 24;
}  // namespace exportCodes

// What the enumerations hand their callbacks. Texts are valid during the
// call only. A callback answers 1 to go on and 0 to stop; a stopped
// enumeration answers eStopped.
struct TNameStruct {
  const char* name;  // the name; first member
  int index;         // its index in the naming table
};
struct TProducerMaterial {
  void* user;  // the caller's pointer
  unsigned producerId;
  const char* producerName;
  const char* materialName;
};
// One connection of a route item: the connection point and a second point
// on its axis inside the item (the point minus the second point is the
// connection's outward direction), in the item's own millimetres, then the
// connection's record: the lines of its entry in the item's connection point
// text (name, two numbers, letter), each ended by LF.
struct TPointRecord {
  double point[3];
  double second[3];
  char text[640];
};
struct TRouteItem {
  void* user;                  // the caller's pointer
  unsigned itemId;             // numeric id of the item
  const char* name;            // its caption
  const TPointRecord* points;  // its connections, pointCount of them
  unsigned pointCount;
  unsigned type;               // its route type (387 a straight pipe)
  unsigned flags;              // the status of its item record
};
using EnumNamesProc = int (*)(const TNameStruct* name, void* user);
using EnumProducersMaterialsProc = int (*)(const TProducerMaterial* pair);
using EnumDimensionsProc = int (*)(const char* dimension, void* user);
using EnumRouteItemsProc = int (*)(const TRouteItem* item);

class Database {
 public:
  enum eCode : int {
    eOk = 0,
    eNotOpen = 1,      // no open connection (Open was not called, or Close)
    eNotDatabase = 2,  // the file is not an SQLite database
    eBadFormat = 3,    // an SQLite file without the library's tables
    eNewerFormat = 4,  // written by a newer library: not read
    eNotFound = 5,     // no such entry, part type or name; or nothing current
    eSqlError = 6,
    eNotEditing = 7,   // a change without Append or Edit, or of another access
    eExists = 8,       // the text id belongs to another entry
    eInvalid = 9,      // an argument the call cannot take (a folder into itself, ...)
    eStopped = 10,     // an enumeration or a copy stopped by its callback
  };

  // Access of the writing members: the index record (the tree entry), the
  // item record, or both.
  static constexpr int kIndexRecord = 1;
  static constexpr int kItemRecord = 2;
  // Bit 31 of an index status: the entry is a folder.
  static constexpr unsigned kFolderStatus = 0x80000000u;

  // A database object for an existing file (path in code page 1250, the
  // home system's form). Null when the file cannot be opened: it does not
  // exist, or the path is not usable. `messaging` is the initial state of
  // EnableExceptionMessaging. Null while the module is not loaded.
  static Database* openDatabase(const char* path, bool messaging);
  // A new library file made from the schema, and its object. Null when the
  // file exists already (it is never replaced), or cannot be made.
  static Database* createDatabase(const char* path, bool messaging);
  // Closes and frees a database object; null is ignored.
  static void deleteDatabase(Database* database);
  // The bytes of a drawing for SetItemsDxfA: each of the `count` entity
  // chains (narrow resbuf_16, in metres) in order. Handles and entity names
  // are left out. eInvalid for a null head or no chains.
  static eCode convertRbArray(const resbuf_16* const* heads, unsigned count, vlByteArray& bytes);

  // Makes the database usable: 0 when the file holds the library's tables
  // in a version this library reads. May be called again after Close.
  virtual eCode Open() = 0;
  // Ends use; the object stays valid and can be opened again.
  virtual void Close() = 0;
  // While on, the library reports its failures itself (a line with the
  // path and the reason in the debug trace). Returns the previous state.
  virtual bool EnableExceptionMessaging(bool enable) = 0;

  // The database file as it was given (code page 1250) and in UTF-16; both
  // owned by the object.
  virtual const char* GetPathName() const = 0;
  virtual const char16_t* pathName() const = 0;

  // The members below default to eNotOpen; the library's objects answer
  // them all.

  // The current entry. It stays until the next successful selection; a
  // failed one leaves nothing current. Ids are looked up as given: text ids
  // exactly (case included), never interpreted.
  virtual eCode GoIndexID(const char* textId) { (void)textId; return eNotOpen; }
  virtual eCode GoIndexIDI(unsigned id) { (void)id; return eNotOpen; }
  // Of the current entry: text id, numeric id, status (bit 31 a folder;
  // negative read as signed: unusable), layer name.
  virtual eCode GetIndexID(vlString& textId) { (void)textId; return eNotOpen; }
  virtual eCode GetIndexIDI(unsigned& id) { (void)id; return eNotOpen; }
  virtual eCode GetIndexStatus(unsigned& status) { (void)status; return eNotOpen; }
  virtual eCode GetIndexLayer(vlString& layer) { (void)layer; return eNotOpen; }
  // Of the current entry's item record (eNotFound for a folder): the
  // parameter list text and the connection point text.
  virtual eCode GetParmsParams(vlString& params) { (void)params; return eNotOpen; }
  virtual eCode GetItemsPoints(vlString& points) { (void)points; return eNotOpen; }

  // Entries by name. Captions compare exactly (case included). A folder of
  // that name directly in the folder `parent` (0 the root); an item of that
  // name directly in the folder, or anywhere (the first by numeric id). The
  // entry found becomes current; else eNotFound and nothing current.
  virtual eCode seekNamedParent(const char* name, unsigned parent) {
    (void)name, (void)parent;
    return eNotOpen;
  }
  virtual eCode seekNamedChild(const char* name) { (void)name; return eNotOpen; }
  virtual eCode seekNamedChild(const char* name, unsigned parent) {
    (void)name, (void)parent;
    return eNotOpen;
  }
  // The numeric ids of every folder of that caption, by id (eNotFound when
  // there is none). The cursor does not move.
  virtual eCode collectNamedParentsIDI(const char* name, vlUnsignedArray& ids) {
    (void)name, (void)ids;
    return eNotOpen;
  }
  // Of the current entry: caption, parent folder (0 the root), place among
  // the parent's entries (from 0).
  virtual eCode GetIndexText(vlString& text) { (void)text; return eNotOpen; }
  virtual eCode GetIndexParent(unsigned& parent) { (void)parent; return eNotOpen; }
  virtual eCode GetIndexOrder(unsigned& order) { (void)order; return eNotOpen; }
  // Of the current entry's item record (eNotFound without one): status,
  // properties text, drawing (an item without a drawing gives an empty
  // chain; eBadFormat for damaged bytes).
  virtual eCode GetItemsStatus(unsigned& status) { (void)status; return eNotOpen; }
  virtual eCode GetItemsProperties(vlString& properties) { (void)properties; return eNotOpen; }
  virtual eCode GetItemsDxfA(resultResbuf& drawing) { (void)drawing; return eNotOpen; }
  // 0 when the current entry has an item record.
  virtual eCode hasItems() { return eNotOpen; }

  // Writing. Append (parent, access) adds a new entry as the last one of the
  // folder (with an item record when access has kItemRecord) and makes it
  // current; Edit (access) changes the current entry. The Set members then
  // change the values of that access; Update (access) writes them, each
  // Update one transaction. A new entry that is not updated is not kept:
  // moving the cursor, Append, Edit, Delete or Close drop it. Append
  // (access) with kItemRecord adds the missing item record to the current
  // entry at once.
  virtual eCode Append(unsigned parent, int access) {
    (void)parent, (void)access;
    return eNotOpen;
  }
  virtual eCode Append(int access) { (void)access; return eNotOpen; }
  virtual eCode Edit(int access) { (void)access; return eNotOpen; }
  virtual eCode Update(int access) { (void)access; return eNotOpen; }
  // eExists when another entry has the text id (an empty one clears it).
  virtual eCode SetIndexID(const char* textId) { (void)textId; return eNotOpen; }
  virtual eCode SetIndexText(const char* text) { (void)text; return eNotOpen; }
  virtual eCode SetIndexIcon(int icon) { (void)icon; return eNotOpen; }
  virtual eCode SetIndexStatus(unsigned status) { (void)status; return eNotOpen; }
  virtual eCode SetIndexType(int type) { (void)type; return eNotOpen; }
  virtual eCode SetItemsProperties(const char* properties) { (void)properties; return eNotOpen; }
  virtual eCode SetItemsStatus(unsigned status) { (void)status; return eNotOpen; }
  // Bytes made by convertRbArray; empty bytes remove the drawing.
  virtual eCode SetItemsDxfA(const vlByteArray& bytes) { (void)bytes; return eNotOpen; }
  // Removes the current entry's records of the access: the index record
  // takes the item record with it; a folder that holds entries is refused
  // (eInvalid, see DeleteItem). Nothing is current afterwards. During an
  // Append it drops the new entry.
  virtual eCode Delete(int access) { (void)access; return eNotOpen; }
  // Removes the current entry with everything it holds. `reserved` is 0.
  virtual eCode DeleteItem(int reserved) { (void)reserved; return eNotOpen; }
  // Moves the current entry to that place among its folder's entries (a
  // place past the last one is the last); the others keep their order.
  virtual eCode ChangeItemOrder(unsigned order) { (void)order; return eNotOpen; }
  // A new text id that no entry has: the prefix, the separator and twelve
  // hexadecimal digits. `reserved` is 0.
  virtual eCode GenID(const char* prefix, vlString& textId, int reserved, char separator) {
    (void)prefix, (void)textId, (void)reserved, (void)separator;
    return eNotOpen;
  }

  // Filling the dialog framework's controls. Mode 1: tree and list items
  // carry LPSTR_TEXTCALLBACK and I_IMAGECALLBACK (the owner answers the
  // display requests); mode 0 (the start): the captions themselves and no
  // images.
  virtual eCode SetControlsMode(int mode) { (void)mode; return eNotOpen; }
  // The fills that follow show the folders and those items whose caption
  // holds the text as it stands (letter case aside for A to Z); an empty
  // text shows everything. `mode` is 1.
  virtual eCode setUpdateCtrlFilter(const char* text, int mode) {
    (void)text, (void)mode;
    return eNotOpen;
  }
  // The folder's entries (folders and items, in their order) as the
  // children of the tree item (TVI_ROOT or null for the top), replacing the
  // children it had: item data the numeric id, with bit 31 for a folder;
  // folders that hold entries show that they can be opened. Folder -1 fills
  // nothing.
  virtual eCode UpdateTreeEx2(HWND tree, int folder, HTREEITEM item) {
    (void)tree, (void)folder, (void)item;
    return eNotOpen;
  }
  // The folder's entries appended to the list view, item data the numeric
  // id. Folder -1 adds nothing (eOk).
  virtual eCode UpdateListEx2(HWND list, int folder) {
    (void)list, (void)folder;
    return eNotOpen;
  }
  // The combo box holds the root ("\", data 0) and then every folder in
  // tree order, indented two blanks a level, item data its numeric id.
  virtual eCode UpdateTreeCombo(HWND combo) { (void)combo; return eNotOpen; }
  // Moves (DragDrop2) or copies with its contents and new text ids
  // (DragDropCopy2) the entry of the dragged tree item into the folder of
  // the target tree item (null or TVI_ROOT: the root; an item: the folder it is in, just
  // after it), in the database and in the tree. A folder never goes into
  // itself or what it holds (eInvalid). The reserved arguments are 0.
  virtual eCode DragDrop2(HWND tree, HTREEITEM dragged, HTREEITEM target, int reserved) {
    (void)tree, (void)dragged, (void)target, (void)reserved;
    return eNotOpen;
  }
  virtual eCode DragDropCopy2(HWND tree, HTREEITEM dragged, HTREEITEM target, int reserved1,
                              int reserved2) {
    (void)tree, (void)dragged, (void)target, (void)reserved1, (void)reserved2;
    return eNotOpen;
  }
  // Copies every entry of this library into the target library, folders
  // merged by name, asking the callback (exportCodes); a null callback takes
  // yes for kStart, kFolderExists and kItemExists and no for the others.
  // eStopped when the callback stopped it (what was copied stays).
  // `reserved` is 0.
  virtual eCode ExportItem(Database* target, int reserved, ExportItemProc callback, void* user) {
    (void)target, (void)reserved, (void)callback, (void)user;
    return eNotOpen;
  }

  // The current part type, and its status number.
  virtual eCode GoPartypeIDI(unsigned id) { (void)id; return eNotOpen; }
  virtual eCode GetPartypeStatus(unsigned& status) { (void)status; return eNotOpen; }

  // Naming tables ("MATR" materials, "PROP" property names, ...): the
  // index-th name (eNotFound when there is none), and every name in index
  // order. `reserved` is passed false.
  virtual eCode GetNamesNameing(const char* table, int index, vlString& name) {
    (void)table, (void)index, (void)name;
    return eNotOpen;
  }
  virtual eCode EnumNames(const char* table, EnumNamesProc callback, void* user, bool reserved) {
    (void)table, (void)callback, (void)user, (void)reserved;
    return eNotOpen;
  }
  // Every producer and material pair, producers by id, each producer's
  // materials in their order.
  virtual eCode EnumProducersMaterials(EnumProducersMaterialsProc callback, void* user) {
    (void)callback, (void)user;
    return eNotOpen;
  }
  // The dimensions a producer offers in a material, in their order. Producer
  // id 0 stands for all producers: every dimension of the material that any
  // producer offers, once, in the order of first appearance (producers by
  // id). An unknown pair has no dimensions (eOk, no call).
  virtual eCode EnumDimensionsForPM(unsigned producerId, const char* material,
                                    EnumDimensionsProc callback, void* user, bool reserved) {
    (void)producerId, (void)material, (void)callback, (void)user, (void)reserved;
    return eNotOpen;
  }
  // The items laid along routes that pass four filters: producer ids,
  // material names, dimension texts and type numbers. A filter with a count
  // of 0 passes everything; otherwise an item passes when its value is one
  // of the list's (producer id 0 in the list stands for all producers).
  // Items by numeric id.
  virtual eCode EnumRouteItems(const unsigned* producers, unsigned producerCount,
                               const char* const* materials, unsigned materialCount,
                               const char* const* dimensions, unsigned dimensionCount,
                               const unsigned* types, unsigned typeCount,
                               EnumRouteItemsProc callback, void* user, bool reserved1,
                               bool reserved2) {
    (void)producers, (void)producerCount, (void)materials, (void)materialCount;
    (void)dimensions, (void)dimensionCount, (void)types, (void)typeCount;
    (void)callback, (void)user, (void)reserved1, (void)reserved2;
    return eNotOpen;
  }

 protected:
  virtual ~Database() = default;
};

// The module's exports behind the static members.
namespace exports {
constexpr const char16_t* moduleName = u"kvzDBase.dll";
using OpenDatabaseProc = Database* (*)(const char* path, bool messaging);
using DeleteDatabaseProc = void (*)(Database* database);
using ConstructBytesProc = unsigned char* (*)(std::size_t count);
using DestructBytesProc = void (*)(unsigned char* data, std::size_t count);
using ConstructCharsProc = char* (*)(std::size_t count);
using DestructCharsProc = void (*)(char* data, std::size_t count);
using CreateDatabaseProc = Database* (*)(const char* path, bool messaging);
using ConstructUnsignedProc = unsigned* (*)(std::size_t count);
using DestructUnsignedProc = void (*)(unsigned* data, std::size_t count);
using ConvertRbArrayProc = Database::eCode (*)(const resbuf_16* const* heads, unsigned count,
                                               unsigned char** bytes, std::size_t* size);
using FreeResbufProc = void (*)(resbuf_16* chain);
constexpr const char* openDatabase = "kvzOpenDatabase";
constexpr const char* deleteDatabase = "kvzDeleteDatabase";
constexpr const char* constructBytes = "kvzConstructByteArray";
constexpr const char* destructBytes = "kvzDestructByteArray";
constexpr const char* constructChars = "kvzConstructCharArray";
constexpr const char* destructChars = "kvzDestructCharArray";
constexpr const char* createDatabase = "kvzCreateDatabase";
constexpr const char* constructUnsigned = "kvzConstructUnsignedArray";
constexpr const char* destructUnsigned = "kvzDestructUnsignedArray";
constexpr const char* convertRbArray = "kvzConvertRbArray";
constexpr const char* freeResbuf = "kvzFreeResbuf";
}  // namespace exports

}  // namespace kvzDatabase
