#include "services/import/filer_xlate.h"

#include <algorithm>
#include <cstring>

namespace {

GcChar* copyText(const GcChar* text, std::size_t length) {
  auto* copy = new GcChar[length + 1];
  std::copy(text, text + length, copy);
  copy[length] = 0;
  return copy;
}

}  // namespace

Qm2DFilerXlate::~Qm2DFilerXlate() { reset(); }

GcRxClass* Qm2DFilerXlate::isA() const {
  static GcRxClass* cls = [] {
    GcRxDictionary* classes = gcrxClassDictionary();
    return classes ? static_cast<GcRxClass*>(classes->at(u"Qm2DFilerXlate")) : nullptr;
  }();
  return cls;
}

GcRxObject* Qm2DFilerXlate::subQueryX(const GcRxClass* protocolClass) const {
  GcRxClass* own = isA();
  if (own && protocolClass == own) return const_cast<Qm2DFilerXlate*>(this);
  if (own)
    if (GcRxObject* extension = own->getX(protocolClass)) return extension;
  return GcDbDwgFiler2::subQueryX(protocolClass);
}

Gcad::ErrorStatus Qm2DFilerXlate::resetFilerStatus() {
  status_ = 0;
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::filerStatus() const { return static_cast<Gcad::ErrorStatus>(status_); }

GcDb::FilerType Qm2DFilerXlate::filerType() const {
  if (mode_ & kModeCopy) return GcDb::kCopyFiler;
  if (mode_ & kModeTranslate) return GcDb::kIdXlateFiler;
  return GcDb::kIdFiler;
}

void Qm2DFilerXlate::setFilerStatus(Gcad::ErrorStatus status) { status_ = static_cast<int>(status); }

void Qm2DFilerXlate::setIdMapping(const GcDbIdMapping* mapping) {
  mode_ = kModeTranslate;
  mapping_ = mapping;
}

void Qm2DFilerXlate::reset() {
  for (filerItem* item : items_) delete item;
  items_.clear();
  cursor_ = 0;
}

GcDbObjectId Qm2DFilerXlate::translateId(GcDbObjectId stored) const {
  if (!(mode_ & kModeTranslate) || !mapping_) return stored;
  GcDbIdPair pair;
  pair.setKey(stored);
  if (mapping_->compute(pair) && pair.isCloned()) return pair.value();
  return stored;
}

const filerItem* Qm2DFilerXlate::take(int type) {
  int at = cursor_++;
  if (at < 0 || at >= static_cast<int>(items_.size())) return nullptr;
  const filerItem* item = items_[at];
  return item && item->type == type ? item : nullptr;
}

// ---------------------------------------------------------------------------
// Object ids.

Gcad::ErrorStatus Qm2DFilerXlate::writeId(int kind, const GcDbObjectId& id) {
  items_.push_back(new filerItemObjectId(kind, id));
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::readId(GcDbObjectId* id) {
  const auto* item = static_cast<const filerItemObjectId*>(take(kFilerObjectId));
  if (item && id) *id = translateId(item->id);
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::readHardOwnershipId(GcDbObjectId* id) { return readId(id); }
Gcad::ErrorStatus Qm2DFilerXlate::writeHardOwnershipId(const GcDbObjectId& id) {
  return writeId(kIdHardOwnership, id);
}
Gcad::ErrorStatus Qm2DFilerXlate::readSoftOwnershipId(GcDbObjectId* id) { return readId(id); }
Gcad::ErrorStatus Qm2DFilerXlate::writeSoftOwnershipId(const GcDbObjectId& id) {
  return writeId(kIdSoftOwnership, id);
}
Gcad::ErrorStatus Qm2DFilerXlate::readHardPointerId(GcDbObjectId* id) { return readId(id); }
Gcad::ErrorStatus Qm2DFilerXlate::writeHardPointerId(const GcDbObjectId& id) {
  return writeId(kIdHardPointer, id);
}
Gcad::ErrorStatus Qm2DFilerXlate::readSoftPointerId(GcDbObjectId* id) { return readId(id); }
Gcad::ErrorStatus Qm2DFilerXlate::writeSoftPointerId(const GcDbObjectId& id) {
  return writeId(kIdSoftPointer, id);
}

// ---------------------------------------------------------------------------
// Strings, chunks, handles.

Gcad::ErrorStatus Qm2DFilerXlate::readString(GcString* value) {
  const auto* item = static_cast<const filerItemString*>(take(kFilerString));
  if (item && value) *value = item->text ? item->text : u"";
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::writeString(const GcString& value) {
  auto* item = new filerItemString;
  if (!value.isEmpty()) item->text = copyText(value.kwszPtr(), value.str().size());
  items_.push_back(item);
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::readBChunk(gds_binary* chunk) {
  const auto* item = static_cast<const filerItemBChunk*>(take(kFilerBChunk));
  if (!item || !chunk) return Gcad::eOk;
  chunk->clen = item->length;
  std::size_t n = item->length > 0 ? static_cast<std::size_t>(item->length) : 0;
  chunk->buf = static_cast<char*>(gcutNewBuffer(n));
  if (chunk->buf && item->data && n) std::memcpy(chunk->buf, item->data, n);
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::writeBChunk(const gds_binary& chunk) {
  auto* item = new filerItemBChunk;
  item->length = chunk.clen;
  if (chunk.buf && chunk.clen > 0) {
    item->data = new char[chunk.clen];
    std::memcpy(item->data, chunk.buf, chunk.clen);
  }
  items_.push_back(item);
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::readGcDbHandle(GcDbHandle* handle) {
  const auto* item = static_cast<const filerItemHandle*>(take(kFilerHandle));
  if (item && handle) *handle = item->handle;
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::writeGcDbHandle(const GcDbHandle& handle) {
  items_.push_back(new filerItemHandle(handle));
  return Gcad::eOk;
}

// ---------------------------------------------------------------------------
// Integral values: written widened to 64 bits, read back cut to the size
// asked for.

Gcad::ErrorStatus Qm2DFilerXlate::writeIntegral(int subtype, std::uint64_t value) {
  items_.push_back(new filerItemIntegral(subtype, value));
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::readInt8(std::int8_t* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value)
    *value = static_cast<std::int8_t>(item->low & 0xFF);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeInt8(std::int8_t value) {
  return writeIntegral(kIntegralInt8, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

Gcad::ErrorStatus Qm2DFilerXlate::readInt64(std::int64_t* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value)
    *value = static_cast<std::int64_t>(item->value());
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeInt64(std::int64_t value) {
  return writeIntegral(kIntegralInt64, static_cast<std::uint64_t>(value));
}

Gcad::ErrorStatus Qm2DFilerXlate::readUInt64(std::uint64_t* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value) *value = item->value();
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeUInt64(std::uint64_t value) {
  return writeIntegral(kIntegralUInt64, value);
}

Gcad::ErrorStatus Qm2DFilerXlate::readInt32(std::int32_t* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value)
    *value = static_cast<std::int32_t>(item->low);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeInt32(std::int32_t value) {
  return writeIntegral(kIntegralInt32, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

Gcad::ErrorStatus Qm2DFilerXlate::readInt16(std::int16_t* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value)
    *value = static_cast<std::int16_t>(item->low & 0xFFFF);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeInt16(std::int16_t value) {
  return writeIntegral(kIntegralInt16, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
}

Gcad::ErrorStatus Qm2DFilerXlate::readUInt32(std::uint32_t* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value) *value = item->low;
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeUInt32(std::uint32_t value) {
  return writeIntegral(kIntegralUInt32, value);
}

Gcad::ErrorStatus Qm2DFilerXlate::readUInt16(std::uint16_t* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value)
    *value = static_cast<std::uint16_t>(item->low & 0xFFFF);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeUInt16(std::uint16_t value) {
  return writeIntegral(kIntegralUInt16, value);
}

Gcad::ErrorStatus Qm2DFilerXlate::readUInt8(std::uint8_t* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value)
    *value = static_cast<std::uint8_t>(item->low & 0xFF);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeUInt8(std::uint8_t value) {
  return writeIntegral(kIntegralUInt8, value);
}

Gcad::ErrorStatus Qm2DFilerXlate::readBoolean(Gcad::Boolean* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value) *value = item->value() != 0;
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeBoolean(Gcad::Boolean value) {
  return writeIntegral(kIntegralBoolean, static_cast<std::uint8_t>(value & 0xFF));
}

Gcad::ErrorStatus Qm2DFilerXlate::readBool(bool* value) {
  if (const filerItemIntegral* item = takeIntegral(); item && value) *value = item->value() != 0;
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeBool(bool value) {
  return writeIntegral(kIntegralBool, value ? 1u : 0u);
}

// ---------------------------------------------------------------------------
// Reals and coordinates.

Gcad::ErrorStatus Qm2DFilerXlate::readDouble(double* value) {
  const auto* item = static_cast<const filerItemDouble*>(take(kFilerDouble));
  if (item && value) *value = item->value;
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::writeDouble(double value) {
  items_.push_back(new filerItemDouble(value));
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::writeCoord(int subtype, double x, double y, double z) {
  items_.push_back(new filerItemCoord(subtype, x, y, z));
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::readPoint2d(GcGePoint2d* value) {
  if (const filerItemCoord* item = takeCoord(); item && value) *value = GcGePoint2d(item->x, item->y);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writePoint2d(const GcGePoint2d& value) {
  return writeCoord(kCoordPoint2d, value.x, value.y, 0.0);
}

Gcad::ErrorStatus Qm2DFilerXlate::readPoint3d(GcGePoint3d* value) {
  if (const filerItemCoord* item = takeCoord(); item && value)
    *value = GcGePoint3d(item->x, item->y, item->z);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writePoint3d(const GcGePoint3d& value) {
  return writeCoord(kCoordPoint3d, value.x, value.y, value.z);
}

Gcad::ErrorStatus Qm2DFilerXlate::readVector2d(GcGeVector2d* value) {
  if (const filerItemCoord* item = takeCoord(); item && value) *value = GcGeVector2d(item->x, item->y);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeVector2d(const GcGeVector2d& value) {
  return writeCoord(kCoordVector2d, value.x, value.y, 0.0);
}

Gcad::ErrorStatus Qm2DFilerXlate::readVector3d(GcGeVector3d* value) {
  if (const filerItemCoord* item = takeCoord(); item && value)
    *value = GcGeVector3d(item->x, item->y, item->z);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeVector3d(const GcGeVector3d& value) {
  return writeCoord(kCoordVector3d, value.x, value.y, value.z);
}

Gcad::ErrorStatus Qm2DFilerXlate::readScale3d(GcGeScale3d* value) {
  if (const filerItemCoord* item = takeCoord(); item && value)
    *value = GcGeScale3d(item->x, item->y, item->z);
  return Gcad::eOk;
}
Gcad::ErrorStatus Qm2DFilerXlate::writeScale3d(const GcGeScale3d& value) {
  return writeCoord(kCoordScale3d, value.sx, value.sy, value.sz);
}

// ---------------------------------------------------------------------------
// Raw bytes and addresses.

Gcad::ErrorStatus Qm2DFilerXlate::readBytes(void* buffer, std::size_t length) {
  const auto* item = static_cast<const filerItemBytes*>(take(kFilerBytes));
  if (item && buffer && item->data)
    std::memcpy(buffer, item->data, std::min<std::size_t>(length, item->length));
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::writeBytes(const void* buffer, std::size_t length) {
  auto* item = new filerItemBytes;
  item->length = static_cast<unsigned int>(length);
  if (buffer && length) {
    item->data = new unsigned char[item->length];
    std::memcpy(item->data, buffer, item->length);
  }
  items_.push_back(item);
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::readAddress(void** address) {
  const auto* item = static_cast<const filerItemAddress*>(take(kFilerAddress));
  if (item && address) *address = const_cast<void*>(item->address);
  return Gcad::eOk;
}

Gcad::ErrorStatus Qm2DFilerXlate::writeAddress(const void* address) {
  items_.push_back(new filerItemAddress(address));
  return Gcad::eOk;
}
