// The filer through which an object writes out (dwgOut) and reads back
// (dwgIn) its state: every value in order, object references as ids of the
// kind of reference they are. A filer derived from GcDbDwgFiler2 that maps
// ids on the way back re-points an object's references.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gcdb/GcDbHandle.h"
#include "gcdb/GcDbObjectId.h"
#include "gcdb/GcErrorStatus.h"
#include "gcdb/GcRxObject.h"
#include "gcdb/GcString.h"
#include "gcdb/MXPLInterface.h"
#include "gcdb/gds.h"
#include "gcdb/GcDbScale3d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeVector2d.h"
#include "gcge/GcGeVector3d.h"

namespace Gcad {
using Boolean = int;
}

namespace GcDb {
enum FilerType : int {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9
};
enum FilerSeekType : int { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };
enum MaintenanceReleaseVersion : int { kMReleaseCurrent = 0 };
}  // namespace GcDb

class GcDbAuditInfo;
class GcDbIdRefQueue;
// Nothing to control in this host; kept for the filer's interface.
class GcDbFilerController {};

class GcDbDwgFiler2 : public GcRxObject, public MXPLInterface {
public:
  void* getMXPLLink() const override { return MXPLInterface::getMXPLLink(); }
  ~GcDbDwgFiler2() override = default;
  GCRX_DECLARE_MEMBERS(GcDbDwgFiler2);
  virtual GcRxObject* gcClone() const { return nullptr; }
  virtual Gcad::ErrorStatus copyFrom(const GcRxObject* /*other*/) { return Gcad::eNotApplicable; }
  virtual bool isEqualTo(const GcRxObject* other) const { return other == this; }
  virtual int comparedTo(const GcRxObject* /*other*/) const { return 0; }
  virtual GcRxObject* subQueryX(const GcRxClass* protocolClass) const { return queryX(protocolClass); }
  virtual bool usesReferences() const { return false; }

  virtual Gcad::ErrorStatus resetFilerStatus() = 0;
  virtual Gcad::ErrorStatus filerStatus() const = 0;
  virtual GcDb::FilerType filerType() const = 0;
  virtual void setFilerStatus(Gcad::ErrorStatus status) = 0;

  virtual Gcad::ErrorStatus readHardOwnershipId(GcDbObjectId* id) = 0;
  virtual Gcad::ErrorStatus writeHardOwnershipId(const GcDbObjectId& id) = 0;
  virtual Gcad::ErrorStatus readSoftOwnershipId(GcDbObjectId* id) = 0;
  virtual Gcad::ErrorStatus writeSoftOwnershipId(const GcDbObjectId& id) = 0;
  virtual Gcad::ErrorStatus readHardPointerId(GcDbObjectId* id) = 0;
  virtual Gcad::ErrorStatus writeHardPointerId(const GcDbObjectId& id) = 0;
  virtual Gcad::ErrorStatus readSoftPointerId(GcDbObjectId* id) = 0;
  virtual Gcad::ErrorStatus writeSoftPointerId(const GcDbObjectId& id) = 0;

  virtual Gcad::ErrorStatus readInt8(std::int8_t* value) = 0;
  virtual Gcad::ErrorStatus writeInt8(std::int8_t value) = 0;
  virtual Gcad::ErrorStatus readString(GcString* value) = 0;
  virtual Gcad::ErrorStatus writeString(const GcString& value) = 0;
  virtual Gcad::ErrorStatus readBChunk(gds_binary* chunk) = 0;
  virtual Gcad::ErrorStatus writeBChunk(const gds_binary& chunk) = 0;
  virtual Gcad::ErrorStatus readGcDbHandle(GcDbHandle* handle) = 0;
  virtual Gcad::ErrorStatus writeGcDbHandle(const GcDbHandle& handle) = 0;
  virtual Gcad::ErrorStatus readInt64(std::int64_t* value) = 0;
  virtual Gcad::ErrorStatus writeInt64(std::int64_t value) = 0;
  virtual Gcad::ErrorStatus readUInt64(std::uint64_t* value) = 0;
  virtual Gcad::ErrorStatus writeUInt64(std::uint64_t value) = 0;
  virtual Gcad::ErrorStatus readInt32(std::int32_t* value) = 0;
  virtual Gcad::ErrorStatus writeInt32(std::int32_t value) = 0;
  virtual Gcad::ErrorStatus readInt16(std::int16_t* value) = 0;
  virtual Gcad::ErrorStatus writeInt16(std::int16_t value) = 0;
  virtual Gcad::ErrorStatus readUInt32(std::uint32_t* value) = 0;
  virtual Gcad::ErrorStatus writeUInt32(std::uint32_t value) = 0;
  virtual Gcad::ErrorStatus readUInt16(std::uint16_t* value) = 0;
  virtual Gcad::ErrorStatus writeUInt16(std::uint16_t value) = 0;
  virtual Gcad::ErrorStatus readUInt8(std::uint8_t* value) = 0;
  virtual Gcad::ErrorStatus writeUInt8(std::uint8_t value) = 0;
  virtual Gcad::ErrorStatus readBoolean(Gcad::Boolean* value) = 0;
  virtual Gcad::ErrorStatus writeBoolean(Gcad::Boolean value) = 0;
  virtual Gcad::ErrorStatus readBool(bool* value) = 0;
  virtual Gcad::ErrorStatus writeBool(bool value) = 0;
  virtual Gcad::ErrorStatus readDouble(double* value) = 0;
  virtual Gcad::ErrorStatus writeDouble(double value) = 0;
  virtual Gcad::ErrorStatus readPoint2d(GcGePoint2d* value) = 0;
  virtual Gcad::ErrorStatus writePoint2d(const GcGePoint2d& value) = 0;
  virtual Gcad::ErrorStatus readPoint3d(GcGePoint3d* value) = 0;
  virtual Gcad::ErrorStatus writePoint3d(const GcGePoint3d& value) = 0;
  virtual Gcad::ErrorStatus readVector2d(GcGeVector2d* value) = 0;
  virtual Gcad::ErrorStatus writeVector2d(const GcGeVector2d& value) = 0;
  virtual Gcad::ErrorStatus readVector3d(GcGeVector3d* value) = 0;
  virtual Gcad::ErrorStatus writeVector3d(const GcGeVector3d& value) = 0;
  virtual Gcad::ErrorStatus readScale3d(GcGeScale3d* value) = 0;
  virtual Gcad::ErrorStatus writeScale3d(const GcGeScale3d& value) = 0;
  virtual Gcad::ErrorStatus readBytes(void* buffer, std::size_t length) = 0;
  virtual Gcad::ErrorStatus writeBytes(const void* buffer, std::size_t length) = 0;

  virtual std::int64_t tell() const = 0;
  virtual Gcad::ErrorStatus seek(std::int64_t offset, int method) = 0;
  virtual Gcad::ErrorStatus dwgVersion(int& version, GcDb::MaintenanceReleaseVersion& release) const {
    version = 31;
    release = GcDb::kMReleaseCurrent;
    return Gcad::eOk;
  }
  virtual Gcad::ErrorStatus readAddress(void** address) = 0;
  virtual Gcad::ErrorStatus writeAddress(const void* address) = 0;
  virtual Gcad::ErrorStatus addReferences(GcDbIdRefQueue& /*queue*/) { return Gcad::eOk; }
  virtual GcDbAuditInfo* gcGetAuditInfo() const { return nullptr; }
  virtual GcDbFilerController& gcController() const;
  virtual Gcad::ErrorStatus readChar(std::int8_t* value) = 0;
  virtual Gcad::ErrorStatus writeChar(std::int8_t value) = 0;
};
