// The closed-boundary builder: a nesting tree of closed curves. The
// outermost boundaries are at depth 0, the boundaries directly inside one
// of them at depth 1 (holes), and so on.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeMatrix2d.h"

#include <memory>
#include <vector>

class bndBuilder {
public:
  struct Node;
  // The nesting tree itself: the top-level boundaries with their nested
  // ones.
  class bndData {
  public:
    bndData();
    ~bndData();
    bndData(bndData&&) noexcept;
    bndData& operator=(bndData&&) noexcept;
    // The box of the top-level boundaries: 0, or 1 (box unchanged) when
    // there are none.
    int getBoundBlock(GcGeBoundBlock2d& box) const;
    std::vector<std::unique_ptr<Node>> roots;
  };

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

  // Adds the closed curve to the region as a region operation, so that
  // curves crossing the boundaries are resolved: with mode bit 0 clear the
  // curve's inside joins the region (a boundary at even depth), with it set
  // the curve's inside is cut out of it (a hole). The boundaries are cut
  // where they meet the curve and the tree is made anew from the result.
  // 0 when done, 3 when the curve is not closed, 6 when the result could
  // not be nested (the region is then unchanged).
  int addBoundary(const GcGeCurve2d& closedCurve, int mode = 0);
  // out = the part of the region inside the closed curve (out is emptied
  // first). 0 when done, 3 when the curve is not closed, 6 on failure.
  int clipByBoundary(const GcGeCurve2d& closedCurve, bndBuilder& out) const;
  // Moves every top-level boundary, with the boundaries nested in it, into
  // a new builder of its own appended to out; this builder is empty after.
  void splitOuter(std::vector<std::unique_ptr<bndBuilder>>& out);
  // Transforms every boundary. False, nothing changed, for a matrix that
  // does not keep circles circles (scaling x and y apart) or is singular.
  bool transformBy(const GcGeMatrix2d& matrix);
  const bndData& data() const { return m_data; }
  // data().getBoundBlock
  int getBoundBlock(GcGeBoundBlock2d& box) const { return m_data.getBoundBlock(box); }

  // The area of the region in square drawing units: the boundaries at even
  // depth count positive, those at odd depth negative. 0 and *area set, or
  // 6 and *area 0 (when given) on failure.
  int regionArea(double* area) const;

  // Appends every boundary (depth first, outer before inner) or those of one
  // depth, as copies (copy non-zero) or borrowed pointers.
  void getAllBoundaries(GcGeCurve2dPtrArray& out, int copy) const;
  void getBoundariesAtDepth(GcGeCurve2dPtrArray& out, int depth, int copy) const;
  bool isEmpty() const { return m_data.roots.empty(); }
  // Empties the tree and deletes its curves.
  void clear();

private:
  bndData m_data;
};
