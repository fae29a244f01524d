// hnoteData::readFromEntities: height notes read back from entity lists,
// moved, re-lined, mirrored, revalued or redrawn with the settings.
#include "annotation/hnote/hnote_read.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>

#include "annotation/hnote/hnote_format.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/entities/ent_readers.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

// Block names of notes drawn by earlier versions: kind and flipped.
struct olderBlock {
  const char* name;
  int kind;
  int flipped;
};
constexpr olderBlock kOlderBlocks[] = {
    {"KACENAH", 0, 0},  {"KACENAH1", 0, 0}, {"VKOTA_UT", 0, 0}, {"KACENAD", 0, 1},  {"KACENAD1", 0, 1},
    {"VKOTA_UZ", 0, 1}, {"KACENAH3", 1, 0}, {"KACENAD3", 1, 1}, {"KACENAH2", 2, 0}, {"KACENAD2", 2, 1},
    {"VLHEIGHT", 3, 0},
};

constexpr double kSame = 1e-9;

bool same(double a, double b) { return std::fabs(a - b) <= kSame * (1.0 + std::fabs(a) + std::fabs(b)); }

const char* typeOf(const resbuf_16* chain) {
  const resbuf_16* type = rbFind(chain, 0);
  return type && type->resval.rstring ? type->resval.rstring : nullptr;
}

// The chain from its group 0 on.
const resbuf_16* fromType(const resbuf_16* chain) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == 0) return chain;
  return nullptr;
}

const resbuf_16* group(const resbuf_16* chain, int code) {
  for (; chain; chain = chain->rbnext) {
    if (chain->restype == code) return chain;
    if (chain->restype == -3 || chain->restype == 1001) return nullptr;  // the XData follows
  }
  return nullptr;
}
resbuf_16* group(resbuf_16* chain, int code) {
  return const_cast<resbuf_16*>(group(static_cast<const resbuf_16*>(chain), code));
}

GcGePoint2d pointOf(const resbuf_16* g) { return g ? GcGePoint2d(g->resval.rpoint[0], g->resval.rpoint[1]) : GcGePoint2d(); }
double realOf(const resbuf_16* g, double fallback) { return g ? g->resval.rreal : fallback; }

// The first entry of the XData application, or null.
const resbuf_16* application(const resbuf_16* chain, const char* app) {
  for (; chain; chain = chain->rbnext)
    if (chain->restype == 1001 && chain->resval.rstring && std::strcmp(chain->resval.rstring, app) == 0) return chain;
  return nullptr;
}

// The id after (1001 "VL_ASSOCDESC1"), or empty.
std::string assocId(const resbuf_16* chain) {
  const resbuf_16* app = application(chain, hnoteFormat::kAssocApp);
  if (!app || !app->rbnext || app->rbnext->restype != 1000 || !app->rbnext->resval.rstring) return {};
  return app->rbnext->resval.rstring;
}

bool isDimDuck(const resbuf_16* chain) {
  const resbuf_16* app = application(chain, hnoteFormat::kLineApp);
  return app && app->rbnext && app->rbnext->restype == 1000 && app->rbnext->resval.rstring &&
         std::strcmp(app->rbnext->resval.rstring, hnoteFormat::kLineMark) == 0;
}

bool equalNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  return *a == *b;
}

void movePoint(resbuf_16* g, const GcGeVector2d& delta) {
  if (!g) return;
  g->resval.rpoint[0] += delta.x;
  g->resval.rpoint[1] += delta.y;
}

// The decimal separator of a value text: what lies between the first run
// of digits and the next digit.
CString separatorOf(const char* text) {
  const char* at = text;
  while (*at && !std::isdigit(static_cast<unsigned char>(*at))) ++at;
  while (*at && std::isdigit(static_cast<unsigned char>(*at))) ++at;
  const char* from = at;
  while (*at && !std::isdigit(static_cast<unsigned char>(*at))) ++at;
  if (!*at) return {};  // no digit follows: no separator
  return CString(std::string(from, at).c_str());
}

// P mirrored across the line through Q along d (a unit vector).
GcGePoint2d mirrored(const GcGePoint2d& p, const GcGePoint2d& q, const GcGeVector2d& d) {
  const GcGeVector2d v = p - q;
  return q + d * (2.0 * (v.x * d.x + v.y * d.y)) - v;
}

void setPoint(resbuf_16* g, const GcGePoint2d& p) {
  g->resval.rpoint[0] = p.x;
  g->resval.rpoint[1] = p.y;
}

// Appends a group to the entity's own groups (before its XData).
void insertGroup(resbuf_16*& chain, resbuf_16* entry) {
  resbuf_16** link = &chain;
  while (*link && (*link)->restype != -3 && (*link)->restype != 1001) link = &(*link)->rbnext;
  entry->rbnext = *link;
  *link = entry;
}

}  // namespace

hnoteEditContext::hnoteEditContext() {
  for (bool& loaded : settings.loaded) loaded = true;
}

hnoteEntityList::~hnoteEntityList() {
  for (resbuf_16* chain : chains_) rbFree(chain);
  for (auto& [name, polyline] : blocks_) rbFree(polyline);
}

void hnoteEntityList::append(resbuf_16* chain) {
  chains_.push_back(chain);
  linesIndexed_ = false;
}

void hnoteEntityList::appendBuffer(const Export2D* table) {
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0))
    append(rbCopy(list));
}

void hnoteEntityList::removeChainAt(int i) {
  resbuf_16*& chain = chains_[std::size_t(i)];
  rbFree(chain);
  chain = nullptr;
  while (first_ < size() && !chains_[std::size_t(first_)]) ++first_;
}

std::vector<const resbuf_16*> hnoteEntityList::remaining() const {
  std::vector<const resbuf_16*> out;
  for (const resbuf_16* chain : chains_)
    if (chain) out.push_back(chain);
  return out;
}

const resbuf_16* hnoteEntityList::blockPolyline(const Export2D* table, const char* blockName) {
  if (!blocksRead_) {
    blocksRead_ = true;
    std::string current;
    bool inBlock = false, found = false;
    for (const resbuf_16* e = table && table->alt_blknext ? table->alt_blknext(1) : nullptr; e;
         e = table->alt_blknext(0)) {
      const char* type = typeOf(e);
      if (!type) continue;
      if (std::strcmp(type, "BLOCK") == 0) {
        const resbuf_16* name = group(e, 2);
        current = name && name->resval.rstring ? name->resval.rstring : "";
        inBlock = true;
        found = blocks_.count(current) != 0;
        if (!found) blocks_[current] = nullptr;
      } else if (std::strcmp(type, "ENDBLK") == 0) {
        inBlock = false;
      } else if (inBlock && !found && std::strcmp(type, "LWPOLYLINE") == 0) {
        blocks_[current] = rbCopy(e);
        found = true;
      }
    }
  }
  auto it = blocks_.find(blockName);
  return it == blocks_.end() ? nullptr : it->second;
}

const std::vector<int>& hnoteEntityList::linesOf(const std::string& id) {
  if (!linesIndexed_) {
    linesIndexed_ = true;
    lines_.clear();
    for (int i = 0; i < size(); ++i) {
      const resbuf_16* chain = chains_[std::size_t(i)];
      const char* type = chain ? typeOf(chain) : nullptr;
      if (!type || std::strcmp(type, "LINE") != 0) continue;
      std::string lineId = assocId(chain);
      if (!lineId.empty()) lines_[lineId].push_back(i);
    }
  }
  auto it = lines_.find(id);
  return it == lines_.end() ? none_ : it->second;
}

void appendChains(GcArray<resbuf_16*>& to, const GcArray<resbuf_16*>& from) {
  for (resbuf_16* chain : from) to.append(chain);
}

bool hnoteData::readFromEntities(const Export2D* table, hnoteEntityList& list, hnoteEditContext& context,
                                 GcArray<resbuf_16*>& out, bool* lineHitsPoint) {
  using namespace hnoteEdit;
  const double f = hnoteSizeFactor(table);
  for (int i = list.scanFrom(); i < list.size(); ++i) {
    const resbuf_16* chain = list.at(i);
    const char* entity = chain ? typeOf(chain) : nullptr;
    if (!entity) continue;
    if (std::strcmp(entity, "LINE") == 0) {
      if ((context.flags & (kMoveX | kMoveY | kNewLine)) && isDimDuck(chain)) list.removeChainAt(i);
      continue;
    }
    if (std::strcmp(entity, "INSERT") != 0) continue;
    // Without a size factor the scales cannot be read: the reference is
    // left to be re-made as it is.
    if (f == 0.0) continue;
    const resbuf_16* nameGroup = group(chain, 2);
    const char* blockName = nameGroup && nameGroup->resval.rstring ? nameGroup->resval.rstring : "";

    // The base part as constructed.
    *this = hnoteData();
    const GcGePoint2d inserted = pointOf(group(chain, 10));
    point = inserted;
    angle = realOf(group(chain, 50), 0.0);
    const double sx = realOf(group(chain, 41), 1.0) / f;
    const double sy = realOf(group(chain, 42), 1.0) / f;
    int flags = context.flags;
    if (application(chain, hnoteFormat::kLongApp)) flags &= ~(kRecompute | kSettings);

    std::string id;
    bool analyse = false;
    bool isNote = false;
    for (const olderBlock& older : kOlderBlocks) {
      if (!equalNoCase(blockName, older.name)) continue;
      const double scales[2] = {4.0 * sx, 4.0 * sy};
      init(older.kind, scales);
      flipped = older.flipped;
      isNote = true;
      break;
    }
    if (!isNote && blockName[0] == '*') {
      id = assocId(chain);
      for (const resbuf_16* app = application(chain, hnoteFormat::kNoteApp); app && !isNote;
           app = application(app->rbnext, hnoteFormat::kNoteApp)) {
        const resbuf_16* kind = app->rbnext;
        if (!kind || kind->restype != 1070 || !init(kind->resval.rint)) continue;
        isNote = true;
        if (type > 2) break;
        const resbuf_16* g = kind->rbnext;
        if (g && g->restype == 1040) {
          numAlign = g->resval.rreal;
          g = g->rbnext;
          if (g && g->restype == 1070) {
            positivePlus = g->resval.rint;
            g = g->rbnext;
            if (g && g->restype == 1070) {
              plusMinusZero = g->resval.rint;
              g = g->rbnext;
              if (g && g->restype == 1070) roundingMark = g->resval.rint;
            }
          }
        }
      }
      analyse = isNote;
    }
    if (!isNote) continue;

    // The block definition tells the lengths of an anonymous note.
    bool offsets = false;
    GcGePoint2d reference;
    if (analyse) {
      GcGeCompositeCurve2d outline;
      const resbuf_16* polyline = list.blockPolyline(table, blockName);
      if (polyline && polylineFromData(outline, polyline)) {
        if (type == 0) {
          int stemOrShelf = 0;
          GcGePoint2d s, e;
          for (int k = 0; k < outline.numCurves(); ++k) {
            const GcGeCurve2d* piece = outline.curveAt(k);
            piece->hasStartPoint(s);
            piece->hasEndPoint(e);
            if (same(s.x, e.x)) {
              lVertLen = std::fabs(e.y - s.y) * sy;
              reference.x = s.x;
              ++stemOrShelf;
            } else if (same(s.y, e.y)) {
              lHorzLen = std::fabs(e.x - s.x) * sx;
              reference.y = s.y;
              ++stemOrShelf;
            } else {
              hxLen = 2.0 * std::fabs(s.x - e.x) * sx;
              hyLen = std::fabs(s.y - e.y) * sy;
            }
          }
          flipped = outline.numCurves() > 0 && s.y <= 0.0 && e.y <= 0.0 ? 1 : 0;
          offsets = stemOrShelf == 2;
        } else {
          GcGePoint2d low, high;
          bool first = true;
          GcGePoint2d s, e;
          for (int k = 0; k < outline.numCurves(); ++k) {
            outline.curveAt(k)->hasStartPoint(s);
            outline.curveAt(k)->hasEndPoint(e);
            for (const GcGePoint2d& p : {s, e}) {
              if (first) {
                low = high = p;
                first = false;
              }
              low.set(std::min(low.x, p.x), std::min(low.y, p.y));
              high.set(std::max(high.x, p.x), std::max(high.y, p.y));
            }
          }
          if (type == 3) {
            cxSize = (high.x - low.x) * sx;
            cySize = (high.y - low.y) * sy;
          } else {
            flipped = low.y <= 0.0 && high.y <= 0.0 ? 1 : 0;
            hxLen = (high.x - low.x) * sx;
            hyLen = (high.y - low.y) * sy;
            reference.set(low.x, flipped ? low.y : high.y);
            offsets = true;
          }
        }
      }
    }

    updateMeasureMode();
    entProps insertProps;
    insertProps.fromData(fromType(chain));
    if (const resbuf_16* g = group(chain, 8)) layer = g->resval.rstring;
    if (const resbuf_16* g = group(chain, 62)) entColor = g->resval.rint;
    if (const resbuf_16* g = group(chain, 370)) entLineweight = g->resval.rint;
    if (const resbuf_16* g = group(chain, 6)) entLinetype = g->resval.rstring;
    if (const resbuf_16* g = group(chain, 48)) entLinetypeScale = g->resval.rreal;

    const bool redraw = (flags & kSettings) != 0;
    const bool moving = (flags & (kMoveX | kMoveY)) != 0;
    const bool mirror = (flags & kMirror) != 0 && type == 0;
    GcGeVector2d delta(0.0, 0.0);
    if (moving) {
      const GcGeVector2d full = context.newPosition - inserted;
      delta.set((flags & kMoveX) && measureMode == 2 ? full.x : 0.0, (flags & kMoveY) && measureMode == 1 ? full.y : 0.0);
    }
    GcGeVector2d lineOffset(0.0, 0.0);
    if ((flags & kNewLine) && !moving) lineOffset = inserted - context.newPosition;
    if (!redraw) {
      resbuf_16* copy = rbCopy(fromType(chain));
      movePoint(group(copy, 10), delta);
      if (mirror)
        if (resbuf_16* scale = group(copy, 41)) scale->resval.rreal = -scale->resval.rreal;
      out.append(copy);
    }
    point += delta;
    list.removeChainAt(i);
    list.setScanFrom(i + 1);

    // Its attributes and its SEQEND.
    int attributes = 0;
    const GcGeVector2d yAxis(-std::sin(angle), std::cos(angle));
    for (int j = i + 1; j < list.size(); ++j) {
      const resbuf_16* next = list.at(j);
      const char* nextType = next ? typeOf(next) : nullptr;
      if (!next) continue;
      if (!nextType) break;
      if (std::strcmp(nextType, "ATTRIB") == 0) {
        ++attributes;
        const resbuf_16* textGroup = group(next, 1);
        const char* text = textGroup && textGroup->resval.rstring ? textGroup->resval.rstring : "";
        if (attributes == 1) {
          const CString separator = separatorOf(text);
          if (!separator.IsEmpty()) delim = separator;
          if ((flags & (kRecompute | kNewDelim)) == (kRecompute | kNewDelim)) delim = context.newDelim;
          if (offsets) {
            offsets = false;
            const resbuf_16* h = group(next, 72);
            const resbuf_16* v = group(next, 74);
            const bool justified = (h && h->resval.rint) || (v && v->resval.rint);
            const GcGePoint2d at = pointOf(group(next, justified ? 11 : 10));
            const GcGeVector2d xAxis(std::cos(angle), std::sin(angle));
            const GcGePoint2d worldReference =
                inserted + xAxis * (reference.x * sx * f) + xAxis.perpVector() * (reference.y * sy * f);
            const GcGeVector2d d = (at - worldReference) / f;
            textDistX = d.x * xAxis.x + d.y * xAxis.y;
            textDistY = d.x * yAxis.x + d.y * yAxis.y;
            if ((type == 1 || type == 2) && flipped) textDistY = -textDistY;
          }
          valueText = text;
        } else if (attributes == 2) {
          labelText = text;
        }
        if (const resbuf_16* g = group(next, 62)) colorText = g->resval.rint;
        if (const resbuf_16* g = group(next, 7)) textStyle = g->resval.rstring;
        textHeight = realOf(group(next, 40), textHeight * f) / f;
        textWidth = realOf(group(next, 41), 1.0);
        if ((flags & kRecompute) && attributes == 1) formatValue(table, context.basePoint, &context.baseHeight);
        if (!redraw) {
          resbuf_16* copy = rbCopy(fromType(next));
          if (flags & kRecompute) {
            resbuf_16* value = group(copy, 1);
            if (value && (attributes == 1 || attributes == 3)) {
              const CString shown = attributes == 1 ? valueText : CString(roundingMark && rounded ? "!" : "");
              std::free(value->resval.rstring);
              value->resval.rstring = strdup(shown.GetString());
            }
          }
          movePoint(group(copy, 10), delta);
          movePoint(group(copy, 11), delta);
          if (mirror) {
            resbuf_16* at10 = group(copy, 10);
            resbuf_16* at11 = group(copy, 11);
            resbuf_16* h = group(copy, 72);
            const resbuf_16* v = group(copy, 74);
            const bool justified = (h && h->resval.rint) || (v && v->resval.rint);
            if (!h) {
              h = rbList(nullptr, 72, 0, kRbEnd);
              insertGroup(copy, h);
            }
            if (!at11 && at10) {
              at11 = rbList(nullptr, 11, at10->resval.rpoint, kRbEnd);
              insertGroup(copy, at11);
            }
            if (at10 && at11) {
              setPoint(at10, mirrored(pointOf(at10), point, yAxis));
              setPoint(at11, mirrored(pointOf(at11), point, yAxis));
              if (justified)
                setPoint(at10, pointOf(at11));
              else
                setPoint(at11, pointOf(at10));
            }
            if (h->resval.rint == 0)
              h->resval.rint = 2;
            else if (h->resval.rint == 2)
              h->resval.rint = 0;
          }
          out.append(copy);
        }
        list.removeChainAt(j);
        continue;
      }
      if (std::strcmp(nextType, "SEQEND") == 0) {
        if ((flags & kRecompute) && attributes == 1) formatValue(table, context.basePoint, &context.baseHeight);
        if (!redraw) out.append(rbCopy(fromType(next)));
        list.removeChainAt(j);
        // The SEQEND closes the reference: what follows is another entity.
        break;
      }
      if (const resbuf_16* g = group(next, 62)) colorDim = g->resval.rint;
      break;
    }

    // The note's line, found by its id.
    if (type <= 2) {
      int found = -1;
      std::vector<int> withId;
      // A redrawn note draws its own underline: its old one (centred on
      // the point, f x underlineLength long) is no level line to keep.
      auto isUnderline = [&](const GcGePoint2d& a, const GcGePoint2d& b) {
        const GcGePoint2d middle((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        const double length = a.distanceTo(b);
        return middle.isEqualTo(inserted) && (same(length, f * underlineLength) ||
                                              same(length, f * context.settings.records[type].underlineLength));
      };
      if (!id.empty()) {
        int onSegment = -1, onLine = -1, last = -1;
        for (int k : list.linesOf(id)) {
          const resbuf_16* line = list.at(k);
          if (!line) continue;
          withId.push_back(k);
          const GcGePoint2d a = pointOf(group(line, 10)), b = pointOf(group(line, 11));
          if (redraw && isUnderline(a, b)) continue;
          last = k;
          if (a.isEqualTo(b)) {
            if (a.isEqualTo(inserted) && onSegment < 0) onSegment = k;
            continue;
          }
          if (onSegment < 0 && GcGeLineSeg2d(a, b).isOn(inserted)) onSegment = k;
          if (GcGeLine2d(a, b).isOn(inserted)) onLine = k;
        }
        found = onSegment >= 0 ? onSegment : onLine >= 0 ? onLine : last;
      }
      if (redraw && !withId.empty()) {
        // Every line of its id goes; the level line comes again from the
        // one found.
        hasLine = found >= 0;
        if (found >= 0) {
          const resbuf_16* line = list.at(found);
          lineStart = pointOf(group(line, 10)) + delta;
          lineEnd = pointOf(group(line, 11)) + delta;
        }
        for (int k : withId) list.removeChainAt(k);
        if (flags & kNewLine) {
          hasLine = true;
          lineStart = context.lineStart + lineOffset;
          lineEnd = context.lineEnd + lineOffset;
        }
      } else if (found >= 0) {
        const resbuf_16* line = list.at(found);
        hasLine = true;
        lineStart = pointOf(group(line, 10)) + delta;
        lineEnd = pointOf(group(line, 11)) + delta;
        if (flags & kNewLine) {
          lineStart = context.lineStart + lineOffset;
          lineEnd = context.lineEnd + lineOffset;
          buildLine(table, out, id.c_str(), lineHitsPoint, false, false);
          list.removeChainAt(found);
        } else if (moving) {
          resbuf_16* copy = rbCopy(fromType(line));
          movePoint(group(copy, 10), delta);
          movePoint(group(copy, 11), delta);
          out.append(copy);
          list.removeChainAt(found);
        }
      } else {
        hasLine = false;
        if (flags & kNewLine) {
          hasLine = true;
          lineStart = context.lineStart + lineOffset;
          lineEnd = context.lineEnd + lineOffset;
          GcArray<resbuf_16*> lines;
          buildLine(table, lines, id.empty() ? nullptr : id.c_str(), lineHitsPoint, false, false);
          if (redraw) {
            for (resbuf_16* line : lines) rbFree(line);
          } else {
            appendChains(out, lines);
          }
        }
      }
    }

    if (redraw) {
      copyMasked(context.settings.records[type], context.settings.masks[type]);
      formatValue(table, context.basePoint, &context.baseHeight);
      if (mirror) lHorzLen = -lHorzLen;
      draw(table, lineHitsPoint, nullptr, false, false);
    }
    return true;
  }
  return false;
}
