// The base of every drawing object: identity, owner, open state, erased
// flag, extended data, extension dictionary and persistent reactors, and the
// group data that the typed classes read and write.
//
// Objects of a database are opened (gcdbOpenObject) for read, write or
// notify and closed again; the database owns them. An object made with new
// belongs to the caller until it is added to a database.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "gcdb/GcChar.h"
#include "gcdb/GcDbGroups.h"
#include "gcdb/GcDbHandle.h"
#include "gcdb/GcDbObjectId.h"
#include "gcdb/GcErrorStatus.h"
#include "gcdb/GcRxObject.h"
#include "gcdb/gds.h"

class GcDbDatabase;
class GcDbDwgFiler2;
class GcDbIdMapping;

namespace GcDb {
enum OpenMode : int { kForRead = 0, kForWrite = 1, kForNotify = 2 };
enum DuplicateRecordCloning : int {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5
};
enum DeepCloneType : int { kDcCopy = 0, kDcExplode = 1, kDcBlock = 2, kDcXrefBind = 3, kDcSymTableMerge = 4, kDcInsert = 6, kDcWblock = 7, kDcObjects = 8 };
}  // namespace GcDb

namespace vl::db {
struct ObjectExtras;
class DatabaseImpl;
}  // namespace vl::db

class GcDbObject : public GcRxObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbObject);
  GcDbObject();
  ~GcDbObject() override;
  GcDbObject(const GcDbObject&) = delete;
  GcDbObject& operator=(const GcDbObject&) = delete;

  // An object made while its database reads a file lives in the database's
  // arena with its group data (vl::db::Arena::Placement); any other on the
  // heap. delete runs the destructor either way and frees heap storage; the
  // arena's storage goes with the database.
  static void* operator new(std::size_t size);
  static void operator delete(GcDbObject* object, std::destroying_delete_t);
  static void operator delete(void* storage) noexcept;  // a constructor that failed

  // Identity.
  GcDbObjectId objectId() const;
  GcDbObjectId id() const { return objectId(); }
  GcDbObjectId ownerId() const;
  Gcad::ErrorStatus gcSetOwnerId(GcDbObjectId owner);
  Gcad::ErrorStatus setOwnerId(GcDbObjectId owner) { return gcSetOwnerId(owner); }
  GcDbDatabase* database() const;
  GcDbHandle objectHandle() const;
  void getGcDbHandle(GcDbHandle& handle) const { handle = objectHandle(); }

  // Open state.
  Gcad::ErrorStatus close();
  Gcad::ErrorStatus cancel() { return close(); }
  Gcad::ErrorStatus upgradeOpen();
  Gcad::ErrorStatus downgradeOpen();
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isNewObject() const;
  bool isModified() const;
  Gcad::ErrorStatus assertReadEnabled() const;
  Gcad::ErrorStatus assertWriteEnabled();

  // Erasing: an erased object stays in its database until it is saved and
  // can be brought back with erase(false).
  Gcad::ErrorStatus erase(bool erasing = true);
  bool isErased() const;

  // Extended data: chains from the 1001 record of an application on;
  // without an application name, the data of every application.
  gds_resbuf* xData(const GcChar* appName = nullptr) const;
  Gcad::ErrorStatus setXData(const gds_resbuf* chain);

  GcDbObjectId extensionDictionary() const;
  Gcad::ErrorStatus createExtensionDictionary();
  // Only an empty extension dictionary is released.
  Gcad::ErrorStatus releaseExtensionDictionary();

  void gcAddPersistentReactor(GcDbObjectId reactor);
  void addPersistentReactor(GcDbObjectId reactor) { gcAddPersistentReactor(reactor); }
  Gcad::ErrorStatus gcRemovePersistentReactor(GcDbObjectId reactor);
  Gcad::ErrorStatus removePersistentReactor(GcDbObjectId reactor) { return gcRemovePersistentReactor(reactor); }
  bool hasPersistentReactor(GcDbObjectId reactor) const;
  GcDbObjectIdArray persistentReactors() const;

  // The object's state through a filer: every value in order, references as
  // object ids, so that an id translation can re-point them on the way back.
  Gcad::ErrorStatus dwgOut(GcDbDwgFiler2* filer) const;
  Gcad::ErrorStatus dwgIn(GcDbDwgFiler2* filer);
  virtual Gcad::ErrorStatus dwgOutFields(GcDbDwgFiler2* filer) const;
  virtual Gcad::ErrorStatus dwgInFields(GcDbDwgFiler2* filer);

  // A copy outside any database: same data, extended data and class.
  virtual GcRxObject* gcClone() const;
  GcRxObject* clone() const override { return gcClone(); }

  // The group data behind the typed accessors (the bridge's own use).
  const vl::db::GroupList& groups() const { return m_data; }
  vl::db::GroupList& groups() { return m_data; }
  vl::db::Stub* stub() const { return m_stub; }
  vl::db::ObjectExtras* extras() const { return m_extras; }
  vl::db::ObjectExtras& ensureExtras();
  void attach(vl::db::Stub* stub) { m_stub = stub; }
  std::uint8_t openCount() const { return m_readers; }
  std::uint8_t openMode() const { return m_mode; }
  void setOpen(std::uint8_t mode, std::uint8_t readers) { m_mode = mode; m_readers = readers; }
  void markModified() { m_state |= kModified; }
  // Closed and unchanged, without notifications (objects read from a file).
  void settle() { m_mode = 0; m_readers = 0; m_state = 0; }

protected:
  // Copies what a clone of this class shares with the original.
  virtual void copyDataTo(GcDbObject* target) const;
  // Write access with the state check every setter makes.
  bool writable();

  vl::db::Stub* m_stub = nullptr;
  vl::db::GroupList m_data;
  vl::db::ObjectExtras* m_extras = nullptr;
  std::uint8_t m_mode = 0;     // 0 closed, 1 read, 2 write, 3 notify
  std::uint8_t m_readers = 0;
  std::uint8_t m_state = 0;
  bool m_placed = false;       // made in a database's arena

public:
  static constexpr std::uint8_t kModified = 1;
  static constexpr std::uint8_t kNew = 2;
  friend class vl::db::DatabaseImpl;
};

// Opening by id. openErased lets an erased object be opened.
Gcad::ErrorStatus gcdbOpenObject(GcDbObject*& object, GcDbObjectId id, GcDb::OpenMode mode,
                                 bool openErased = false);

template <class T>
Gcad::ErrorStatus gcdbOpenObject(T*& object, GcDbObjectId id, GcDb::OpenMode mode,
                                 bool openErased = false) {
  GcDbObject* base = nullptr;
  object = nullptr;
  Gcad::ErrorStatus es = gcdbOpenObject(base, id, mode, openErased);
  if (es != Gcad::eOk) return es;
  object = T::cast(base);
  if (!object) {
    base->close();
    return Gcad::eNotThatKindOfClass;
  }
  return Gcad::eOk;
}
