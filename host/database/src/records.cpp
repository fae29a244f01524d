// The records of each symbol table.
#include <cmath>
#include <cstring>

#include "database_impl.h"
#include "entity_util.h"
#include "schema.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbSymbolTables.h"
#include "object_extras.h"
#include "text_util.h"

using namespace vl::db;

namespace {

GroupList recordData(const char* marker) {
  GroupList g;
  g.items.push_back(Group::string(100, "AcDbSymbolTableRecord"));
  g.items.push_back(Group::string(100, marker));
  g.items.push_back(Group::string(2, ""));
  g.items.push_back(Group::int16(70, 0));
  return g;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tables.

GCRX_DEFINE_MEMBERS(GcDbBlockTable, GcDbSymbolTable, u"TABLE", &make<GcDbBlockTable>)
GCRX_DEFINE_MEMBERS(GcDbLayerTable, GcDbSymbolTable, u"TABLE", &make<GcDbLayerTable>)
GCRX_DEFINE_MEMBERS(GcDbLinetypeTable, GcDbSymbolTable, u"TABLE", &make<GcDbLinetypeTable>)
GCRX_DEFINE_MEMBERS(GcDbTextStyleTable, GcDbSymbolTable, u"TABLE", &make<GcDbTextStyleTable>)
GCRX_DEFINE_MEMBERS(GcDbDimStyleTable, GcDbSymbolTable, u"TABLE", &make<GcDbDimStyleTable>)
GCRX_DEFINE_MEMBERS(GcDbRegAppTable, GcDbSymbolTable, u"TABLE", &make<GcDbRegAppTable>)
GCRX_DEFINE_MEMBERS(GcDbUCSTable, GcDbSymbolTable, u"TABLE", &make<GcDbUCSTable>)
GCRX_DEFINE_MEMBERS(GcDbViewTable, GcDbSymbolTable, u"TABLE", &make<GcDbViewTable>)
GCRX_DEFINE_MEMBERS(GcDbViewportTable, GcDbSymbolTable, u"TABLE", &make<GcDbViewportTable>)

GcRxClass* GcDbBlockTable::recordClass() const { return GcDbBlockTableRecord::desc(); }
GcRxClass* GcDbLayerTable::recordClass() const { return GcDbLayerTableRecord::desc(); }
GcRxClass* GcDbLinetypeTable::recordClass() const { return GcDbLinetypeTableRecord::desc(); }
GcRxClass* GcDbTextStyleTable::recordClass() const { return GcDbTextStyleTableRecord::desc(); }
GcRxClass* GcDbDimStyleTable::recordClass() const { return GcDbDimStyleTableRecord::desc(); }
GcRxClass* GcDbRegAppTable::recordClass() const { return GcDbRegAppTableRecord::desc(); }
GcRxClass* GcDbUCSTable::recordClass() const { return GcDbUCSTableRecord::desc(); }
GcRxClass* GcDbViewTable::recordClass() const { return GcDbViewTableRecord::desc(); }
GcRxClass* GcDbViewportTable::recordClass() const { return GcDbViewportTableRecord::desc(); }

// ---------------------------------------------------------------------------
// Blocks.

GCRX_DEFINE_MEMBERS(GcDbBlockTableRecord, GcDbSymbolTableRecord, u"BLOCK_RECORD", &make<GcDbBlockTableRecord>)

namespace {
constexpr const char* kBtr = "AcDbBlockTableRecord";
constexpr const char* kBegin = "AcDbBlockBegin";
}  // namespace

GcDbBlockTableRecord::GcDbBlockTableRecord() {
  if (bareConstruction()) return;
  m_data = recordData(kBtr);
  m_data.items.pop_back();  // a block record carries no 70 flags of its own at first
  m_data.items.push_back(Group::id(340, nullptr));
  m_data.items.push_back(Group::int16(70, 0));
  m_data.items.push_back(Group::int16(280, 1));
  m_data.items.push_back(Group::int16(281, 0));
  // The BLOCK entity is made with the record so that name, origin and flags
  // can be set before the record is added.
  auto* begin = new GcDbBlockBegin;
  begin->groups().set(kBegin, Group::string(2, ""));
  begin->groups().set(kBegin, Group::int16(70, 0));
  begin->groups().set(kBegin, Group::point(10, 0, 0, 0));
  begin->groups().set(kBegin, Group::string(3, ""));
  begin->groups().set(kBegin, Group::string(1, ""));
  m_pendingBegin = begin;
}

GcDbBlockTableRecord::~GcDbBlockTableRecord() { delete m_pendingBegin; }

void GcDbBlockTableRecord::attachEntity(Stub* entity) {
  entity->slot = static_cast<std::uint32_t>(m_entities.size());
  m_entities.push_back(entity);
}

GcDbEntity* GcDbBlockTableRecord::beginEntity() const {
  if (m_begin && m_begin->object) return static_cast<GcDbEntity*>(m_begin->object);
  return m_pendingBegin;
}

void GcDbBlockTableRecord::setFrame(Stub* begin, Stub* end) {
  m_begin = begin;
  m_end = end;
  if (begin && begin->object == m_pendingBegin) m_pendingBegin = nullptr;
  if (begin && begin->object != m_pendingBegin && m_pendingBegin) {
    delete m_pendingBegin;
    m_pendingBegin = nullptr;
  }
}

int GcDbBlockTableRecord::blockFlags() const {
  GcDbEntity* b = beginEntity();
  return b ? static_cast<int>(intIn(b->groups(), kBegin, 70)) : 0;
}

void GcDbBlockTableRecord::setBlockFlags(int flags) {
  if (GcDbEntity* b = beginEntity()) b->groups().set(kBegin, Group::int16(70, flags));
  markModified();
}

Gcad::ErrorStatus GcDbBlockTableRecord::appendGcDbEntity(GcDbObjectId& id, GcDbEntity* entity) {
  id = GcDbObjectId();
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (!entity) return Gcad::eNullEntityPointer;
  if (entity->stub()) return Gcad::eAlreadyInDb;
  if (!m_stub || !m_stub->db) return Gcad::eNotInDatabase;
  DatabaseImpl* db = m_stub->db;
  Stub* s = appendEntity(db, m_stub, entity);
  id = GcDbObjectId::fromStub(s);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbBlockTableRecord::newIterator(GcDbBlockTableRecordIterator*& iterator,
                                                    bool atBeginning, bool skipDeleted) const {
  iterator = new GcDbBlockTableRecordIterator;
  iterator->m_block = this;
  iterator->start(atBeginning, skipDeleted);
  return Gcad::eOk;
}

GcGePoint3d GcDbBlockTableRecord::origin() const {
  GcDbEntity* b = beginEntity();
  return b ? pointIn(b->groups(), kBegin, 10) : GcGePoint3d();
}

Gcad::ErrorStatus GcDbBlockTableRecord::setOrigin(const GcGePoint3d& origin) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (GcDbEntity* b = beginEntity()) setPointIn(b->groups(), kBegin, 10, origin);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbBlockTableRecord::comments(GcChar*& text) const {
  GcDbEntity* b = beginEntity();
  text = newWide(b ? stringIn(b->groups(), kBegin, 4) : std::string_view());
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbBlockTableRecord::setComments(const GcChar* text) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (GcDbEntity* b = beginEntity()) setStringIn(b->groups(), kBegin, 4, toUtf8(text));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbBlockTableRecord::pathName(GcChar*& path) const {
  GcDbEntity* b = beginEntity();
  path = newWide(b ? stringIn(b->groups(), kBegin, 1) : std::string_view());
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbBlockTableRecord::setPathName(const GcChar* path) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (GcDbEntity* b = beginEntity()) setStringIn(b->groups(), kBegin, 1, toUtf8(path));
  markModified();
  return Gcad::eOk;
}

bool GcDbBlockTableRecord::isAnonymous() const {
  return (blockFlags() & 1) || (!nameUtf8().empty() && nameUtf8()[0] == '*' && !isLayout());
}

bool GcDbBlockTableRecord::isLayout() const {
  std::string_view n = nameUtf8();
  return sameName(n.substr(0, std::min<std::size_t>(n.size(), 12)), "*Model_Space") ||
         sameName(n.substr(0, std::min<std::size_t>(n.size(), 12)), "*Paper_Space");
}

bool GcDbBlockTableRecord::hasAttributeDefinitions() const {
  for (Stub* s : m_entities)
    if (!s->erased() && s->object && GcDbAttributeDefinition::cast(s->object)) return true;
  return false;
}

bool GcDbBlockTableRecord::isFromExternalReference() const { return (blockFlags() & 4) != 0; }
bool GcDbBlockTableRecord::isFromOverlayReference() const { return (blockFlags() & 8) != 0; }
GcDbObjectId GcDbBlockTableRecord::getLayoutId() const { return GcDbObjectId::fromStub(m_data.id(340)); }

Gcad::ErrorStatus GcDbBlockTableRecord::setLayoutId(GcDbObjectId layout) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  m_data.set(kBtr, Group::id(340, layout.stub()));
  markModified();
  return Gcad::eOk;
}

int GcDbBlockTableRecord::blockInsertUnits() const { return static_cast<int>(intIn(m_data, kBtr, 70)); }

Gcad::ErrorStatus GcDbBlockTableRecord::setBlockInsertUnits(int units) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setInt16In(m_data, kBtr, 70, units);
  markModified();
  return Gcad::eOk;
}

bool GcDbBlockTableRecord::explodable() const { return intIn(m_data, kBtr, 280, 1) != 0; }

Gcad::ErrorStatus GcDbBlockTableRecord::getBlockReferenceIds(GcDbObjectIdArray& ids, bool, bool) const {
  ids.removeAll();
  if (!m_stub || !m_stub->db) return Gcad::eOk;
  std::string_view name = nameUtf8();
  for (Stub& s : m_stub->db->stubs) {
    if (!s.object || s.erased()) continue;
    auto* ref = GcDbBlockReference::cast(s.object);
    if (ref && sameName(stringIn(ref->groups(), "AcDbBlockReference", 2), name))
      ids.append(GcDbObjectId::fromStub(&s));
  }
  return Gcad::eOk;
}

void GcDbBlockTableRecord::copyDataTo(GcDbObject* target) const {
  GcDbSymbolTableRecord::copyDataTo(target);
  auto* t = static_cast<GcDbBlockTableRecord*>(target);
  if (GcDbEntity* b = beginEntity()) {
    delete t->m_pendingBegin;
    t->m_pendingBegin = static_cast<GcDbEntity*>(b->gcClone());
  }
}

void GcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  m_pos = atBeginning ? 0 : static_cast<int>(m_block->entities().size()) - 1;
  skip(atBeginning);
}

bool GcDbBlockTableRecordIterator::done() const {
  return m_pos < 0 || m_pos >= static_cast<int>(m_block->entities().size());
}

void GcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

void GcDbBlockTableRecordIterator::skip(bool forward) {
  const auto& e = m_block->entities();
  while (m_pos >= 0 && m_pos < static_cast<int>(e.size()) && m_skipDeleted && e[m_pos]->erased())
    m_pos += forward ? 1 : -1;
}

Gcad::ErrorStatus GcDbBlockTableRecordIterator::getEntityId(GcDbObjectId& id) const {
  if (done()) return Gcad::eInvalidIndex;
  id = GcDbObjectId::fromStub(m_block->entities()[m_pos]);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbBlockTableRecordIterator::getEntity(GcDbEntity*& entity, GcDb::OpenMode mode,
                                                          bool openErased) const {
  entity = nullptr;
  if (done()) return Gcad::eInvalidIndex;
  return gcdbOpenObject(entity, GcDbObjectId::fromStub(m_block->entities()[m_pos]), mode, openErased);
}

// ---------------------------------------------------------------------------
// Layers.

GCRX_DEFINE_MEMBERS(GcDbLayerTableRecord, GcDbSymbolTableRecord, u"LAYER", &make<GcDbLayerTableRecord>)

namespace {
constexpr const char* kLayer = "AcDbLayerTableRecord";
}

GcDbLayerTableRecord::GcDbLayerTableRecord() {
  if (bareConstruction()) return;
  m_data = recordData(kLayer);
  m_data.items.push_back(Group::int16(62, 7));
  m_data.items.push_back(Group::string(6, "Continuous"));
  m_data.items.push_back(Group::int16(370, -3));
}

bool GcDbLayerTableRecord::isOff() const { return intIn(m_data, kLayer, 62, 7) < 0; }

void GcDbLayerTableRecord::setIsOff(bool off) {
  if (!writable()) return;
  int c = static_cast<int>(std::abs(intIn(m_data, kLayer, 62, 7)));
  setInt16In(m_data, kLayer, 62, off ? -c : c);
  markModified();
}

bool GcDbLayerTableRecord::isFrozen() const { return flags() & 1; }

Gcad::ErrorStatus GcDbLayerTableRecord::setIsFrozen(bool frozen) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setFlags(frozen ? (flags() | 1) : (flags() & ~1));
  return Gcad::eOk;
}

bool GcDbLayerTableRecord::isLocked() const { return flags() & 4; }

void GcDbLayerTableRecord::setIsLocked(bool locked) {
  if (!writable()) return;
  setFlags(locked ? (flags() | 4) : (flags() & ~4));
}

bool GcDbLayerTableRecord::VPDFLT() const { return flags() & 2; }

void GcDbLayerTableRecord::setVPDFLT(bool on) {
  if (!writable()) return;
  setFlags(on ? (flags() | 2) : (flags() & ~2));
}

bool GcDbLayerTableRecord::isPlottable() const { return intIn(m_data, kLayer, 290, 1) != 0; }

Gcad::ErrorStatus GcDbLayerTableRecord::setIsPlottable(bool plottable) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (plottable) m_data.removeAll(290);
  else {
    // 290 comes after 6 (linetype).
    int i = m_data.findIn(kLayer, 6);
    m_data.items.insert(m_data.items.begin() + (i >= 0 ? i + 1 : m_data.size()), Group::boolean(290, false));
  }
  markModified();
  return Gcad::eOk;
}

GcCmColor GcDbLayerTableRecord::color() const {
  return GcCmColor::fromIndex(static_cast<int>(std::abs(intIn(m_data, kLayer, 62, 7))));
}

void GcDbLayerTableRecord::setColor(const GcCmColor& color) {
  if (!writable()) return;
  int c = color.colorIndex();
  if (c < 1 || c > 255) c = 7;
  setInt16In(m_data, kLayer, 62, isOff() ? -c : c);
  markModified();
}

GcDb::LineWeight GcDbLayerTableRecord::lineWeight() const {
  return static_cast<GcDb::LineWeight>(intIn(m_data, kLayer, 370, -3));
}

Gcad::ErrorStatus GcDbLayerTableRecord::setLineWeight(GcDb::LineWeight weight) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (static_cast<int>(weight) < -3 || static_cast<int>(weight) > 211) return Gcad::eInvalidInput;
  setInt16In(m_data, kLayer, 370, weight);
  markModified();
  return Gcad::eOk;
}

GcDbObjectId GcDbLayerTableRecord::linetypeObjectId() const {
  DatabaseImpl* db = m_stub && m_stub->db ? m_stub->db : implOf(nullptr);
  if (!db) return GcDbObjectId();
  std::string_view name = stringIn(m_data, kLayer, 6);
  Stub* s = db->findRecord(db->linetypeTable, name.empty() ? std::string_view("Continuous") : name);
  return GcDbObjectId::fromStub(s ? s : db->continuous);
}

Gcad::ErrorStatus GcDbLayerTableRecord::setLinetypeObjectId(GcDbObjectId linetype) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  auto* rec = linetype.stub() ? GcDbLinetypeTableRecord::cast(linetype.stub()->object) : nullptr;
  if (!rec) return Gcad::eWrongObjectType;
  setStringIn(m_data, kLayer, 6, rec->nameUtf8());
  markModified();
  return Gcad::eOk;
}

GcChar* GcDbLayerTableRecord::description() const {
  if (m_extras)
    for (int i = 0; i < m_extras->xdata.size(); ++i)
      if (m_extras->xdata[i].code() == 1001 && m_extras->xdata[i].asString() == "AcAecLayerStandard") {
        int found = 0;
        for (int j = i + 1; j < m_extras->xdata.size() && m_extras->xdata[j].code() != 1001; ++j)
          if (m_extras->xdata[j].code() == 1000 && ++found == 2) return newWide(m_extras->xdata[j].asString());
      }
  return newWide("");
}

Gcad::ErrorStatus GcDbLayerTableRecord::setDescription(const GcChar* text) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  DatabaseImpl* db = m_stub && m_stub->db ? m_stub->db : nullptr;
  if (db) db->regAppFor("AcAecLayerStandard");
  gds_resbuf* chain = gcutBuildList(1001, u"AcAecLayerStandard", 1000, u"", 1000, text ? text : u"", 0);
  Gcad::ErrorStatus es = setXData(chain);
  gcutRelRb(chain);
  return es;
}

bool GcDbLayerTableRecord::isInUse() const { return true; }

// ---------------------------------------------------------------------------
// Linetypes.

GCRX_DEFINE_MEMBERS(GcDbLinetypeTableRecord, GcDbSymbolTableRecord, u"LTYPE", &make<GcDbLinetypeTableRecord>)

namespace {
constexpr const char* kLtype = "AcDbLinetypeTableRecord";
}

GcDbLinetypeTableRecord::GcDbLinetypeTableRecord() {
  if (bareConstruction()) return;
  m_data = recordData(kLtype);
  m_data.items.push_back(Group::string(3, ""));
  m_data.items.push_back(Group::int16(72, 65));
  m_data.items.push_back(Group::int16(73, 0));
  m_data.items.push_back(Group::real(40, 0));
}

Gcad::ErrorStatus GcDbLinetypeTableRecord::comments(GcChar*& text) const {
  text = newWide(stringIn(m_data, kLtype, 3));
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbLinetypeTableRecord::setComments(const GcChar* text) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kLtype, 3, toUtf8(text));
  markModified();
  return Gcad::eOk;
}

int GcDbLinetypeTableRecord::numDashes() const { return static_cast<int>(intIn(m_data, kLtype, 73)); }

double GcDbLinetypeTableRecord::dashLengthAt(int index) const {
  int n = 0;
  for (const Group& g : m_data.items)
    if (g.code() == 49 && n++ == index) return g.asReal();
  return 0;
}

double GcDbLinetypeTableRecord::patternLength() const { return realIn(m_data, kLtype, 40); }

void GcDbLinetypeTableRecord::setDashes(const std::vector<double>& lengths) {
  if (!writable()) return;
  // Everything after 40 is the old pattern.
  int total = m_data.findIn(kLtype, 40);
  if (total >= 0) m_data.items.erase(m_data.items.begin() + total + 1, m_data.items.begin() + m_data.sectionEnd(kLtype));
  double sum = 0;
  for (double d : lengths) sum += std::abs(d);
  setInt16In(m_data, kLtype, 73, static_cast<int>(lengths.size()));
  setRealIn(m_data, kLtype, 40, sum);
  for (double d : lengths) {
    m_data.items.push_back(Group::real(49, d));
    m_data.items.push_back(Group::int16(74, 0));
  }
  markModified();
}

// ---------------------------------------------------------------------------
// Text styles.

GCRX_DEFINE_MEMBERS(GcDbTextStyleTableRecord, GcDbSymbolTableRecord, u"STYLE", &make<GcDbTextStyleTableRecord>)

namespace {
constexpr const char* kStyle = "AcDbTextStyleTableRecord";
}

GcDbTextStyleTableRecord::GcDbTextStyleTableRecord() {
  if (bareConstruction()) return;
  m_data = recordData(kStyle);
  m_data.items.push_back(Group::real(40, 0));
  m_data.items.push_back(Group::real(41, 1));
  m_data.items.push_back(Group::real(50, 0));
  m_data.items.push_back(Group::int16(71, 0));
  m_data.items.push_back(Group::real(42, 2.5));
  m_data.items.push_back(Group::string(3, "txt"));
  m_data.items.push_back(Group::string(4, ""));
}

Gcad::ErrorStatus GcDbTextStyleTableRecord::fileName(GcChar*& name) const {
  name = newWide(stringIn(m_data, kStyle, 3));
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTextStyleTableRecord::setFileName(const GcChar* name) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kStyle, 3, toUtf8(name));
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTextStyleTableRecord::bigFontFileName(GcChar*& name) const {
  name = newWide(stringIn(m_data, kStyle, 4));
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTextStyleTableRecord::setBigFontFileName(const GcChar* name) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setStringIn(m_data, kStyle, 4, toUtf8(name));
  markModified();
  return Gcad::eOk;
}

// The TrueType description is the ACAD application's data of the style:
// the typeface, then the flags (pitch and family, character set << 8,
// italic 0x1000000, bold 0x2000000).
Gcad::ErrorStatus GcDbTextStyleTableRecord::font(GcChar*& typeface, bool& bold, bool& italic,
                                                 int& charset, int& pitchAndFamily) const {
  std::string face;
  std::int64_t flags = 0;
  if (m_extras)
    for (int i = 0; i < m_extras->xdata.size(); ++i)
      if (m_extras->xdata[i].code() == 1001 && m_extras->xdata[i].asString() == "ACAD") {
        for (int j = i + 1; j < m_extras->xdata.size() && m_extras->xdata[j].code() != 1001; ++j) {
          if (m_extras->xdata[j].code() == 1000) face = m_extras->xdata[j].asString();
          if (m_extras->xdata[j].code() == 1071) flags = m_extras->xdata[j].asInt();
        }
      }
  typeface = newWide(face);
  bold = (flags & 0x2000000) != 0;
  italic = (flags & 0x1000000) != 0;
  charset = static_cast<int>((flags >> 8) & 0xFF);
  pitchAndFamily = static_cast<int>(flags & 0xFF);
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTextStyleTableRecord::setFont(const GcChar* typeface, bool bold, bool italic,
                                                    int charset, int pitchAndFamily) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  DatabaseImpl* db = m_stub && m_stub->db ? m_stub->db : nullptr;
  if (db) db->regAppFor("ACAD");
  std::int32_t flags = (pitchAndFamily & 0xFF) | ((charset & 0xFF) << 8) | (italic ? 0x1000000 : 0) |
                       (bold ? 0x2000000 : 0);
  gds_resbuf* chain = gcutBuildList(1001, u"ACAD", 1000, typeface ? typeface : u"", 1071, flags, 0);
  Gcad::ErrorStatus es = setXData(chain);
  gcutRelRb(chain);
  return es;
}

double GcDbTextStyleTableRecord::textSize() const { return realIn(m_data, kStyle, 40); }
double GcDbTextStyleTableRecord::xScale() const { return realIn(m_data, kStyle, 41, 1.0); }
double GcDbTextStyleTableRecord::obliquingAngle() const { return realIn(m_data, kStyle, 50); }
double GcDbTextStyleTableRecord::priorSize() const { return realIn(m_data, kStyle, 42, 2.5); }
int GcDbTextStyleTableRecord::flagBits() const { return static_cast<int>(intIn(m_data, kStyle, 71)); }
bool GcDbTextStyleTableRecord::isShapeFile() const { return flags() & 1; }
bool GcDbTextStyleTableRecord::isVertical() const { return flags() & 4; }

Gcad::ErrorStatus GcDbTextStyleTableRecord::setTextSize(double size) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  if (size < 0) return Gcad::eInvalidInput;
  setRealIn(m_data, kStyle, 40, size);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTextStyleTableRecord::setXScale(double factor) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kStyle, 41, factor);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTextStyleTableRecord::setObliquingAngle(double angle) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kStyle, 50, angle);
  markModified();
  return Gcad::eOk;
}

Gcad::ErrorStatus GcDbTextStyleTableRecord::setPriorSize(double size) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  setRealIn(m_data, kStyle, 42, size);
  markModified();
  return Gcad::eOk;
}

void GcDbTextStyleTableRecord::setFlagBits(int bits) {
  if (!writable()) return;
  setInt16In(m_data, kStyle, 71, bits);
  markModified();
}

// ---------------------------------------------------------------------------
// Dimension styles.

GCRX_DEFINE_MEMBERS(GcDbDimStyleTableRecord, GcDbSymbolTableRecord, u"DIMSTYLE", &make<GcDbDimStyleTableRecord>)

namespace {

constexpr const char* kDimStyle = "AcDbDimStyleTableRecord";

struct DimVar {
  const char* name;
  int code;
  double metric;  // the value of the metric standard style
  bool integer;
};

// The dimension variables a style holds, with their groups.
const DimVar kDimVars[] = {
    {"DIMSCALE", 40, 1.0, false}, {"DIMASZ", 41, 2.5, false},  {"DIMEXO", 42, 0.625, false},
    {"DIMDLI", 43, 3.75, false},  {"DIMEXE", 44, 1.25, false}, {"DIMRND", 45, 0, false},
    {"DIMDLE", 46, 0, false},     {"DIMTP", 47, 0, false},     {"DIMTM", 48, 0, false},
    {"DIMTXT", 140, 2.5, false},  {"DIMCEN", 141, 2.5, false}, {"DIMTSZ", 142, 0, false},
    {"DIMALTF", 143, 0.03937007874, false}, {"DIMLFAC", 144, 1, false}, {"DIMTVP", 145, 0, false},
    {"DIMTFAC", 146, 1, false},   {"DIMGAP", 147, 0.625, false}, {"DIMALTRND", 148, 0, false},
    {"DIMTOL", 71, 0, true},      {"DIMLIM", 72, 0, true},     {"DIMTIH", 73, 0, true},
    {"DIMTOH", 74, 0, true},      {"DIMSE1", 75, 0, true},     {"DIMSE2", 76, 0, true},
    {"DIMTAD", 77, 1, true},      {"DIMZIN", 78, 8, true},     {"DIMAZIN", 79, 3, true},
    {"DIMALT", 170, 0, true},     {"DIMALTD", 171, 3, true},   {"DIMTOFL", 172, 1, true},
    {"DIMSAH", 173, 0, true},     {"DIMTIX", 174, 0, true},    {"DIMSOXD", 175, 0, true},
    {"DIMCLRD", 176, 0, true},    {"DIMCLRE", 177, 0, true},   {"DIMCLRT", 178, 0, true},
    {"DIMADEC", 179, 2, true},    {"DIMDEC", 271, 2, true},    {"DIMTDEC", 272, 2, true},
    {"DIMALTU", 273, 2, true},    {"DIMALTTD", 274, 3, true},  {"DIMAUNIT", 275, 0, true},
    {"DIMFRAC", 276, 0, true},    {"DIMLUNIT", 277, 2, true},  {"DIMDSEP", 278, 44, true},
    {"DIMTMOVE", 279, 0, true},   {"DIMJUST", 280, 0, true},   {"DIMSD1", 281, 0, true},
    {"DIMSD2", 282, 0, true},     {"DIMTOLJ", 283, 0, true},   {"DIMTZIN", 284, 8, true},
    {"DIMALTZ", 285, 0, true},    {"DIMALTTZ", 286, 0, true},  {"DIMFIT", 287, 0, true},
    {"DIMUPT", 288, 0, true},     {"DIMATFIT", 289, 3, true},  {"DIMLWD", 371, -2, true},
    {"DIMLWE", 372, -2, true},
};

const DimVar* findDimVar(const char* name) {
  for (const DimVar& v : kDimVars)
    if (sameName(v.name, name)) return &v;
  return nullptr;
}

}  // namespace

GcDbDimStyleTableRecord::GcDbDimStyleTableRecord() {
  if (bareConstruction()) return;
  m_data = recordData(kDimStyle);
  for (const DimVar& v : kDimVars)
    m_data.items.push_back(v.integer ? Group::int16(v.code, static_cast<int>(v.metric))
                                     : Group::real(v.code, v.metric));
}

bool GcDbDimStyleTableRecord::getVariable(const char* name, double& value) const {
  const DimVar* v = findDimVar(name);
  if (!v) return false;
  int i = m_data.findIn(kDimStyle, v->code);
  value = i >= 0 ? m_data[i].asReal() : v->metric;
  return true;
}

Gcad::ErrorStatus GcDbDimStyleTableRecord::setVariable(const char* name, double value) {
  if (!writable()) return Gcad::eNotOpenForWrite;
  const DimVar* v = findDimVar(name);
  if (!v) return Gcad::eInvalidInput;
  m_data.set(kDimStyle, v->integer ? Group::int16(v->code, static_cast<int>(value))
                                   : Group::real(v->code, value));
  markModified();
  return Gcad::eOk;
}

namespace {
double dimValue(const GcDbDimStyleTableRecord* r, const char* name) {
  double v = 0;
  r->getVariable(name, v);
  return v;
}
}  // namespace

double GcDbDimStyleTableRecord::dimscale() const { return dimValue(this, "DIMSCALE"); }
double GcDbDimStyleTableRecord::dimlfac() const { return dimValue(this, "DIMLFAC"); }
double GcDbDimStyleTableRecord::dimtxt() const { return dimValue(this, "DIMTXT"); }
double GcDbDimStyleTableRecord::dimasz() const { return dimValue(this, "DIMASZ"); }
double GcDbDimStyleTableRecord::dimexo() const { return dimValue(this, "DIMEXO"); }
double GcDbDimStyleTableRecord::dimexe() const { return dimValue(this, "DIMEXE"); }
double GcDbDimStyleTableRecord::dimgap() const { return dimValue(this, "DIMGAP"); }
double GcDbDimStyleTableRecord::dimdle() const { return dimValue(this, "DIMDLE"); }
bool GcDbDimStyleTableRecord::dimse1() const { return dimValue(this, "DIMSE1") != 0; }
bool GcDbDimStyleTableRecord::dimse2() const { return dimValue(this, "DIMSE2") != 0; }
int GcDbDimStyleTableRecord::dimdsep() const { return static_cast<int>(dimValue(this, "DIMDSEP")); }
Gcad::ErrorStatus GcDbDimStyleTableRecord::setDimscale(double v) { return setVariable("DIMSCALE", v); }
Gcad::ErrorStatus GcDbDimStyleTableRecord::setDimlfac(double v) { return setVariable("DIMLFAC", v); }
Gcad::ErrorStatus GcDbDimStyleTableRecord::setDimtxt(double v) { return setVariable("DIMTXT", v); }
Gcad::ErrorStatus GcDbDimStyleTableRecord::setDimasz(double v) { return setVariable("DIMASZ", v); }

// ---------------------------------------------------------------------------
// Applications, coordinate systems, views, viewports.

GCRX_DEFINE_MEMBERS(GcDbRegAppTableRecord, GcDbSymbolTableRecord, u"APPID", &make<GcDbRegAppTableRecord>)
GcDbRegAppTableRecord::GcDbRegAppTableRecord() { m_data = recordData("AcDbRegAppTableRecord"); }

GCRX_DEFINE_MEMBERS(GcDbUCSTableRecord, GcDbSymbolTableRecord, u"UCS", &make<GcDbUCSTableRecord>)

namespace {
constexpr const char* kUcs = "AcDbUCSTableRecord";
}

GcDbUCSTableRecord::GcDbUCSTableRecord() {
  if (bareConstruction()) return;
  m_data = recordData(kUcs);
  m_data.items.push_back(Group::point(10, 0, 0, 0));
  m_data.items.push_back(Group::point(11, 1, 0, 0));
  m_data.items.push_back(Group::point(12, 0, 1, 0));
  m_data.items.push_back(Group::int16(79, 0));
  m_data.items.push_back(Group::real(146, 0));
}

GcGePoint3d GcDbUCSTableRecord::origin() const { return pointIn(m_data, kUcs, 10); }
GcGeVector3d GcDbUCSTableRecord::xAxis() const { return vectorIn(m_data, kUcs, 11, GcGeVector3d(1, 0, 0)); }
GcGeVector3d GcDbUCSTableRecord::yAxis() const { return vectorIn(m_data, kUcs, 12, GcGeVector3d(0, 1, 0)); }
void GcDbUCSTableRecord::setOrigin(const GcGePoint3d& p) {
  if (!writable()) return;
  setPointIn(m_data, kUcs, 10, p);
  markModified();
}
void GcDbUCSTableRecord::setXAxis(const GcGeVector3d& v) {
  if (!writable()) return;
  setVectorIn(m_data, kUcs, 11, v);
  markModified();
}
void GcDbUCSTableRecord::setYAxis(const GcGeVector3d& v) {
  if (!writable()) return;
  setVectorIn(m_data, kUcs, 12, v);
  markModified();
}

GCRX_DEFINE_MEMBERS(GcDbViewTableRecord, GcDbSymbolTableRecord, u"VIEW", &make<GcDbViewTableRecord>)

GcDbViewTableRecord::GcDbViewTableRecord() {
  if (bareConstruction()) return;
  m_data = recordData("AcDbViewTableRecord");
  m_data.items.push_back(Group::real(40, 1));
  m_data.items.push_back(Group::point(10, 0, 0, 0, true));
  m_data.items.push_back(Group::real(41, 1));
  m_data.items.push_back(Group::point(11, 0, 0, 1));
  m_data.items.push_back(Group::point(12, 0, 0, 0));
  m_data.items.push_back(Group::real(42, 50));
  m_data.items.push_back(Group::real(43, 0));
  m_data.items.push_back(Group::real(44, 0));
  m_data.items.push_back(Group::real(50, 0));
  m_data.items.push_back(Group::int16(71, 0));
  m_data.items.push_back(Group::int16(281, 0));
  m_data.items.push_back(Group::int16(72, 0));
}

GCRX_DEFINE_MEMBERS(GcDbViewportTableRecord, GcDbSymbolTableRecord, u"VPORT", &make<GcDbViewportTableRecord>)

namespace {
constexpr const char* kVport = "AcDbViewportTableRecord";
}

GcDbViewportTableRecord::GcDbViewportTableRecord() {
  if (bareConstruction()) return;
  m_data = recordData(kVport);
  auto pt2 = [&](int code, double x, double y) { m_data.items.push_back(Group::point(code, x, y, 0, true)); };
  pt2(10, 0, 0);
  pt2(11, 1, 1);
  pt2(12, 210, 148.5);
  pt2(13, 0, 0);
  pt2(14, 10, 10);
  pt2(15, 10, 10);
  m_data.items.push_back(Group::point(16, 0, 0, 1));
  m_data.items.push_back(Group::point(17, 0, 0, 0));
  m_data.items.push_back(Group::real(40, 297));
  m_data.items.push_back(Group::real(41, 1.34));
  m_data.items.push_back(Group::real(42, 50));
  m_data.items.push_back(Group::real(43, 0));
  m_data.items.push_back(Group::real(44, 0));
  m_data.items.push_back(Group::real(50, 0));
  m_data.items.push_back(Group::real(51, 0));
  m_data.items.push_back(Group::int16(71, 0));
  m_data.items.push_back(Group::int16(72, 1000));
  m_data.items.push_back(Group::int16(73, 1));
  m_data.items.push_back(Group::int16(74, 3));
  m_data.items.push_back(Group::int16(75, 0));
  m_data.items.push_back(Group::int16(76, 0));
  m_data.items.push_back(Group::int16(77, 0));
  m_data.items.push_back(Group::int16(78, 0));
  m_data.items.push_back(Group::int16(281, 0));
  m_data.items.push_back(Group::int16(65, 1));
  m_data.items.push_back(Group::real(146, 0));
}

GcGePoint2d GcDbViewportTableRecord::centerPoint() const {
  GcGePoint3d p = pointIn(m_data, kVport, 12);
  return {p.x, p.y};
}

void GcDbViewportTableRecord::setCenterPoint(const GcGePoint2d& p) {
  if (!writable()) return;
  m_data.set(kVport, Group::point(12, p.x, p.y, 0, true));
  markModified();
}

double GcDbViewportTableRecord::height() const { return realIn(m_data, kVport, 40); }

void GcDbViewportTableRecord::setHeight(double h) {
  if (!writable()) return;
  setRealIn(m_data, kVport, 40, h);
  markModified();
}
