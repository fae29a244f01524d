// A drawing database: its objects by handle, symbol tables, named-objects
// dictionary, drawing variables and current values, drawing files, object
// copying and transactions.
//
// Drawing files are ASCII DXF. A file named as a DWG drawing holds the same
// DXF content: this host reads and writes no other format.
#pragma once

#include <string>

#include "gcdb/GcCmColor.h"
#include "gcdb/GcDbObject.h"
#include "gcdb/GcString.h"
#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeVector3d.h"

class GcDbBlockTable;
class GcDbLayerTable;
class GcDbLinetypeTable;
class GcDbTextStyleTable;
class GcDbDimStyleTable;
class GcDbRegAppTable;
class GcDbUCSTable;
class GcDbViewTable;
class GcDbViewportTable;
class GcDbSymbolTable;
class GcDbDictionary;
class GcDbTransactionManager;
class GcDbDatabaseReactor;
class GcDbIdMapping;
class GcDbEntity;

namespace GcDb {
// Versions of drawing files; every version is written as DXF of release 2010.
enum DwgVersion : int { kDHL_MC0_0 = 0, kDHL_1015 = 23, kDHL_1018 = 25, kDHL_1021 = 27, kDHL_1024 = 29, kDHL_1027 = 31, kDHL_CURRENT = 31 };
enum UnitsValue : int { kUnitsUndefined = 0, kUnitsInches = 1, kUnitsFeet = 2, kUnitsMiles = 3, kUnitsMillimeters = 4, kUnitsCentimeters = 5, kUnitsMeters = 6, kUnitsKilometers = 7 };
}  // namespace GcDb

// File sharing of readDwgFile (the home system's share flags).
constexpr int _SH_DENYRW = 0x10;
constexpr int _SH_DENYWR = 0x20;
constexpr int _SH_DENYRD = 0x30;
constexpr int _SH_DENYNO = 0x40;

class GcDbDatabase : public GcRxObject {
public:
  GCRX_DECLARE_MEMBERS(GcDbDatabase);
  // Without a default drawing the database is empty until a file is read
  // into it.
  explicit GcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~GcDbDatabase() override;
  GcDbDatabase(const GcDbDatabase&) = delete;
  GcDbDatabase& operator=(const GcDbDatabase&) = delete;

  // Drawing files. Reading replaces the content; a file that cannot be read
  // leaves the database as it was and tells why (fileErrorText).
  Gcad::ErrorStatus readDwgFile(const GcChar* fileName, int shareMode = _SH_DENYWR,
                                bool allowCPConversion = false, const GcChar* password = nullptr);
  Gcad::ErrorStatus dxfIn(const GcChar* fileName, const GcChar* logFile = nullptr);
  Gcad::ErrorStatus saveAs(const GcChar* fileName, GcDb::DwgVersion version = GcDb::kDHL_CURRENT);
  Gcad::ErrorStatus save();
  // precision: decimal places of reals (16 writes every real exactly).
  Gcad::ErrorStatus dxfOut(const GcChar* fileName, int precision = 16,
                           GcDb::DwgVersion version = GcDb::kDHL_CURRENT, bool saveThumbnail = false);
  Gcad::ErrorStatus getFilename(const GcChar*& fileName) const;
  const GcString& fileErrorText() const;

  // Tables and dictionaries.
  Gcad::ErrorStatus getBlockTable(GcDbBlockTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getLayerTable(GcDbLayerTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getLinetypeTable(GcDbLinetypeTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getTextStyleTable(GcDbTextStyleTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getDimStyleTable(GcDbDimStyleTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getRegAppTable(GcDbRegAppTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getUCSTable(GcDbUCSTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getViewTable(GcDbViewTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getViewportTable(GcDbViewportTable*& table, GcDb::OpenMode mode = GcDb::kForRead);
  Gcad::ErrorStatus getNamedObjectsDictionary(GcDbDictionary*& dict, GcDb::OpenMode mode = GcDb::kForRead);
  GcDbObjectId blockTableId() const;
  GcDbObjectId layerTableId() const;
  GcDbObjectId linetypeTableId() const;
  GcDbObjectId textStyleTableId() const;
  GcDbObjectId dimStyleTableId() const;
  GcDbObjectId regAppTableId() const;
  GcDbObjectId UCSTableId() const;
  GcDbObjectId viewTableId() const;
  GcDbObjectId viewportTableId() const;
  GcDbObjectId namedObjectsDictionaryId() const;
  GcDbObjectId layoutDictionaryId() const;
  GcDbObjectId byLayerLinetype() const;
  GcDbObjectId byBlockLinetype() const;
  GcDbObjectId continuousLinetype() const;
  GcDbObjectId layerZero() const;
  GcDbObjectId modelSpaceId() const;
  GcDbObjectId paperSpaceId() const;
  // Model space while TILEMODE is 1, else paper space.
  GcDbObjectId currentSpaceId() const;

  // Objects by handle. With createIfNotFound a handle that names nothing
  // yet gets an id that a later object of that handle will use.
  Gcad::ErrorStatus getGcDbObjectId(GcDbObjectId& id, bool createIfNotFound,
                                    const GcDbHandle& handle, std::uint32_t xRefId = 0);
  // Adds an object that is not an entity; its owner is the caller's to set.
  Gcad::ErrorStatus addGcDbObject(GcDbObjectId& id, GcDbObject* object);
  Gcad::ErrorStatus addGcDbObject(GcDbObject* object) {
    GcDbObjectId id;
    return addGcDbObject(id, object);
  }
  GcDbHandle handseed() const;

  // Current values of the drawing.
  GcDbObjectId clayer() const;
  Gcad::ErrorStatus setClayer(GcDbObjectId layer);
  GcCmColor cecolor() const;
  Gcad::ErrorStatus setCecolor(const GcCmColor& color);
  GcDbObjectId celtype() const;
  Gcad::ErrorStatus setCeltype(GcDbObjectId linetype);
  double celtscale() const;
  Gcad::ErrorStatus setCeltscale(double scale);
  int celweight() const;
  Gcad::ErrorStatus setCelweight(int weight);
  GcDbObjectId textstyle() const;
  Gcad::ErrorStatus setTextstyle(GcDbObjectId style);
  GcDbObjectId dimstyle() const;
  Gcad::ErrorStatus setDimstyle(GcDbObjectId style);
  // Takes the dimension variables of the drawing from a dimension style.
  Gcad::ErrorStatus setDimstyleData(GcDbObjectId style);
  double ltscale() const;
  Gcad::ErrorStatus setLtscale(double scale);
  double textsize() const;
  Gcad::ErrorStatus setTextsize(double size);
  bool tilemode() const;
  Gcad::ErrorStatus setTilemode(bool tilemode);
  int insunits() const;
  Gcad::ErrorStatus setInsunits(int units);
  double pdsize() const;
  int pdmode() const;
  bool psltscale() const;
  Gcad::ErrorStatus setPsltscale(bool on);
  double userr1() const;
  double userr2() const;
  double userr3() const;
  double userr4() const;
  double userr5() const;
  int useri1() const;
  int useri2() const;
  int useri3() const;
  int useri4() const;
  int useri5() const;
  Gcad::ErrorStatus setUserr1(double v);
  Gcad::ErrorStatus setUserr2(double v);
  Gcad::ErrorStatus setUserr3(double v);
  Gcad::ErrorStatus setUserr4(double v);
  Gcad::ErrorStatus setUserr5(double v);
  Gcad::ErrorStatus setUseri1(int v);
  Gcad::ErrorStatus setUseri2(int v);
  Gcad::ErrorStatus setUseri3(int v);
  Gcad::ErrorStatus setUseri4(int v);
  Gcad::ErrorStatus setUseri5(int v);
  double dimscale() const;
  double dimtxt() const;
  double dimexo() const;
  double dimdle() const;
  double dimexe() const;
  double dimgap() const;
  double dimasz() const;
  double dimlfac() const;
  bool dimse1() const;
  bool dimse2() const;
  GcGePoint3d insbase() const;
  GcGePoint2d limmin() const;
  GcGePoint2d limmax() const;
  Gcad::ErrorStatus setLimmin(const GcGePoint2d& p);
  Gcad::ErrorStatus setLimmax(const GcGePoint2d& p);
  // The user coordinate system of model space and of paper space.
  GcGePoint3d ucsorg() const;
  GcGeVector3d ucsxdir() const;
  GcGeVector3d ucsydir() const;
  GcGePoint3d pucsorg() const;
  GcGeVector3d pucsxdir() const;
  GcGeVector3d pucsydir() const;
  Gcad::ErrorStatus setUcs(const GcGePoint3d& origin, const GcGeVector3d& xAxis,
                           const GcGeVector3d& yAxis);
  Gcad::ErrorStatus setPucs(const GcGePoint3d& origin, const GcGeVector3d& xAxis,
                            const GcGeVector3d& yAxis);

  // Loads one linetype (or "*" for all) from a linetype definition file.
  Gcad::ErrorStatus loadLineTypeFile(const GcChar* linetypeName, const GcChar* fileName);

  // Copying between databases. insert with a transform merges the source's
  // model space and its definitions into this database; insert with a name
  // makes the source's model space a block definition of that name.
  Gcad::ErrorStatus insert(const GcGeMatrix3d& xform, GcDbDatabase* source,
                           bool preserveSourceDatabase = true);
  Gcad::ErrorStatus insert(GcDbObjectId& blockId, const GcChar* blockName, GcDbDatabase* source,
                           bool preserveSourceDatabase = true);
  // Copies the entities into the model space of the output database (a new
  // one when output is null on entry), moved so that base lands at the origin.
  Gcad::ErrorStatus wblock(GcDbDatabase*& output, const GcDbObjectIdArray& ids,
                           const GcGePoint3d& base);
  Gcad::ErrorStatus wblock(GcDbDatabase* output, const GcDbObjectIdArray& ids,
                           const GcGePoint3d& base, GcDb::DuplicateRecordCloning drc);
  // Copies objects (with what they own) into the owner, filling the mapping.
  Gcad::ErrorStatus deepCloneObjects(const GcDbObjectIdArray& ids, GcDbObjectId owner,
                                     GcDbIdMapping& mapping, bool deferXlation = false);
  Gcad::ErrorStatus wblockCloneObjects(const GcDbObjectIdArray& ids, GcDbObjectId owner,
                                       GcDbIdMapping& mapping, GcDb::DuplicateRecordCloning drc,
                                       bool deferXlation = false);

  GcDbTransactionManager* transactionManager() const;

  void addReactor(GcDbDatabaseReactor* reactor) const;
  void removeReactor(GcDbDatabaseReactor* reactor) const;

  // The bridge's own.
  vl::db::DatabaseImpl* impl() const { return m_impl; }
  // Reads drawing-file text (see gcdb/DxfText.h).
  Gcad::ErrorStatus readText(std::string_view text, GcString& error);

private:
  vl::db::DatabaseImpl* m_impl;
};

// The application services of the host: the working database.
class GcDbHostApplicationServices : public GcRxObject {
public:
  GcDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(GcDbDatabase* db) { m_working = db; }
  // Units of the host's hatch patterns and linetypes (0 imperial, 1 metric).
  int measurement() const { return m_measurement; }
  void setMeasurement(int m) { m_measurement = m; }

private:
  GcDbDatabase* m_working = nullptr;
  int m_measurement = 1;
};

GcDbHostApplicationServices* gcdbHostApplicationServices();
