// Reading ASCII DXF files into a database: header variables, classes,
// tables, blocks, entities and objects, with the handles and references of
// the file. Types the host does not model are kept as they are; what the
// reader cannot read stops it with the line that was wrong.
#include <array>
#include <cstring>
#include <unordered_map>

#include "database_impl.h"
#include "dxf_io.h"
#include "dxf_tokens.h"
#include "dxf_values.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "group_kinds.h"
#include "object_extras.h"
#include "platform/files.h"
#include "platform/system.h"
#include "schema.h"
#include "sysvars.h"
#include "text_util.h"

using namespace vl::db;

namespace vl::dxf {

namespace {

struct Common {
  std::string layer;
  bool hasLayer = false;
  std::string linetype;
  bool hasLinetype = false;
  int color = 256;
  int weight = -1;
  double scale = 1.0;
  bool invisible = false;
  bool paperSpace = false;
  GroupList extra;
};

struct Record {
  std::string type;
  std::uint64_t handle = 0;
  std::uint64_t owner = 0;
  std::vector<Stub*> reactors;
  Stub* xdictionary = nullptr;
  Common common;
  GroupList data;
  GroupList xdata;
};

// Code of the y coordinate of a point group, or 0.
int yCodeOf(int code) {
  if ((code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
      (code >= 1010 && code <= 1013))
    return code + 10;
  return 0;
}

class Reader {
public:
  Reader(DatabaseImpl& db, Tokenizer& tok, GcString& error) : m_db(db), m_tok(tok), m_error(error) {}

  bool run();

private:
  bool fail(const std::string& message, int offset = 0) {
    std::string text = "line " + std::to_string(m_tok.line() + offset) + ": " + message;
    m_error = GcString(vl::db::toWide(text));
    return false;
  }
  // The next pair, or false with the reason (file end, bad code).
  bool next(const char* where) {
    PairStatus s = m_tok.next(m_code, m_value);
    if (s == PairStatus::Ok) {
      if (m_code < 0 || m_code > 1071) return fail("group code " + std::to_string(m_code) + " is out of range");
      return true;
    }
    if (s == PairStatus::BadCode) return fail("the group code is not a number");
    if (s == PairStatus::ReadError) return fail("the file cannot be read");
    m_ended = true;
    return fail(std::string("the file ends inside ") + where);
  }

  bool header();
  bool classes();
  bool tables();
  bool blocks();
  bool entities();
  bool objects();
  bool keepSection(const std::string& name);
  // Reads a record's groups; its data stays in m_scratchData for
  // makeObject, or for keepData to move into the record.
  bool readRecord(std::string_view type, bool entity, Record& rec);
  void keepData(Record& rec);
  bool value(int code, std::string_view text, bool degrees, Group& out);
  std::string text(std::string_view raw) const;
  // Whether text(raw) is raw itself.
  bool plainText(std::string_view raw) const {
    if (m_legacy) return false;
    return raw.find('^') == std::string_view::npos;
  }
  Stub* place(Record& rec, GcDbObject* object);
  GcDbObject* makeObject(Record& rec, bool entity);
  GcDbEntity* makeEntity(Record& rec);
  bool addEntity(Stub* block, bool inBlocksSection);
  Stub* layer(const std::string& name);
  GcRxClass* classOf(std::string_view type);
  Stub* linetype(const std::string& name);
  Stub* ownerBlock(std::uint64_t handle);
  void finish();

  DatabaseImpl& m_db;
  Tokenizer& m_tok;
  GcString& m_error;
  int m_code = 0;
  std::string_view m_value;
  bool m_ended = false;
  bool m_legacy = false;  // text in a code page (before release 2007)
  bool m_cp1250 = false;
  std::string m_clayer, m_celtype, m_textstyle, m_dimstyle;
  std::uint64_t m_handseed = 0;
  std::unordered_map<std::string, Stub*> m_layers;  // layers by the names the file uses
  std::string m_lastType;
  GcRxClass* m_lastClass = nullptr;
  std::uint64_t m_lastOwnerHandle = 0;
  Stub* m_lastOwner = nullptr;
  Stub* m_complex = nullptr;
  bool m_seenSection = false;
  GroupList m_scratchData;
  GroupList m_scratchXdata;
  struct Unresolved {
    GcDbEntity* entity;
    std::string layer;
    std::string linetype;
  };
  std::vector<Unresolved> m_unresolved;
};

bool Reader::run() {
  // Comments may stand before the first section.
  for (;;) {
    PairStatus s = m_tok.next(m_code, m_value);
    if (s == PairStatus::BadCode) {
      return fail(m_tok.line() <= 2 ? "not an ASCII drawing file (no group code)" : "the group code is not a number");
    }
    if (s == PairStatus::ReadError) return fail("the file cannot be read");
    if (s == PairStatus::End) {
      if (!m_seenSection) return fail(m_tok.truncated() ? "the file ends inside a group" : "not a drawing file (no SECTION)");
      if (m_tok.truncated()) return fail("the file ends inside a group");
      break;  // a file without EOF after its last section is taken
    }
    if (m_code == 999) continue;
    if (m_code != 0) return fail("a group where a section should begin");
    if (m_value == "EOF") break;
    if (m_value != "SECTION") return fail("\"" + std::string(m_value) + "\" where a section should begin");
    if (!next("a section header")) return false;
    if (m_code != 2) return fail("a section without its name");
    std::string name = text(m_value);
    m_seenSection = true;
    bool ok = name == "HEADER"     ? header()
              : name == "CLASSES"  ? classes()
              : name == "TABLES"   ? tables()
              : name == "BLOCKS"   ? blocks()
              : name == "ENTITIES" ? entities()
              : name == "OBJECTS"  ? objects()
                                   : keepSection(name);
    if (!ok) return false;
  }
  finish();
  return true;
}

std::string Reader::text(std::string_view raw) const {
  std::string out = m_legacy ? legacyToUtf8(raw, m_cp1250) : std::string(raw);
  if (out.find('^') != std::string::npos) return decodeCarets(out);
  return out;
}

// The kinds of the codes a file can hold, by code.
ValueKind fileGroupKind(int code) {
  static const auto kinds = [] {
    std::array<ValueKind, 1072> k{};
    for (int c = 0; c < 1072; ++c) k[c] = groupKind(c);
    return k;
  }();
  return code >= 0 && code < 1072 ? kinds[code] : groupKind(code);
}

bool Reader::value(int code, std::string_view raw, bool degrees, Group& out) {
  switch (fileGroupKind(code)) {
  case ValueKind::String:
  case ValueKind::None:
    out = plainText(raw) ? Group::string(code, raw) : Group::string(code, text(raw));
    return true;
  case ValueKind::Handle: {
    std::string_view t = raw;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    out = Group::string(code, text(t));
    return true;
  }
  case ValueKind::Real: {
    double v;
    if (!parseReal(raw, v)) return fail("\"" + std::string(raw) + "\" is not a real", 1);
    out = degrees ? Group::degrees(code, v) : Group::real(code, v);
    return true;
  }
  case ValueKind::Point: {
    double v;
    if (!parseReal(raw, v)) return fail("\"" + std::string(raw) + "\" is not a coordinate", 1);
    out = Group::point(code, v, 0, 0, true);
    return true;
  }
  case ValueKind::Int16:
  case ValueKind::Int32:
  case ValueKind::Int64:
  case ValueKind::Bool: {
    std::int64_t v;
    if (!parseInt(raw, v)) return fail("\"" + std::string(raw) + "\" is not an integer", 1);
    ValueKind k = fileGroupKind(code);
    if (k == ValueKind::Int16 && (v < -32768 || v > 32767)) k = ValueKind::Int32;
    if (k == ValueKind::Int32 && (v < INT32_MIN || v > INT32_MAX)) k = ValueKind::Int64;
    out = k == ValueKind::Int16   ? Group::int16(code, static_cast<int>(v))
          : k == ValueKind::Int32 ? Group::int32(code, static_cast<std::int32_t>(v))
          : k == ValueKind::Bool  ? Group::boolean(code, v != 0)
                                  : Group::int64(code, v);
    return true;
  }
  case ValueKind::Binary: {
    std::string bytes;
    if (!parseBinary(raw, bytes)) return fail("\"" + std::string(raw.substr(0, 40)) + "\" is not binary data", 1);
    out = Group::binary(code, bytes.data(), bytes.size());
    return true;
  }
  case ValueKind::Id: {
    std::uint64_t h;
    if (!parseHex(raw, h)) return fail("\"" + std::string(raw) + "\" is not a handle", 1);
    out = Group::id(code, h ? m_db.stubForHandle(h, true) : nullptr);
    return true;
  }
  case ValueKind::Name:
    return fail("group " + std::to_string(code) + " cannot stand in a file");
  }
  return true;
}

// Reads the groups of one entity or object (after its 0 group) up to the
// next 0 group, which is left for the caller.
bool Reader::readRecord(std::string_view type, bool entity, Record& rec) {
  rec = Record();
  rec.type = type;
  // The groups collect in lists that keep their room from record to
  // record; the object gets them in storage of its exact size.
  GroupList& data = m_scratchData;
  GroupList& xdata = m_scratchXdata;
  data.items.clear();
  xdata.items.clear();
  const bool generic = entity ? !classOf(type) : false;
  const bool handleIs105 = type == "DIMSTYLE";
  enum class Zone { Header, Common, Data, XData } zone = Zone::Header;
  bool flatCommon = entity;  // before any marker, common groups anywhere
  bool sawMarker = false;
  GroupList* pointList = nullptr;
  int pointIndex = -1, pointCode = 0, pointStage = 0;
  const char* where = "an object";
  for (;;) {
    if (!next(where)) return false;
    int code = m_code;
    if (code == 0) {
      m_tok.pushBack();
      break;
    }
    // A y or z of the point before.
    if (pointList && pointIndex >= 0) {
      int y = yCodeOf(pointCode);
      if ((pointStage == 1 && code == y) || (pointStage == 2 && code == y + 10)) {
        double v;
        if (!parseReal(m_value, v)) return fail("\"" + std::string(m_value) + "\" is not a coordinate", 1);
        Group& g = pointList->items[pointIndex];
        const double* p = g.asPoint();
        if (pointStage == 1) {
          g.setPoint(p[0], v, 0);
          g.setTwoD(true);
          pointStage = 2;
        } else {
          g.setPoint(p[0], p[1], v);
          g.setTwoD(false);
          pointIndex = -1;
        }
        continue;
      }
      pointIndex = -1;
    }
    if (code == 999) continue;
    if (!sawMarker && ((code == 5 && !handleIs105) || (code == 105 && handleIs105)) && !rec.handle) {
      if (!parseHex(m_value, rec.handle)) return fail("\"" + std::string(m_value) + "\" is not a handle", 1);
      continue;
    }
    if (code == 102 && zone != Zone::XData) {
      std::string_view v = m_value;
      if (v == "{ACAD_REACTORS" || v == "{ACAD_XDICTIONARY") {
        bool reactors = v == "{ACAD_REACTORS";
        for (;;) {
          if (!next("a brace of references")) return false;
          if (m_code == 102) break;
          if (m_code == 0) return fail("a brace of references without its end");
          std::uint64_t h;
          if (!parseHex(m_value, h)) return fail("\"" + std::string(m_value) + "\" is not a handle", 1);
          if (!h) continue;
          Stub* s = m_db.stubForHandle(h, true);
          if (reactors) rec.reactors.push_back(s);
          else rec.xdictionary = s;
        }
        continue;
      }
    }
    if (!sawMarker && code == 330 && !rec.owner) {
      if (!parseHex(m_value, rec.owner)) return fail("\"" + std::string(m_value) + "\" is not a handle", 1);
      if (rec.owner == 0) rec.owner = ~std::uint64_t(0);  // "no owner" given
      continue;
    }
    if (code == 1001) zone = Zone::XData;
    if (zone == Zone::XData) {
      if (code < 1000) return fail("group " + std::to_string(code) + " inside extended data");
      Group g;
      if (!value(code, m_value, false, g)) return false;
      xdata.items.push_back(std::move(g));
      if (yCodeOf(code)) {
        pointList = &xdata;
        pointIndex = xdata.size() - 1;
        pointCode = code;
        pointStage = 1;
      }
      continue;
    }
    if (code == 100) {
      flatCommon = false;
      sawMarker = true;
      if (entity && m_value == "AcDbEntity" && zone == Zone::Header) {
        zone = Zone::Common;
        continue;
      }
      zone = Zone::Data;
    }
    if (entity && (zone == Zone::Common || flatCommon) &&
        (isCommonEntityCode(code) || (zone == Zone::Common && (code == 92 || code == 160 || code == 310)))) {
      Common& c = rec.common;
      switch (code) {
      case 8:
        c.layer = text(m_value);
        c.hasLayer = true;
        break;
      case 6:
        c.linetype = text(m_value);
        c.hasLinetype = true;
        break;
      case 62:
      case 370:
      case 60:
      case 67: {
        std::int64_t v;
        if (!parseInt(m_value, v)) return fail("\"" + std::string(m_value) + "\" is not an integer", 1);
        if (code == 62) c.color = static_cast<int>(v);
        else if (code == 370) c.weight = static_cast<int>(v);
        else if (code == 60) c.invisible = v != 0;
        else c.paperSpace = v != 0;
        break;
      }
      case 48:
        if (!parseReal(m_value, c.scale)) return fail("\"" + std::string(m_value) + "\" is not a real", 1);
        break;
      case 410:
        break;  // the layout follows from the owner
      default: {
        Group g;
        if (!value(code, m_value, false, g)) return false;
        c.extra.items.push_back(std::move(g));
      }
      }
      continue;
    }
    if (zone == Zone::Header || zone == Zone::Common) zone = Zone::Data;
    Group g;
    bool degrees = !generic && angleInDegrees(type, code);
    if (!value(code, m_value, degrees, g)) return false;
    data.items.push_back(std::move(g));
    if (yCodeOf(code)) {
      pointList = &data;
      pointIndex = data.size() - 1;
      pointCode = code;
      pointStage = 1;
    }
  }
  if (entity && !generic) arrangeSections(rec.type, data);
  // The data stays in the scratch list until the object takes it.
  if (!xdata.empty()) rec.xdata.items.assign(std::make_move_iterator(xdata.items.begin()), std::make_move_iterator(xdata.items.end()));
  return true;
}

void Reader::keepData(Record& rec) {
  rec.data.items.assign(std::make_move_iterator(m_scratchData.items.begin()), std::make_move_iterator(m_scratchData.items.end()));
  m_scratchData.items.clear();
}

Stub* Reader::place(Record& rec, GcDbObject* object) {
  Stub* s = nullptr;
  if (rec.handle) {
    s = m_db.stubForHandle(rec.handle, true);
    if (s->object) s = m_db.newStub();  // a handle used twice: the second one gets a new one
  } else {
    s = m_db.newStub();
  }
  s->object = object;
  object->attach(s);
  if (!rec.reactors.empty() || rec.xdictionary || !rec.xdata.empty()) {
    ObjectExtras& x = object->ensureExtras();
    x.reactors = std::move(rec.reactors);
    x.xdictionary = rec.xdictionary;
    x.xdata = std::move(rec.xdata);
  }
  object->settle();
  return s;
}

Stub* Reader::layer(const std::string& name) {
  auto it = m_layers.find(name);
  if (it != m_layers.end()) return it->second;
  Stub* s = m_db.layerFor(name);
  m_layers.emplace(name, s);
  return s;
}

GcRxClass* Reader::classOf(std::string_view type) {
  if (type != m_lastType) {
    m_lastType = type;
    m_lastClass = entityClass(type);
  }
  return m_lastClass;
}

Stub* Reader::linetype(const std::string& name) {
  if (name.empty() || sameName(name, "BYLAYER")) return nullptr;
  if (Stub* s = m_db.findRecord(m_db.linetypeTable, name)) return s;
  // A linetype the tables lack becomes a continuous one of that name.
  auto* table = m_db.table(m_db.linetypeTable);
  if (!table) return nullptr;
  auto* rec = new GcDbLinetypeTableRecord;
  rec->groups().set("AcDbLinetypeTableRecord", Group::string(2, name));
  Stub* s = m_db.addObject(rec, m_db.linetypeTable);
  table->insertRecord(s);
  rec->settle();
  return s;
}

GcDbObject* Reader::makeObject(Record& rec, bool entity) {
  GcRxClass* cls = entity ? classOf(rec.type) : objectClass(rec.type);
  GcDbObject* o = nullptr;
  {
    // The object and its groups in the database's arena, the groups in
    // storage of their exact size.
    Arena::Placement placement(m_db.arena);
    if (cls) {
      BareConstruction bare;
      o = static_cast<GcDbObject*>(cls->create());
    }
    if (!o) {
      if (entity) {
        auto* g = new GcDbGenericEntity;
        g->setDxfTypeName(rec.type);
        o = g;
      } else {
        auto* g = new GcDbGenericObject;
        g->setDxfTypeName(rec.type);
        o = g;
      }
    }
  }
  GroupList& data = rec.data.empty() ? m_scratchData : rec.data;
  o->groups().items.assign(std::make_move_iterator(data.items.begin()), std::make_move_iterator(data.items.end()));
  data.items.clear();
  if (entity) {
    auto* e = static_cast<GcDbEntity*>(o);
    Common& c = rec.common;
    if (m_db.layerTable && m_db.linetypeTable) {
      e->setLayerStub(c.hasLayer ? layer(c.layer) : m_db.layerZero);
      if (c.hasLinetype) e->setLinetypeStub(linetype(c.linetype));
    } else {
      // Before the tables: the names are looked up at the end.
      m_unresolved.push_back({e, c.hasLayer ? c.layer : std::string("0"), c.hasLinetype ? c.linetype : std::string()});
    }
    e->setRawColor(c.color);
    e->setRawLineWeight(c.weight);
    e->setRawLinetypeScale(c.scale > 0 ? c.scale : 1.0);
    e->setRawInvisible(c.invisible);
    e->setPropertiesSet(GcDbEntity::kAllSet);
    if (!c.extra.empty()) e->ensureExtras().entityGroups = std::move(c.extra);
  }
  return o;
}

Stub* Reader::ownerBlock(std::uint64_t handle) {
  if (!handle || handle == ~std::uint64_t(0)) return nullptr;
  if (handle == m_lastOwnerHandle) return m_lastOwner;
  Stub* s = m_db.stubForHandle(handle, false);
  if (!s || !s->object || !GcDbBlockTableRecord::cast(s->object)) return nullptr;
  m_lastOwnerHandle = handle;
  m_lastOwner = s;
  return s;
}

// Reads one entity (its 0 group was read) and adds it to the block, or to
// the open INSERT or POLYLINE when it is one of its parts.
bool Reader::addEntity(Stub* block, bool inBlocksSection) {
  Record rec;
  std::string type = text(m_value);
  if (!readRecord(type, true, rec)) return false;
  bool part = m_complex && (type == "ATTRIB" || type == "VERTEX" || type == "SEQEND");
  if (!inBlocksSection && !part) {
    if (Stub* owner = ownerBlock(rec.owner)) block = owner;
    else if (rec.common.paperSpace && m_db.paperSpace) block = m_db.paperSpace;
  }
  GcDbObject* o = makeObject(rec, true);
  Stub* s = place(rec, o);
  // Attributes, vertices and the SEQEND belong to the entity before them.
  if (part) {
    s->owner = m_complex;
    GcDbObject* c = m_complex->object;
    auto* ref = GcDbBlockReference::cast(c);
    auto* pl = GcDb2dPolyline::cast(c);
    if (type == "SEQEND") {
      if (ref) ref->setSequenceEnd(s);
      if (pl) pl->setSequenceEnd(s);
      m_complex = nullptr;
    } else {
      if (ref) ref->subEntities().push_back(s);
      if (pl) pl->subEntities().push_back(s);
    }
    return true;
  }
  m_complex = nullptr;
  s->owner = block;
  if (block && block->object) static_cast<GcDbBlockTableRecord*>(block->object)->attachEntity(s);
  if ((type == "INSERT" && o->groups().integer(66) == 1) || type == "POLYLINE") m_complex = s;
  return true;
}

bool Reader::header() {
  int index = -1;
  std::string name;
  GroupList extra;
  auto flush = [&] {
    if (!name.empty() && index == -1) m_db.extraHeader.emplace_back(name, std::move(extra));
    extra = GroupList();
  };
  for (;;) {
    if (!next("the HEADER section")) return false;
    if (m_code == 0) {
      flush();
      if (m_value == "ENDSEC") return true;
      return fail("\"" + std::string(m_value) + "\" inside the HEADER section");
    }
    if (m_code == 9) {
      flush();
      name = text(m_value);
      const VarDef* def = nullptr;
      for (int i = 0; i < varCount(); ++i)
        if (varAt(i).dxfName && name == varAt(i).dxfName) def = &varAt(i);
      index = def ? varIndex(def) : -1;
      if (name == "$ACADVER" || name == "$DWGCODEPAGE" || name == "$HANDSEED") index = -2;
      continue;
    }
    if (name.empty()) return fail("a header value without its variable");
    if (index == -2) {
      if (name == "$ACADVER") m_legacy = m_value < std::string_view("AC1021");
      else if (name == "$DWGCODEPAGE") m_cp1250 = sameName(m_value, "ANSI_1250");
      else if (name == "$HANDSEED" && !parseHex(m_value, m_handseed)) return fail("\"" + std::string(m_value) + "\" is not a handle", 1);
      continue;
    }
    if (index < 0) {
      // Coordinates of a point variable join its point.
      if (!extra.empty() && extra.items.back().type() == GroupType::Point) {
        Group& p = extra.items.back();
        int y = yCodeOf(p.code());
        if (m_code == y || m_code == y + 10) {
          double v;
          if (!parseReal(m_value, v)) return fail("\"" + std::string(m_value) + "\" is not a coordinate", 1);
          const double* q = p.asPoint();
          bool z = m_code == y + 10;
          p.setPoint(q[0], z ? q[1] : v, z ? v : 0);
          p.setTwoD(!z);
          continue;
        }
      }
      Group g;
      if (!value(m_code, m_value, false, g)) return false;
      extra.items.push_back(std::move(g));
      continue;
    }
    const VarDef& def = varAt(index);
    VarValue& v = m_db.vars[index];
    switch (def.special) {
    case VarSpecial::Clayer: m_clayer = text(m_value); continue;
    case VarSpecial::Celtype: m_celtype = text(m_value); continue;
    case VarSpecial::Textstyle: m_textstyle = text(m_value); continue;
    case VarSpecial::Dimstyle: m_dimstyle = text(m_value); continue;
    case VarSpecial::Cecolor: {
      std::int64_t c;
      if (!parseInt(m_value, c)) return fail("\"" + std::string(m_value) + "\" is not an integer", 1);
      m_db.cecolor = c >= 0 && c <= 256 ? static_cast<int>(c) : 256;
      continue;
    }
    default: break;
    }
    switch (def.type) {
    case RTREAL:
      if (!parseReal(m_value, v.pt[0])) return fail("\"" + std::string(m_value) + "\" is not a real", 1);
      if (m_code >= 50 && m_code <= 58) v.pt[0] *= 3.14159265358979323846 / 180.0;
      break;
    case RTSHORT:
    case RTLONG:
      if (!parseInt(m_value, v.integer)) return fail("\"" + std::string(m_value) + "\" is not an integer", 1);
      break;
    case RTSTR:
      v.text = text(m_value);
      break;
    default: {
      double d;
      if (!parseReal(m_value, d)) return fail("\"" + std::string(m_value) + "\" is not a coordinate", 1);
      int axis = m_code >= 30 ? 2 : m_code >= 20 ? 1 : 0;
      v.pt[axis] = d;
    }
    }
  }
}

bool Reader::classes() {
  GroupList current;
  bool open = false;
  for (;;) {
    if (!next("the CLASSES section")) return false;
    if (m_code == 0) {
      if (open) m_db.classes.push_back(std::move(current));
      current = GroupList();
      if (m_value == "ENDSEC") return true;
      if (m_value != "CLASS") return fail("\"" + std::string(m_value) + "\" inside the CLASSES section");
      open = true;
      continue;
    }
    Group g;
    if (!value(m_code, m_value, false, g)) return false;
    current.items.push_back(std::move(g));
  }
}

bool Reader::tables() {
  for (;;) {
    if (!next("the TABLES section")) return false;
    if (m_code != 0) return fail("a group where a table should begin");
    if (m_value == "ENDSEC") return true;
    if (m_value != "TABLE") return fail("\"" + std::string(m_value) + "\" where a table should begin");
    Record head;
    if (!readRecord("TABLE", false, head)) return false;
    keepData(head);
    std::string name(head.data.string(2));
    if (head.data.size() && head.data[0].code() == 2) head.data.items.erase(head.data.items.begin());
    GcDbSymbolTable* table = nullptr;
    Stub** slot = nullptr;
    BareConstruction bareTable;
    if (name == "VPORT") { table = new GcDbViewportTable; slot = &m_db.viewportTable; }
    else if (name == "LTYPE") { table = new GcDbLinetypeTable; slot = &m_db.linetypeTable; }
    else if (name == "LAYER") { table = new GcDbLayerTable; slot = &m_db.layerTable; }
    else if (name == "STYLE") { table = new GcDbTextStyleTable; slot = &m_db.textStyleTable; }
    else if (name == "VIEW") { table = new GcDbViewTable; slot = &m_db.viewTable; }
    else if (name == "UCS") { table = new GcDbUCSTable; slot = &m_db.ucsTable; }
    else if (name == "APPID") { table = new GcDbRegAppTable; slot = &m_db.regAppTable; }
    else if (name == "DIMSTYLE") { table = new GcDbDimStyleTable; slot = &m_db.dimStyleTable; }
    else if (name == "BLOCK_RECORD") { table = new GcDbBlockTable; slot = &m_db.blockTable; }
    Stub* tableStub = nullptr;
    if (table) {
      if (head.data.markerIndex("AcDbSymbolTable") < 0) {
        head.data.items.insert(head.data.items.begin(), Group::string(100, "AcDbSymbolTable"));
      }
      tableStub = place(head, table);
      table->groups() = std::move(head.data);
      if (!*slot) *slot = tableStub;
    }
    // The records, up to ENDTAB.
    for (;;) {
      if (!next("a table")) return false;
      if (m_code != 0) return fail("a group where a table record should begin");
      if (m_value == "ENDTAB") break;
      if (m_value == "ENDSEC" || m_value == "TABLE") return fail("a table without its ENDTAB");
      Record rec;
      std::string type = text(m_value);
      if (!readRecord(type, false, rec)) return false;
      keepData(rec);
      if (!table) continue;  // a table the host does not model
      GcRxClass* cls = table->recordClass();
      GcDbSymbolTableRecord* record;
      {
        BareConstruction bare;
        record = static_cast<GcDbSymbolTableRecord*>(cls->create());
      }
      if (rec.data.markerIndex(record->recordMarker()) < 0) {
        GroupList d;
        d.items.push_back(Group::string(100, "AcDbSymbolTableRecord"));
        d.items.push_back(Group::string(100, record->recordMarker()));
        for (Group& g : rec.data.items)
          if (!(g.code() == 100)) d.items.push_back(std::move(g));
        rec.data = std::move(d);
      }
      record->groups() = std::move(rec.data);
      Stub* s = place(rec, record);
      s->owner = tableStub;
      table->insertRecord(s);
    }
  }
}

bool Reader::blocks() {
  for (;;) {
    if (!next("the BLOCKS section")) return false;
    if (m_code != 0) return fail("a group where a block should begin");
    if (m_value == "ENDSEC") return true;
    if (m_value != "BLOCK") return fail("\"" + std::string(m_value) + "\" where a block should begin");
    Record begin;
    if (!readRecord("BLOCK", true, begin)) return false;
    keepData(begin);
    std::string name(begin.data.string(2));
    Stub* block = ownerBlock(begin.owner);
    if (!block) {
      block = m_db.findRecord(m_db.blockTable, name);
      if (!block) {
        if (!m_db.blockTable) {
          auto* t = new GcDbBlockTable;
          t->groups().items.push_back(Group::string(100, "AcDbSymbolTable"));
          t->groups().items.push_back(Group::int16(70, 0));
          m_db.blockTable = m_db.addObject(t, nullptr);
          t->settle();
        }
        auto* btr = new GcDbBlockTableRecord;
        btr->groups().set("AcDbBlockTableRecord", Group::string(2, name));
        block = m_db.addObject(btr, m_db.blockTable);
        btr->settle();
        m_db.table(m_db.blockTable)->insertRecord(block);
      }
    }
    auto* btr = static_cast<GcDbBlockTableRecord*>(block->object);
    GcDbObject* beginObject = makeObject(begin, true);
    Stub* beginStub = place(begin, beginObject);
    beginStub->owner = block;
    m_complex = nullptr;
    Stub* endStub = nullptr;
    for (;;) {
      if (!next("a block")) return false;
      if (m_code != 0) return fail("a group where an entity should begin");
      if (m_value == "ENDBLK") {
        Record end;
        if (!readRecord("ENDBLK", true, end)) return false;
        endStub = place(end, makeObject(end, true));
        endStub->owner = block;
        break;
      }
      if (m_value == "ENDSEC" || m_value == "BLOCK") return fail("a block without its ENDBLK");
      if (!addEntity(block, true)) return false;
    }
    m_complex = nullptr;
    btr->setFrame(beginStub, endStub);
  }
}

bool Reader::entities() {
  m_complex = nullptr;
  for (;;) {
    if (!next("the ENTITIES section")) return false;
    if (m_code != 0) return fail("a group where an entity should begin");
    if (m_value == "ENDSEC") return true;
    if (m_value == "BLOCK" || m_value == "ENDBLK") return fail("a block's own entity outside the BLOCKS section");
    if (!m_db.modelSpace) {
      m_db.bindStructure();
      if (!m_db.modelSpace) ensureStructure(m_db);
    }
    if (!addEntity(m_db.modelSpace, false)) return false;
  }
}

bool Reader::objects() {
  for (;;) {
    if (!next("the OBJECTS section")) return false;
    if (m_code != 0) return fail("a group where an object should begin");
    if (m_value == "ENDSEC") return true;
    Record rec;
    std::string type = text(m_value);
    if (!readRecord(type, false, rec)) return false;
    std::uint64_t owner = rec.owner;
    Stub* s = place(rec, makeObject(rec, false));
    if (owner && owner != ~std::uint64_t(0)) s->owner = m_db.stubForHandle(owner, true);
    if (!m_db.namedDict && GcDbDictionary::cast(s->object)) m_db.namedDict = s;
  }
}

bool Reader::keepSection(const std::string& name) {
  std::vector<std::pair<int, std::string>> pairs;
  for (;;) {
    if (!next(("the " + name + " section").c_str())) return false;
    if (m_code == 0 && m_value == "ENDSEC") break;
    pairs.emplace_back(m_code, text(m_value));
  }
  m_db.extraSections.emplace_back(name, std::move(pairs));
  return true;
}

void Reader::finish() {
  ensureStructure(m_db);
  for (const Unresolved& u : m_unresolved) {
    u.entity->setLayerStub(layer(u.layer));
    u.entity->setLinetypeStub(linetype(u.linetype));
  }
  // Every application of extended data is registered (collected first:
  // registering adds objects).
  std::vector<std::string> apps;
  for (const Stub& s : m_db.stubs) {
    if (!s.object || !s.object->extras()) continue;
    for (const Group& g : s.object->extras()->xdata.items)
      if (g.code() == 1001 && (apps.empty() || g.asString() != apps.back())) apps.emplace_back(g.asString());
  }
  for (const std::string& app : apps) m_db.regAppFor(app);
  auto find = [&](Stub* table, const std::string& name) -> Stub* {
    return name.empty() ? nullptr : m_db.findRecord(table, name);
  };
  if (Stub* s = find(m_db.layerTable, m_clayer)) m_db.clayer = s;
  if (Stub* s = find(m_db.textStyleTable, m_textstyle)) m_db.textstyle = s;
  if (Stub* s = find(m_db.dimStyleTable, m_dimstyle)) m_db.dimstyle = s;
  if (!m_celtype.empty() && !sameName(m_celtype, "BYLAYER")) m_db.celtype = find(m_db.linetypeTable, m_celtype);
  std::uint64_t top = m_db.byHandle.maxHandle();
  m_db.handseed = std::max({m_db.handseed, m_handseed, top + 1});
}

// Reads a file through the host's file sharing.
class FileSource : public Source {
public:
  explicit FileSource(HANDLE h) : m_handle(h) {}
  long read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    if (!ReadFile(m_handle, buffer, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &got, nullptr))
      return -1;
    return static_cast<long>(got);
  }

private:
  HANDLE m_handle;
};

}  // namespace

Gcad::ErrorStatus readText(DatabaseImpl& db, std::string_view text, GcString& error) {
  MemorySource source(text);
  Tokenizer tok(source, 1 << 16);
  Reader reader(db, tok, error);
  return reader.run() ? Gcad::eOk : Gcad::eDxfReadAborted;
}

Gcad::ErrorStatus readFile(DatabaseImpl& db, const std::u16string& path, int shareMode, GcString& error) {
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (shareMode == 0x20) share = FILE_SHARE_READ;   // others may read, not write
  if (shareMode == 0x10) share = 0;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD e = GetLastError();
    error = GcString(u"the file cannot be opened: " + path);
    if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) return Gcad::eFileNotFound;
    return Gcad::eFileAccessErr;
  }
  // Room for the handles of a file of this size (one per 150 bytes or so,
  // with some to spare so that the index need not move while it fills).
  DWORD high = 0;
  DWORD low = GetFileSize(h, &high);
  if (low != INVALID_FILE_SIZE) {
    std::uint64_t size = (static_cast<std::uint64_t>(high) << 32) | low;
    db.byHandle.reserve(static_cast<std::size_t>(size / 128));
  }
  FileSource source(h);
  Tokenizer tok(source);
  Reader reader(db, tok, error);
  bool ok = reader.run();
  CloseHandle(h);
  return ok ? Gcad::eOk : Gcad::eDxfReadAborted;
}

}  // namespace vl::dxf
