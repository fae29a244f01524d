// Qm2DFilerXlate: an in-memory filer that re-points the references of a
// drawing object in place. The object writes itself out into the filer
// (dwgOut), which records every value as a typed item; it then reads itself
// back (dwgIn) and gets the same values in the same order, except that every
// object id the id mapping of the copy in progress reports as cloned comes
// back as the id of its copy.
//
//   Qm2DFilerXlate xlate;
//   xlate.setIdMapping(&mapping);
//   for each object open for write: xlate.reset(); obj->dwgOut(&xlate); obj->dwgIn(&xlate);
//
// Reads never fail: a read past the end, or of an item of another type,
// leaves its destination alone and still moves on by one item, so that the
// values stay in step with the writes. Every operation answers eOk.
#pragma once

#include <vector>

#include "gcdb/GcDbDwgFiler.h"
#include "gcdb/GcDbIdMapping.h"
#include "services/import/filer_items.h"

class Qm2DFilerXlate : public GcDbDwgFiler2 {
 public:
  Qm2DFilerXlate() = default;
  ~Qm2DFilerXlate() override;
  Qm2DFilerXlate(const Qm2DFilerXlate&) = delete;
  Qm2DFilerXlate& operator=(const Qm2DFilerXlate&) = delete;

  // The class registered under "Qm2DFilerXlate" in the class dictionary,
  // looked up once; the filer is not registered, so this is null.
  GcRxClass* isA() const override;
  GcRxObject* subQueryX(const GcRxClass* protocolClass) const override;

  Gcad::ErrorStatus resetFilerStatus() override;
  Gcad::ErrorStatus filerStatus() const override;
  // kIdXlateFiler while translating ids, else kIdFiler.
  GcDb::FilerType filerType() const override;
  void setFilerStatus(Gcad::ErrorStatus status) override;

  Gcad::ErrorStatus readHardOwnershipId(GcDbObjectId* id) override;
  Gcad::ErrorStatus writeHardOwnershipId(const GcDbObjectId& id) override;
  Gcad::ErrorStatus readSoftOwnershipId(GcDbObjectId* id) override;
  Gcad::ErrorStatus writeSoftOwnershipId(const GcDbObjectId& id) override;
  Gcad::ErrorStatus readHardPointerId(GcDbObjectId* id) override;
  Gcad::ErrorStatus writeHardPointerId(const GcDbObjectId& id) override;
  Gcad::ErrorStatus readSoftPointerId(GcDbObjectId* id) override;
  Gcad::ErrorStatus writeSoftPointerId(const GcDbObjectId& id) override;

  Gcad::ErrorStatus readInt8(std::int8_t* value) override;
  Gcad::ErrorStatus writeInt8(std::int8_t value) override;
  Gcad::ErrorStatus readString(GcString* value) override;
  Gcad::ErrorStatus writeString(const GcString& value) override;
  Gcad::ErrorStatus readBChunk(gds_binary* chunk) override;
  Gcad::ErrorStatus writeBChunk(const gds_binary& chunk) override;
  Gcad::ErrorStatus readGcDbHandle(GcDbHandle* handle) override;
  Gcad::ErrorStatus writeGcDbHandle(const GcDbHandle& handle) override;
  Gcad::ErrorStatus readInt64(std::int64_t* value) override;
  Gcad::ErrorStatus writeInt64(std::int64_t value) override;
  Gcad::ErrorStatus readUInt64(std::uint64_t* value) override;
  Gcad::ErrorStatus writeUInt64(std::uint64_t value) override;
  Gcad::ErrorStatus readInt32(std::int32_t* value) override;
  Gcad::ErrorStatus writeInt32(std::int32_t value) override;
  Gcad::ErrorStatus readInt16(std::int16_t* value) override;
  Gcad::ErrorStatus writeInt16(std::int16_t value) override;
  Gcad::ErrorStatus readUInt32(std::uint32_t* value) override;
  Gcad::ErrorStatus writeUInt32(std::uint32_t value) override;
  Gcad::ErrorStatus readUInt16(std::uint16_t* value) override;
  Gcad::ErrorStatus writeUInt16(std::uint16_t value) override;
  Gcad::ErrorStatus readUInt8(std::uint8_t* value) override;
  Gcad::ErrorStatus writeUInt8(std::uint8_t value) override;
  Gcad::ErrorStatus readBoolean(Gcad::Boolean* value) override;
  Gcad::ErrorStatus writeBoolean(Gcad::Boolean value) override;
  Gcad::ErrorStatus readBool(bool* value) override;
  Gcad::ErrorStatus writeBool(bool value) override;
  Gcad::ErrorStatus readDouble(double* value) override;
  Gcad::ErrorStatus writeDouble(double value) override;
  Gcad::ErrorStatus readPoint2d(GcGePoint2d* value) override;
  Gcad::ErrorStatus writePoint2d(const GcGePoint2d& value) override;
  Gcad::ErrorStatus readPoint3d(GcGePoint3d* value) override;
  Gcad::ErrorStatus writePoint3d(const GcGePoint3d& value) override;
  Gcad::ErrorStatus readVector2d(GcGeVector2d* value) override;
  Gcad::ErrorStatus writeVector2d(const GcGeVector2d& value) override;
  Gcad::ErrorStatus readVector3d(GcGeVector3d* value) override;
  Gcad::ErrorStatus writeVector3d(const GcGeVector3d& value) override;
  Gcad::ErrorStatus readScale3d(GcGeScale3d* value) override;
  Gcad::ErrorStatus writeScale3d(const GcGeScale3d& value) override;
  Gcad::ErrorStatus readBytes(void* buffer, std::size_t length) override;
  Gcad::ErrorStatus writeBytes(const void* buffer, std::size_t length) override;

  std::int64_t tell() const override { return 0; }
  Gcad::ErrorStatus seek(std::int64_t, int) override { return Gcad::eOk; }
  Gcad::ErrorStatus readAddress(void** address) override;
  Gcad::ErrorStatus writeAddress(const void* address) override;
  Gcad::ErrorStatus readChar(std::int8_t* value) override { return readInt8(value); }
  Gcad::ErrorStatus writeChar(std::int8_t value) override { return writeInt8(value); }

  // Id translation through the mapping from now on (not owned).
  void setIdMapping(const GcDbIdMapping* mapping);
  // Forgets every recorded item; the next read is of the first new write.
  void reset();
  // The copy's id when the mapping reports the stored id as cloned, else
  // the stored id.
  GcDbObjectId translateId(GcDbObjectId stored) const;

  int itemCount() const { return static_cast<int>(items_.size()); }

 private:
  static constexpr int kModeTranslate = 4;
  static constexpr int kModeCopy = 2;

  // The item under the cursor when it is of the type; the cursor moves on
  // by one either way.
  const filerItem* take(int type);
  Gcad::ErrorStatus writeId(int kind, const GcDbObjectId& id);
  Gcad::ErrorStatus readId(GcDbObjectId* id);
  Gcad::ErrorStatus writeIntegral(int subtype, std::uint64_t value);
  const filerItemIntegral* takeIntegral() { return static_cast<const filerItemIntegral*>(take(kFilerIntegral)); }
  Gcad::ErrorStatus writeCoord(int subtype, double x, double y, double z);
  const filerItemCoord* takeCoord() { return static_cast<const filerItemCoord*>(take(kFilerCoord)); }

  int status_ = 0;
  int mode_ = 0;
  std::vector<filerItem*> items_;
  int cursor_ = 0;
  const GcDbIdMapping* mapping_ = nullptr;
};
