// The closed-boundary builder: a nesting tree of closed curves. The
// outermost boundaries are at depth 0, the boundaries directly inside one
// of them at depth 1 (holes), and so on.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCurve2d.h"

#include <memory>
#include <vector>

class bndBuilder {
public:
  bndBuilder();
  ~bndBuilder();
  bndBuilder(const bndBuilder&) = delete;
  bndBuilder& operator=(const bndBuilder&) = delete;

  // Inserts a copy of the closed curve into the tree where it nests: 0 when
  // inserted, 2 when refused because it crosses or lies along a boundary of
  // the tree (a boundary that only touches another nests as if it did not),
  // 3 when the curve is not closed (working tolerance). type is kept with
  // the boundary.
  int addBoundaryNoIntersect(const GcGeCurve2d& closedCurve, int type = 0);

  // The area of the region in square drawing units: the boundaries at even
  // depth count positive, those at odd depth negative. 0 and *area set, or
  // 6 and *area 0 (when given) on failure.
  int regionArea(double* area) const;

  // Appends every boundary (depth first, outer before inner) or those of one
  // depth, as copies (copy non-zero) or borrowed pointers.
  void getAllBoundaries(GcGeCurve2dPtrArray& out, int copy) const;
  void getBoundariesAtDepth(GcGeCurve2dPtrArray& out, int depth, int copy) const;
  bool isEmpty() const { return m_roots.empty(); }
  // Empties the tree and deletes its curves.
  void clear();

  struct Node;

private:
  std::vector<std::unique_ptr<Node>> m_roots;
};
