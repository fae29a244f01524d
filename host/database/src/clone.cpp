#include "database_impl.h"
#include "gcdb/GcDbIdMapping.h"

Gcad::ErrorStatus GcDbDatabase::loadLineTypeFile(const GcChar*, const GcChar*) { return Gcad::eNotImplementedYet; }
Gcad::ErrorStatus GcDbDatabase::insert(const GcGeMatrix3d&, GcDbDatabase*, bool) { return Gcad::eNotImplementedYet; }
Gcad::ErrorStatus GcDbDatabase::insert(GcDbObjectId&, const GcChar*, GcDbDatabase*, bool) { return Gcad::eNotImplementedYet; }
Gcad::ErrorStatus GcDbDatabase::wblock(GcDbDatabase*&, const GcDbObjectIdArray&, const GcGePoint3d&) { return Gcad::eNotImplementedYet; }
Gcad::ErrorStatus GcDbDatabase::wblock(GcDbDatabase*, const GcDbObjectIdArray&, const GcGePoint3d&, GcDb::DuplicateRecordCloning) { return Gcad::eNotImplementedYet; }
Gcad::ErrorStatus GcDbDatabase::deepCloneObjects(const GcDbObjectIdArray&, GcDbObjectId, GcDbIdMapping&, bool) { return Gcad::eNotImplementedYet; }
Gcad::ErrorStatus GcDbDatabase::wblockCloneObjects(const GcDbObjectIdArray&, GcDbObjectId, GcDbIdMapping&, GcDb::DuplicateRecordCloning, bool) { return Gcad::eNotImplementedYet; }
