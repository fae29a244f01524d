// The route read from the selection buffer: the template pieces, the risers
// and branch parts attached to them, the entities written back; and the
// straight runs that the dialogs' piece selection extends to.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gcge/GcGeTol.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/route/route_data.h"
#include "piping/route/route_geometry.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "piping/route/route_pipes.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/curve_kit.h"
#include "shared/geometry/split.h"
#include "table/export2d_calls.h"

namespace {

using piece = pipeDrawData::piece;
using routePart = pipeDrawData::routePart;

// The _TYPE bits of the heating parts.
constexpr int kRiserType = 0xC5;
constexpr int kSourcePartType = 0x200081;  // branch part, kind 1
constexpr int kBranchPartType = 0x100081;  // branch part, kind 0

bool isHeating(char letter) { return letter == 'T' || letter == 't'; }

bool hasType(const resbuf_16* entity, char letter, int type) {
  return isKvzInsert(entity, letter, type, nullptr, nullptr, false);
}

T_rb_container holderOf(const resbuf_16* entity) {
  T_rb_container holder;
  holder.assign(entity);
  return holder;
}

// A part of the kind loaded from the insert into the list, its entity held
// with the part chains; false (nothing kept) when it does not load.
bool takePart(pipeDrawData& data, const resbuf_16* entity, const Export2D* table,
              pipeDrawData::routePartList& list, int kind) {
  auto part = std::make_unique<routePart>();
  part->kind = kind;
  if (!part->loadFromInsert(entity, table))
    return false;
  data.partChains.append(holderOf(entity));
  list.append(part.release());
  return true;
}

// The route curves of the selection: segments, circular arcs and
// composites.
bool isRouteCurve(const GcGeCurve2d& curve) {
  return curve.isKindOf(GcGe::kLineSeg2d) || curve.isKindOf(GcGe::kCircArc2d) ||
         curve.isKindOf(GcGe::kCompositeCrv2d);
}

// The attached pieces get distinct riser numbers: a number below the
// counter is raised to it, a number already given becomes the smallest free
// one from the counter on.
void numberRiser(routePart& riser, int& counter, std::vector<int>& used) {
  if (riser.pieces.isEmpty())
    return;
  piece& p = *riser.pieces[0];
  int v = std::atoi(p.riserNumber);
  if (v < counter)
    v = counter;
  auto isUsed = [&](int n) {
    for (int u : used)
      if (u == n)
        return true;
    return false;
  };
  if (isUsed(v)) {
    v = counter;
    while (isUsed(v))
      ++v;
    counter = v + 1;
  } else if (v == counter) {
    ++counter;
  }
  used.push_back(v);
  char text[16];
  std::snprintf(text, sizeof text, "%i", v);
  p.riserNumber = text;
}

// The piece's curves as one chain (a copy the caller deletes), or null.
GcGeCurve2d* singleChain(const piece& p) {
  GcGeCurve2dPtrArray chained;
  p.chains(chained);
  if (chained.length() == 1)
    return chained[0];
  deleteCurves(chained);
  return nullptr;
}

// The direction of the curve at its end that lies at the node, pointing
// along the curve.
GcGeVector2d tangentAt(const GcGeCurve2d& curve, const pipeDrawData::node& n) {
  return n.endOf(&curve) == 1 ? geo::endDir(curve) : geo::startDir(curve);
}

}  // namespace

int pipeDrawData::readSelection(const Export2D* table, const piece& defaults,
                                const GcGePoint2d* crossing) {
  clearTemplatePieces();
  clearParts();
  sourceChains.removeAll();
  otherChains.removeAll();
  partChains.removeAll();
  const bool heating = isHeating(profession);

  resbuf_16* entity = export2d::alt_entnext(table, 1);
  if (heating && entity) {
    if (hasType(entity, profession, kRiserType) && takePart(*this, entity, table, risers, 0)) {
      startsAtRiser = true;
      entity = export2d::alt_entnext(table, 0);
    } else if (hasType(entity, profession, kSourcePartType) &&
               takePart(*this, entity, table, branchParts, 1)) {
      startsAtRiser = false;
      entity = export2d::alt_entnext(table, 0);
    }
  }

  GcGeCurve2dPtrArray input;
  for (; entity; entity = export2d::alt_entnext(table, 0)) {
    GcGeCurve2d* curve = nullptr;
    if (curveFromData(curve, entity) && curve) {
      if (isRouteCurve(*curve)) {
        input.append(curve);
        sourceChains.append(holderOf(entity));
      } else {
        delete curve;
        otherChains.append(holderOf(entity));
      }
      continue;
    }
    delete curve;
    if (!heating || !hasParts()) {
      otherChains.append(holderOf(entity));
      continue;
    }
    bool taken = false;
    if (hasType(entity, profession, kRiserType))
      taken = takePart(*this, entity, table, risers, 0);
    else if (hasType(entity, profession, kSourcePartType))
      taken = takePart(*this, entity, table, branchParts, 1);
    else if (hasType(entity, profession, kBranchPartType))
      taken = takePart(*this, entity, table, branchParts, 0);
    if (!taken)
      otherChains.append(holderOf(entity));
  }

  if (!input.isEmpty()) {
    explodeCurves(input);
    mergeCollinearSegments(input);
    if (crossing)
      markedCrossings.append(*crossing);
    splitCurvesAtIntersections(input, 1, &markedCrossings);
    removeZeroLengthCurves(input);
    for (GcGeCurve2d* curve : input) {
      auto* p = new piece(profession);
      p->fillVaries(variesText, -1, kVariesReal);
      p->merge(defaults, false, variesText, -1, kVariesReal);
      p->curves.append(curve);
      p->sourceCurves.append(curve);
      templatePieces.append(p);
    }
    input.removeAll();

    joinPiecesEnabled = true;
    joinPieces(templatePieces);
    if (heating && templatePieces.length() == 1 && risers.length() == 2) {
      piece* second = nullptr;
      templatePieces[0]->splitOff(second);
      if (second) {
        templatePieces.append(second);
        joinPiecesEnabled = false;
      }
    }
    if (heating) {
      int touches = 0;
      for (routePart* part : branchParts)
        part->connect(templatePieces, &touches);
      int counter = 1;
      std::vector<int> used;
      for (routePart* riser : risers)
        if (riser->connect(templatePieces, &touches))
          numberRiser(*riser, counter, used);
    }
  }
  return templatePieces.isEmpty() ? kRouteEmpty : kRouteOk;
}

bool pipeDrawData::routePart::connect(const pieceList& list, int* extraTouches) {
  pieces.removeAll();
  points.removeAll();
  int extra = 0;
  const double touching = GcGeContext::gTol.equalPoint();
  for (piece* p : list) {
    GcGePoint2dArray ends;
    p->freeEnds(ends);
    for (const GcGePoint2d& end : ends)
      for (const GcGeCurve2d* curve : outline) {
        if (curve->distanceTo(end) >= touching)
          continue;
        if (pieces.isEmpty()) {
          pieces.append(p);
          points.append(end);
        } else {
          ++extra;
        }
      }
  }
  if (extraTouches)
    *extraTouches = extra;
  if (pieces.isEmpty())
    return false;

  piece& attached = *pieces[0];
  const resbuf_16* pairs = findKvzData(data.head());
  auto copyText = [&](const char* key, CString& into) {
    if (const char* value = pairs ? getDataValue(key, pairs) : nullptr)
      into = value;
  };
  copyText("CM", attached.roomNumber);
  copyText("CT", attached.objectNumber);
  copyText("CZ", attached.objectNumber2);
  copyText("_NUM_RISER", attached.riserNumber);
  if (const char* length = pairs ? getDataValue("_LENGTH_RISER", pairs) : nullptr)
    attached.riserLength = std::strtod(length, nullptr);
  for (CString* label : {&attached.roomNumber, &attached.objectNumber, &attached.objectNumber2})
    if (label->IsEmpty())
      *label = "1";
  if (attached.riserNumber.IsEmpty())
    attached.riserNumber = "0";
  return true;
}

int pipeDrawData::extendToStraightRuns(const pieceList& selected, pieceList& out) {
  for (const piece* p : selected)
    if (!out.contains(const_cast<piece*>(p)))
      findStraightRun(p, out);
  return kRouteOk;
}

int pipeDrawData::findStraightRun(const piece* p, pieceList& out) {
  if (!p)
    return kRouteNotFound;
  pieceList candidates;
  GcGeCurve2dPtrArray chains;
  for (const pieceList* list : {&pipes, &templatePieces})
    for (piece* candidate : *list)
      if (candidate->typeName == p->typeName)
        if (GcGeCurve2d* chain = singleChain(*candidate)) {
          candidates.append(candidate);
          chains.append(chain);
        }
  int at = -1;
  for (int i = 0; i < candidates.length() && at < 0; ++i)
    if (candidates[i] == p)
      at = i;
  routeNodeTable nodes;
  GcGeIntArray ends;
  if (at >= 0) {
    buildNodes(chains, nodes);
    nodesOfCurve(chains[at], nodes, ends);
  }
  if (at < 0 || ends.length() < 2) {
    deleteCurves(chains);
    return kRouteNotFound;
  }

  std::vector<bool> walked(std::size_t(chains.length()), false);
  walked[std::size_t(at)] = true;
  for (int side = 0; side < 2; ++side) {
    const GcGeCurve2d* current = chains[at];
    int nodeIndex = ends[side];
    for (;;) {
      const node& n = nodes[nodeIndex];
      const GcGeVector2d along = tangentAt(*current, n);
      const GcGeCurve2d* next = nullptr;
      for (const GcGeCurve2d* other : n.curves) {
        int index = chains.findFrom(const_cast<GcGeCurve2d*>(other), 0);
        if (index < 0 || walked[std::size_t(index)])
          continue;
        if (tangentAt(*other, n).isParallelTo(along)) {
          next = other;
          walked[std::size_t(index)] = true;
          break;
        }
      }
      if (!next)
        break;
      GcGeIntArray nextEnds;
      nodesOfCurve(next, nodes, nextEnds);
      int following = -1;
      for (int e : nextEnds)
        if (e != nodeIndex) {
          following = e;
          break;
        }
      if (following < 0)
        break;
      current = next;
      nodeIndex = following;
    }
  }
  for (int i = 0; i < candidates.length(); ++i)
    if (walked[std::size_t(i)] && !out.contains(candidates[i]))
      out.append(candidates[i]);
  deleteCurves(chains);
  return kRouteOk;
}
