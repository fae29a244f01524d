// Symbol tables and their records: blocks, layers, linetypes, text styles,
// dimension styles, applications, coordinate systems, views, viewports.
// Record names are compared without regard to case.
#pragma once

#include <vector>

#include "gcdb/GcCmColor.h"
#include "gcdb/GcDbEntity.h"
#include "gcdb/GcDbObject.h"
#include "gcdb/GcString.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeVector3d.h"

class GcDbSymbolTableRecord;
class GcDbSymbolTableIterator;
class GcDbBlockTableRecordIterator;
class GcDbBlockReference;

class GcDbSymbolTable : public GcDbObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbSymbolTable);

  // The record of a name; erased records only with openErased.
  Gcad::ErrorStatus getAt(const GcChar* name, GcDbSymbolTableRecord*& record, GcDb::OpenMode mode,
                          bool openErased = false) const;
  Gcad::ErrorStatus getAt(const GcChar* name, GcDbObjectId& id, bool getErased = false) const;
  bool has(const GcChar* name) const;
  bool has(GcDbObjectId id) const;
  // Adds a new record; a name that the table holds gives eDuplicateRecordName.
  Gcad::ErrorStatus add(GcDbSymbolTableRecord* record);
  Gcad::ErrorStatus add(GcDbObjectId& id, GcDbSymbolTableRecord* record);
  Gcad::ErrorStatus newIterator(GcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  // The bridge's own: the records in order, and the look-up by name.
  const std::vector<vl::db::Stub*>& records() const { return m_records; }
  vl::db::Stub* find(std::string_view utf8Name, bool erasedToo = false) const;
  void insertRecord(vl::db::Stub* record);
  void renameRecord(vl::db::Stub* record, std::string_view oldName);
  // The DXF name of the table ("LAYER", "BLOCK_RECORD" ...).
  virtual const char* tableName() const = 0;
  // The class of the records a table holds.
  virtual GcRxClass* recordClass() const = 0;

protected:
  std::vector<vl::db::Stub*> m_records;
  struct NameIndex;
  NameIndex* m_index = nullptr;

public:
  ~GcDbSymbolTable() override;
};

class GcDbSymbolTableIterator {
public:
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Gcad::ErrorStatus getRecordId(GcDbObjectId& id) const;
  Gcad::ErrorStatus getRecord(GcDbSymbolTableRecord*& record, GcDb::OpenMode mode,
                              bool openErased = false) const;
  template <class T>
  Gcad::ErrorStatus getRecord(T*& record, GcDb::OpenMode mode, bool openErased = false) const {
    GcDbSymbolTableRecord* base = nullptr;
    Gcad::ErrorStatus es = getRecord(base, mode, openErased);
    record = es == Gcad::eOk ? static_cast<T*>(base) : nullptr;
    return es;
  }

private:
  friend class GcDbSymbolTable;
  const GcDbSymbolTable* m_table = nullptr;
  int m_pos = 0;
  bool m_skipDeleted = true;
  void skip(bool forward);
};

class GcDbSymbolTableRecord : public GcDbObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbSymbolTableRecord);

  Gcad::ErrorStatus getName(GcChar*& name) const;  // a new string the caller frees
  Gcad::ErrorStatus getName(GcString& name) const;
  const GcChar* getName() const;  // valid until the record changes
  // A name that another record of the table holds gives eDuplicateRecordName.
  Gcad::ErrorStatus setName(const GcChar* name);
  // Names that come from an external reference ("xref|name").
  bool isDependent() const;
  bool isResolved() const;

  // The bridge's own.
  std::string_view nameUtf8() const;
  int flags() const;
  void setFlags(int flags);
  // The subclass marker of the record's own data.
  virtual const char* recordMarker() const = 0;

protected:
  GcDbSymbolTableRecord();
  mutable std::u16string m_wideName;
};

// ---------------------------------------------------------------------------
// Blocks.

class GcDbBlockTableRecord;

class GcDbBlockTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbBlockTable);
  const char* tableName() const override { return "BLOCK_RECORD"; }
  GcRxClass* recordClass() const override;
};

class GcDbBlockTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbBlockTableRecord);
  GcDbBlockTableRecord();
  ~GcDbBlockTableRecord() override;
  const char* recordMarker() const override { return "AcDbBlockTableRecord"; }

  // Adds an entity at the end of the block; the entity stays open for write.
  Gcad::ErrorStatus appendGcDbEntity(GcDbObjectId& id, GcDbEntity* entity);
  Gcad::ErrorStatus appendGcDbEntity(GcDbEntity* entity) {
    GcDbObjectId id;
    return appendGcDbEntity(id, entity);
  }
  Gcad::ErrorStatus newIterator(GcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  GcGePoint3d origin() const;
  Gcad::ErrorStatus setOrigin(const GcGePoint3d& origin);
  Gcad::ErrorStatus comments(GcChar*& text) const;
  Gcad::ErrorStatus setComments(const GcChar* text);
  Gcad::ErrorStatus pathName(GcChar*& path) const;
  Gcad::ErrorStatus setPathName(const GcChar* path);
  bool isAnonymous() const;
  bool isLayout() const;
  bool hasAttributeDefinitions() const;
  bool isFromExternalReference() const;
  bool isFromOverlayReference() const;
  GcDbObjectId getLayoutId() const;
  Gcad::ErrorStatus setLayoutId(GcDbObjectId layout);
  int blockInsertUnits() const;
  Gcad::ErrorStatus setBlockInsertUnits(int units);
  bool explodable() const;
  // Every block reference of this block in the database.
  Gcad::ErrorStatus getBlockReferenceIds(GcDbObjectIdArray& ids, bool directOnly = true,
                                         bool forceValidity = false) const;

  // The bridge's own: the entities in order, and the BLOCK and ENDBLK
  // objects that frame the definition in drawing files.
  std::vector<vl::db::Stub*>& entities() { return m_entities; }
  // Puts an entity of the database at the end of the list.
  void attachEntity(vl::db::Stub* entity);
  const std::vector<vl::db::Stub*>& entities() const { return m_entities; }
  vl::db::Stub* blockBegin() const { return m_begin; }
  vl::db::Stub* blockEnd() const { return m_end; }
  void setFrame(vl::db::Stub* begin, vl::db::Stub* end);
  // The BLOCK object's data (name, flags, origin ...).
  GcDbEntity* beginEntity() const;
  int blockFlags() const;
  void setBlockFlags(int flags);

protected:
  void copyDataTo(GcDbObject* target) const override;

private:
  std::vector<vl::db::Stub*> m_entities;
  vl::db::Stub* m_begin = nullptr;
  vl::db::Stub* m_end = nullptr;
  GcDbEntity* m_pendingBegin = nullptr;  // the BLOCK entity until the record is added
};

class GcDbBlockTableRecordIterator {
public:
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Gcad::ErrorStatus getEntityId(GcDbObjectId& id) const;
  Gcad::ErrorStatus getEntity(GcDbEntity*& entity, GcDb::OpenMode mode,
                              bool openErased = false) const;
  GcDbBlockTableRecord* blockTableRecord() const { return const_cast<GcDbBlockTableRecord*>(m_block); }

private:
  friend class GcDbBlockTableRecord;
  const GcDbBlockTableRecord* m_block = nullptr;
  int m_pos = 0;
  bool m_skipDeleted = true;
  void skip(bool forward);
};

// ---------------------------------------------------------------------------
// Layers.

class GcDbLayerTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbLayerTable);
  const char* tableName() const override { return "LAYER"; }
  GcRxClass* recordClass() const override;
};

class GcDbLayerTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbLayerTableRecord);
  GcDbLayerTableRecord();
  const char* recordMarker() const override { return "AcDbLayerTableRecord"; }

  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozen() const;
  Gcad::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  Gcad::ErrorStatus setIsPlottable(bool plottable);
  bool VPDFLT() const;
  void setVPDFLT(bool frozenInNewViewports);
  GcCmColor color() const;
  void setColor(const GcCmColor& color);
  GcDb::LineWeight lineWeight() const;
  Gcad::ErrorStatus setLineWeight(GcDb::LineWeight weight);
  GcDbObjectId linetypeObjectId() const;
  Gcad::ErrorStatus setLinetypeObjectId(GcDbObjectId linetype);
  GcChar* description() const;
  Gcad::ErrorStatus setDescription(const GcChar* text);
  bool isInUse() const;
};

// ---------------------------------------------------------------------------
// Linetypes.

class GcDbLinetypeTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbLinetypeTable);
  const char* tableName() const override { return "LTYPE"; }
  GcRxClass* recordClass() const override;
};

class GcDbLinetypeTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbLinetypeTableRecord);
  GcDbLinetypeTableRecord();
  const char* recordMarker() const override { return "AcDbLinetypeTableRecord"; }

  Gcad::ErrorStatus comments(GcChar*& text) const;
  Gcad::ErrorStatus setComments(const GcChar* text);
  int numDashes() const;
  // Replaces the pattern by simple dashes (positive a dash, negative a gap,
  // 0 a dot).
  void setDashes(const std::vector<double>& lengths);
  double dashLengthAt(int index) const;
  double patternLength() const;
};

// ---------------------------------------------------------------------------
// Text styles.

class GcDbTextStyleTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbTextStyleTable);
  const char* tableName() const override { return "STYLE"; }
  GcRxClass* recordClass() const override;
};

class GcDbTextStyleTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbTextStyleTableRecord);
  GcDbTextStyleTableRecord();
  const char* recordMarker() const override { return "AcDbTextStyleTableRecord"; }

  Gcad::ErrorStatus fileName(GcChar*& name) const;
  Gcad::ErrorStatus setFileName(const GcChar* name);
  Gcad::ErrorStatus bigFontFileName(GcChar*& name) const;
  Gcad::ErrorStatus setBigFontFileName(const GcChar* name);
  // The TrueType font description; an empty typeface when the style has none.
  Gcad::ErrorStatus font(GcChar*& typeface, bool& bold, bool& italic, int& charset,
                         int& pitchAndFamily) const;
  Gcad::ErrorStatus setFont(const GcChar* typeface, bool bold, bool italic, int charset,
                            int pitchAndFamily);
  double textSize() const;
  Gcad::ErrorStatus setTextSize(double size);
  double xScale() const;
  Gcad::ErrorStatus setXScale(double factor);
  double obliquingAngle() const;
  Gcad::ErrorStatus setObliquingAngle(double angle);
  double priorSize() const;
  Gcad::ErrorStatus setPriorSize(double size);
  int flagBits() const;
  void setFlagBits(int bits);
  bool isShapeFile() const;
  bool isVertical() const;
};

// ---------------------------------------------------------------------------
// Dimension styles: every dimension variable as a group of the record.

class GcDbDimStyleTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbDimStyleTable);
  const char* tableName() const override { return "DIMSTYLE"; }
  GcRxClass* recordClass() const override;
};

class GcDbDimStyleTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbDimStyleTableRecord);
  GcDbDimStyleTableRecord();
  const char* recordMarker() const override { return "AcDbDimStyleTableRecord"; }

  double dimscale() const;
  Gcad::ErrorStatus setDimscale(double v);
  double dimlfac() const;
  Gcad::ErrorStatus setDimlfac(double v);
  double dimtxt() const;
  Gcad::ErrorStatus setDimtxt(double v);
  double dimasz() const;
  Gcad::ErrorStatus setDimasz(double v);
  double dimexo() const;
  double dimexe() const;
  double dimgap() const;
  double dimdle() const;
  bool dimse1() const;
  bool dimse2() const;
  int dimdsep() const;
  // Any dimension variable by its name (DIMSCALE ...); false when the style
  // does not hold it.
  bool getVariable(const char* name, double& value) const;
  Gcad::ErrorStatus setVariable(const char* name, double value);
};

// ---------------------------------------------------------------------------
// Applications of extended data.

class GcDbRegAppTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbRegAppTable);
  const char* tableName() const override { return "APPID"; }
  GcRxClass* recordClass() const override;
};

class GcDbRegAppTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbRegAppTableRecord);
  GcDbRegAppTableRecord();
  const char* recordMarker() const override { return "AcDbRegAppTableRecord"; }
};

// ---------------------------------------------------------------------------
// Named coordinate systems, views and viewports.

class GcDbUCSTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbUCSTable);
  const char* tableName() const override { return "UCS"; }
  GcRxClass* recordClass() const override;
};

class GcDbUCSTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbUCSTableRecord);
  GcDbUCSTableRecord();
  const char* recordMarker() const override { return "AcDbUCSTableRecord"; }
  GcGePoint3d origin() const;
  void setOrigin(const GcGePoint3d& p);
  GcGeVector3d xAxis() const;
  void setXAxis(const GcGeVector3d& v);
  GcGeVector3d yAxis() const;
  void setYAxis(const GcGeVector3d& v);
};

class GcDbViewTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbViewTable);
  const char* tableName() const override { return "VIEW"; }
  GcRxClass* recordClass() const override;
};

class GcDbViewTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbViewTableRecord);
  GcDbViewTableRecord();
  const char* recordMarker() const override { return "AcDbViewTableRecord"; }
};

class GcDbViewportTable : public GcDbSymbolTable {
public:
  GCRX_DECLARE_MEMBERS(GcDbViewportTable);
  const char* tableName() const override { return "VPORT"; }
  GcRxClass* recordClass() const override;
};

class GcDbViewportTableRecord : public GcDbSymbolTableRecord {
public:
  GCRX_DECLARE_MEMBERS(GcDbViewportTableRecord);
  GcDbViewportTableRecord();
  const char* recordMarker() const override { return "AcDbViewportTableRecord"; }
  GcGePoint2d centerPoint() const;
  void setCenterPoint(const GcGePoint2d& p);
  double height() const;
  void setHeight(double h);
};

// Look-ups of records by name in the working database (or the one given).
namespace GcDbSymbolUtilities {
Gcad::ErrorStatus getBlockId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db = nullptr);
Gcad::ErrorStatus getLayerId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db = nullptr);
Gcad::ErrorStatus getLinetypeId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db = nullptr);
Gcad::ErrorStatus getTextStyleId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db = nullptr);
Gcad::ErrorStatus getDimStyleId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db = nullptr);
Gcad::ErrorStatus getRegAppId(GcDbObjectId& id, const GcChar* name, GcDbDatabase* db = nullptr);
}  // namespace GcDbSymbolUtilities
