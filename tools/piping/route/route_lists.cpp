// The route data's operations on its pieces: applying a multiple
// selection's values, finding picked pieces, and the inheritance of
// properties from the pieces a new route replaces.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gcge/GcGeInterval.h"
#include "gcge/GcGeTol.h"
#include "piping/route/route_data.h"
#include "piping/route/route_piece.h"

namespace {

// The length of a curve over its whole parameter interval.
double curveLength(const GcGeCurve2d& curve) {
  GcGeInterval range;
  curve.getInterval(range);
  return curve.length(range.lowerBound(), range.upperBound(), GcGeContext::gTol.equalPoint());
}

const GcGeCurve2d* templateOf(const pipeDrawData::piece& p, int index) {
  return index < p.sourceCurves.length() ? p.sourceCurves[index] : nullptr;
}

}  // namespace

int pipeDrawData::applyToPieces(const piece& values, const CString& varies, int ignored,
                                const double& realMarker) {
  return applyToList(values, pipes.isEmpty() ? templatePieces : pipes, varies, ignored,
                     realMarker);
}

void pipeDrawData::piecesOfType(pieceList& out, const char* name) {
  extractByTypeName(pipes, out, name, false);
}

void pipeDrawData::findPieces(const routeObjectIdList& picked, pieceList& pieces,
                              GcGeCurve2dPtrArray& curves) const {
  for (routeObjectId id : picked) {
    bool found = false;
    for (const pieceList* candidates : {&templatePieces, &pipes}) {
      for (piece* candidate : *candidates) {
        if (reinterpret_cast<routeObjectId>(candidate) == id) {
          pieces.append(candidate);
          found = true;
        } else {
          for (GcGeCurve2d* curve : candidate->curves)
            if (reinterpret_cast<routeObjectId>(curve) == id) {
              curves.append(curve);
              found = true;
              break;
            }
        }
        if (found)
          break;
      }
      if (found)
        break;
    }
  }
}

int pipeDrawData::inheritProperties(pieceList& newPieces, const pieceList& oldPieces,
                                    bool keepTypeAndDimension) {
  // Every curve once, with its length and its template curve; the total
  // length made from each template curve.
  struct curveShare {
    const GcGeCurve2d* source;
    double length;
    double weight = 0.0;
  };
  std::unordered_map<const GcGeCurve2d*, curveShare> shares;
  std::unordered_map<const GcGeCurve2d*, double> madeFrom;
  for (const pieceList* list : {static_cast<const pieceList*>(&newPieces), &oldPieces})
    for (const piece* p : *list)
      for (int i = 0; i < p->curves.length(); ++i) {
        const GcGeCurve2d* curve = p->curves[i];
        if (!curve || shares.count(curve))
          continue;
        const GcGeCurve2d* source = templateOf(*p, i);
        double length = curveLength(*curve);
        shares.emplace(curve, curveShare{source, length});
        if (source)
          madeFrom[source] += length;
      }
  for (auto& [curve, share] : shares)
    if (share.source) {
      // A template made only of curves without length gives them no weight.
      double total = madeFrom[share.source];
      share.weight = total > 0.0 ? share.length / total : 0.0;
    }

  // The old pieces of each template curve, in list order; an old piece
  // that shares none of a new piece's template curves scores the sum of
  // minus all the new piece's weights, as every other such piece does.
  std::vector<std::unordered_set<const GcGeCurve2d*>> oldTemplates;
  std::unordered_map<const GcGeCurve2d*, std::vector<int>> oldOf;
  oldTemplates.reserve(std::size_t(oldPieces.length()));
  for (int o = 0; o < oldPieces.length(); ++o) {
    oldTemplates.emplace_back(oldPieces[o]->sourceCurves.begin(), oldPieces[o]->sourceCurves.end());
    for (const GcGeCurve2d* source : oldTemplates.back())
      if (source)
        oldOf[source].push_back(o);
  }

  std::vector<int> order;
  for (piece* fresh : newPieces) {
    int hits = 0;
    order.clear();
    for (int i = 0; i < fresh->curves.length(); ++i) {
      if (!shares.count(fresh->curves[i]))
        continue;
      ++hits;
      if (const GcGeCurve2d* source = templateOf(*fresh, i))
        if (auto found = oldOf.find(source); found != oldOf.end())
          order.insert(order.end(), found->second.begin(), found->second.end());
    }
    if (hits == 0)
      continue;
    // The pieces sharing a template curve and the first one sharing none,
    // in list order: the later ones of no share tie with that first one.
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    int noShare = 0;
    for (int o : order) {
      if (o != noShare)
        break;
      ++noShare;
    }
    if (noShare < oldPieces.length())
      order.insert(std::lower_bound(order.begin(), order.end(), noShare), noShare);

    int best = -1;
    double bestScore = -kVariesReal;
    for (int o : order) {
      double score = 0.0;
      for (int i = 0; i < fresh->curves.length(); ++i) {
        auto share = shares.find(fresh->curves[i]);
        if (share == shares.end())
          continue;
        const GcGeCurve2d* source = templateOf(*fresh, i);
        if (source && oldTemplates[std::size_t(o)].count(source))
          score += share->second.weight;
        else
          score -= share->second.weight;
      }
      if (score > bestScore) {
        best = o;
        bestScore = score;
      }
    }
    if (best < 0)
      continue;
    piece* old = oldPieces[best];
    CString pipeType = fresh->pipeType;
    CString dimension = fresh->dimension;
    fresh->merge(*old, false, variesText, -1, kVariesReal);
    fresh->origin = old->origin ? old->origin : old;
    if (keepTypeAndDimension) {
      if (!pipeType.IsEmpty())
        fresh->pipeType = pipeType;
      if (!dimension.IsEmpty())
        fresh->dimension = dimension;
    }
  }
  return kRouteOk;
}
