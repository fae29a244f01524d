// What a route run writes besides bare geometry: the KVZ_DATA of the pipes,
// the keys of risers and branch parts, the reductions where pipes of
// different dimensions meet and the riser descriptions.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCircArc2d.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/profession_db.h"
#include "piping/route/route_geometry.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "shared/entities/ent_builders.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

using piece = pipeDrawData::piece;

// Appends 1000 (and 1001) groups to a chain under construction.
class xdataChain {
 public:
  ~xdataChain() { rbFree(head_); }
  void add(int code, const char* text) {
    resbuf_16* entry = rbList(nullptr, code, text ? text : "", kRbEnd);
    if (!entry)
      return;
    *link_ = entry;
    link_ = &entry->rbnext;
  }
  void pair(const char* key, const char* value) {
    add(1000, key);
    add(1000, value);
  }
  resbuf_16* release() {
    resbuf_16* chain = head_;
    head_ = nullptr;
    link_ = &head_;
    return chain;
  }

 private:
  resbuf_16* head_ = nullptr;
  resbuf_16** link_ = &head_;
};

// The profession's name of a part property; the usual name when the part
// database does not answer.
const char* propertyName(const Export2D* table, char profession, int index) {
  const char* name = getPropertyName(table, profession, index);
  if (name && *name)
    return name;
  return index >= 0 && index < kDefaultPropertyCount ? kDefaultPropertyNames[index] : "";
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

double curvesLength(const GcGeCurve2dPtrArray& curves) {
  double total = 0.0;
  for (const GcGeCurve2d* c : curves) {
    if (!c)
      continue;
    GcGeInterval range;
    c->getInterval(range);
    if (range.isBounded())
      total += c->length(range.lowerBound(), range.upperBound());
  }
  return total;
}

// Frees a chain that was handed over (the builder keeps its own copy).
void queue(const Export2D* table, resbuf_16* chain) {
  if (!chain)
    return;
  export2d::alt_entmake_bin(table, chain);
  rbFree(chain);
}

}  // namespace

// --- Pipes -------------------------------------------------------------------

T_rb_container pipeDrawData::piece::xdata(pipeDrawData& data, const Export2D* table) const {
  T_rb_container result;
  // A piece of no profession carries no part data: a lone pair without the
  // application name would not be valid extended data.
  if (kind == kPieceNone)
    return result;
  const char letter = data.profession;
  const std::string heightText = format("%f", height * 1000.0);
  xdataChain chain;
  chain.add(1001, kKvzDataApp);
  if (kind == kPieceElectrical) {
    chain.add(1000, "E@1x10");
    for (const CString* value : {&itemId, &typeName, &number, &pipeType, &dimension, &source,
                                 &destination, &performance, &description, &underlineDesc})
      chain.add(1000, *value);
    chain.pair("_TYPE", "128");
    chain.pair(propertyName(table, letter, 6), heightText.c_str());
    result.attach(chain.release());
    return result;
  }
  chain.add(1000, itemId);
  chain.pair(propertyName(table, letter, 2), typeName);
  chain.pair(propertyName(table, letter, 0), material);
  chain.pair("_MJ", unitOfMeasure);
  chain.pair(propertyName(table, letter, 3), dimension);
  chain.pair("_TYPE", "128");
  chain.pair(propertyName(table, letter, 6), heightText.c_str());
  chain.pair("_BRANCH", branchDesc);
  // Without drawing units the length in metres is no number: left out.
  const double metres = curvesLength(curves) / double(export2d::getDrawingUnits(table));
  if (std::isfinite(metres))
    chain.pair("_LENGTH", format("%.3f", metres).c_str());
  if (data.hasParts()) {
    chain.pair("_NBRANCH", data.nbranchDesc);
    chain.pair("_NUM_SIDE", flowSide != 0 ? "1" : "0");
    routePartList parts;
    bool kind0 = false, kind1 = false;
    if (origin) {
      data.collectParts(origin, parts, false, false);
      for (const routePart* part : parts) {
        kind0 = kind0 || part->kind == 0;
        kind1 = kind1 || part->kind == 1;
      }
    }
    if (kind0 || kind1)
      chain.pair("CM", roomNumber);
    if (kind0)
      chain.pair("CT", objectNumber);
    if (kind1)
      chain.pair("CZ", objectNumber2);
    if (origin) {
      data.collectParts(origin, parts, true, false);
      if (!parts.isEmpty())
        chain.pair("_NUM_RISER", riserNumber);
    }
  }
  chain.pair("_UNDERLINE_DESC", underlineDesc);
  result.attach(chain.release());
  return result;
}

void pipeDrawData::piece::write(pipeDrawData& data, const Export2D* table) const {
  entProps props;
  props.layer = layer;
  T_rb_container xd = xdata(data, table);
  GcGeCurve2dPtrArray runs;
  chains(runs);
  for (const GcGeCurve2d* run : runs) {
    resbuf_16* entity = entBuilder2D::curve(props, *run);
    if (!entity)
      continue;
    resbuf_16* extra = rbCopy(xd.head());
    if (extra) {
      setDataValue("_NUM_ASSOC", data.runId, extra);
      rbTail(entity)->rbnext = extra;
    }
    queue(table, entity);
  }

  if (data.reductionReady() && !runs.isEmpty()) {
    const double d = data.reductionOffset * export2d::getDrawingUnits(table) *
                     export2d::getDrawingScale(table) / 1000.0;
    auto place = [&](const GcGeCurve2d& run, bool atEnd) {
      GcGeInterval range;
      run.getInterval(range);
      const double length = run.length(range.lowerBound(), range.upperBound());
      if (!(length > 0.0))
        return;
      const double t = atEnd ? std::max(length - d, length / 2) / length
                             : std::min(d, length / 2) / length;
      const double param = range.lowerBound() + t * (range.upperBound() - range.lowerBound());
      GcGeVector2d direction = run.evalDeriv(param, 1);
      if (direction.length() == 0.0)
        return;
      if (atEnd)
        direction = -direction;
      data.placeReduction(run.evalPoint(param), direction, reductionText[atEnd ? 1 : 0], table);
    };
    if (reductionAtStart)
      place(*runs.first(), false);
    if (reductionAtEnd)
      place(*runs.last(), true);
  }
  deleteCurves(runs);
}

int pipeDrawData::markReductions() {
  struct taking {
    piece* p;
    GcGePoint2d start, end;
    double value;
  };
  std::vector<taking> pipesTaking;
  for (piece* p : pipes) {
    p->reductionAtStart = false;
    p->reductionAtEnd = false;
    GcGeCurve2dPtrArray runs;
    p->chains(runs);
    GcGePoint2d start, end;
    if (runs.length() == 1 && runs[0]->hasStartPoint(start) && runs[0]->hasEndPoint(end))
      pipesTaking.push_back({p, start, end, parseLength(p->dimension)});
    deleteCurves(runs);
  }
  for (const taking& a : pipesTaking)
    for (const taking& b : pipesTaking) {
      if (&a == &b || std::fabs(a.value - b.value) < 0.001)
        continue;
      const taking& s = a.value < b.value ? a : b;
      const taking& g = a.value < b.value ? b : a;
      int end = -1;
      if (s.start.isEqualTo(g.start) || s.start.isEqualTo(g.end))
        end = 0;
      else if (s.end.isEqualTo(g.start) || s.end.isEqualTo(g.end))
        end = 1;
      if (end < 0)
        continue;
      bool& flag = end == 0 ? s.p->reductionAtStart : s.p->reductionAtEnd;
      if (flag)
        continue;
      flag = true;
      s.p->reductionText[end] = s.p->dimension + "/" + g.p->dimension;
    }
  return kRouteOk;
}

// --- Riser descriptions ------------------------------------------------------

namespace {

// Where the ray from the origin along the direction leaves through one of
// the box's edges (bottom, left, top, right in turn); false when it meets
// none.
bool rayThroughBox(const GcGePoint2d& from, const GcGeVector2d& dir, const GcGePoint2d& lo,
                   const GcGePoint2d& hi, GcGePoint2d& hit) {
  const GcGePoint2d edges[4][2] = {{lo, {hi.x, lo.y}},
                                   {lo, {lo.x, hi.y}},
                                   {{lo.x, hi.y}, hi},
                                   {{hi.x, lo.y}, hi}};
  for (const auto& edge : edges) {
    GcGeVector2d along = edge[1] - edge[0];
    double denom = dir.crossProduct(along);
    if (denom == 0.0)
      continue;
    GcGeVector2d w = edge[0] - from;
    double t = w.crossProduct(along) / denom;  // along the ray
    double s = w.crossProduct(dir) / denom;    // along the edge
    if (t >= 0.0 && s >= 0.0 && s <= 1.0) {
      hit = from + dir * t;
      return true;
    }
  }
  return false;
}

}  // namespace

void pipeDrawData::drawRiserDescriptions(const Export2D* table) {
  if (!riserDescDraw)
    return;
  double axis[3] = {1.0, 0.0, 0.0};
  export2d::ucsToWcs(table, axis, 1);
  const double rotation = std::atan2(axis[1], axis[0]);
  entProps textProps, circleProps;
  textProps.layer = riserStyle.textLayer;
  circleProps.layer = riserStyle.bubbleLayer;
  const double h = riserStyle.textHeight;

  for (const routePart* riser : risers) {
    if (riser->pieces.isEmpty())
      continue;
    GcGeBoundBlock2d outlineBox;
    if (!curvesBoundBlock(riser->outline, outlineBox))
      continue;
    GcGePoint2d olo, ohi;
    outlineBox.getMinMaxPoints(olo, ohi);
    const piece* first = riser->pieces.first();
    GcGeBoundBlock2d pieceBox;
    GcGePoint2d anchor((olo.x + ohi.x) / 2, (olo.y + ohi.y) / 2);
    GcGeVector2d dir(0.0, 1.0);
    if (first && curvesBoundBlock(first->curves, pieceBox)) {
      GcGePoint2d plo, phi;
      pieceBox.getMinMaxPoints(plo, phi);
      const double midX = (olo.x + ohi.x) / 2, midY = (olo.y + ohi.y) / 2;
      if (phi.y <= ohi.y) {
        anchor.set(midX, ohi.y);
      } else if (plo.y >= olo.y) {
        anchor.set(midX, olo.y);
        dir.set(0.0, -1.0);
      } else if (phi.x <= ohi.x) {
        anchor.set(ohi.x, midY);
        dir.set(1.0, 0.0);
      } else if (plo.x >= olo.x) {
        anchor.set(olo.x, midY);
        dir.set(-1.0, 0.0);
      } else {
        anchor.set(midX, ohi.y);
      }
    }
    anchor += dir * (0.25 * h);

    const CString label = riserPrefix + (first ? first->riserNumber : CString());
    const double width = double(label.GetLength()) * h * riserStyle.widthFactor * 0.9;
    GcGePoint2d centre = anchor;
    GcGePoint2d hit;
    if (rayThroughBox(anchor, dir, GcGePoint2d(anchor.x - width / 2, anchor.y - h / 2),
                      GcGePoint2d(anchor.x + width / 2, anchor.y + h / 2), hit))
      centre = hit;
    if (riserStyle.bubble && centre.distanceTo(anchor) < riserStyle.bubbleRadius)
      centre = anchor + dir * riserStyle.bubbleRadius;

    queue(table, entBuilder2D::text(textProps, centre, h, label, rotation, riserStyle.widthFactor,
                                    0.0, "STANDARD", 0, 1, centre, 2));
    if (riserStyle.bubble)
      queue(table, entBuilder2D::arc(circleProps, GcGeCircArc2d(centre, riserStyle.bubbleRadius)));
  }
}

// --- Keys of parts -----------------------------------------------------------

void pipeDrawData::routePart::writeRiserKeys(const CString& nbranchText, const CString& prefix) {
  resbuf_16* chain = data.headForWrite();
  if (!chain)
    return;
  setDataValue("_NBRANCH", nbranchText, chain);
  if (pieces.isEmpty() || !pieces.first())
    return;
  const piece& p = *pieces.first();
  setDataValue("_PREFIX_RISER", prefix, chain);
  setDataValue("_NUM_RISER", p.riserNumber, chain);
  setDataValue("_LENGTH_RISER", format("%.3f", p.riserLength).c_str(), chain);
  setDataValue("_NUM_BRANCH", p.branchDesc, chain);
  setDataValue("_NUM_SIDE", p.flowSide != 0 ? "1" : "0", chain);
  setDataValue("_POS_RISER", std::to_string(p.riserPosition).c_str(), chain);
}

void pipeDrawData::routePart::writeBranchKeys(const CString& nbranchText, const pieceList& groups,
                                              const pieceList& /*unused*/,
                                              const pieceList& groupOf,
                                              const pieceList& memberOf) {
  resbuf_16* chain = data.headForWrite();
  if (!chain)
    return;
  const piece* p = pieces.isEmpty() ? nullptr : pieces.first();
  bool grouped = false;
  for (int i = 0; p && i < memberOf.length() && i < groupOf.length() && !grouped; ++i)
    grouped = memberOf[i] == p && groups.contains(groupOf[i]);
  if (grouped) {
    setDataValue("_NUM_SIDE", p->flowSide != 0 ? "1" : "0", chain);
    setDataValue("_NUM_BRANCH", p->branchDesc, chain);
    if (kind == 0 || kind == 1)
      setDataValue("CM", p->roomNumber, chain);
    if (kind == 0)
      setDataValue("CT", p->objectNumber, chain);
    else if (kind == 1)
      setDataValue("CZ", p->objectNumber2, chain);
  }
  setDataValue("_NBRANCH", nbranchText, chain);
}

void pipeDrawData::routePart::writeEntity(pipeDrawData& route, const Export2D* table) const {
  resbuf_16* copy = rbCopy(data.head());
  if (!copy)
    return;
  copy = rbRemoveCode(copy, 5);
  setDataValue("_NUM_ASSOC", route.runId, copy);
  queue(table, copy);
}

// --- Branch descriptions -----------------------------------------------------

namespace {

// The piece's curves as one chain (a copy the caller deletes), or null when
// they do not make exactly one.
GcGeCurve2d* singleChain(const piece& p) {
  GcGeCurve2dPtrArray chained;
  p.chains(chained);
  if (chained.length() == 1)
    return chained[0];
  deleteCurves(chained);
  return nullptr;
}

}  // namespace

void pipeDrawData::drawBranchDescriptions(const Export2D* table) {
  double axis[3] = {1.0, 0.0, 0.0};
  export2d::ucsToWcs(table, axis, 1);
  const double rotation = std::atan2(axis[1], axis[0]);
  // With parts the template is described, labels go to the junction side
  // and the main branch "A" stays unlabelled.
  const bool network = hasParts();
  entProps textProps, circleProps;
  textProps.layer = branchStyle.textLayer;
  circleProps.layer = branchStyle.bubbleLayer;
  const double h = branchStyle.textHeight;
  const double bundleShift = double(bundle.length() - 1) * pipeSpacing / 2.0;

  pieceList work = network ? templatePieces : pipes;
  while (!work.isEmpty()) {
    pieceList ofType;
    extractByTypeName(work, ofType, work[0]->typeName, true);
    // The pieces that are one chain each, with their chains.
    pieceList members;
    GcGeCurve2dPtrArray memberChains;
    for (piece* p : ofType)
      if (GcGeCurve2d* chain = singleChain(*p)) {
        members.append(p);
        memberChains.append(chain);
      }
    routeNodeTable nodes;
    buildNodes(memberChains, nodes);

    pieceList rest = members;
    while (!rest.isEmpty()) {
      pieceList run;
      extractBranch(rest, run, rest[0]->branchDesc, rest[0]->flowSide, true);
      const CString text = run[0]->branchDesc;
      if (text.IsEmpty() || (network && text == "A"))
        continue;
      GcGeCurve2dPtrArray curves;
      for (const piece* p : run)
        if (GcGeCurve2d* chain = singleChain(*p))
          curves.append(chain);
      explodeCurves(curves);
      chainCurves(curves, 1, 0);
      for (const GcGeCurve2d* curve : curves) {
        const GcGePoint2d start = geo::startOf(*curve), end = geo::endOf(*curve);
        bool startJunction = false, endJunction = false;
        for (const node& n : nodes) {
          if (n.curves.length() < 2)
            continue;
          if (!startJunction && n.point.isEqualTo(start))
            startJunction = true;
          if (!endJunction && n.point.isEqualTo(end))
            endJunction = true;
        }
        if (!startJunction && !endJunction)
          startJunction = true;
        const bool atStart = network ? !endJunction : endJunction;
        GcGePoint2d anchor = atStart ? start : end;
        GcGeVector2d dir = atStart ? -geo::startDir(*curve) : geo::endDir(*curve);
        dir.normalize();
        if (network)
          anchor += dir * bundleShift;
        anchor += dir * (0.25 * h);

        const double width = double(text.GetLength()) * h * branchStyle.widthFactor * 0.9;
        GcGePoint2d centre = anchor;
        GcGePoint2d hit;
        if (rayThroughBox(anchor, dir, GcGePoint2d(anchor.x - width / 2, anchor.y - h / 2),
                          GcGePoint2d(anchor.x + width / 2, anchor.y + h / 2), hit))
          centre = hit;
        if (branchStyle.bubble && centre.distanceTo(anchor) < branchStyle.bubbleRadius)
          centre = anchor + dir * branchStyle.bubbleRadius;
        if (!table)
          continue;
        queue(table, entBuilder2D::text(textProps, centre, h, text, rotation,
                                        branchStyle.widthFactor, 0.0, "STANDARD", 0, 1, centre, 2));
        if (branchStyle.bubble)
          queue(table,
                entBuilder2D::arc(circleProps, GcGeCircArc2d(centre, branchStyle.bubbleRadius)));
      }
      deleteCurves(curves);
    }
    deleteCurves(memberChains);
  }
}
