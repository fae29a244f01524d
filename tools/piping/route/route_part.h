// A database part placed on a pipe route as a block insert: a riser, or a
// branch part of the heating network.
//
// The part keeps a private copy of the insert's entity data, the curves of
// its block as placed in the drawing (its outline, owned), the template
// pieces that end at it (not owned) and the points where they touch it.
// The insert names a block of the drawing, which outlives the run.
#pragma once

#include <cstdint>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "piping/route/route_data.h"
#include "resbuf/resbuf16.h"
#include "shared/rb/rb_container.h"
#include "table/export2d.h"

class previewScene;

class pipeDrawData::routePart {
 public:
  routePart() = default;
  ~routePart() { clear(); }
  routePart(const routePart&) = delete;
  routePart& operator=(const routePart&) = delete;

  // Lets go of the entity data, deletes the outline and empties the pieces
  // and the points (the kind stays).
  void clear();
  // Clears the part and explodes the INSERT's block (through the table's
  // block walk); keeps copies of the curves of its lines, arcs, polylines
  // and ellipses as the outline and a private copy of the chain. False,
  // the part left clear, when the insert cannot be exploded (no such block,
  // unequal X and Y scales).
  bool loadFromInsert(const resbuf_16* chain, const Export2D* table);

  // Writes into the part's entity data (a private copy when shared):
  // _NBRANCH, then from its first piece the riser prefix, number, length,
  // branch, flow side and position.
  void writeRiserKeys(const CString& nbranchText, const CString& prefix);
  // From the first piece, when it is a member (memberOf, groupOf of
  // groupBranches) of one of groups: _NUM_SIDE, _NUM_BRANCH and the labels
  // of the part's kind (CM, CT for 0, CM, CZ for 1); then _NBRANCH.
  void writeBranchKeys(const CString& nbranchText, const pieceList& groups,
                       const pieceList& unused, const pieceList& groupOf,
                       const pieceList& memberOf);
  // Queues a copy of the entity data without its handle, with _NUM_ASSOC
  // the run id.
  void writeEntity(pipeDrawData& route, const Export2D* table) const;
  // Attaches the first piece of the list whose free end touches the
  // outline (the end kept as the attachment point) and copies the part's
  // riser keys into it (CM, CT, CZ, _NUM_RISER, _LENGTH_RISER; empty labels
  // become "1", an empty riser number "0"); *extraTouches counts every
  // further touch. True when a piece is attached.
  bool connect(const pieceList& list, int* extraTouches);
  // The outline into the scene in red on layer "0" (magenta, 0.40 mm,
  // while the part is a highlighted conflict); the id is the first piece.
  // withPoints: a point marker (block 2, 4 x 4 pixels) at every
  // connection point.
  void paint(pipeDrawData& data, previewScene* scene, bool withPoints) const;

  // Branch parts: 0 or 1, which of the two object numbers the part carries;
  // risers 0.
  std::int32_t kind = 0;
  T_rb_container data;
  GcGeCurve2dPtrArray outline;  // owned
  pieceList pieces;             // not owned
  GcGePoint2dArray points;
};
