// Objects: extended data, extension dictionaries, persistent reactors, the
// filer path that re-points references, clones and transactions.
#include <numbers>
#include <variant>

#include "drawing_fixture.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbDwgFiler.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbIdMapping.h"
#include "gcdb/GcDbSymbolTables.h"
#include "gcdb/GcDbTransactionManager.h"

namespace {

using Objects = DrawingTest;

GcDbObjectId append(GcDbDatabase* db, GcDbEntity* e) {
  GcDbBlockTableRecord* ms = nullptr;
  EXPECT_EQ(gcdbOpenObject(ms, db->modelSpaceId(), GcDb::kForWrite), Gcad::eOk);
  GcDbObjectId id;
  EXPECT_EQ(ms->appendGcDbEntity(id, e), Gcad::eOk);
  e->close();
  ms->close();
  return id;
}

gds_resbuf* listOf(GcDbObjectId id) {
  gds_name n;
  gcdbGetAdsName(n, id);
  return gcdbEntGet(n);
}

TEST_F(Objects, ExtendedDataPerApplication) {
  gcdbRegApp(u"VL_KEY");
  gcdbRegApp(u"OTHER");
  auto* p = new GcDbPoint(GcGePoint3d(1, 2, 3));
  gds_resbuf* xd = gcutBuildList(1001, u"VL_KEY", 1000, u"WALL", 1001, u"OTHER", 1070, 5, 0);
  ASSERT_EQ(p->setXData(xd), Gcad::eOk);
  gcutRelRb(xd);
  GcDbObjectId id = append(db, p);
  GcDbPoint* point = nullptr;
  ASSERT_EQ(gcdbOpenObject(point, id, GcDb::kForWrite), Gcad::eOk);
  gds_resbuf* key = point->xData(u"vl_key");
  EXPECT_EQ(codesOf(key), (std::vector<int>{1001, 1000}));
  // Replacing one application leaves the other; an empty one removes it.
  gds_resbuf* change = gcutBuildList(1001, u"OTHER", 0);
  ASSERT_EQ(point->setXData(change), Gcad::eOk);
  gds_resbuf* all = point->xData();
  EXPECT_EQ(codesOf(all), (std::vector<int>{1001, 1000}));
  gds_resbuf* unregistered = gcutBuildList(1001, u"NOT_THERE", 1000, u"x", 0);
  EXPECT_EQ(point->setXData(unregistered), Gcad::eInvalidInput);
  point->close();
  for (gds_resbuf* rb : {key, change, all, unregistered}) gcutRelRb(rb);
}

TEST_F(Objects, ExtensionDictionaryAndReactorsShowInTheList) {
  GcDbObjectId line = append(db, new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 1, 0)));
  GcDbObjectId circle = append(db, new GcDbCircle(GcGePoint3d(0, 0, 0), GcGeVector3d::kZAxis, 1));
  GcDbEntity* e = nullptr;
  ASSERT_EQ(gcdbOpenObject(e, line, GcDb::kForWrite), Gcad::eOk);
  ASSERT_EQ(e->createExtensionDictionary(), Gcad::eOk);
  EXPECT_EQ(e->createExtensionDictionary(), Gcad::eAlreadyInDb);
  e->gcAddPersistentReactor(circle);
  e->gcAddPersistentReactor(circle);  // once only
  e->close();
  gds_resbuf* l = listOf(line);
  std::vector<int> codes = codesOf(l);
  ASSERT_GE(codes.size(), 11u);
  EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 11),
            (std::vector<int>{-1, 0, 5, 102, 330, 102, 102, 360, 102, 330, 100}));
  EXPECT_EQ(textOf(l, 102), u"{ACAD_REACTORS");
  // The extension dictionary is owned by the line.
  GcDbDictionary* dict = nullptr;
  ASSERT_EQ(gcdbOpenObject(e, line, GcDb::kForRead), Gcad::eOk);
  ASSERT_EQ(gcdbOpenObject(dict, e->extensionDictionary(), GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(dict->ownerId(), line);
  dict->close();
  e->close();
  gcutRelRb(l);
}

// A filer that records every value and hands it back, mapping ids through
// a mapping, as the import engine's translator does.
class RecordingFiler : public GcDbDwgFiler2 {
public:
  using Item = std::variant<GcDbObjectId, std::int64_t, double, GcString, GcGePoint3d, std::vector<char>>;
  std::vector<Item> items;
  std::size_t cursor = 0;
  const GcDbIdMapping* mapping = nullptr;

  Gcad::ErrorStatus resetFilerStatus() override { return Gcad::eOk; }
  Gcad::ErrorStatus filerStatus() const override { return Gcad::eOk; }
  GcDb::FilerType filerType() const override { return GcDb::kIdXlateFiler; }
  void setFilerStatus(Gcad::ErrorStatus) override {}

  template <class T>
  const T* next() {
    if (cursor >= items.size()) return nullptr;
    return std::get_if<T>(&items[cursor++]);
  }
  Gcad::ErrorStatus readId(GcDbObjectId* id) {
    if (const GcDbObjectId* v = next<GcDbObjectId>()) {
      GcDbIdPair pair;
      pair.setKey(*v);
      *id = mapping && mapping->compute(pair) && pair.isCloned() ? pair.value() : *v;
    }
    return Gcad::eOk;
  }
  Gcad::ErrorStatus writeId(const GcDbObjectId& id) {
    items.emplace_back(id);
    return Gcad::eOk;
  }
  template <class T>
  Gcad::ErrorStatus readInt(T* v) {
    if (const std::int64_t* x = next<std::int64_t>()) *v = static_cast<T>(*x);
    return Gcad::eOk;
  }
  template <class T>
  Gcad::ErrorStatus writeInt(T v) {
    items.emplace_back(static_cast<std::int64_t>(v));
    return Gcad::eOk;
  }

  Gcad::ErrorStatus readHardOwnershipId(GcDbObjectId* id) override { return readId(id); }
  Gcad::ErrorStatus writeHardOwnershipId(const GcDbObjectId& id) override { return writeId(id); }
  Gcad::ErrorStatus readSoftOwnershipId(GcDbObjectId* id) override { return readId(id); }
  Gcad::ErrorStatus writeSoftOwnershipId(const GcDbObjectId& id) override { return writeId(id); }
  Gcad::ErrorStatus readHardPointerId(GcDbObjectId* id) override { return readId(id); }
  Gcad::ErrorStatus writeHardPointerId(const GcDbObjectId& id) override { return writeId(id); }
  Gcad::ErrorStatus readSoftPointerId(GcDbObjectId* id) override { return readId(id); }
  Gcad::ErrorStatus writeSoftPointerId(const GcDbObjectId& id) override { return writeId(id); }
  Gcad::ErrorStatus readInt8(std::int8_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeInt8(std::int8_t v) override { return writeInt(v); }
  Gcad::ErrorStatus readString(GcString* v) override {
    if (const GcString* s = next<GcString>()) *v = *s;
    return Gcad::eOk;
  }
  Gcad::ErrorStatus writeString(const GcString& v) override {
    items.emplace_back(v);
    return Gcad::eOk;
  }
  Gcad::ErrorStatus readBChunk(gds_binary* c) override {
    if (const auto* b = next<std::vector<char>>()) {
      c->clen = static_cast<short>(b->size());
      c->buf = static_cast<char*>(gcutNewBuffer(b->size()));
      std::copy(b->begin(), b->end(), c->buf);
    }
    return Gcad::eOk;
  }
  Gcad::ErrorStatus writeBChunk(const gds_binary& c) override {
    items.emplace_back(std::vector<char>(c.buf, c.buf + c.clen));
    return Gcad::eOk;
  }
  Gcad::ErrorStatus readGcDbHandle(GcDbHandle* h) override {
    std::uint64_t v = 0;
    readInt(&v);
    *h = GcDbHandle(v);
    return Gcad::eOk;
  }
  Gcad::ErrorStatus writeGcDbHandle(const GcDbHandle& h) override { return writeInt(h.value()); }
  Gcad::ErrorStatus readInt64(std::int64_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeInt64(std::int64_t v) override { return writeInt(v); }
  Gcad::ErrorStatus readUInt64(std::uint64_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeUInt64(std::uint64_t v) override { return writeInt(v); }
  Gcad::ErrorStatus readInt32(std::int32_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeInt32(std::int32_t v) override { return writeInt(v); }
  Gcad::ErrorStatus readInt16(std::int16_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeInt16(std::int16_t v) override { return writeInt(v); }
  Gcad::ErrorStatus readUInt32(std::uint32_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeUInt32(std::uint32_t v) override { return writeInt(v); }
  Gcad::ErrorStatus readUInt16(std::uint16_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeUInt16(std::uint16_t v) override { return writeInt(v); }
  Gcad::ErrorStatus readUInt8(std::uint8_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeUInt8(std::uint8_t v) override { return writeInt(v); }
  Gcad::ErrorStatus readBoolean(Gcad::Boolean* v) override { return readInt(v); }
  Gcad::ErrorStatus writeBoolean(Gcad::Boolean v) override { return writeInt(v); }
  Gcad::ErrorStatus readBool(bool* v) override { return readInt(v); }
  Gcad::ErrorStatus writeBool(bool v) override { return writeInt(v); }
  Gcad::ErrorStatus readDouble(double* v) override {
    if (const double* d = next<double>()) *v = *d;
    return Gcad::eOk;
  }
  Gcad::ErrorStatus writeDouble(double v) override {
    items.emplace_back(v);
    return Gcad::eOk;
  }
  Gcad::ErrorStatus readPoint2d(GcGePoint2d*) override { return Gcad::eOk; }
  Gcad::ErrorStatus writePoint2d(const GcGePoint2d&) override { return Gcad::eOk; }
  Gcad::ErrorStatus readPoint3d(GcGePoint3d* p) override {
    if (const GcGePoint3d* q = next<GcGePoint3d>()) *p = *q;
    return Gcad::eOk;
  }
  Gcad::ErrorStatus writePoint3d(const GcGePoint3d& p) override {
    items.emplace_back(p);
    return Gcad::eOk;
  }
  Gcad::ErrorStatus readVector2d(GcGeVector2d*) override { return Gcad::eOk; }
  Gcad::ErrorStatus writeVector2d(const GcGeVector2d&) override { return Gcad::eOk; }
  Gcad::ErrorStatus readVector3d(GcGeVector3d*) override { return Gcad::eOk; }
  Gcad::ErrorStatus writeVector3d(const GcGeVector3d&) override { return Gcad::eOk; }
  Gcad::ErrorStatus readScale3d(GcGeScale3d*) override { return Gcad::eOk; }
  Gcad::ErrorStatus writeScale3d(const GcGeScale3d&) override { return Gcad::eOk; }
  Gcad::ErrorStatus readBytes(void*, std::size_t) override { return Gcad::eOk; }
  Gcad::ErrorStatus writeBytes(const void*, std::size_t) override { return Gcad::eOk; }
  std::int64_t tell() const override { return 0; }
  Gcad::ErrorStatus seek(std::int64_t, int) override { return Gcad::eOk; }
  Gcad::ErrorStatus readAddress(void**) override { return Gcad::eOk; }
  Gcad::ErrorStatus writeAddress(const void*) override { return Gcad::eOk; }
  Gcad::ErrorStatus readChar(std::int8_t* v) override { return readInt(v); }
  Gcad::ErrorStatus writeChar(std::int8_t v) override { return writeInt(v); }
};

TEST_F(Objects, FilerRoundTripRepointsMappedReferences) {
  GcDbObjectId oldLine = append(db, new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 0, 0)));
  GcDbObjectId newLine = append(db, new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 0, 0)));
  GcDbObjectId other = append(db, new GcDbPoint(GcGePoint3d(5, 5, 0)));
  // A leader whose annotation and reactor name the old line, and a
  // reference to something not mapped.
  auto* leader = new GcDbLeader;
  leader->appendVertex(GcGePoint3d(0, 0, 0));
  leader->appendVertex(GcGePoint3d(5, 5, 0));
  leader->attachAnnotation(oldLine);
  GcDbObjectId leaderId = append(db, leader);
  GcDbLeader* l = nullptr;
  ASSERT_EQ(gcdbOpenObject(l, leaderId, GcDb::kForWrite), Gcad::eOk);
  l->gcAddPersistentReactor(other);
  l->gcAddPersistentReactor(oldLine);
  GcDbIdMapping mapping;
  mapping.assign(GcDbIdPair(oldLine, newLine, true, false, true));
  RecordingFiler filer;
  filer.mapping = &mapping;
  ASSERT_EQ(l->dwgOut(&filer), Gcad::eOk);
  ASSERT_EQ(l->dwgIn(&filer), Gcad::eOk);
  EXPECT_EQ(l->annotationObjId(), newLine);
  EXPECT_TRUE(l->hasPersistentReactor(other));
  EXPECT_TRUE(l->hasPersistentReactor(newLine));
  EXPECT_FALSE(l->hasPersistentReactor(oldLine));
  EXPECT_EQ(l->numVertices(), 2);
  EXPECT_EQ(l->vertexAt(1), GcGePoint3d(5, 5, 0));
  l->close();
}

TEST_F(Objects, CloneIsOutsideTheDatabaseWithTheSameData) {
  GcDbObjectId id = append(db, new GcDbText(GcGePoint3d(1, 2, 0), u"Příliš", GcDbObjectId(), 2.5, 0.5));
  GcDbText* t = nullptr;
  ASSERT_EQ(gcdbOpenObject(t, id, GcDb::kForRead), Gcad::eOk);
  auto* copy = GcDbText::cast(t->gcClone());
  t->close();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_EQ(std::u16string(copy->textStringConst()), u"Příliš");
  EXPECT_DOUBLE_EQ(copy->rotation(), 0.5);
  EXPECT_EQ(copy->layerId(), db->layerZero());
  EXPECT_EQ(copy->transformBy(GcGeMatrix3d::translation(GcGeVector3d(10, 0, 0))), Gcad::eOk);
  EXPECT_EQ(copy->position(), GcGePoint3d(11, 2, 0));
  delete copy;
}

TEST_F(Objects, AbortedTransactionPutsObjectsBack) {
  GcDbObjectId id = append(db, new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(1, 0, 0)));
  GcDbTransactionManager* tm = db->transactionManager();
  tm->startTransaction();
  GcDbObject* o = nullptr;
  ASSERT_EQ(tm->getObject(o, id, GcDb::kForWrite), Gcad::eOk);
  static_cast<GcDbLine*>(o)->setEndPoint(GcGePoint3d(9, 9, 0));
  static_cast<GcDbLine*>(o)->setColorIndex(3);
  GcDbObjectId added = append(db, new GcDbPoint(GcGePoint3d(1, 1, 0)));
  EXPECT_EQ(tm->numActiveTransactions(), 1);
  ASSERT_EQ(tm->abortTransaction(), Gcad::eOk);
  EXPECT_EQ(tm->numActiveTransactions(), 0);
  GcDbLine* line = nullptr;
  ASSERT_EQ(gcdbOpenObject(line, id, GcDb::kForRead), Gcad::eOk);  // closed by the abort
  EXPECT_EQ(line->endPoint(), GcGePoint3d(1, 0, 0));
  EXPECT_EQ(line->colorIndex(), 256);
  line->close();
  EXPECT_TRUE(added.isErased());
  EXPECT_EQ(tm->abortTransaction(), Gcad::eNoActiveTransactions);
}

TEST_F(Objects, BlockReferenceTransformCarriesItsAttributes) {
  GcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, GcDb::kForWrite), Gcad::eOk);
  auto* def = new GcDbBlockTableRecord;
  def->setName(u"B");
  GcDbObjectId defId;
  ASSERT_EQ(bt->add(defId, def), Gcad::eOk);
  def->close();
  bt->close();
  auto* ref = new GcDbBlockReference(GcGePoint3d(1, 0, 0), defId);
  auto* att = new GcDbAttribute(GcGePoint3d(2, 0, 0), u"42", u"NO");
  ref->appendAttribute(att);  // pending until the reference is added
  GcDbObjectId refId = append(db, ref);
  GcDbBlockReference* r = nullptr;
  ASSERT_EQ(gcdbOpenObject(r, refId, GcDb::kForWrite), Gcad::eOk);
  ASSERT_EQ(r->subEntities().size(), 1u);
  ASSERT_EQ(r->transformBy(GcGeMatrix3d::rotation(std::numbers::pi / 2, GcGeVector3d::kZAxis)), Gcad::eOk);
  EXPECT_TRUE(r->position().isEqualTo(GcGePoint3d(0, 1, 0)));
  EXPECT_NEAR(r->rotation(), std::numbers::pi / 2, 1e-12);
  GcDbObjectId attId = GcDbObjectId::fromStub(r->subEntities()[0]);
  r->close();
  GcDbAttribute* a = nullptr;
  ASSERT_EQ(gcdbOpenObject(a, attId, GcDb::kForRead), Gcad::eOk);
  EXPECT_TRUE(a->position().isEqualTo(GcGePoint3d(0, 2, 0)));
  EXPECT_EQ(std::u16string(a->tagConst()), u"NO");
  a->close();
  // Mirroring turns the X scale over.
  ASSERT_EQ(gcdbOpenObject(r, refId, GcDb::kForWrite), Gcad::eOk);
  GcGeMatrix3d mirror;
  mirror(0, 0) = -1;
  ASSERT_EQ(r->transformBy(mirror), Gcad::eOk);
  EXPECT_EQ(r->scaleFactors().sx, -1.0);
  r->close();
}

// Unequal scales along the reference's own axes go into its scale factors;
// its attributes take the scale across the text as height and the ratio as
// width factor. A skew is refused.
TEST_F(Objects, BlockReferenceTakesUnequalScalesAlongItsAxes) {
  GcDbBlockTable* bt = nullptr;
  ASSERT_EQ(db->getBlockTable(bt, GcDb::kForWrite), Gcad::eOk);
  auto* def = new GcDbBlockTableRecord;
  def->setName(u"B");
  GcDbObjectId defId;
  ASSERT_EQ(bt->add(defId, def), Gcad::eOk);
  def->close();
  bt->close();
  auto* ref = new GcDbBlockReference(GcGePoint3d(1, 1, 0), defId);
  auto* att = new GcDbAttribute(GcGePoint3d(2, 1, 0), u"42", u"NO");
  att->setHeight(0.5);
  ref->appendAttribute(att);
  GcGeMatrix3d scaling;
  scaling(0, 0) = 2;
  scaling(1, 1) = 3;
  ASSERT_EQ(ref->transformBy(scaling), Gcad::eOk);
  EXPECT_EQ(ref->scaleFactors().sx, 2.0);
  EXPECT_EQ(ref->scaleFactors().sy, 3.0);
  EXPECT_EQ(ref->scaleFactors().sz, 1.0);
  EXPECT_TRUE(ref->position().isEqualTo(GcGePoint3d(2, 3, 0)));
  GcDbObjectId refId = append(db, ref);
  GcDbBlockReference* r = nullptr;
  ASSERT_EQ(gcdbOpenObject(r, refId, GcDb::kForWrite), Gcad::eOk);
  GcDbObjectId attId = GcDbObjectId::fromStub(r->subEntities()[0]);
  // Turned a quarter, the reference's own X axis lies along world Y.
  ASSERT_EQ(r->transformBy(GcGeMatrix3d::rotation(std::numbers::pi / 2, GcGeVector3d::kZAxis)), Gcad::eOk);
  GcGeMatrix3d stretchY;
  stretchY(1, 1) = 2;
  ASSERT_EQ(r->transformBy(stretchY), Gcad::eOk);
  EXPECT_DOUBLE_EQ(r->scaleFactors().sx, 4.0);
  EXPECT_DOUBLE_EQ(r->scaleFactors().sy, 3.0);
  GcGeMatrix3d skew;
  skew(0, 1) = 1;
  EXPECT_EQ(r->transformBy(skew), Gcad::eCannotScaleNonUniformly);
  r->close();
  GcDbAttribute* a = nullptr;
  ASSERT_EQ(gcdbOpenObject(a, attId, GcDb::kForRead), Gcad::eOk);
  EXPECT_DOUBLE_EQ(a->height(), 1.5);      // 0.5 times 3 across it
  EXPECT_DOUBLE_EQ(a->widthFactor(), 4.0 / 3.0);  // 2 along it, then 2 more after the turn
  a->close();
}

}  // namespace
