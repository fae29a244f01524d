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

namespace kvzDatabase {

namespace Helper {

// Byte arrays that the library hands out; only the library frees them.
struct vlArraySharedAllocator_byte {
  // Null for a count of 0 or while the module is not loaded.
  static unsigned char* constructArray(std::size_t count);
  // Frees an array made by constructArray; null is ignored.
  static void destructArray(unsigned char* data, std::size_t count);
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
struct TRouteItem {
  void* user;       // the caller's pointer
  unsigned itemId;  // numeric id of the item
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
    eStopped = 10,     // an enumeration stopped by its callback
  };

  // A database object for an existing file (path in code page 1250, the
  // home system's form). Null when the file cannot be opened: it does not
  // exist, or the path is not usable. `messaging` is the initial state of
  // EnableExceptionMessaging. Null while the module is not loaded.
  static Database* openDatabase(const char* path, bool messaging);
  // Closes and frees a database object; null is ignored.
  static void deleteDatabase(Database* database);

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
  // of the list's. Items by numeric id.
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
constexpr const char* openDatabase = "kvzOpenDatabase";
constexpr const char* deleteDatabase = "kvzDeleteDatabase";
constexpr const char* constructBytes = "kvzConstructByteArray";
constexpr const char* destructBytes = "kvzDestructByteArray";
constexpr const char* constructChars = "kvzConstructCharArray";
constexpr const char* destructChars = "kvzDestructCharArray";
}  // namespace exports

}  // namespace kvzDatabase
