// The import engine over the stand-in host's drawing: re-made entities take
// the place of the erased ones they were loaded from, with every reference,
// reactor and dimension association moved over; lists reach the host's
// make cleaned; anonymous blocks, attributes and hatch patterns.
#include <cstring>
#include <string>
#include <vector>

#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbTransactionManager.h"
#include "gcdb/OdTeigha.h"
#include "gcdb/gcads.h"
#include "import_drawing.h"
#include "platform/ui.h"
#include "resbuf/chain.h"
#include "resbuf/group_codes.h"
#include "resbuf/host_chain.h"
#include "resbuf/id_text.h"
#include "services/builders/builders.h"
#include "services/import/import_engine.h"
#include "services/import/make_id_map.h"
#include "dispatch/wrappers/entity_wrappers.h"

namespace {

using vl::db::Group;
using vl::platform::headlessUi;

const double kO[3] = {0, 0, 0};
const double kA[3] = {10, 0, 0};
const double kB[3] = {5, -4, 0};

std::string idText(GcDbObjectId id) {
  gds_name name;
  gcdbGetAdsName(name, id);
  std::int32_t n[2] = {static_cast<std::int32_t>(name[0]), static_cast<std::int32_t>(name[1])};
  char text[kEntityNameTextSize];
  formatEntityNameText(n, text);
  return text;
}

// What the host's make received, one text per list: "(code value)" with
// strings and integers shown, other values by code only.
std::vector<std::string> g_made;
bool g_passOn = true;

std::string describe(const gds_resbuf* wideList) {
  resbuf_16* list = rbHostToNarrow(wideList);
  std::string out;
  for (const resbuf_16* rb = list; rb; rb = rb->rbnext) {
    out += '(';
    out += std::to_string(rb->restype);
    int cls = groupCodeClass(rb->restype);
    if (rb->restype == 0 || (cls == kClassString && !groupCodeIsObjectId(rb->restype)))
      out += std::string(" ") + (rb->resval.rstring ? rb->resval.rstring : "");
    else if (cls == kClassInt16) {
      out += ' ';
      out += std::to_string(rb->resval.rint);
    }
    out += ")";
  }
  freeResbufA(list, true);
  return out;
}

int recordingMake(const gds_resbuf* list, gds_name result) {
  g_made.push_back(describe(list));
  return g_passOn ? gcdbEntMakeX(list, result) : RTREJ;
}

// The host changes the tags of the attributes it makes to upper case.
int upperTagMake(const gds_resbuf* list, gds_name result) {
  int rc = gcdbEntMakeX(list, result);
  GcDbObjectId id;
  GcDbAttribute* attribute = nullptr;
  if (rc == RTNORM && gcdbGetObjectId(id, result) == Gcad::eOk &&
      gcdbOpenObject(attribute, id, GcDb::kForWrite) == Gcad::eOk) {
    std::u16string tag = attribute->tagConst();
    for (char16_t& c : tag)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    attribute->setTag(tag.c_str());
    attribute->close();
  }
  return rc;
}

class Import : public ImportDrawing {
 protected:
  void SetUp() override {
    ImportDrawing::SetUp();
    g_made.clear();
    g_passOn = true;
  }

  // An associative aligned dimension on the line: its dimension
  // association (in its extension dictionary under ACAD_DIMASSOC) names the
  // dimension and the line's two ends, and is a reactor of both.
  GcDbObjectId associate(GcDbObjectId dimension, GcDbObjectId line) {
    auto* assoc = new GcDbGenericObject;
    assoc->setDxfTypeName("DIMASSOC");
    auto& g = assoc->groups().items;
    g.push_back(Group::string(100, "AcDbDimAssoc"));
    g.push_back(Group::id(330, dimension.stub()));
    g.push_back(Group::int32(90, 3));
    g.push_back(Group::int16(70, 0));
    g.push_back(Group::int16(71, 0));
    for (const double* p : {kO, kA}) {
      g.push_back(Group::string(1, "AcDbOsnapPointRef"));
      g.push_back(Group::int16(72, 1));
      g.push_back(Group::id(331, line.stub()));
      g.push_back(Group::int16(73, 0));
      g.push_back(Group::int32(91, 0));
      g.push_back(Group::real(40, 0.0));
      g.push_back(Group::point(10, p[0], p[1], p[2]));
      g.push_back(Group::int16(75, 0));
    }
    GcDbObject* dim = nullptr;
    EXPECT_EQ(gcdbOpenObject(dim, dimension, GcDb::kForWrite), Gcad::eOk);
    EXPECT_EQ(dim->createExtensionDictionary(), Gcad::eOk);
    GcDbObjectId dictId = dim->extensionDictionary();
    GcDbDictionary* dict = nullptr;
    EXPECT_EQ(gcdbOpenObject(dict, dictId, GcDb::kForWrite), Gcad::eOk);
    GcDbObjectId assocId;
    EXPECT_EQ(dict->setAt(u"ACAD_DIMASSOC", assoc, assocId), Gcad::eOk);
    assoc->gcAddPersistentReactor(dictId);
    assoc->close();
    // Another entry, which stays with the old dictionary.
    auto* other = new GcDbXrecord;
    GcDbObjectId otherId;
    EXPECT_EQ(dict->setAt(u"VL_OTHER", other, otherId), Gcad::eOk);
    other->close();
    dict->close();
    dim->gcAddPersistentReactor(assocId);
    dim->close();
    GcDbObject* l = nullptr;
    EXPECT_EQ(gcdbOpenObject(l, line, GcDb::kForWrite), Gcad::eOk);
    l->gcAddPersistentReactor(assocId);
    l->close();
    return assocId;
  }
};

TEST_F(Import, RemadeLineAndDimensionKeepTheirAssociation) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  GcDbObjectId line = draw(buildResbufA(0, 0, "LINE", 8, "0", 10, kO, 11, kA, kBuildEndDxf));
  GcDbObjectId dim = draw(buildResbufA(0, 0, "DIMENSION", 100, "AcDbEntity", 8, "0", 100, "AcDbDimension",
                                       10, kB, 11, kB, 70, 1, 100, "AcDbAlignedDimension", 13, kO, 14,
                                       kA, kBuildEndDxf));
  GcDbObjectId assoc = associate(dim, line);
  std::string oldLine = handleOf(line), oldDim = handleOf(dim);

  selectAndErase({line, dim});
  remakeBuffer();

  std::string out = ezdxf("assoc.dxf", R"(
msp = doc.modelspace()
lines = msp.query('LINE'); dims = msp.query('DIMENSION')
print('counts', len(lines), len(dims))
line = lines[0]; dim = dims[0]
print('line', line.dxf.handle, 'dim', dim.dxf.handle)
xd = dim.get_extension_dict()
assoc = xd['ACAD_DIMASSOC']
print('keys', sorted(xd.keys()))
print('owner', assoc.dxf.owner == xd.dictionary.dxf.handle)
tags = assoc.xtags.get_subclass('AcDbDimAssoc')
print('dimension', tags.get_first_value(330) == dim.dxf.handle)
print('points', [t.value == line.dxf.handle for t in tags if t.code == 331])
print('line reactors', line.get_reactors() == [assoc.dxf.handle])
print('dim reactors', dim.get_reactors() == [assoc.dxf.handle])
)");
  EXPECT_NE(out.find("counts 1 1\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("line " + oldLine + " "), std::string::npos) << "a new line: " << out;
  EXPECT_EQ(out.find("dim " + oldDim + "\n"), std::string::npos) << "a new dimension: " << out;
  EXPECT_NE(out.find("keys ['ACAD_DIMASSOC']\n"), std::string::npos) << out;
  EXPECT_NE(out.find("owner True\n"), std::string::npos) << out;
  EXPECT_NE(out.find("dimension True\n"), std::string::npos) << out;
  EXPECT_NE(out.find("points [True, True]\n"), std::string::npos) << out;
  EXPECT_NE(out.find("line reactors True\n"), std::string::npos) << out;
  EXPECT_NE(out.find("dim reactors True\n"), std::string::npos) << out;

  // The association lost the old dictionary as its reactor.
  GcDbObject* a = nullptr;
  ASSERT_EQ(gcdbOpenObject(a, assoc, GcDb::kForRead), Gcad::eOk);
  EXPECT_EQ(a->persistentReactors().length(), 0);
  a->close();
}

TEST_F(Import, OnlyErasedSourcesAreReplaced) {
  // A line that stays in the drawing, with a reactor: its list (handle and
  // reactor brace included) makes a plain copy that takes nothing over. A
  // list without a handle is a plain new entity too.
  GcDbObjectId kept = draw(buildResbufA(0, 0, "LINE", 8, "0", 10, kO, 11, kA, kBuildEndDxf));
  GcDbObjectId watcher = draw(buildResbufA(0, 0, "POINT", 8, "0", 10, kB, kBuildEndDxf));
  GcDbObject* k = nullptr;
  ASSERT_EQ(gcdbOpenObject(k, kept, GcDb::kForWrite), Gcad::eOk);
  k->gcAddPersistentReactor(watcher);
  k->close();
  gds_name name;
  gcdbGetAdsName(name, kept);
  resbuf_16* copy = util_acdbEntGetX(name, nullptr);
  ASSERT_NE(copy, nullptr);
  convertIdGroups(copy, IdGroupsTo::Text);
  resbuf_16* plain = buildResbufA(0, 0, "LINE", 8, "0", 10, kO, 11, kB, kBuildEndDxf);
  DXF_HEADER_BIN();
  alt_entmake_bin(copy, 0);
  alt_entmake_bin(plain, 0);
  freeResbufA(copy, false);
  freeResbufA(plain, false);
  DXF_EOF_BIN(1);

  int lines = 0;
  for (int rc = gcdbEntNext(nullptr, name); rc == RTNORM; rc = gcdbEntNext(name, name)) {
    GcDbObjectId id;
    gcdbGetObjectId(id, name);
    GcDbLine* line = nullptr;
    if (id == kept || gcdbOpenObject(line, id, GcDb::kForRead) != Gcad::eOk) continue;
    ++lines;
    EXPECT_EQ(line->persistentReactors().length(), 0);
    line->close();
  }
  EXPECT_EQ(lines, 2);
  GcDbObject* still = nullptr;
  ASSERT_EQ(gcdbOpenObject(still, kept, GcDb::kForRead), Gcad::eOk);
  EXPECT_TRUE(still->hasPersistentReactor(watcher));
  still->close();
}

TEST_F(Import, ListsReachTheHostCleaned) {
  GcDbObjectId line = draw(buildResbufA(0, 0, "LINE", 8, "0", 10, kO, 11, kA, kBuildEndDxf));
  std::string id = idText(line);
  std::string longText(300, 'x');
  struct Case {
    resbuf_16* list;
    const char* made;
  } cases[] = {
      {buildResbufA(0, 0, "LINE", 5, "1F", 102, "{ACAD_XDICTIONARY", 360, id.c_str(), 102, "}", 330,
                    id.c_str(), 100, "AcDbEntity", 8, "0", 284, 1, 347, id.c_str(), 100, "AcDbLine",
                    10, kO, 11, kA, -3, kBuildEndDxf),
       "(0 LINE)(100 AcDbEntity)(8 0)(100 AcDbLine)(10)(11)"},
      {buildResbufA(0, 0, "DIMENSION", 100, "AcDbEntity", 8, "0", 100, "AcDbDimension", 2, "*D9",
                    10, kB, 70, 1, kBuildEndDxf),
       "(0 DIMENSION)(100 AcDbEntity)(8 0)(100 AcDbDimension)(10)(70 1)"},
      {buildResbufA(0, 0, "TEXT", 100, "AcDbEntity", 8, "0", 100, "AcDbText", 10, kO, 40, 1.0, 1,
                    longText.c_str(), kBuildEndDxf),
       nullptr},
  };
  setImportEntityMake(recordingMake);
  g_passOn = false;
  DXF_HEADER_BIN();
  for (Case& c : cases) {
    alt_entmake_bin(c.list, 0);
    freeResbufA(c.list, false);
  }
  DXF_EOF_BIN(1);
  ASSERT_EQ(g_made.size(), 3u);
  // The builder's own preparations add colour and linetype after the
  // AcDbEntity marker.
  auto withoutDefaults = [](std::string s) {
    for (const char* d : {"(62 256)", "(6 BYLAYER)"})
      if (auto at = s.find(d); at != std::string::npos) s.erase(at, std::strlen(d));
    return s;
  };
  EXPECT_EQ(withoutDefaults(g_made[0]), cases[0].made);
  EXPECT_EQ(withoutDefaults(g_made[1]), cases[1].made);
  EXPECT_NE(g_made[2].find("(1 " + std::string(255, 'x') + ")"), std::string::npos) << g_made[2];
}

TEST_F(Import, AnonymousBlockIsRenamedForItsInsert) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  DXF_HEADER_BIN();
  char name[256];
  resbuf_16* inner = buildResbufA(0, 0, "LINE", 8, "0", 10, kO, 11, kA, kBuildEndDxf);
  resbuf_16* insert = buildResbufA(0, 0, "INSERT", 100, "AcDbEntity", 8, "0", 100, "AcDbBlockReference",
                                   2, "*U5", 10, kB, kBuildEndDxf);
  EXPECT_EQ(alt_blkmake_bin(0, const_cast<char*>("*U5"), 1, 0, 0, 0), RTNORM);
  EXPECT_EQ(alt_blkmake_bin(1, inner, 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(alt_blkmake_bin(2, name, 0, 0, 0, 0), RTNORM);
  EXPECT_EQ(alt_entmake_bin(insert, 0), RTNORM);
  freeResbufA(inner, false);
  freeResbufA(insert, false);
  DXF_EOF_BIN(1);

  std::string out = ezdxf("anonymous.dxf", R"(
ins = doc.modelspace().query('INSERT')
print('inserts', len(ins))
blk = doc.blocks.get(ins[0].dxf.name)
print('name', ins[0].dxf.name, [e.dxftype() for e in blk])
)");
  EXPECT_NE(out.find("inserts 1\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("name *U5 "), std::string::npos) << "the host's own name: " << out;
  EXPECT_NE(out.find("name *U"), std::string::npos) << out;
  EXPECT_NE(out.find("['LINE']"), std::string::npos) << out;
}

TEST_F(Import, AttributeGetsItsListedTagBack) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  setImportEntityMake(upperTagMake);
  DXF_HEADER_BIN();
  char name[256];
  resbuf_16* def = buildResbufA(0, 0, "ATTDEF", 100, "AcDbEntity", 8, "0", 100, "AcDbText", 10, kO, 40,
                                1.0, 1, "", 100, "AcDbAttributeDefinition", 3, "Room", 2, "room_no", 70, 0,
                                kBuildEndDxf);
  resbuf_16* insert = buildResbufA(0, 0, "INSERT", 100, "AcDbEntity", 8, "0", 66, 1, 100,
                                   "AcDbBlockReference", 2, "ROOM", 10, kB, kBuildEndDxf);
  resbuf_16* attrib = buildResbufA(0, 0, "ATTRIB", 100, "AcDbEntity", 8, "0", 100, "AcDbText", 10, kB,
                                   40, 1.0, 1, "A12", 100, "AcDbAttribute", 2, "room_no", 70, 0,
                                   kBuildEndDxf);
  resbuf_16* seqend = buildResbufA(0, 0, "SEQEND", 100, "AcDbEntity", 8, "0", kBuildEndDxf);
  alt_blkmake_bin(0, const_cast<char*>("ROOM"), 0, 0, 0, 0);
  alt_blkmake_bin(1, def, 0, 0, 0, 0);
  alt_blkmake_bin(2, name, 0, 0, 0, 0);
  for (resbuf_16* l : {insert, attrib, seqend}) EXPECT_EQ(alt_entmake_bin(l, 0), RTNORM);
  for (resbuf_16* l : {def, insert, attrib, seqend}) freeResbufA(l, false);
  DXF_EOF_BIN(1);

  std::string out = ezdxf("attrib.dxf", R"(
ins = doc.modelspace().query('INSERT')[0]
print('tags', [a.dxf.tag for a in ins.attribs], [a.dxf.text for a in ins.attribs])
)");
  EXPECT_NE(out.find("tags ['room_no'] ['A12']"), std::string::npos) << out;
}

TEST_F(Import, NamedBlocksOfOtherContentInTheDrawingAndDimensionBlocksStay) {
  // KEEP is in the drawing and holds a POINT: not made again. SIMPLE is in
  // the drawing with known types only: made again. DIM is named by a
  // dimension: never made.
  for (const char* block : {"KEEP", "SIMPLE", "DIM"}) {
    draw(buildResbufA(0, 0, "BLOCK", 2, block, 70, 0, 10, kO, kBuildEndDxf));
    draw(buildResbufA(0, 0, "LINE", 8, "0", 10, kO, 11, kA, kBuildEndDxf));
    draw(buildResbufA(0, 0, "ENDBLK", kBuildEndDxf));
  }
  setImportEntityMake(recordingMake);
  DXF_HEADER_BIN();
  char name[256];
  for (const char* block : {"KEEP", "SIMPLE", "DIM"}) {
    alt_blkmake_bin(0, const_cast<char*>(block), 0, 0, 0, 0);
    resbuf_16* content = std::strcmp(block, "KEEP") == 0
                             ? buildResbufA(0, 0, "POINT", 8, "0", 10, kB, kBuildEndDxf)
                             : buildResbufA(0, 0, "CIRCLE", 8, "0", 10, kB, 40, 1.0, kBuildEndDxf);
    alt_blkmake_bin(1, content, 0, 0, 0, 0);
    alt_blkmake_bin(2, name, 0, 0, 0, 0);
    freeResbufA(content, false);
  }
  resbuf_16* dimension = buildResbufA(0, 0, "DIMENSION", 100, "AcDbEntity", 8, "0", 100, "AcDbDimension",
                                      2, "DIM", 10, kB, 70, 1, kBuildEndDxf);
  alt_entmake_bin(dimension, 0);
  freeResbufA(dimension, false);
  DXF_EOF_BIN(1);
  std::vector<std::string> types;
  for (const std::string& made : g_made) types.push_back(made.substr(0, made.find(')') + 1));
  EXPECT_EQ(types, (std::vector<std::string>{"(0 BLOCK)", "(0 CIRCLE)", "(0 ENDBLK)", "(0 DIMENSION)"}));
  EXPECT_NE(g_made[0].find("(2 SIMPLE)"), std::string::npos) << g_made[0];
}

TEST_F(Import, HatchBoundaryNamesTheEntityRemadeBeforeIt) {
  GcDbObjectId circle = draw(buildResbufA(0, 0, "CIRCLE", 8, "0", 10, kO, 40, 2.0, kBuildEndDxf));
  selectAndErase({circle});
  std::string oldText = idText(circle);
  resbuf_16* hatch = buildResbufA(
      0, 0, "HATCH", 100, "AcDbEntity", 8, "0", 100, "AcDbHatch", 10, kO, 210, kO, 2, "VL_IMPORT", 70, 0,
      71, 1, 91, 1, 92, 1, 93, 1, 72, 2, 10, kO, 40, 2.0, 50, 0.0, 51, 6.28, 73, 1, 97, 1, 330,
      oldText.c_str(), 75, 0, 76, 2, 52, 0.0, 41, 2.0, 77, 0, 78, 1, 53, 0.0, 43, 10.0, 44, 20.0, 45,
      0.0, 46, 6.0, 79, 2, 49, 2.0, 49, -1.0, 98, 0, kBuildEndDxf);
  ASSERT_NE(hatch, nullptr);
  setImportEntityMake(recordingMake);
  OdHatchPatternManager* patterns = oddbHostAppServices()->patternManager();
  patterns->clear();

  DXF_HEADER_BIN();
  selectionBuffer* buffer = currentSelectionBuffer();
  alt_entmake_bin(buffer->next(ListKind::Entity, true)->rbnext, 0);
  alt_entmake_bin(hatch, 0);
  freeResbufA(hatch, false);
  g_passOn = true;
  DXF_EOF_BIN(1);

  ASSERT_EQ(g_made.size(), 2u);
  GcDbObjectId remade;
  gds_name last;
  ASSERT_EQ(gcdbEntLast(last), RTNORM);
  // The hatch was the last made when the host took it; else the circle is.
  GcDbObjectId lastId;
  gcdbGetObjectId(lastId, last);
  GcDbHatch* h = nullptr;
  if (gcdbOpenObject(h, lastId, GcDb::kForRead) == Gcad::eOk) {
    GcDbObjectIdArray boundary = h->boundaryIds();
    h->close();
    ASSERT_EQ(boundary.length(), 1);
    EXPECT_NE(boundary[0], circle);
    EXPECT_TRUE(GcDbCircle::cast(nullptr) == nullptr);
    GcDbCircle* c = nullptr;
    EXPECT_EQ(gcdbOpenObject(c, boundary[0], GcDb::kForRead), Gcad::eOk) << "the new circle";
    if (c) c->close();
  } else {
    ADD_FAILURE() << "the hatch was not made: " << g_made[1];
  }
  // The pattern the host did not know is registered as its unit form.
  OdHatchPattern registered;
  ASSERT_EQ(patterns->retrievePattern(2, u"VL_IMPORT", 1, registered), Gcad::eOk);
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_NEAR(registered[0].offset.y, 3.0, 1e-12);
  patterns->clear();
}

int g_throwAt = 0;
int throwingMake(const gds_resbuf* list, gds_name result) {
  if (--g_throwAt == 0) {
    gcdbTransactionManager()->startTransaction();
    gcdbTransactionManager()->startTransaction();
    throw OdError(Gcad::eInvalidInput);
  }
  return gcdbEntMakeX(list, result);
}

TEST_F(Import, AThrowingMakeIsCountedItsTransactionsAbortedAndReportedOnce) {
  headlessUi().clear();
  g_throwAt = 1;
  setImportEntityMake(throwingMake);
  DXF_HEADER_BIN();
  for (const double* end : {kA, kB}) {
    resbuf_16* list = buildResbufA(0, 0, "LINE", 8, "0", 10, kO, 11, end, kBuildEndDxf);
    alt_entmake_bin(list, 0);
    freeResbufA(list, false);
  }
  DXF_EOF_BIN(1);
  EXPECT_EQ(gcdbTransactionManager()->numActiveTransactions(), 0);
  gds_name last;
  EXPECT_EQ(gcdbEntLast(last), RTNORM) << "the second line is made";
  ASSERT_EQ(headlessUi().boxes().size(), 1u);
  EXPECT_EQ(headlessUi().boxes()[0].caption, u"Assertion Failed !");
  EXPECT_NE(headlessUi().boxes()[0].text.find(u"acaddep (7170) MakeIdMap::~MakeIdMap"), std::u16string::npos);
  headlessUi().clear();
}

}  // namespace
