// Writing a database as an ASCII DXF file of release 2010 (AC1024): text
// in UTF-8, every object with its handle, owner, reactors and extension
// dictionary. Erased objects are left out.
#include <algorithm>
#include <cmath>

#include "database_impl.h"
#include "dxf_io.h"
#include "dxf_values.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "object_extras.h"
#include "platform/files.h"
#include "platform/system.h"
#include "sysvars.h"
#include "text_util.h"

using namespace vl::db;

namespace vl::dxf {

namespace {

constexpr double kToDegrees = 180.0 / 3.14159265358979323846;

class Sink {
public:
  virtual ~Sink() = default;
  virtual bool write(const char* data, std::size_t size) = 0;
};

class Writer {
public:
  Writer(const DatabaseImpl& db, int precision, Sink* sink) : m_db(db), m_precision(precision), m_sink(sink) {
    m_out.reserve(sink ? (1 << 21) : (1 << 16));
  }

  bool run();
  std::string& text() { return m_out; }

private:
  void code(int c) {
    if (c >= 0 && c < 10) m_out.append("  ");
    else if (c >= 10 && c < 100) m_out.push_back(' ');
    appendInt(m_out, c);
    m_out.push_back('\n');
  }
  void str(int c, std::string_view v) {
    code(c);
    appendText(m_out, v);
    m_out.push_back('\n');
  }
  void real(int c, double v) {
    code(c);
    appendReal(m_out, v, m_precision);
    m_out.push_back('\n');
  }
  void integer(int c, std::int64_t v) {
    code(c);
    appendInt(m_out, v);
    m_out.push_back('\n');
  }
  void handle(int c, std::uint64_t h) {
    code(c);
    appendHex(m_out, h);
    m_out.push_back('\n');
  }
  void point(int c, const double* p, bool twoD) {
    real(c, p[0]);
    real(c + 10, p[1]);
    if (!twoD) real(c + 20, p[2]);
  }
  void reference(int c, const Stub* s) { handle(c, s && !(s->object && gone(s)) ? s->handle : 0); }
  bool flush(bool force) {
    if (!m_sink || (!force && m_out.size() < (1 << 20))) return m_ok;
    if (!m_sink->write(m_out.data(), m_out.size())) m_ok = false;
    m_out.clear();
    return m_ok;
  }

  // Erased, or owned by something erased.
  static bool gone(const Stub* s) {
    for (int depth = 0; s && depth < 64; s = s->owner, ++depth)
      if (s->erased()) return true;
    return false;
  }

  void group(const Group& g, std::string_view type, bool generic);
  void object(const Stub* s, int handleCode = 5);
  void entityWithParts(const Stub* s);
  void header();
  void classes();
  void tables();
  void table(const Stub* t, const char* name);
  void blocks();
  void entities();
  void objects();

  const DatabaseImpl& m_db;
  int m_precision;
  Sink* m_sink;
  std::string m_out;
  bool m_ok = true;
};

std::string typeName(const GcDbObject* o) {
  if (auto* g = GcDbGenericEntity::cast(o)) return std::string(g->dxfTypeName());
  if (auto* g = GcDbGenericObject::cast(o)) return std::string(g->dxfTypeName());
  return toUtf8(o->isA()->dxfName());
}

std::string_view recordName(const Stub* s) {
  auto* rec = s && s->object ? GcDbSymbolTableRecord::cast(s->object) : nullptr;
  return rec ? rec->nameUtf8() : std::string_view();
}

void Writer::group(const Group& g, std::string_view type, bool generic) {
  int c = g.code();
  switch (g.type()) {
  case GroupType::Real:
    if (g.isDegrees()) real(c, g.rawReal());
    else if (!generic && angleInDegrees(type, c)) real(c, g.asReal() * kToDegrees);
    else real(c, g.asReal());
    break;
  case GroupType::Point:
    point(c, g.asPoint(), g.isTwoD());
    break;
  case GroupType::Int16:
  case GroupType::Int32:
  case GroupType::Int64:
  case GroupType::Bool:
    integer(c, g.asInt());
    break;
  case GroupType::String:
    str(c, g.asString());
    break;
  case GroupType::Binary: {
    // Long chunks go out in lines of 127 bytes.
    std::size_t n = g.binaryLength();
    const unsigned char* b = g.binaryData();
    std::size_t pos = 0;
    do {
      std::size_t len = std::min<std::size_t>(127, n - pos);
      code(c);
      appendBinary(m_out, b + pos, len);
      m_out.push_back('\n');
      pos += len;
    } while (pos < n);
    break;
  }
  case GroupType::Id:
    reference(c, g.asId());
    break;
  }
}

void Writer::object(const Stub* s, int handleCode) {
  const GcDbObject* o = s->object;
  std::string type = typeName(o);
  bool generic = GcDbGenericEntity::cast(o) || GcDbGenericObject::cast(o);
  str(0, type);
  handle(handleCode, s->handle);
  if (const ObjectExtras* x = o->extras()) {
    bool any = false;
    for (const Stub* r : x->reactors) any |= r && !gone(r);
    if (any) {
      str(102, "{ACAD_REACTORS");
      for (const Stub* r : x->reactors)
        if (r && !gone(r)) handle(330, r->handle);
      str(102, "}");
    }
    if (x->xdictionary && !gone(x->xdictionary)) {
      str(102, "{ACAD_XDICTIONARY");
      handle(360, x->xdictionary->handle);
      str(102, "}");
    }
  }
  handle(330, s->owner ? s->owner->handle : 0);
  if (auto* e = GcDbEntity::cast(o)) {
    str(100, "AcDbEntity");
    // Entities of the paper space block say so.
    const Stub* top = s->owner;
    while (top && top->object && !GcDbBlockTableRecord::cast(top->object)) top = top->owner;
    if (top == m_db.paperSpace) integer(67, 1);
    std::string_view layer = recordName(e->layerStub());
    str(8, layer.empty() ? std::string_view("0") : layer);
    if (e->linetypeStub()) str(6, recordName(e->linetypeStub()));
    if (e->colorIndex() != 256) integer(62, e->colorIndex());
    if (e->lineWeight() != -1) integer(370, e->lineWeight());
    if (e->linetypeScale() != 1.0) real(48, e->linetypeScale());
    if (e->visibility() == GcDb::kInvisible) integer(60, 1);
    if (const ObjectExtras* x = o->extras())
      for (const Group& g : x->entityGroups.items) group(g, type, true);
  }
  const GroupList& data = o->groups();
  bool dictionary = GcDbDictionary::cast(o) != nullptr;
  for (int i = 0; i < data.size(); ++i) {
    const Group& g = data[i];
    // Dictionary entries of erased objects are left out.
    if (dictionary && g.code() == 3 && i + 1 < data.size() &&
        (data[i + 1].code() == 350 || data[i + 1].code() == 360)) {
      const Stub* target = data[i + 1].asId();
      if (!target || (target->object && gone(target))) {
        ++i;
        continue;
      }
    }
    group(g, type, generic);
  }
  if (const ObjectExtras* x = o->extras())
    for (const Group& g : x->xdata.items) group(g, type, true);
  flush(false);
}

void Writer::entityWithParts(const Stub* s) {
  if (!s->object || s->erased()) return;
  object(s);
  const GcDbObject* o = s->object;
  const std::vector<Stub*>* subs = nullptr;
  const Stub* seqend = nullptr;
  if (auto* ref = GcDbBlockReference::cast(o)) {
    subs = &ref->subEntities();
    seqend = ref->sequenceEnd();
  } else if (auto* pl = GcDb2dPolyline::cast(o)) {
    subs = &pl->subEntities();
    seqend = pl->sequenceEnd();
  }
  if (!subs) return;
  for (const Stub* sub : *subs)
    if (sub->object && !sub->erased()) object(sub);
  if (seqend && seqend->object) object(seqend);
}

void Writer::header() {
  str(0, "SECTION");
  str(2, "HEADER");
  str(9, "$ACADVER");
  str(1, "AC1024");
  str(9, "$DWGCODEPAGE");
  str(3, "ANSI_1250");
  for (int i = 0; i < varCount(); ++i) {
    const VarDef& def = varAt(i);
    if (!def.dxfName || def.scope != VarScope::Drawing) continue;
    const VarValue& v = m_db.vars[i];
    str(9, def.dxfName);
    switch (def.special) {
    case VarSpecial::Clayer:
      str(8, recordName(m_db.clayer ? m_db.clayer : m_db.layerZero));
      continue;
    case VarSpecial::Celtype:
      str(6, m_db.celtype ? recordName(m_db.celtype) : std::string_view("ByLayer"));
      continue;
    case VarSpecial::Cecolor:
      integer(62, m_db.cecolor);
      continue;
    case VarSpecial::Textstyle:
      str(7, m_db.textstyle ? recordName(m_db.textstyle) : std::string_view("Standard"));
      continue;
    case VarSpecial::Dimstyle:
      str(2, m_db.dimstyle ? recordName(m_db.dimstyle) : std::string_view("Standard"));
      continue;
    default:
      break;
    }
    switch (def.type) {
    case RTREAL:
      real(def.dxfCode, def.dxfCode >= 50 && def.dxfCode <= 58 ? v.pt[0] * kToDegrees : v.pt[0]);
      break;
    case RTSHORT:
    case RTLONG:
      integer(def.dxfCode, v.integer);
      break;
    case RTSTR:
      str(def.dxfCode, v.text);
      break;
    default:
      point(def.dxfCode, v.pt, def.type == RTPOINT);
    }
  }
  str(9, "$HANDSEED");
  handle(5, m_db.handseed);
  for (const auto& [name, groups] : m_db.extraHeader) {
    str(9, name);
    for (const Group& g : groups.items) group(g, "", true);
  }
  str(0, "ENDSEC");
}

void Writer::classes() {
  str(0, "SECTION");
  str(2, "CLASSES");
  for (const GroupList& cls : m_db.classes) {
    str(0, "CLASS");
    for (const Group& g : cls.items) group(g, "", true);
  }
  str(0, "ENDSEC");
}

void Writer::table(const Stub* t, const char* name) {
  if (!t || !t->object) return;
  auto* table = static_cast<const GcDbSymbolTable*>(t->object);
  int count = 0;
  for (const Stub* r : table->records()) count += r->object && !r->erased();
  str(0, "TABLE");
  str(2, name);
  handle(5, t->handle);
  if (const ObjectExtras* x = table->extras())
    if (x->xdictionary && !gone(x->xdictionary)) {
      str(102, "{ACAD_XDICTIONARY");
      handle(360, x->xdictionary->handle);
      str(102, "}");
    }
  handle(330, 0);
  bool counted = false;
  for (const Group& g : table->groups().items) {
    if (g.code() == 70 && !counted) {
      integer(70, count);
      counted = true;
      continue;
    }
    group(g, "TABLE", true);
  }
  bool dimstyles = std::string_view(name) == "DIMSTYLE";
  for (const Stub* r : table->records())
    if (r->object && !r->erased()) object(r, dimstyles ? 105 : 5);
  str(0, "ENDTAB");
}

void Writer::tables() {
  str(0, "SECTION");
  str(2, "TABLES");
  table(m_db.viewportTable, "VPORT");
  table(m_db.linetypeTable, "LTYPE");
  table(m_db.layerTable, "LAYER");
  table(m_db.textStyleTable, "STYLE");
  table(m_db.viewTable, "VIEW");
  table(m_db.ucsTable, "UCS");
  table(m_db.regAppTable, "APPID");
  table(m_db.dimStyleTable, "DIMSTYLE");
  table(m_db.blockTable, "BLOCK_RECORD");
  str(0, "ENDSEC");
}

void Writer::blocks() {
  str(0, "SECTION");
  str(2, "BLOCKS");
  if (auto* bt = m_db.table(m_db.blockTable)) {
    for (const Stub* r : bt->records()) {
      if (!r->object || r->erased()) continue;
      auto* btr = static_cast<const GcDbBlockTableRecord*>(r->object);
      if (btr->blockBegin() && btr->blockBegin()->object) object(btr->blockBegin());
      if (r != m_db.modelSpace && r != m_db.paperSpace)
        for (const Stub* e : btr->entities()) entityWithParts(e);
      if (btr->blockEnd() && btr->blockEnd()->object) object(btr->blockEnd());
    }
  }
  str(0, "ENDSEC");
}

void Writer::entities() {
  str(0, "SECTION");
  str(2, "ENTITIES");
  for (const Stub* space : {m_db.modelSpace, m_db.paperSpace}) {
    if (!space || !space->object) continue;
    for (const Stub* e : static_cast<const GcDbBlockTableRecord*>(space->object)->entities())
      entityWithParts(e);
  }
  str(0, "ENDSEC");
}

void Writer::objects() {
  str(0, "SECTION");
  str(2, "OBJECTS");
  if (m_db.namedDict && m_db.namedDict->object) object(m_db.namedDict);
  // In handle order, so that a drawing read back is written the same.
  std::vector<const Stub*> list;
  for (const Stub& s : m_db.stubs) {
    if (!s.object || &s == m_db.namedDict || gone(&s)) continue;
    const GcDbObject* o = s.object;
    if (GcDbEntity::cast(o) || GcDbSymbolTable::cast(o) || GcDbSymbolTableRecord::cast(o)) continue;
    list.push_back(&s);
  }
  std::sort(list.begin(), list.end(), [](const Stub* a, const Stub* b) { return a->handle < b->handle; });
  for (const Stub* s : list) object(s);
  str(0, "ENDSEC");
}

bool Writer::run() {
  header();
  classes();
  tables();
  blocks();
  entities();
  objects();
  for (const auto& [name, pairs] : m_db.extraSections) {
    str(0, "SECTION");
    str(2, name);
    for (const auto& [c, v] : pairs) str(c, v);
    str(0, "ENDSEC");
  }
  str(0, "EOF");
  return flush(true);
}

class FileSink : public Sink {
public:
  explicit FileSink(HANDLE h) : m_handle(h) {}
  bool write(const char* data, std::size_t size) override {
    while (size > 0) {
      DWORD n = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(m_handle, data, n, &written, nullptr) || written == 0) return false;
      data += written;
      size -= written;
    }
    return true;
  }

private:
  HANDLE m_handle;
};

}  // namespace

std::string writeText(const DatabaseImpl& db, int precision) {
  Writer w(db, precision, nullptr);
  w.run();
  return std::move(w.text());
}

Gcad::ErrorStatus writeFile(const DatabaseImpl& db, const std::u16string& path, int precision,
                            GcString& error) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = GcString(u"the file cannot be written: " + path);
    return Gcad::eFileAccessErr;
  }
  FileSink sink(h);
  Writer w(db, precision, &sink);
  bool ok = w.run();
  if (!CloseHandle(h)) ok = false;
  if (!ok) {
    error = GcString(u"writing the file failed: " + path);
    return Gcad::eFileSystemErr;
  }
  error = GcString();
  return Gcad::eOk;
}

}  // namespace vl::dxf
