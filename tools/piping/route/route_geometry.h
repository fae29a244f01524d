// The geometry and topology of a pipe route: dimension texts read as
// numbers, two pipe curves joined at a corner, the node table of a curve
// network, the numbering and lettering of heating branches along the
// heaviest paths of a branch tree.
//
// Points and directions compare with the working tolerance in force (the
// route commands set it for the run, geTolScope); intersections use the
// same global tolerance.
#pragma once

#include <cstdint>
#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "piping/route/route_data.h"

// A dimension text in millimetres: the number from the first decimal digit
// on ("DN50" 50, a sign before it is not read). A text ending in a double
// quote is in inches (25.4 mm each): a number, a whole number and a
// fraction ("1 1/2"), or a fraction ("3/4"); a denominator of (nearly) 0 is
// ignored. The empty text and a text without digits read 0.
double parseLength(const char* text);

// Joins the chosen end of a (its start when aAtStart) to the chosen end of
// b. Line segments and circular arcs only (else 3). Ends that already meet
// give 0 and nothing changes. Otherwise both curves are cut back to where
// they cross, or extended until they meet (a segment along its line, an
// arc round its circle); of all such corners the one whose total length
// stays closest to the length before wins; a and b are then replaced by
// new curves (the old ones deleted) and 0 is returned. 2 when the curves
// never meet (parallel segments).
int joinCorner(GcGeCurve2d*& a, GcGeCurve2d*& b, bool aAtStart, bool bAtStart);

// Joins a to b leaving b as it is: 0 when the joined end of a lies on b (b
// itself only cut back, never extended, by the join); otherwise a is put
// back as it was and 2 (or the error of joinCorner) is returned.
int joinCornerKeep(GcGeCurve2d*& a, const GcGeCurve2d* b, bool aAtStart, bool bAtStart);

// One place where curve ends meet: the curves (not owned) and for each
// which end of it lies here (0 its start, 1 its end).
struct pipeDrawData::node {
  GcGePoint2d point = GcGePoint2d::kOrigin;
  GcGeCurve2dPtrArray curves{0, 8};
  GcGeIntArray ends{0, 8};

  // The end (0 or 1) of the curve's first entry here; -1 when none.
  int endOf(const GcGeCurve2d* curve) const;
  // Removes the curve's first entry with its end flag; nothing when none.
  void removeCurve(const GcGeCurve2d* curve);
};
using routeNodeTable = GcArray<pipeDrawData::node>;

// The node table of the curves: one node per distinct end point (in the
// order the ends are met, start before end); at each node the curves that
// run straight through (parallel directions, either way) are placed in
// pairs first (0 and 1, 2 and 3, ...). 0.
int buildNodes(const GcGeCurve2dPtrArray& curves, routeNodeTable& nodes);
// Appends the index of every node that holds the curve, in table order.
void nodesOfCurve(const GcGeCurve2d* curve, const routeNodeTable& nodes, GcGeIntArray& out);
// Every node that holds the curve loses its first entry of it; a node
// that held fewer than two curves is taken out of the table instead.
void removeCurveFromNodes(const GcGeCurve2d* curve, routeNodeTable& nodes);

// A tree of heating route pieces: the key is the index of a piece in the
// caller's piece array (and in the weights, the pieces' lengths).
class branchTree {
 public:
  using weights = std::vector<double>;

  branchTree() = default;
  branchTree(std::int32_t nodeKey, const GcGePoint2d& nodePoint) : key(nodeKey), point(nodePoint) {}

  // A copy of the node inserted into the children at the index (clamped to
  // the end); append inserts at the end and gives the new index.
  static void insertAt(std::vector<branchTree>& children, std::size_t index, const branchTree& node);
  std::size_t append(const branchTree& node);

  // Number 0 for this node and every descendant.
  void resetNumbers();
  // The node's key followed by the best child path: the path of most
  // nodes, of equal ones the one whose last key weighs strictly more
  // (the first of equals stays). A numbered node gives an empty path.
  void heaviestPath(std::vector<std::int32_t>& path, const weights& w) const;
  // The node of the key (depth first) gets the number and its subtree is
  // numbered with the counter; false when no node has the key.
  bool setNumber(std::int32_t nodeKey, std::int32_t n, std::int32_t* counter, const weights& w);
  // Numbers an unnumbered node's heaviest path with the counter's value,
  // then the children.
  void numberTree(std::int32_t* counter, const weights& w);
  // The whole tree: the root's heaviest path is branch 1, the side
  // branches 2, 3, ... in the order the walk back along a path reaches
  // them.
  void numberAll(const weights& w);
  // Every numbered node's piece gets its letter code as branchDesc and the
  // flow side.
  void letterBranches(pipeDrawData::pieceList& pieces, std::int32_t side) const;

  std::int32_t key = 0;
  std::int32_t number = 0;
  GcGePoint2d point = GcGePoint2d::kOrigin;
  std::vector<branchTree> children;
};

// The letters of a branch number: 1-26 "A"-"Z", then two letters ("AA" 27,
// "AZ" 52, "BA" 53).
CString branchLetters(std::int32_t number);
