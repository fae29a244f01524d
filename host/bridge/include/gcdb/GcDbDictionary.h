// Dictionaries (named entries of objects), extended records and layouts.
// Keys are compared without regard to case and keep the case they were
// given.
#pragma once

#include "gcdb/GcDbObject.h"
#include "gcdb/GcString.h"
#include "gcge/GcGePoint2d.h"

class GcDbDictionaryIterator;

class GcDbDictionary : public GcDbObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbDictionary);
  GcDbDictionary();

  Gcad::ErrorStatus getAt(const GcChar* key, GcDbObject*& entry, GcDb::OpenMode mode) const;
  Gcad::ErrorStatus getAt(const GcChar* key, GcDbObjectId& id) const;
  Gcad::ErrorStatus nameAt(GcDbObjectId id, GcChar*& key) const;
  Gcad::ErrorStatus nameAt(GcDbObjectId id, GcString& key) const;
  bool has(const GcChar* key) const;
  bool has(GcDbObjectId id) const;
  int numEntries() const;

  // Adds or replaces the entry (a replaced entry is erased). An object not
  // yet in the database is added to it; the dictionary becomes its owner.
  Gcad::ErrorStatus setAt(const GcChar* key, GcDbObject* entry, GcDbObjectId& id);
  // Removes the entry without erasing it; its owner becomes null.
  Gcad::ErrorStatus remove(const GcChar* key);
  Gcad::ErrorStatus remove(const GcChar* key, GcDbObjectId& id);
  Gcad::ErrorStatus remove(GcDbObjectId id);
  bool setName(const GcChar* oldKey, const GcChar* newKey);

  GcDbDictionaryIterator* newIterator() const;

  // Entries as hard owners (360) rather than soft owners (350).
  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool hard);
  GcDb::DuplicateRecordCloning mergeStyle() const;
  void setMergeStyle(GcDb::DuplicateRecordCloning style);

  // The bridge's own: position of a key among the data groups (-1).
  int entryIndex(std::string_view utf8Key) const;
  vl::db::Stub* entryStub(std::string_view utf8Key) const;
  // Adds or replaces an entry without the checks of setAt.
  void putEntry(std::string_view utf8Key, vl::db::Stub* entry);
};

class GcDbDictionaryIterator {
public:
  explicit GcDbDictionaryIterator(const GcDbDictionary* dict);
  const GcChar* name() const;
  GcDbObjectId objectId() const;
  Gcad::ErrorStatus getObject(GcDbObject*& object, GcDb::OpenMode mode) const;
  bool done() const;
  bool next();

private:
  void skipGaps();
  const GcDbDictionary* m_dict;
  int m_pos = 0;
  mutable std::u16string m_name;
};

// The default-carrying dictionary (plot style names).
class GcDbDictionaryWithDefault : public GcDbDictionary {
public:
  GCRX_DECLARE_MEMBERS(GcDbDictionaryWithDefault);
  GcDbDictionaryWithDefault();
};

class GcDbXrecord : public GcDbObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbXrecord);
  GcDbXrecord();

  // The record's data as a new chain (object references as entity names).
  Gcad::ErrorStatus rbChain(gds_resbuf** chain, GcDbDatabase* db = nullptr) const;
  Gcad::ErrorStatus setFromRbChain(const gds_resbuf& chain, GcDbDatabase* db = nullptr);
  GcDb::DuplicateRecordCloning mergeStyle() const;
  void setMergeStyle(GcDb::DuplicateRecordCloning style);
};

class GcDbPlotSettings : public GcDbObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbPlotSettings);
  GcDbPlotSettings();
};

class GcDbLayout : public GcDbPlotSettings {
public:
  GCRX_DECLARE_MEMBERS(GcDbLayout);
  GcDbLayout();

  GcDbObjectId getBlockTableRecordId() const;
  Gcad::ErrorStatus setBlockTableRecordId(GcDbObjectId block);
  Gcad::ErrorStatus getLayoutName(const GcChar*& name) const;
  Gcad::ErrorStatus setLayoutName(const GcChar* name);
  int getTabOrder() const;
  void setTabOrder(int order);

private:
  mutable std::u16string m_name;
};

// An object that only keeps a place in a dictionary.
class GcDbPlaceHolder : public GcDbObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbPlaceHolder);
};

// An object of a class the host does not model: its groups are kept as
// they came, so that it survives a save.
class GcDbGenericObject : public GcDbObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbGenericObject);
  std::string_view dxfTypeName() const { return m_type; }
  // Gives the object the runtime class of its type (named after the type,
  // derived from this class), so that isA()->dxfName() tells the type.
  void setDxfTypeName(std::string_view type);

protected:
  void copyDataTo(GcDbObject* target) const override;

private:
  std::string m_type;
  GcRxClass* m_class = nullptr;
};
