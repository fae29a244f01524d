// A closed boundary of the ceiling with its per-edge data: an offset by
// which each outline edge is moved for the panel layouts (drawing units,
// positive towards the inside whatever the outline's direction) and a tag
// word. From the outline and the offsets the record derives its offset
// loop; the loops of all records make the working region of the panel
// layouts.
//
// Outline edges are known by their curve objects (the pieces of `outline`).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurve2d.h"

class ceilingData;

struct ceilingBoundary {
  // For each piece of the offset loop, the outline edge it comes from.
  std::vector<const GcGeCurve2d*> edgeMap;
  // The pieces of the offset loop (owned by the loop).
  std::vector<const GcGeCurve2d*> loopPieces;
  // One per outline edge, in the order of the outline's pieces.
  std::vector<double> offsets;
  std::vector<std::uint32_t> tags;
  GcGeCompositeCurve2d outline;
  GcGeCompositeCurve2d offsetLoop;
  // Nesting depth: 0 outer, 1 hole, 2 island ...; bit 0 tells a hole.
  int depth = 0;

  // The offset loop from the outline and the offsets: pieces that are
  // neither segments nor circular arcs become chords within one millimetre.
  // False when the offset cannot be made; the loop is then the outline.
  bool rebuild(const ceilingData& data);
  // Depth, outline, offsets and tags of the other, then rebuild.
  bool assign(const ceilingData& data, const ceilingBoundary& other);
  // The index of an outline edge, -1 when it is not one of this outline's.
  int edgeIndex(const GcGeCurve2d* edge) const;
};

using ceilingBoundaryList = std::vector<std::unique_ptr<ceilingBoundary>>;

// A box of the boundaries; valid is false when nothing contributed.
struct ceilingBox {
  GcGePoint2d minimum{0, 0};
  GcGePoint2d maximum{0, 0};
  bool valid = false;
};
