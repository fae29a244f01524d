// changeVlScaledBubble: the product's scale-dependent annotation objects in
// the selection buffer (item markers, association labels, north arrows,
// height notes, door labels, point markers, insulation bands) resized by a
// factor about their anchors and made again through the builder; what is
// not changed is left in a fresh selection buffer for the caller to put
// back.
#include "ceiling/output/scale_change.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/command_entry.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/afx/afx.h"
#include "platform/mfc.h"
#include "shared/entities/ascii_case.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"
#include "table/result_codes.h"

namespace {

// Resource strings of the command's prompts.
constexpr UINT kScaleSelectPrompt = 4211;
constexpr UINT kScaleFactorPrompt = 4212;
constexpr UINT kScaleFlagPrompt = 4213;

// One chain owned for the length of the call.
// With keepIds its object-id groups are the buffer's entity names, valid
// only while that buffer lives; without, they are copies of their own.
struct ownedChain {
  resbuf_16* rb = nullptr;
  bool keepIds = true;
  explicit ownedChain(resbuf_16* chain, bool ids = true) : rb(chain), keepIds(ids) {}
  ownedChain(const ownedChain&) = delete;
  ownedChain& operator=(const ownedChain&) = delete;
  ~ownedChain() { rbFree(rb, keepIds); }
};

// Copies that outlive the selection buffer they were read from, for a new
// buffer to take once the old one is gone.
std::vector<std::unique_ptr<ownedChain>> copiesForNewBuffer(const std::vector<const resbuf_16*>& chains) {
  std::vector<std::unique_ptr<ownedChain>> copies;
  for (const resbuf_16* chain : chains)
    if (resbuf_16* copy = rbCopy(chain, false))
      copies.push_back(std::make_unique<ownedChain>(copy, false));
  return copies;
}

// An entity with its sub-entities, in buffer order.
using element = std::vector<resbuf_16*>;

struct scaledGroup {
  int kind = 0;
  std::string id;
  std::vector<element> main;
  std::vector<element> other;
  GcGePoint2d anchor{0, 0};
  GcGePoint2d lineEnd{0, 0};
  bool removed = false;
};

const char* typeOf(const resbuf_16* chain) {
  const resbuf_16* type = rbFind(chain, 0);
  return type && type->resval.rstring ? type->resval.rstring : "";
}

bool typeIs(const resbuf_16* chain, const char* name) { return equalsNoCase(typeOf(chain), name); }

resbuf_16* newReal(int code, double value) { return rbList(nullptr, code, value, kRbEnd); }

GcGePoint2d pointAt(const resbuf_16* entry) {
  return GcGePoint2d(entry->resval.rpoint[0], entry->resval.rpoint[1]);
}

void scalePoint(resbuf_16* entry, const GcGePoint2d& base, double f) {
  const GcGePoint2d p = pointAt(entry);
  entry->resval.rpoint[0] = base.x + (p.x - base.x) * f;
  entry->resval.rpoint[1] = base.y + (p.y - base.y) * f;
  entry->resval.rpoint[2] = 0;
}

// The linetype scale of a curve divided by k (1 / k added after the layer
// when it has none).
void linetypeRule(resbuf_16* chain, double k) {
  static const char* const kCurves[] = {"LINE",   "LWPOLYLINE", "ARC",   "CIRCLE",
                                        "ELLIPSE", "LEADER",    "MULTILEADER", "RAY",
                                        "SPLINE", "XLINE",      "POLYLINE"};
  bool curve = false;
  for (const char* name : kCurves)
    curve = curve || typeIs(chain, name);
  if (!curve)
    return;
  if (resbuf_16* scale = rbFind(chain, 48)) {
    scale->resval.rreal /= k;
    return;
  }
  if (resbuf_16* layer = rbFind(chain, 8))
    rbInsertChain(layer, newReal(48, 1 / k));
}

// Scales one entity chain about the base point.
void scaleEntity(resbuf_16* chain, const GcGePoint2d& base, double f) {
  resbuf_16* at = rbFind(chain, 10);
  if (typeIs(chain, "INSERT")) {
    if (!at)
      return;
    scalePoint(at, base, f);
    resbuf_16* anchor = at;
    for (int code : {41, 42, 43}) {
      if (resbuf_16* scale = rbFind(chain, code)) {
        scale->resval.rreal *= f;
      } else if (resbuf_16* added = newReal(code, f)) {
        rbInsertChain(anchor, added);
        anchor = added;
      }
    }
    return;
  }
  if (typeIs(chain, "ATTRIB") || typeIs(chain, "TEXT")) {
    if (!at)
      return;
    scalePoint(at, base, f);
    if (resbuf_16* height = rbFind(chain, 40))
      height->resval.rreal *= f;
    else
      rbInsertChain(at, newReal(40, f));
    if (resbuf_16* second = rbFind(chain, 11))
      scalePoint(second, base, f);
  }
}

// The application's group after a 1001 name, or null.
const resbuf_16* afterApp(const resbuf_16* chain, const char* app) {
  for (const resbuf_16* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring && equalsNoCase(rb->resval.rstring, app))
      return rb->rbnext;
  return nullptr;
}

bool isInsulationBand(const resbuf_16* chain) {
  if (!typeIs(chain, "LINE") && !typeIs(chain, "LWPOLYLINE") && !typeIs(chain, "ARC"))
    return false;
  const resbuf_16* marker = afterApp(chain, "VL_LT_ELEM");
  if (!marker || marker->restype != 1000 || !marker->resval.rstring ||
      std::strcmp(marker->resval.rstring, "VL_ISOL-2") != 0)
    return false;
  const resbuf_16* third = marker->rbnext ? marker->rbnext->rbnext : nullptr;
  third = third ? third->rbnext : nullptr;
  return !(third && third->restype == 1010 && third->resval.rpoint[0] < 0.001);
}

// The group kind and identifier of an entity (kind 0: none).
void classify(const resbuf_16* chain, int& kind, std::string& id) {
  kind = 0;
  id.clear();
  if (typeIs(chain, "INSERT")) {
    const resbuf_16* block = rbFind(chain, 2);
    if (block && block->resval.rstring && std::strlen(block->resval.rstring) >= 7 &&
        equalsNoCase(std::string(block->resval.rstring, 7).c_str(), "SEVERKA")) {
      kind = 2;
      const resbuf_16* handle = rbFind(chain, 5);
      id = handle && handle->resval.rstring ? handle->resval.rstring : "severky";
      return;
    }
  }
  bool heightNote = false;
  auto text = [](const resbuf_16* rb) -> const char* {
    return rb && rb->restype == 1000 && rb->resval.rstring && *rb->resval.rstring
               ? rb->resval.rstring
               : nullptr;
  };
  for (const resbuf_16* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype != 1001 || !rb->resval.rstring)
      continue;
    const char* app = rb->resval.rstring;
    const resbuf_16* next = rb->rbnext;
    if (equalsNoCase(app, "VLHNOTEDATA")) {
      if (next && next->restype == 1070 && next->resval.rint != 3)
        heightNote = true;
      continue;
    }
    const char* value = text(next);
    if (!value)
      continue;
    if (equalsNoCase(app, "_VL_POINT_INSERT")) {
      kind = 5;
    } else if (equalsNoCase(app, "VL_SCALED_BUBBLE") || equalsNoCase(app, "VL_ASSOCDESC1")) {
      kind = heightNote ? 2 : 1;
    } else if (equalsNoCase(app, "VL_ASSOCDOOR") &&
               (typeIs(chain, "LINE") || typeIs(chain, "TEXT"))) {
      kind = 3;
    } else {
      continue;
    }
    id = value;
    return;
  }
  if (heightNote)
    kind = 2;  // without an identifier
}

bool isMainType(int kind, const resbuf_16* chain) {
  switch (kind) {
    case 1:
    case 2:
      return typeIs(chain, "INSERT");
    case 3:
      return typeIs(chain, "LINE");
    case 5:
      return std::strcmp(typeOf(chain), "INSERT") == 0 || std::strcmp(typeOf(chain), "POINT") == 0;
    default:
      return false;
  }
}

// The points by which an element goes with the nearest marker.
std::vector<GcGePoint2d> placingPoints(const resbuf_16* chain) {
  std::vector<GcGePoint2d> out;
  if (typeIs(chain, "LINE")) {
    for (int code : {10, 11})
      if (const resbuf_16* p = rbFind(chain, code))
        out.push_back(pointAt(p));
  } else if (typeIs(chain, "INSERT")) {
    for (const resbuf_16* rb = chain; rb; rb = rb->rbnext)
      if (rb->restype == 10)
        out.push_back(pointAt(rb));
  } else if (typeIs(chain, "LEADER")) {
    const resbuf_16* last = nullptr;
    for (const resbuf_16* rb = chain; rb; rb = rb->rbnext)
      if (rb->restype == 10)
        last = rb;
    if (last)
      out.push_back(pointAt(last));
  } else if (typeIs(chain, "TEXT")) {
    if (const resbuf_16* p = rbFind(chain, textPointCode(chain)))
      out.push_back(pointAt(p));
  }
  return out;
}

// The two points of a LINE (10, 11) or a LEADER (its first vertex and the
// last of the vertices right after it).
bool twoPoints(resbuf_16* chain, resbuf_16*& first, resbuf_16*& second) {
  first = second = nullptr;
  if (typeIs(chain, "LINE")) {
    first = rbFind(chain, 10);
    second = rbFind(chain, 11);
  } else if (typeIs(chain, "LEADER")) {
    first = rbFind(chain, 10);
    second = first;
    for (resbuf_16* rb = first ? first->rbnext : nullptr; rb && rb->restype == 10; rb = rb->rbnext)
      second = rb;
  }
  return first && second;
}

struct scaleRun {
  double factor;
  bool flag;
  std::vector<std::unique_ptr<ownedChain>> owned;
  std::vector<std::unique_ptr<scaledGroup>> groups;
  std::vector<resbuf_16*> bands;
  std::vector<resbuf_16*> untouched;

  void toUntouched(const element& e) { untouched.insert(untouched.end(), e.begin(), e.end()); }

  void read(const Export2D* table) {
    // Where the last entity went: a group's element, or the untouched list.
    element* last = nullptr;
    for (const resbuf_16* list = export2d::alt_entnext(table, 1); list;
         list = export2d::alt_entnext(table, 0)) {
      resbuf_16* chain = rbCopy(list, true);
      if (!chain)
        continue;
      owned.push_back(std::make_unique<ownedChain>(chain));
      if (isInsulationBand(chain)) {
        linetypeRule(chain, factor);
        bands.push_back(chain);
        last = nullptr;
        continue;
      }
      if (typeIs(chain, "ATTRIB") || typeIs(chain, "VERTEX") || typeIs(chain, "SEQEND")) {
        if (last)
          last->push_back(chain);
        else
          untouched.push_back(chain);
        continue;
      }
      int kind = 0;
      std::string id;
      classify(chain, kind, id);
      if (kind == 0 || id.empty()) {
        untouched.push_back(chain);
        last = nullptr;
        continue;
      }
      scaledGroup* group = nullptr;
      for (auto& g : groups)
        if (g->kind == kind && g->id == id)
          group = g.get();
      if (!group) {
        groups.push_back(std::make_unique<scaledGroup>());
        group = groups.back().get();
        group->kind = kind;
        group->id = id;
      }
      std::vector<element>& list2 = isMainType(kind, chain) ? group->main : group->other;
      list2.push_back(element{chain});
      last = &list2.back();
    }
  }

  void split() {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      scaledGroup& group = *groups[g];
      if (group.removed)
        continue;
      if ((group.kind == 1 || group.kind == 2 || group.kind == 5) && group.main.size() >= 2) {
        const std::size_t first = groups.size();
        for (element& m : group.main) {
          auto made = std::make_unique<scaledGroup>();
          made->kind = group.kind;
          made->id = group.id;
          const resbuf_16* at = rbFind(m.front(), 10);
          made->anchor = at ? pointAt(at) : GcGePoint2d(0, 0);
          made->main.push_back(std::move(m));
          groups.push_back(std::move(made));
        }
        scaledGroup& old = *groups[g];
        for (element& o : old.other) {
          std::vector<GcGePoint2d> points = placingPoints(o.front());
          if (points.empty()) {
            toUntouched(o);
            continue;
          }
          std::size_t best = first;
          double bestDistance = std::numeric_limits<double>::max();
          for (std::size_t k = first; k < groups.size(); ++k)
            for (const GcGePoint2d& p : points) {
              double d = p.distanceTo(groups[k]->anchor);
              if (d < bestDistance) {
                bestDistance = d;
                best = k;
              }
            }
          groups[best]->other.push_back(std::move(o));
        }
        old.removed = true;
        continue;
      }
      if (group.kind != 3)
        continue;
      std::vector<std::size_t> doors;
      std::vector<element> mains = std::move(group.main);
      group.main.clear();
      std::vector<std::unique_ptr<scaledGroup>> made;
      for (element& m : mains) {
        const resbuf_16* a = rbFind(m.front(), 10);
        const resbuf_16* b = rbFind(m.front(), 11);
        if (!a || !b) {
          toUntouched(m);
          continue;
        }
        auto door = std::make_unique<scaledGroup>();
        door->kind = 3;
        door->id = group.id;
        door->anchor = pointAt(a);
        door->lineEnd = pointAt(b);
        door->main.push_back(std::move(m));
        made.push_back(std::move(door));
      }
      if (made.empty()) {
        for (element& o : groups[g]->other)
          toUntouched(o);
        groups[g]->removed = true;
        continue;
      }
      if (made.size() == 1) {
        groups[g]->main = std::move(made[0]->main);
        groups[g]->anchor = made[0]->anchor;
        groups[g]->lineEnd = made[0]->lineEnd;
        continue;
      }
      std::vector<element> others = std::move(groups[g]->other);
      groups[g]->removed = true;
      for (element& o : others) {
        const resbuf_16* p = rbFind(o.front(), 10);
        if (!p)
          p = rbFind(o.front(), 11);
        if (!p) {
          toUntouched(o);
          continue;
        }
        const GcGePoint2d at = pointAt(p);
        std::size_t best = 0;
        double bestDistance = std::numeric_limits<double>::max();
        for (std::size_t k = 0; k < made.size(); ++k) {
          GcGeLineSeg2d segment(made[k]->anchor, made[k]->lineEnd);
          double d = segment.distanceTo(at);
          if (d < bestDistance) {
            bestDistance = d;
            best = k;
          }
        }
        made[best]->other.push_back(std::move(o));
      }
      for (auto& door : made)
        groups.push_back(std::move(door));
    }
  }

  void scale() {
    const double f = factor;
    for (auto& owner : groups) {
      scaledGroup& group = *owner;
      if (group.removed)
        continue;
      if (group.kind == 1 || group.kind == 2) {
        if (group.main.empty() || !typeIs(group.main.front().front(), "INSERT"))
          continue;
        const resbuf_16* at = rbFind(group.main.front().front(), 10);
        if (!at)
          continue;
        const GcGePoint2d insertion = pointAt(at);
        GcGePoint2d base = insertion;
        bool shared = !group.other.empty();
        GcGePoint2d attach;
        for (std::size_t i = 0; i < group.other.size() && shared; ++i) {
          resbuf_16 *a = nullptr, *b = nullptr;
          if (!twoPoints(group.other[i].front(), a, b)) {
            shared = false;
            break;
          }
          const GcGePoint2d pa = pointAt(a), pb = pointAt(b);
          if (i == 0)
            attach = pa.distanceTo(insertion) <= pb.distanceTo(insertion) ? pa : pb;
          else if (!pa.isEqualTo(attach) && !pb.isEqualTo(attach))
            shared = false;
        }
        if (shared)
          base = attach;
        for (resbuf_16* chain : group.main.front())
          scaleEntity(chain, base, f);
        if (shared || group.kind != 1)
          continue;
        for (element& o : group.other) {
          resbuf_16* chain = o.front();
          if (typeIs(chain, "LEADER")) {
            resbuf_16* last = nullptr;
            for (resbuf_16* rb = chain; rb; rb = rb->rbnext)
              if (rb->restype == 10)
                last = rb;
            if (last)
              scalePoint(last, base, f);
          } else if (typeIs(chain, "LINE")) {
            resbuf_16* a = rbFind(chain, 10);
            resbuf_16* b = rbFind(chain, 11);
            if (!a || !b)
              continue;
            resbuf_16* nearer = pointAt(b).distanceTo(base) > pointAt(a).distanceTo(base) ? a : b;
            scalePoint(nearer, base, f);
          }
        }
      } else if (group.kind == 3) {
        if (group.anchor.isEqualTo(group.lineEnd))
          continue;
        const GcGeLine2d door(group.anchor, group.lineEnd);
        for (element& o : group.other) {
          resbuf_16* chain = o.front();
          if (!typeIs(chain, "TEXT"))
            continue;
          if (resbuf_16* height = rbFind(chain, 40))
            height->resval.rreal *= f;
          resbuf_16* p10 = rbFind(chain, 10);
          resbuf_16* p11 = rbFind(chain, 11);
          const resbuf_16* align = rbFind(chain, 73);
          resbuf_16* reference = align && align->resval.rint != 0 && p11 ? p11 : p10;
          if (!reference)
            continue;
          const GcGePoint2d ref = pointAt(reference);
          const GcGePoint2d foot = door.closestPointTo(ref);
          const GcGeVector2d move = (foot - ref) * (1 - f);
          for (resbuf_16* p : {p10, p11})
            if (p) {
              p->resval.rpoint[0] += move.x;
              p->resval.rpoint[1] += move.y;
            }
        }
      } else if (group.kind == 5) {
        if (group.main.size() != 1)
          continue;
        resbuf_16* first = group.main.front().front();
        const resbuf_16* at = rbFind(first, 10);
        if ((std::strcmp(typeOf(first), "POINT") != 0 && std::strcmp(typeOf(first), "INSERT") != 0) ||
            !at)
          continue;
        const GcGePoint2d anchor = pointAt(at);
        scaleEntity(first, anchor, f);
        for (element& o : group.other)
          scaleEntity(o.front(), anchor, f);
      }
    }
  }

  // A chain from its type group on, with the flag's linetype rule.
  void queue(const Export2D* table, resbuf_16* chain, bool rule) {
    if (rule && flag)
      linetypeRule(chain, 1 / factor);
    const resbuf_16* from = chain && chain->restype == -1 ? chain->rbnext : chain;
    export2d::alt_entmake_bin(table, from);
  }

  void write(const Export2D* table) {
    export2d::DXF_HEADER_BIN(table);
    for (auto& group : groups) {
      if (group->removed)
        continue;
      for (auto* list : {&group->main, &group->other})
        for (element& e : *list)
          for (resbuf_16* chain : e)
            queue(table, chain, true);
    }
    for (resbuf_16* band : bands)
      queue(table, band, true);
    std::vector<const resbuf_16*> rest;
    for (resbuf_16* chain : untouched) {
      if (typeIs(chain, "ACAD_TABLE"))
        queue(table, chain, false);
      else
        rest.push_back(chain);
    }
    std::vector<std::unique_ptr<ownedChain>> kept = copiesForNewBuffer(rest);
    export2d::DXF_EOF_BIN(table, 1);
    export2d::DXF_HEADER_BIN(table);
    if (table->NewSelectionBuffer)
      table->NewSelectionBuffer();
    for (auto& chain : kept) {
      if (flag)
        linetypeRule(chain->rb, 1 / factor);
      if (table->BufferAddEntity)
        table->BufferAddEntity(chain->rb);
    }
  }
};

}  // namespace

void changeScaledAnnotations(const Export2D* table, double factor, bool flag) {
  if (!table)
    return;
  if (!std::isfinite(factor) || factor <= 0) {
    // Nothing can be scaled by it: every entity back into a new buffer.
    std::vector<std::unique_ptr<ownedChain>> copies;
    for (const resbuf_16* list = export2d::alt_entnext(table, 1); list;
         list = export2d::alt_entnext(table, 0))
      if (resbuf_16* chain = rbCopy(list, false))
        copies.push_back(std::make_unique<ownedChain>(chain, false));
    export2d::DXF_HEADER_BIN(table);
    if (table->NewSelectionBuffer)
      table->NewSelectionBuffer();
    for (auto& chain : copies)
      if (table->BufferAddEntity)
        table->BufferAddEntity(chain->rb);
    return;
  }
  geTolScope tolerance(export2d::getDrawingUnits(table));
  scaleRun run{factor, flag, {}, {}, {}, {}};
  run.read(table);
  run.split();
  run.scale();
  run.write(table);
}

VL_EXPORT void changeVlScaledBubble(double factor, bool flag) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  changeScaledAnnotations(findExport2D(), factor, flag);
}

// scaleAnnotations: the command around changeVlScaledBubble. The user
// selects the objects (they leave the drawing into the selection buffer),
// gives the factor and whether linetype scales change too (1 or 0); the
// finish puts back what was not changed. Any answer missing puts
// everything back.
VLTOOLS_COMMAND(scaleAnnotations) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table)
    return -1;
  CStringA selectPrompt, factorPrompt, flagPrompt;
  selectPrompt.LoadString(kScaleSelectPrompt);
  factorPrompt.LoadString(kScaleFactorPrompt);
  flagPrompt.LoadString(kScaleFlagPrompt);
  if (export2d::selectEntities(table, selectPrompt.GetString(), 2, 0) != RTNORM ||
      export2d::selectEntities(table, nullptr, 0, 4) != RTNORM)
    return -1;
  double factor = 0, flag = 0;
  if (!table->GetReal || table->GetReal(factorPrompt.GetString(), &factor) != RTNORM ||
      table->GetReal(flagPrompt.GetString(), &flag) != RTNORM) {
    export2d::DXF_HEADER_BIN(table);
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }
  changeScaledAnnotations(table, factor, flag != 0);
  // The untouched entities are in the buffer: the cancelling finish puts
  // them back.
  export2d::DXF_EOF_BIN(table, -1);
  return 0;
}
