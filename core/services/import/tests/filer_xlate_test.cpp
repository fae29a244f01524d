// The filer translator: a write followed by a read gives every value back
// unchanged, except object ids the mapping reports as cloned.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "gcdb/GcDbEntities.h"
#include "services/import/filer_xlate.h"

namespace {

// Object ids that only need to compare: a database's ids need a database.
GcDbObjectId fakeId(std::intptr_t n) { return GcDbObjectId().setFromOldId(n * 16); }

TEST(FilerXlate, TypedItemsComeBackInOrder) {
  Qm2DFilerXlate f;
  const unsigned char bytes[5] = {1, 2, 3, 4, 5};
  char chunkData[3] = {'a', 'b', 'c'};
  gds_binary chunk{3, chunkData};
  int marker = 0;
  f.writeInt8(-5);
  f.writeString(GcString(u"Příčka"));
  f.writeString(GcString());
  f.writeBChunk(chunk);
  f.writeGcDbHandle(GcDbHandle(0x1F4));
  f.writeInt64(-1234567890123LL);
  f.writeUInt64(0xFEDCBA9876543210ULL);
  f.writeInt32(-7);
  f.writeUInt32(0xFFFFFFF0u);
  f.writeBoolean(2);
  f.writeBool(true);
  f.writeDouble(2.5);
  f.writePoint2d(GcGePoint2d(1, 2));
  f.writePoint3d(GcGePoint3d(1, 2, 3));
  f.writeVector2d(GcGeVector2d(4, 5));
  f.writeVector3d(GcGeVector3d(4, 5, 6));
  f.writeScale3d(GcGeScale3d(2, 3, 4));
  f.writeBytes(bytes, sizeof bytes);
  f.writeAddress(&marker);
  f.writeChar(9);
  EXPECT_EQ(f.itemCount(), 20);

  std::int8_t i8 = 0;
  GcString text, empty(u"x");
  gds_binary readChunk{0, nullptr};
  GcDbHandle handle;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  Gcad::Boolean boolean = 0;
  bool flag = false;
  double real = 0;
  GcGePoint2d p2;
  GcGePoint3d p3;
  GcGeVector2d v2;
  GcGeVector3d v3;
  GcGeScale3d s3;
  unsigned char readBytes[5] = {};
  void* address = nullptr;
  std::int8_t ch = 0;
  f.readInt8(&i8);
  f.readString(&text);
  f.readString(&empty);
  f.readBChunk(&readChunk);
  f.readGcDbHandle(&handle);
  f.readInt64(&i64);
  f.readUInt64(&u64);
  f.readInt32(&i32);
  f.readUInt32(&u32);
  f.readBoolean(&boolean);
  f.readBool(&flag);
  f.readDouble(&real);
  f.readPoint2d(&p2);
  f.readPoint3d(&p3);
  f.readVector2d(&v2);
  f.readVector3d(&v3);
  f.readScale3d(&s3);
  f.readBytes(readBytes, sizeof readBytes);
  f.readAddress(&address);
  f.readChar(&ch);

  EXPECT_EQ(i8, -5);
  EXPECT_EQ(text.str(), u"Příčka");
  EXPECT_EQ(empty.str(), u"");  // written without text: read as empty
  ASSERT_EQ(readChunk.clen, 3);
  EXPECT_EQ(std::memcmp(readChunk.buf, "abc", 3), 0);
  EXPECT_NE(readChunk.buf, chunkData);  // the reader owns a buffer of its own
  std::free(readChunk.buf);
  EXPECT_EQ(handle.value(), 0x1F4u);
  EXPECT_EQ(i64, -1234567890123LL);
  EXPECT_EQ(u64, 0xFEDCBA9876543210ULL);
  EXPECT_EQ(i32, -7);
  EXPECT_EQ(u32, 0xFFFFFFF0u);
  EXPECT_EQ(boolean, 1);
  EXPECT_TRUE(flag);
  EXPECT_EQ(real, 2.5);
  EXPECT_EQ(p2.x, 1);
  EXPECT_EQ(p2.y, 2);
  EXPECT_EQ(p3.z, 3);
  EXPECT_EQ(v2.y, 5);
  EXPECT_EQ(v3.z, 6);
  EXPECT_EQ(s3.sx, 2);
  EXPECT_EQ(s3.sz, 4);
  EXPECT_EQ(std::memcmp(readBytes, bytes, 5), 0);
  EXPECT_EQ(address, &marker);
  EXPECT_EQ(ch, 9);
}

TEST(FilerXlate, SixteenBitValuesWidenBySign) {
  Qm2DFilerXlate f;
  f.writeInt16(-1);
  f.writeUInt16(0xFFFF);
  std::int32_t fromSigned = 0, fromUnsigned = 0;
  f.readInt32(&fromSigned);
  f.readInt32(&fromUnsigned);
  EXPECT_EQ(fromSigned, -1);
  EXPECT_EQ(fromUnsigned, 65535);
}

TEST(FilerXlate, RawBytesCopyTheShorterLength) {
  Qm2DFilerXlate f;
  const unsigned char five[5] = {1, 2, 3, 4, 5};
  f.writeBytes(five, 5);
  f.writeBytes(five, 2);
  unsigned char a[3] = {9, 9, 9}, b[4] = {9, 9, 9, 9};
  f.readBytes(a, 3);
  f.readBytes(b, 4);
  EXPECT_EQ(a[2], 3);
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(b[2], 9);
}

TEST(FilerXlate, ReadsPastTheEndOrOfAnotherTypeLeaveTheValueAndKeepStep) {
  Qm2DFilerXlate f;
  f.writeDouble(1.5);
  f.writeInt32(42);
  std::int32_t wrong = 7, right = 0, past = 11;
  EXPECT_EQ(f.readInt32(&wrong), Gcad::eOk);  // the double: untouched, but consumed
  EXPECT_EQ(f.readInt32(&right), Gcad::eOk);
  EXPECT_EQ(f.readInt32(&past), Gcad::eOk);
  EXPECT_EQ(wrong, 7);
  EXPECT_EQ(right, 42);
  EXPECT_EQ(past, 11);
}

TEST(FilerXlate, ResetStartsTheNextObjectAtItsOwnFirstWrite) {
  Qm2DFilerXlate f;
  f.writeInt32(1);
  f.writeInt32(2);
  f.reset();
  EXPECT_EQ(f.itemCount(), 0);
  f.writeInt32(3);
  std::int32_t v = 0;
  f.readInt32(&v);
  EXPECT_EQ(v, 3);
}

TEST(FilerXlate, IdsAreTranslatedOnlyWhenTheirPairIsCloned) {
  GcDbObjectId cloned = fakeId(1), copy = fakeId(2), notCloned = fakeId(3), other = fakeId(4),
               unknown = fakeId(5);
  GcDbIdMapping mapping;
  mapping.assign(GcDbIdPair(cloned, copy, true));
  mapping.assign(GcDbIdPair(notCloned, other, false));

  auto roundTrip = [&](Qm2DFilerXlate& f) {
    f.reset();
    f.writeHardOwnershipId(cloned);
    f.writeSoftOwnershipId(notCloned);
    f.writeHardPointerId(unknown);
    f.writeSoftPointerId(cloned);
    GcDbObjectId a, b, c, d;
    f.readHardOwnershipId(&a);
    f.readSoftOwnershipId(&b);
    f.readHardPointerId(&c);
    f.readSoftPointerId(&d);
    return std::vector<GcDbObjectId>{a, b, c, d};
  };

  Qm2DFilerXlate plain;
  EXPECT_EQ(plain.filerType(), GcDb::kIdFiler);
  EXPECT_EQ(roundTrip(plain), (std::vector<GcDbObjectId>{cloned, notCloned, unknown, cloned}));

  Qm2DFilerXlate xlate;
  xlate.setIdMapping(&mapping);
  EXPECT_EQ(xlate.filerType(), GcDb::kIdXlateFiler);
  EXPECT_EQ(roundTrip(xlate), (std::vector<GcDbObjectId>{copy, notCloned, unknown, copy}));
}

TEST(FilerXlate, StatusIsOnlyKept) {
  Qm2DFilerXlate f;
  EXPECT_EQ(f.filerStatus(), Gcad::eOk);
  f.setFilerStatus(Gcad::eFilerError);
  EXPECT_EQ(f.filerStatus(), Gcad::eFilerError);
  f.resetFilerStatus();
  EXPECT_EQ(f.filerStatus(), Gcad::eOk);
}

}  // namespace
