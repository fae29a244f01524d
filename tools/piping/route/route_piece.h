// A piece of a pipe route: the properties of one pipe run (what the route
// dialog shows and the drawn entities carry in their KVZ_DATA) with its
// curves.
//
// The template pieces of the route data are the route axis read from the
// selection; the pipes are the pieces made from them, one per element of
// the bundle. Each curve of a piece has a template curve at the same index
// of sourceCurves (for a template piece its own curve), which the piece
// does not own.
//
// For a multiple selection a property that differs between the pieces
// takes a "varies" marker: a string the route data's variesText, a real a
// marker value the caller gives, flowSide 2, riserPosition 3. The kind,
// the reduction fields and the geometry never take part.
//
// Besides the piece, this file declares the operations on lists of pieces.
#pragma once

#include <cstdint>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "piping/route/route_data.h"
#include "platform/afx/cstring.h"
#include "shared/rb/rb_container.h"
#include "table/export2d.h"

// The largest double: the real marker of inheritProperties and of the
// selection reader.
inline constexpr double kVariesReal = 1.7976931348623157e308;
// The flowSide and riserPosition of a property that varies.
inline constexpr int kVariesFlowSide = 2;
inline constexpr int kVariesRiserPosition = 3;

// The piece kinds by profession.
enum pieceKind : int {
  kPieceNone = 0,
  kPiecePlumbing = 1,   // Z
  kPieceHeating = 2,    // T
  kPieceElectrical = 3, // E
  kPieceAir = 4,        // V
};
// The kind of a profession letter (either case); 0 for any other.
int pieceKindOf(char letter);

class previewScene;

class pipeDrawData::piece {
 public:
  // An empty piece of the letter's kind.
  explicit piece(char letter);
  // An empty piece, then copyFrom(other, with geometry).
  piece(const piece& other);
  piece& operator=(const piece&) = delete;
  ~piece();

  // Kind 0, every string empty, height 0, flowSide 0, riserPosition 0, the
  // curves deleted, sourceCurves emptied, riserLength 2.6, no reductions.
  void clear();
  // clear, then every property, the reduction flags and texts; with
  // geometry also copies of the curves and src's template curve pointers.
  // origin is not copied.
  void copyFrom(const piece& src, bool withGeometry);
  // Appends copies of the curves joined end to end into chains, each a
  // composite; the caller deletes them.
  void chains(GcGeCurve2dPtrArray& out) const;
  // gather: every property not yet the marker that differs from other's
  // becomes the marker. Apply (gather false): every property of other that
  // is not the marker is copied. Strings compare case-sensitively, reals
  // exactly. ignored has no effect (callers pass -1).
  void merge(const piece& other, bool gather, const CString& varies, int ignored,
             const double& realMarker);
  // The KVZ_DATA of the pipe (held once): the profession's properties as
  // key/value pairs, an electrical piece's ten values after "E@1x10"; an
  // empty holder for a piece of no profession. _LENGTH (metres, three
  // decimals) is left out when the drawing has no units.
  T_rb_container xdata(pipeDrawData& data, const Export2D* table) const;
  // Queues one entity per chain of the curves, each with the XData and
  // _NUM_ASSOC the run id, then the reductions at the flagged ends (when
  // the data's reduction part is ready).
  void write(pipeDrawData& data, const Export2D* table) const;
  // Every curve into the scene with the default entity properties on the
  // piece's layer; the id is the piece.
  void paint(pipeDrawData& data, previewScene* scene) const;
  // A direction arrow (block 1, 5 x 5 pixels) into the scene's overlay at
  // the middle of every curve, across it; the id is the curve. The extent
  // has no effect.
  void paintArrows(pipeDrawData& data, previewScene* scene, double extent) const;
  // Splits the last part off the piece: its chains when it has several,
  // else the last segment of its one chain, else the second half of its
  // one segment. out is the new piece (this piece's properties, the part as
  // its curve and template curve), or null when the piece cannot be split
  // (nothing changes then). This piece keeps the other parts, each its own
  // template curve.
  void splitOff(piece*& out);
  // Appends the point of every node of the curves that one curve touches,
  // in node order.
  void freeEnds(GcGePoint2dArray& out) const;
  // Every string the varies text, height and riserLength the real marker,
  // flowSide 2, riserPosition 0.
  void fillVaries(const CString& varies, int ignored, const double& realMarker);

  // The section form in pipe_draw.ini (through the data's iniStore): the
  // keys of the piece's kind.
  void save(pipeDrawData& data, const char* section) const;
  void load(pipeDrawData& data, const char* section);

  std::int32_t riserPosition = 0;  // 0, 1, 2; 3 varies
  std::int32_t kind = kPieceNone;
  CString dimension;
  CString underlineDesc;
  CString branchDesc;
  CString material;
  CString unitOfMeasure;
  CString typeName;  // the element row the piece was made from
  CString itemId;    // that row's database item id
  CString pipeType;
  CString layer;
  CString source;
  CString destination;
  CString performance;
  CString description;
  CString number;
  CString riserNumber;
  double height = 0.0;  // metres
  double riserLength = 2.6;
  std::int32_t flowSide = 0;  // 0, 1; 2 varies
  CString roomNumber;
  CString objectNumber;
  CString objectNumber2;
  bool reductionAtStart = false;
  bool reductionAtEnd = false;
  CString reductionText[2];  // at the start, at the end
  GcGeCurve2dPtrArray curves;        // owned
  GcGeCurve2dPtrArray sourceCurves;  // not owned
  piece* origin = nullptr;           // not owned
};

// --- Lists of pieces ---------------------------------------------------------
// merge(values, apply) into every piece of the list; 0.
int applyToList(const pipeDrawData::piece& values, pipeDrawData::pieceList& list,
                const CString& varies, int ignored, const double& realMarker);
// 4, out unchanged, for an empty list; else out becomes a copy of the first
// piece without geometry and every piece of the list is gathered into it; 0.
int gatherFromList(pipeDrawData::piece& out, const pipeDrawData::pieceList& list,
                   const CString& varies, int ignored, const double& realMarker);
// Appends to `to` every piece of `from` whose type name equals the name;
// with remove they are taken out of `from`.
void extractByTypeName(pipeDrawData::pieceList& from, pipeDrawData::pieceList& to,
                       const char* name, bool remove);
// The same for the pieces of the branch on the side; -1 on either side
// matches any side.
void extractBranch(pipeDrawData::pieceList& from, pipeDrawData::pieceList& to,
                   const CString& branchName, int side, bool remove);
// ids becomes the ids of the pieces, then those of the curves.
void idsOf(routeObjectIdList& ids, const pipeDrawData::pieceList& pieces,
           const GcGeCurve2dPtrArray& curves);
// Deletes every piece of the list and empties it.
void deletePieces(pipeDrawData::pieceList& list);
