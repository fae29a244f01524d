// Selection sets: the user's selections (picks, windows, polygons,
// fences), the modes of gcedSSGet, filters, and the set functions.
#include <algorithm>
#include <map>

#include "editor_internal.h"
#include "gcdb/gcads.h"
#include "gced/gced.h"
#include "shapes.h"

namespace vl::editor {
namespace {

std::map<std::int32_t, std::vector<GcDbObjectId>>& sets() {
  static auto* s = new std::map<std::int32_t, std::vector<GcDbObjectId>>;
  return *s;
}
std::int32_t g_nextSet = 1;
std::vector<GcDbObjectId> g_previous;
// Set names carry this in their second word.
constexpr std::int32_t kSetTag = 0x55530000;

const gds_resbuf* findCode(const gds_resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

// Wildcards of filters: * ? # @ . ~ [..] and "," alternatives.
bool wildOne(std::u16string_view p, std::u16string_view s) {
  if (p.empty()) return s.empty();
  char16_t c = p[0];
  if (c == u'*') {
    for (std::size_t i = 0; i <= s.size(); ++i)
      if (wildOne(p.substr(1), s.substr(i))) return true;
    return false;
  }
  if (s.empty()) return false;
  char16_t t = s[0];
  bool ok;
  if (c == u'?') ok = true;
  else if (c == u'#') ok = t >= u'0' && t <= u'9';
  else if (c == u'@') ok = (t >= u'A' && t <= u'Z') || (t >= u'a' && t <= u'z') || t > 0x7F;
  else if (c == u'`' && p.size() > 1) return t == p[1] && wildOne(p.substr(2), s.substr(1));
  else ok = c == t;
  return ok && wildOne(p.substr(1), s.substr(1));
}

}  // namespace

bool wildMatch(std::u16string_view pattern, std::u16string_view text) {
  std::u16string p = upper(pattern), s = upper(text);
  bool negate = !p.empty() && p[0] == u'~';
  if (negate) p.erase(0, 1);
  bool any = false;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = p.find(u',', start);
    if (wildOne(std::u16string_view(p).substr(start, comma - start), s)) any = true;
    if (comma == std::u16string::npos) break;
    start = comma + 1;
  }
  return negate ? !any : any;
}

namespace {

bool valueMatches(const gds_resbuf* want, const gds_resbuf* have, int code) {
  if (!have) {
    // Absent properties take their defaults: colour by layer.
    return code == 62 && want->resval.rint == 256;
  }
  if (code == 0 || code == 8 || code == 6 || code == 1 || code == 2 || code == 7 || code == 410)
    return wildMatch(want->resval.rstring ? want->resval.rstring : u"",
                     have->resval.rstring ? have->resval.rstring : u"");
  if ((code >= 10 && code < 40) || (code >= 110 && code < 140) || (code >= 1010 && code < 1040)) {
    for (int i = 0; i < 3; ++i)
      if (want->resval.rpoint[i] != have->resval.rpoint[i]) return false;
    return true;
  }
  if ((code >= 40 && code < 60) || (code >= 140 && code < 150) || (code >= 1040 && code < 1060))
    return want->resval.rreal == have->resval.rreal;
  if ((code >= 60 && code < 80) || (code >= 170 && code < 180) || (code >= 270 && code < 290) ||
      (code >= 370 && code < 400) || code == 1070)
    return want->resval.rint == have->resval.rint;
  if ((code >= 90 && code < 100) || code == 1071) return want->resval.rlong == have->resval.rlong;
  return false;
}

}  // namespace

bool matchesFilter(const gds_resbuf* list, const gds_resbuf* filter) {
  for (const gds_resbuf* f = filter; f; f = f->rbnext) {
    if (f->restype == -4) {
      // Logical groupings are beyond this host: nothing answers them.
      static bool told = false;
      if (!told) session().log(LogEntry::Error, u"selection filters with -4 groupings are not supported");
      told = true;
      return false;
    }
    if (!valueMatches(f, findCode(list, f->restype), f->restype)) return false;
  }
  return true;
}

std::vector<GcDbObjectId> currentSpaceEntities(const gds_resbuf* filter) {
  std::vector<GcDbObjectId> out;
  gds_resbuf tile{};
  bool model = gcedGetVar(u"TILEMODE", &tile) != RTNORM || tile.resval.rint != 0;
  gds_name e{0, 0};
  gds_name next;
  while (gcdbEntNext(e, next) == RTNORM) {
    gds_name_set(next, e);
    gds_resbuf* l = gcdbEntGet(e);
    if (!l) continue;
    const gds_resbuf* type = findCode(l, 0);
    std::u16string t = type && type->resval.rstring ? type->resval.rstring : u"";
    const gds_resbuf* space = findCode(l, 67);
    bool paper = space && space->resval.rint == 1;
    if (t != u"ATTRIB" && t != u"VERTEX" && t != u"SEQEND" && paper != model &&
        matchesFilter(l, filter)) {
      GcDbObjectId id;
      if (gcdbGetObjectId(id, e) == Gcad::eOk) out.push_back(id);
    }
    gcutRelRb(l);
  }
  return out;
}

// "All": the entities of the current space, except those on frozen or
// locked layers.
std::vector<GcDbObjectId> allSelectable(const gds_resbuf* filter) {
  std::vector<GcDbObjectId> out;
  for (GcDbObjectId id : currentSpaceEntities(filter)) {
    gds_name n;
    if (gcdbGetAdsName(n, id) != Gcad::eOk) continue;
    gds_resbuf* l = gcdbEntGet(n);
    const gds_resbuf* layer = l ? findCode(l, 8) : nullptr;
    gds_resbuf* record = layer && layer->resval.rstring ? gcdbTblSearch(u"LAYER", layer->resval.rstring, 0) : nullptr;
    const gds_resbuf* flags = record ? findCode(record, 70) : nullptr;
    bool excluded = flags && (flags->resval.rint & (1 | 4));
    gcutRelRb(record);
    gcutRelRb(l);
    if (!excluded) out.push_back(id);
  }
  return out;
}

std::vector<GcDbObjectId>* findSet(const gds_name name) {
  if (!name || name[1] != kSetTag) return nullptr;
  auto it = sets().find(name[0]);
  return it == sets().end() ? nullptr : &it->second;
}

void newSet(std::vector<GcDbObjectId> ids, gds_name name) {
  std::int32_t n = g_nextSet++;
  sets()[n] = std::move(ids);
  name[0] = n;
  name[1] = kSetTag;
}

void rememberPrevious(const std::vector<GcDbObjectId>& ids) { g_previous = ids; }

void resetSets() {
  sets().clear();
  g_previous.clear();
}

namespace {

std::vector<P2> polygonOf(const std::vector<std::array<double, 3>>& points) {
  std::vector<P2> out;
  for (const auto& p : points) out.push_back({p[0], p[1]});
  return out;
}

std::vector<P2> rectangle(P2 a, P2 b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::min(a.y, b.y)},
          {std::max(a.x, b.x), std::max(a.y, b.y)}, {std::min(a.x, b.x), std::max(a.y, b.y)}};
}

enum class Test { Inside, Crossing, Fence };

std::vector<GcDbObjectId> byGeometry(Test test, const std::vector<P2>& points, const gds_resbuf* filter) {
  std::vector<GcDbObjectId> out;
  for (GcDbObjectId id : currentSpaceEntities(filter)) {
    gds_name n;
    if (gcdbGetAdsName(n, id) != Gcad::eOk) continue;
    gds_resbuf* l = gcdbEntGet(n);
    Shape s;
    bool ok = l && shapeOf(l, s);
    gcutRelRb(l);
    if (!ok) continue;
    bool hit = test == Test::Inside ? insidePolygon(s, points)
               : test == Test::Crossing ? crossesPolygon(s, points)
                                        : crossesFence(s, points);
    if (hit) out.push_back(id);
  }
  return out;
}

double pickTolerance() {
  gds_resbuf rb{};
  // The pick box in drawing units: the session keeps it as PICKBOX-free
  // constant, one unit unless the drawing's view size says more.
  if (gcedGetVar(u"VIEWSIZE", &rb) == RTNORM && rb.resval.rreal > 0) return rb.resval.rreal / 200.0;
  return 1.0;
}

}  // namespace

// The entity nearest to the point within the pick tolerance.
bool pickAt(P2 at, const gds_resbuf* filter, GcDbObjectId& found) {
  double best = pickTolerance();
  bool any = false;
  for (GcDbObjectId id : currentSpaceEntities(filter)) {
    gds_name n;
    if (gcdbGetAdsName(n, id) != Gcad::eOk) continue;
    gds_resbuf* l = gcdbEntGet(n);
    Shape s;
    bool ok = l && shapeOf(l, s);
    gcutRelRb(l);
    if (!ok) continue;
    double d = distanceTo(s, at);
    if (d <= best) {
      best = d;
      found = id;
      any = true;
    }
  }
  return any;
}

// One selection answer of the user added to ids; false when the answer is
// not a selection.
static bool selectFromAnswer(const Input& in, const gds_resbuf* filter, std::vector<GcDbObjectId>& ids) {
  std::vector<GcDbObjectId> got;
  switch (in.kind) {
    case Input::Window:
    case Input::Crossing:
      if (in.points.size() != 2) return false;
      got = byGeometry(in.kind == Input::Window ? Test::Inside : Test::Crossing,
                       rectangle({in.points[0][0], in.points[0][1]}, {in.points[1][0], in.points[1][1]}), filter);
      break;
    case Input::WPolygon:
    case Input::CPolygon:
      got = byGeometry(in.kind == Input::WPolygon ? Test::Inside : Test::Crossing, polygonOf(in.points), filter);
      break;
    case Input::Fence:
      got = byGeometry(Test::Fence, polygonOf(in.points), filter);
      break;
    case Input::Pick: {
      GcDbObjectId id;
      if (!in.points.empty() && pickAt({in.points[0][0], in.points[0][1]}, filter, id)) got.push_back(id);
      break;
    }
    case Input::Last: {
      gds_name n;
      GcDbObjectId id;
      if (gcdbEntLast(n) == RTNORM && gcdbGetObjectId(id, n) == Gcad::eOk) got.push_back(id);
      break;
    }
    case Input::Entity: {
      gds_name n = {in.name[0], in.name[1]};
      if (auto* set = findSet(n)) {
        got = *set;
      } else {
        GcDbObjectId id;
        if (gcdbGetObjectId(id, n) == Gcad::eOk) got.push_back(id);
      }
      break;
    }
    case Input::Text:
      if (upper(in.text) == u"P" || upper(in.text) == u"_P") { got = g_previous; break; }
      if (upper(in.text) == u"L" || upper(in.text) == u"_L") {
        Input last;
        last.kind = Input::Last;
        return selectFromAnswer(last, filter, ids);
      }
      return false;
    default:
      return false;
  }
  for (GcDbObjectId id : got)
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return true;
}

// Asks the user for selections until Enter (or, single, one selection).
static int askSelection(const GcChar* prompt, const gds_resbuf* filter, bool single,
                        std::vector<GcDbObjectId>& ids) {
  for (;;) {
    Input in;
    if (int rc = ask(prompt ? prompt : u"Select objects:", in); rc != RTNORM) return rc;
    if (in.kind == Input::Enter) return ids.empty() ? RTNONE : RTNORM;
    if (!selectFromAnswer(in, filter, ids)) {
      refuse(in, u"a selection");
      continue;
    }
    session().log(LogEntry::Note, wide(std::to_string(ids.size())) + u" found");
    if (single) return RTNORM;
  }
}

}  // namespace vl::editor

using namespace vl::editor;

int gcedSSGet(const GcChar* modeText, const void* pt1, const void* pt2, const gds_resbuf* filter,
              gds_name set) {
  takeOptions();
  std::u16string mode = upper(modeText ? modeText : u"");
  if (!mode.empty() && mode[0] == u'_') mode.erase(0, 1);
  std::vector<GcDbObjectId> ids;
  int rc = RTNORM;
  auto pointList = [](const void* p) {
    std::vector<P2> out;
    for (auto* rb = static_cast<const gds_resbuf*>(p); rb; rb = rb->rbnext)
      if (rb->restype == RTPOINT || rb->restype == RT3DPOINT) out.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1]});
    return out;
  };
  auto corner = [](const void* p) {
    auto* d = static_cast<const double*>(p);
    return P2{d[0], d[1]};
  };
  if (mode == u"A") {
    ids = allSelectable(filter);
  } else if (mode.empty() || mode == u":S") {
    rc = askSelection(nullptr, filter, mode == u":S", ids);
  } else if (mode == u":$") {
    const GcChar* const* prompts = static_cast<const GcChar* const*>(pt1);
    rc = askSelection(prompts ? prompts[0] : nullptr, filter, false, ids);
  } else if (mode == u"X") {
    ids = currentSpaceEntities(filter);
  } else if (mode == u"P" || mode == u"I") {
    for (GcDbObjectId id : g_previous) {
      gds_name n;
      gds_resbuf* l = gcdbGetAdsName(n, id) == Gcad::eOk && !id.isErased() ? gcdbEntGet(n) : nullptr;
      if (l && matchesFilter(l, filter)) ids.push_back(id);
      gcutRelRb(l);
    }
  } else if (mode == u"L") {
    Input last;
    last.kind = Input::Last;
    selectFromAnswer(last, filter, ids);
  } else if ((mode == u"W" || mode == u"C") && pt1 && pt2) {
    ids = byGeometry(mode == u"W" ? Test::Inside : Test::Crossing, rectangle(corner(pt1), corner(pt2)), filter);
  } else if ((mode == u"WP" || mode == u"CP") && pt1) {
    ids = byGeometry(mode == u"WP" ? Test::Inside : Test::Crossing, pointList(pt1), filter);
  } else if (mode == u"F" && pt1) {
    ids = byGeometry(Test::Fence, pointList(pt1), filter);
  } else {
    session().log(LogEntry::Error, u"selection mode \"" + mode + u"\" is not known or lacks its points");
    return RTERROR;
  }
  if (rc != RTNORM) return rc;
  if (ids.empty()) return RTNONE;
  rememberPrevious(ids);
  newSet(std::move(ids), set);
  return RTNORM;
}

int gcedSSFree(const gds_name set) {
  if (!findSet(set)) return RTERROR;
  sets().erase(set[0]);
  return RTNORM;
}

int gcedSSLength(const gds_name set, std::int32_t* length) {
  auto* s = findSet(set);
  if (!s || !length) return RTERROR;
  *length = static_cast<std::int32_t>(s->size());
  return RTNORM;
}

int gcedSSName(const gds_name set, std::int32_t index, gds_name entity) {
  auto* s = findSet(set);
  if (!s || index < 0 || index >= static_cast<std::int32_t>(s->size())) return RTERROR;
  gds_name n;
  if (gcdbGetAdsName(n, (*s)[index]) != Gcad::eOk) return RTERROR;
  gds_name_set(n, entity);
  return RTNORM;
}

int gcedSSAdd(const gds_name entity, const gds_name src, gds_name result) {
  GcDbObjectId id;
  if (entity && gcdbGetObjectId(id, entity) != Gcad::eOk) return RTERROR;
  if (!src) {
    std::vector<GcDbObjectId> ids;
    if (entity) ids.push_back(id);
    newSet(std::move(ids), result);
    return RTNORM;
  }
  auto* s = findSet(src);
  if (!s) return RTERROR;
  std::vector<GcDbObjectId> ids = *s;
  if (entity && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  if (result == src || (result[0] == src[0] && result[1] == src[1])) {
    *s = std::move(ids);
  } else {
    newSet(std::move(ids), result);
  }
  return RTNORM;
}

int gcedSSDel(const gds_name entity, const gds_name set) {
  auto* s = findSet(set);
  GcDbObjectId id;
  if (!s || gcdbGetObjectId(id, entity) != Gcad::eOk) return RTERROR;
  auto it = std::find(s->begin(), s->end(), id);
  if (it == s->end()) return RTERROR;
  s->erase(it);
  return RTNORM;
}

int gcedSSMemb(const gds_name entity, const gds_name set) {
  auto* s = findSet(set);
  GcDbObjectId id;
  if (!s || gcdbGetObjectId(id, entity) != Gcad::eOk) return RTERROR;
  return std::find(s->begin(), s->end(), id) != s->end() ? RTNORM : RTERROR;
}

int gcedEntSel(const GcChar* prompt, gds_name entity, gds_point point) {
  takeOptions();
  for (;;) {
    Input in;
    if (int rc = ask(prompt ? prompt : u"Select object:", in); rc != RTNORM) return rc;
    if (in.kind == Input::Enter) return RTERROR;
    std::vector<GcDbObjectId> ids;
    if (in.kind == Input::Text) {
      double p[3];
      if (parsePoint(in.text, nullptr, p)) {
        in.kind = Input::Pick;
        in.points = {{p[0], p[1], p[2]}};
      }
    }
    if (!selectFromAnswer(in, nullptr, ids)) {
      refuse(in, u"an object");
      continue;
    }
    if (ids.empty()) {
      session().log(LogEntry::Note, u"nothing found");
      return RTERROR;
    }
    gds_name n;
    if (gcdbGetAdsName(n, ids.front()) != Gcad::eOk) return RTERROR;
    gds_name_set(n, entity);
    double p[3] = {0, 0, 0};
    if (!in.points.empty())
      for (int i = 0; i < 3; ++i) p[i] = in.points[0][i];
    if (point) gds_point_set(p, point);
    return RTNORM;
  }
}
