// The heating network of a route: the check of its connections and the
// flow sides with the branch letters from the picked part.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gcge/GcGeInterval.h"
#include "gcge/GcGeTol.h"
#include "piping/route/route_data.h"
#include "piping/route/route_geometry.h"
#include "piping/route/route_part.h"
#include "piping/route/route_piece.h"
#include "shared/geometry/curve_array.h"

namespace {

using piece = pipeDrawData::piece;

// How many parts of the list hold the piece.
int partsHolding(const pipeDrawData::routePartList& parts, const piece* p) {
  int count = 0;
  for (const pipeDrawData::routePart* part : parts)
    if (part->pieces.contains(const_cast<piece*>(p)))
      ++count;
  return count;
}

double piecesLength(const piece& p) {
  double total = 0.0;
  for (const GcGeCurve2d* c : p.curves) {
    GcGeInterval range;
    c->getInterval(range);
    if (range.isBounded())
      total += c->length(range.lowerBound(), range.upperBound(), GcGeContext::gTol.equalPoint());
  }
  return total;
}

// The first equal pair of ends of two pieces (two ends each): the shared
// point and the other end of each; false when none is shared.
bool sharedPoint(const GcGePoint2dArray& a, const GcGePoint2dArray& b, GcGePoint2d& shared,
                 GcGePoint2d& otherOfA, GcGePoint2d& otherOfB) {
  for (int i = 0; i < a.length(); ++i)
    for (int j = 0; j < b.length(); ++j)
      if (a[i].isEqualTo(b[j])) {
        shared = a[i];
        otherOfA = a[1 - i];
        otherOfB = b[1 - j];
        return true;
      }
  return false;
}

// S lies to the right of the point: their x differ by more than the
// tolerance and S's is larger.
bool rightOf(const GcGePoint2d& s, const GcGePoint2d& p) {
  return std::fabs(s.x - p.x) > GcGeContext::gTol.equalPoint() && s.x > p.x;
}

}  // namespace

void branchTree::insertAt(std::vector<branchTree>& children, std::size_t index, const branchTree& node) {
  children.insert(children.begin() + std::ptrdiff_t(std::min(index, children.size())), node);
}

std::size_t branchTree::append(const branchTree& node) {
  insertAt(children, children.size(), node);
  return children.size() - 1;
}

int pipeDrawData::checkHeatingNetwork() {
  if (!hasParts())
    return kRouteOk;
  GcGeCurve2dPtrArray chains;
  for (const piece* p : templatePieces) {
    GcGeCurve2dPtrArray one;
    p->chains(one);
    if (one.length() != 1) {
      deleteCurves(one);
      deleteCurves(chains);
      return kRouteNotOneRun;
    }
    chains.append(one[0]);
  }
  routeNodeTable nodes;
  buildNodes(chains, nodes);

  struct entry {
    CString text;
    int side;
  };
  std::vector<entry> ends, throughs;
  int result = kRouteOk;
  for (int i = 0; i < templatePieces.length() && result == kRouteOk; ++i) {
    const piece* p = templatePieces[i];
    std::vector<int> neighbours;
    for (const node& n : nodes) {
      if (!n.curves.contains(chains[i]))
        continue;
      if (n.curves.length() > 3) {
        result = 8;
        break;
      }
      for (const GcGeCurve2d* c : n.curves)
        neighbours.push_back(chains.findFrom(const_cast<GcGeCurve2d*>(c), 0));
      neighbours.erase(std::find(neighbours.begin(), neighbours.end(), i));
    }
    if (result != kRouteOk)
      break;
    const int n = int(neighbours.size());
    const int b = partsHolding(branchParts, p);
    const int r = partsHolding(risers, p);
    bool endPiece = false, through = false;
    if (b == 1 && r == 1 && n == 0) {
      endPiece = true;
    } else if (b == 1 && r == 0 && n >= 1) {
      endPiece = true;
    } else if (b == 2 && r == 0 && n == 0) {
      int kinds[2] = {-1, -1}, found = 0;
      for (const routePart* part : branchParts)
        if (found < 2 && part->pieces.contains(const_cast<piece*>(p)))
          kinds[found++] = part->kind;
      if (kinds[0] == kinds[1])
        result = 7;
      else
        endPiece = true;
    } else if (b == 0 && r == 1 && n >= 1) {
      endPiece = true;
    } else if (b == 0 && r == 0 && n >= 2) {
      through = true;
      GcGePoint2dArray own;
      p->freeEnds(own);
      for (const GcGePoint2d& end : own) {
        bool met = false;
        for (int k : neighbours) {
          GcGePoint2dArray theirs;
          templatePieces[k]->freeEnds(theirs);
          for (const GcGePoint2d& other : theirs)
            met = met || end.isEqualTo(other);
        }
        if (!met)
          result = 7;
      }
    } else {
      result = b + r + n <= 2 ? 7 : 8;
    }
    if (endPiece)
      ends.push_back({p->branchDesc, p->flowSide});
    if (through)
      throughs.push_back({p->branchDesc, p->flowSide});
  }
  deleteCurves(chains);
  if (result != kRouteOk)
    return result;
  for (const entry& t : throughs) {
    bool described = false;
    for (const entry& e : ends)
      described = described || (e.side == t.side && e.text == t.text);
    if (!described)
      return 7;
  }
  return kRouteOk;
}

void pipeDrawData::buildBranchTree(branchTree& node, const std::vector<GcGePoint2dArray>& ends,
                                   std::vector<int>& used) {
  for (std::size_t i = 0; i < ends.size(); ++i) {
    if (used[i] != 0)
      continue;
    const GcGePoint2dArray& own = ends[i];
    for (int e = 0; e < own.length(); ++e) {
      if (!own[e].isEqualTo(node.point))
        continue;
      used[i] = 1;
      std::size_t child = node.append(branchTree(std::int32_t(i), own[own.length() - 1 - e]));
      buildBranchTree(node.children[child], ends, used);
    }
  }
}

int pipeDrawData::assignFlowSides(int side, int mode) {
  const int count = templatePieces.length();
  branchTree::weights lengths;
  std::vector<GcGePoint2dArray> ends(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    lengths.push_back(piecesLength(*templatePieces[i]));
    templatePieces[i]->freeEnds(ends[std::size_t(i)]);
    if (ends[std::size_t(i)].length() < 2)
      return 7;
    if (ends[std::size_t(i)].length() > 2)
      return 8;
  }

  std::vector<int> starts;
  for (int i = 0; i < count; ++i) {
    routePartList found;
    collectParts(templatePieces[i], found, startsAtRiser, true);
    if (!found.isEmpty())
      starts.push_back(i);
  }
  if (starts.size() > 2)
    return 12;
  if (starts.empty())
    return 13;

  std::vector<int> first, second;
  std::vector<int> pair;  // the two pieces the sides split between
  if (mode == 0 && starts.size() == 1) {
    first.push_back(starts[0]);
    const GcGePoint2dArray& startEnds = ends[std::size_t(starts[0])];
    for (int i = 0; i < count; ++i) {
      if (i == starts[0])
        continue;
      for (const GcGePoint2d& a : ends[std::size_t(i)])
        for (const GcGePoint2d& b : startEnds)
          if (a.isEqualTo(b))
            pair.push_back(i);
    }
    if (pair.size() > 2)
      return 12;
    if (pair.empty())
      return 13;
  } else if (starts.size() == 2) {
    pair = starts;
  }

  GcGePoint2d farFirst, farSecond;
  if (pair.size() == 2) {
    const GcGePoint2dArray& e0 = ends[std::size_t(pair[0])];
    const GcGePoint2dArray& e1 = ends[std::size_t(pair[1])];
    GcGePoint2d s, r, q;
    if (!sharedPoint(e0, e1, s, r, q))
      return 5;
    int firstSide = pair[0];
    if (rightOf(s, r))
      firstSide = pair[0];
    else if (rightOf(s, q) || s.y > q.y)
      firstSide = pair[1];
    const int secondSide = firstSide == pair[0] ? pair[1] : pair[0];
    first.push_back(firstSide);
    second.push_back(secondSide);
    farFirst = firstSide == pair[0] ? r : q;
    farSecond = firstSide == pair[0] ? q : r;
  } else {
    // One start in mode 1, or one candidate in mode 0.
    const int single = pair.empty() ? starts[0] : pair[0];
    if (std::find(first.begin(), first.end(), single) == first.end())
      first.push_back(single);
    if (first.size() == 1) {
      const GcGePoint2dArray& e = ends[std::size_t(first[0])];
      farFirst = e[0];
      farSecond = e[e.length() - 1];
    } else {
      GcGePoint2d s;
      if (!sharedPoint(ends[std::size_t(first[0])], ends[std::size_t(first[1])], s, farFirst,
                       farSecond))
        return 5;
    }
    if (side == 1) {
      second.insert(second.end(), first.begin(), first.end());
      first.clear();
    }
  }

  std::vector<int> used(std::size_t(count), 0);
  for (int i : first)
    used[std::size_t(i)] = 1;
  for (int i : second)
    used[std::size_t(i)] = -1;

  struct sideTree {
    const std::vector<int>* list;
    int root;
    GcGePoint2d point;
    int flowSide;
  } trees[2] = {
      {second.empty() ? &first : &second, second.empty() ? first[0] : second[0], farSecond,
       mode == 1 ? side : (second.empty() ? 0 : 1)},
      {first.empty() ? &second : &first, first.empty() ? second[0] : first[0], farFirst,
       mode == 1 ? side : 0},
  };
  for (const sideTree& t : trees) {
    branchTree tree(t.root, t.point);
    buildBranchTree(tree, ends, used);
    tree.numberAll(lengths);
    tree.letterBranches(templatePieces, t.flowSide);
    for (int i : *t.list) {
      templatePieces[i]->branchDesc = "A";
      templatePieces[i]->flowSide = t.flowSide;
    }
  }
  return kRouteOk;
}
