// Transactions of a database: objects opened through a transaction stay
// open until it ends; aborting it puts back every object it changed and
// erases the objects it added.
#pragma once

#include <memory>
#include <vector>

#include "gcdb/GcDbObject.h"

class GcTransaction : public GcRxObject {
public:
  GCRX_DECLARE_MEMBERS(GcTransaction);
  Gcad::ErrorStatus getObject(GcDbObject*& object, GcDbObjectId id, GcDb::OpenMode mode,
                              bool openErased = false);
  int numOpenedObjects() const { return static_cast<int>(m_opened.size()); }

  // The bridge's own.
  struct Saved;
  std::vector<GcDbObject*> m_opened;
  std::vector<std::unique_ptr<Saved>> m_saved;
  std::vector<vl::db::Stub*> m_added;
  ~GcTransaction() override;
};

class GcDbTransactionManager : public GcRxObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbTransactionManager);
  explicit GcDbTransactionManager(GcDbDatabase* db) : m_db(db) {}
  ~GcDbTransactionManager() override;

  GcTransaction* startTransaction();
  Gcad::ErrorStatus endTransaction();
  Gcad::ErrorStatus abortTransaction();
  int numActiveTransactions() const { return static_cast<int>(m_stack.size()); }
  GcTransaction* topTransaction() const { return m_stack.empty() ? nullptr : m_stack.back(); }
  Gcad::ErrorStatus getObject(GcDbObject*& object, GcDbObjectId id, GcDb::OpenMode mode,
                              bool openErased = false);

  // The bridge's own: an object about to change, an object just added.
  void aboutToModify(GcDbObject* object);
  void added(vl::db::Stub* stub);
  GcDbDatabase* database() const { return m_db; }

private:
  GcDbDatabase* m_db;
  std::vector<GcTransaction*> m_stack;
};

// The transaction manager of the working database (null without one).
GcDbTransactionManager* gcdbTransactionManager();
