#include "entity_lists.h"

#include <cstring>

#include "database_impl.h"
#include "gcdb/GcDbDictionary.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"
#include "group_kinds.h"
#include "object_extras.h"
#include "rb_convert.h"
#include "rb_util.h"
#include "schema.h"
#include "text_util.h"

using namespace vl::db;

namespace vl::ads {

bool AppFilter::matches(std::string_view app) const {
  if (all) return true;
  for (const std::string& n : names)
    if (sameName(n, app)) return true;
  return false;
}

namespace {

struct ListBuilder {
  gds_resbuf* head = nullptr;
  gds_resbuf** tail = &head;

  gds_resbuf* add(gds_resbuf* rb) {
    *tail = rb;
    tail = &rb->rbnext;
    return rb;
  }
  void name(int code, const Stub* s) {
    gds_resbuf* rb = vl::rb::newRecord(code);
    vl::rb::nameOf(s, rb->resval.rlname);
    add(rb);
  }
  void text(int code, std::string_view utf8) {
    gds_resbuf* rb = vl::rb::newRecord(code);
    rb->resval.rstring = newWide(utf8);
    add(rb);
  }
  void int16(int code, int v) {
    gds_resbuf* rb = vl::rb::newRecord(code);
    rb->resval.rint = static_cast<short>(v);
    add(rb);
  }
  void real(int code, double v) {
    gds_resbuf* rb = vl::rb::newRecord(code);
    rb->resval.rreal = v;
    add(rb);
  }
  void group(const Group& g) { add(vl::rb::toResbuf(g)); }
};

// The DXF type name of an object.
std::string typeName(const GcDbObject* o) {
  if (auto* g = GcDbGenericEntity::cast(o)) return std::string(g->dxfTypeName());
  if (auto* g = GcDbGenericObject::cast(o)) return std::string(g->dxfTypeName());
  return toUtf8(o->isA()->dxfName());
}

// The layout block that holds an entity (through its owners), or null.
const GcDbBlockTableRecord* layoutOf(const Stub* s) {
  for (const Stub* o = s ? s->owner : nullptr; o; o = o->owner) {
    if (!o->object) return nullptr;
    if (auto* btr = GcDbBlockTableRecord::cast(o->object)) return btr->isLayout() ? btr : nullptr;
  }
  return nullptr;
}

std::string layoutName(const GcDbBlockTableRecord* btr) {
  Stub* l = btr->getLayoutId().stub();
  if (l && l->object)
    if (auto* layout = GcDbLayout::cast(l->object)) {
      int i = layout->groups().findIn("AcDbLayout", 1);
      if (i >= 0) return std::string(layout->groups()[i].asString());
    }
  return sameName(btr->nameUtf8(), "*Model_Space") ? "Model" : "Layout1";
}

std::string_view recordName(const Stub* s) {
  auto* rec = s && s->object ? GcDbSymbolTableRecord::cast(s->object) : nullptr;
  return rec ? rec->nameUtf8() : std::string_view();
}

// The first entity of a block definition (not erased), or null.
const Stub* firstEntity(const GcDbBlockTableRecord* btr) {
  for (const Stub* s : btr->entities())
    if (!s->erased()) return s;
  return nullptr;
}

}  // namespace

gds_resbuf* buildEntityList(const Stub* s, const AppFilter* apps) {
  if (!s || !s->object) return nullptr;
  const GcDbObject* o = s->object;
  ListBuilder b;
  b.name(-1, s);
  b.text(0, typeName(o));
  char handle[20];
  std::snprintf(handle, sizeof handle, "%llX", static_cast<unsigned long long>(s->handle));
  b.text(5, handle);
  if (const ObjectExtras* x = o->extras()) {
    if (!x->reactors.empty()) {
      b.text(102, "{ACAD_REACTORS");
      for (const Stub* r : x->reactors) b.name(330, r);
      b.text(102, "}");
    }
    if (x->xdictionary) {
      b.text(102, "{ACAD_XDICTIONARY");
      b.name(360, x->xdictionary);
      b.text(102, "}");
    }
  }
  b.name(330, s->owner);
  const GroupList& data = o->groups();
  if (auto* e = GcDbEntity::cast(o)) {
    b.text(100, "AcDbEntity");
    if (const GcDbBlockTableRecord* layout = layoutOf(s)) {
      if (!sameName(layout->nameUtf8(), "*Model_Space")) b.int16(67, 1);
      b.text(410, layoutName(layout));
    }
    std::string_view layer = recordName(e->layerStub());
    b.text(8, layer.empty() ? std::string_view("0") : layer);
    if (e->linetypeStub()) b.text(6, recordName(e->linetypeStub()));
    if (e->colorIndex() != 256) b.int16(62, e->colorIndex());
    if (e->lineWeight() != -1) b.int16(370, e->lineWeight());
    if (e->linetypeScale() != 1.0) b.real(48, e->linetypeScale());
    if (e->visibility() == GcDb::kInvisible) b.int16(60, 1);
    if (const ObjectExtras* x = o->extras())
      for (const Group& g : x->entityGroups.items) b.group(g);
  }
  auto* begin = GcDbBlockBegin::cast(o);
  for (const Group& g : data.items) {
    b.group(g);
    if (begin && g.code() == 10) {
      // A BLOCK entity names the first entity of its block after its origin.
      auto* btr = s->owner && s->owner->object ? GcDbBlockTableRecord::cast(s->owner->object) : nullptr;
      if (const Stub* first = btr ? firstEntity(btr) : nullptr) b.name(-2, first);
    }
  }
  if (GcDbSequenceEnd::cast(o)) b.name(-2, s->owner);
  if (apps && o->extras() && !o->extras()->xdata.empty()) {
    bool marked = false;
    bool taking = false;
    for (const Group& g : o->extras()->xdata.items) {
      if (g.code() == 1001) taking = apps->matches(g.asString());
      if (!taking) continue;
      if (!marked) {
        b.add(vl::rb::newRecord(-3));
        marked = true;
      }
      b.group(g);
    }
  }
  return b.head;
}

gds_resbuf* buildRecordList(const Stub* record) {
  if (!record || !record->object) return nullptr;
  auto* rec = GcDbSymbolTableRecord::cast(record->object);
  if (!rec) return nullptr;
  ListBuilder b;
  if (auto* btr = GcDbBlockTableRecord::cast(rec)) {
    b.text(0, "BLOCK");
    b.text(2, btr->nameUtf8());
    b.int16(70, btr->blockFlags());
    GcGePoint3d o = btr->origin();
    gds_resbuf* p = vl::rb::newRecord(10);
    p->resval.rpoint[0] = o.x;
    p->resval.rpoint[1] = o.y;
    p->resval.rpoint[2] = o.z;
    b.add(p);
    if (const Stub* first = firstEntity(btr)) b.name(-2, first);
    GcDbEntity* begin = btr->beginEntity();
    if (begin) {
      std::string_view path = begin->groups().string(1);
      if (!path.empty()) b.text(1, path);
    }
    return b.head;
  }
  b.text(0, typeName(rec));
  if (auto* layer = GcDbLayerTableRecord::cast(rec)) {
    b.text(2, layer->nameUtf8());
    b.int16(70, layer->flags());
    const GroupList& d = layer->groups();
    int color = static_cast<int>(d.integer(62, 7));
    b.int16(62, color);
    std::string_view lt = d.string(6);
    b.text(6, lt.empty() ? std::string_view("Continuous") : lt);
    return b.head;
  }
  for (const Group& g : rec->groups().items) {
    if (g.code() == 100 || g.type() == GroupType::Id) continue;
    b.group(g);
  }
  return b.head;
}

// ---------------------------------------------------------------------------

int parseList(const gds_resbuf* list, DatabaseImpl* db, ParsedList& out) {
  out = ParsedList();
  const gds_resbuf* rb = list;
  // The header: -1, 0, 5, 102 braces and the owner.
  bool sawType = false;
  for (; rb; rb = rb->rbnext) {
    int code = rb->restype;
    if (code == -1) {
      out.self = vl::rb::stubOfName(rb->resval.rlname);
    } else if (code == 0 && !sawType) {
      out.type = toUtf8(rb->resval.rstring);
      sawType = true;
    } else if (code == 5) {
      // handles are the database's to give
    } else if (code == 102 && rb->resval.rstring && rb->resval.rstring[0] == u'{') {
      while (rb->rbnext && !(rb->rbnext->restype == 102)) rb = rb->rbnext;
      if (rb->rbnext) rb = rb->rbnext;
    } else if (code == 330 && sawType) {
      out.owner = vl::rb::stubOfName(rb->resval.rlname);
      if (out.owner && out.owner->db != db) return RTREJ;
    } else {
      break;
    }
  }
  if (out.type.empty()) return RTREJ;
  out.entity = isKnownEntityType(out.type);

  // Where the common properties are: the AcDbEntity section when the list
  // has one; before the first marker when it has other markers; anywhere in
  // a list without markers.
  bool hasEntityMarker = false, hasMarkers = false;
  for (const gds_resbuf* r = rb; r && r->restype != -3; r = r->rbnext)
    if (r->restype == 100) {
      hasMarkers = true;
      if (r->resval.rstring && toUtf8(r->resval.rstring) == "AcDbEntity") hasEntityMarker = true;
    }
  bool inCommon = out.entity && (!hasMarkers || !hasEntityMarker);
  bool commonEverywhere = out.entity && !hasMarkers;
  for (; rb; rb = rb->rbnext) {
    int code = rb->restype;
    if (code == -3) {
      rb = rb->rbnext;
      break;
    }
    if (code == 100) {
      std::string marker = toUtf8(rb->resval.rstring);
      if (out.entity && marker == "AcDbEntity") {
        inCommon = true;
        continue;
      }
      inCommon = false;
    }
    if (code == -1 || code == -2 || code == 5) continue;
    if (code == 102 && rb->resval.rstring && rb->resval.rstring[0] == u'{') {
      while (rb->rbnext && rb->rbnext->restype != 102) rb = rb->rbnext;
      if (rb->rbnext) rb = rb->rbnext;
      continue;
    }
    if (out.entity && (inCommon || commonEverywhere) && isCommonEntityCode(code)) {
      CommonProperties& c = out.common;
      switch (code) {
      case 8: c.hasLayer = true; c.layer = toUtf8(rb->resval.rstring); break;
      case 6: c.hasLinetype = true; c.linetype = toUtf8(rb->resval.rstring); break;
      case 62: c.hasColor = true; c.color = rb->resval.rint; break;
      case 370: c.hasWeight = true; c.weight = rb->resval.rint; break;
      case 48: c.hasScale = true; c.scale = rb->resval.rreal; break;
      case 60: c.hasInvisible = true; c.invisible = rb->resval.rint != 0; break;
      case 67: c.paperSpace = rb->resval.rint != 0; break;
      case 410: c.hasLayout = true; c.layout = toUtf8(rb->resval.rstring); break;
      default: {
        Group g;
        if (!vl::rb::fromResbuf(rb, db, g)) return RTREJ;
        c.extra.items.push_back(std::move(g));
      }
      }
      continue;
    }
    if (code >= 1000) {  // extended data without its marker
      break;
    }
    Group g;
    if (!vl::rb::fromResbuf(rb, db, g)) return RTREJ;
    out.data.items.push_back(std::move(g));
  }
  for (; rb; rb = rb->rbnext) {
    if (rb->restype < 1000) return RTREJ;
    if (out.xdata.empty() && rb->restype != 1001) return RTREJ;
    Group g;
    if (!vl::rb::fromResbuf(rb, db, g)) return RTREJ;
    out.xdata.items.push_back(std::move(g));
  }
  if (out.entity) arrangeSections(out.type, out.data);
  return RTNORM;
}

int applyCommon(DatabaseImpl* db, const CommonProperties& c, GcDbEntity* e, bool resetMissing) {
  if (c.hasLinetype) {
    if (sameName(c.linetype, "BYLAYER")) {
      e->setLinetypeStub(nullptr);
    } else {
      Stub* lt = db->findRecord(db->linetypeTable, c.linetype);
      if (!lt) return RTREJ;
      e->setLinetypeStub(lt);
    }
  } else if (resetMissing) {
    e->setLinetypeStub(nullptr);
  }
  if (c.hasColor && (c.color < 0 || c.color > 256)) return RTREJ;
  if (c.hasWeight && (c.weight < -3 || c.weight > 211)) return RTREJ;
  if (c.hasLayer) {
    if (c.layer.empty()) return RTREJ;
    e->setLayerStub(db->layerFor(c.layer));
  } else if (!e->layerStub()) {
    e->setLayerStub(db->clayer ? db->clayer : db->layerZero);
  }
  if (c.hasColor) e->setRawColor(c.color);
  else if (resetMissing) e->setRawColor(256);
  if (c.hasWeight) e->setRawLineWeight(c.weight);
  else if (resetMissing) e->setRawLineWeight(-1);
  if (c.hasScale) e->setRawLinetypeScale(c.scale > 0 ? c.scale : 1.0);
  else if (resetMissing) e->setRawLinetypeScale(1.0);
  if (c.hasInvisible) e->setRawInvisible(c.invisible);
  else if (resetMissing) e->setRawInvisible(false);
  if (!c.extra.empty() || (resetMissing && e->extras())) e->ensureExtras().entityGroups = c.extra;
  e->setPropertiesSet(GcDbEntity::kAllSet);
  return RTNORM;
}

}  // namespace vl::ads
