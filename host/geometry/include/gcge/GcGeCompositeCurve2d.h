// A chain of bounded curves joined end to start.
//
// The composite either owns each piece (deletes it with itself) or borrows
// it from its caller, piece by piece. It does not check that the pieces
// touch. Its parameter starts at 0 and grows by each piece's length, the
// piece's own parameter mapped linearly onto that span. Operations that
// change the shape (reverse, transform) replace borrowed pieces by owned,
// changed copies and never change the caller's curves.
#pragma once

#include "gcge/GcGeCurve2d.h"

#include <vector>

class GcGeCompositeCurve2d : public GcGeCurve2d {
public:
  GcGeCompositeCurve2d(); // no pieces
  // Takes ownership of every curve of the list.
  explicit GcGeCompositeCurve2d(const GcGeCurve2dPtrArray& curveList);
  // isOwnerOfCurves[i] non-zero: piece i is owned; 0: borrowed.
  GcGeCompositeCurve2d(const GcGeCurve2dPtrArray& curveList, const GcGeIntArray& isOwnerOfCurves);
  // Copies own copies of every piece.
  GcGeCompositeCurve2d(const GcGeCompositeCurve2d& other);
  GcGeCompositeCurve2d& operator=(const GcGeCompositeCurve2d& other);
  ~GcGeCompositeCurve2d() override;

  // The pieces in order; they stay the composite's (or their lender's).
  void getCurveList(GcGeCurve2dPtrArray& curveList) const;
  // Replaces the pieces (owned ones are deleted first).
  GcGeCompositeCurve2d& setCurveList(const GcGeCurve2dPtrArray& curveList);
  GcGeCompositeCurve2d& setCurveList(const GcGeCurve2dPtrArray& curveList,
                                     const GcGeIntArray& isOwnerOfCurves);
  int numCurves() const { return static_cast<int>(m_pieces.size()); }
  const GcGeCurve2d* curveAt(int i) const { return m_pieces[i].curve; }
  bool ownsCurve(int i) const { return m_pieces[i].owned; }
  // Appends a piece (owned when `owned`).
  GcGeCompositeCurve2d& append(GcGeCurve2d* curve, bool owned = true);
  // Gives every borrowed piece up for an owned copy.
  GcGeCompositeCurve2d& ownPieces();

  // The piece and its own parameter at a composite parameter (joints go to
  // the following piece, the end to the last piece), and back.
  double globalToLocalParam(double param, int& segNum) const;
  double localToGlobalParam(double param, int segNum) const;
  // Composite parameter where piece i starts (i == numCurves(): the end).
  double pieceStart(int i) const { return m_starts[i]; }

  GcGePoint2d startPoint() const;
  GcGePoint2d endPoint() const;

  GcGe::EntityId type() const override { return GcGe::kCompositeCrv2d; }
  bool isKindOf(GcGe::EntityId id) const override;
  GcGeCompositeCurve2d* copy() const override { return new GcGeCompositeCurve2d(*this); }
  bool isEqualTo(const GcGeEntity2d& other, const GcGeTol& tol = GcGeContext::gTol) const override;
  GcGeCompositeCurve2d& transformBy(const GcGeMatrix2d& m) override;
  bool canTransformBy(const GcGeMatrix2d& m) const override;

  void getInterval(GcGeInterval& range) const override;
  // Only inside the present interval.
  bool setInterval(const GcGeInterval& range) override;
  GcGeCompositeCurve2d& gcReverseParam() override;
  using GcGeCurve2d::evalPoint;
  GcGePoint2d evalPoint(double param) const override;
  GcGeVector2d evalDeriv(double param, int order) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = GcGeContext::gTol.equalPoint()) const override;
  bool explode(GcGeCurve2dPtrArray& explodedCurves, GcGeIntArray& newExplodedCurve) const override;
  void getTrimmedOffset(double distance, GcGeCurve2dPtrArray& offsetCurveList,
                        GcGe::OffsetCrvExtType extensionType = GcGe::kFillet,
                        const GcGeTol& tol = GcGeContext::gTol) const override;
  // The offset pieces one by one, each with the index of the piece it was
  // made from in sourceIndex (-1 for a fillet or chamfer that closes an
  // outer corner). False, and nothing appended, when some piece cannot be
  // offset (an elliptical arc) or nothing remains.
  bool getTrimmedOffsetPieces(double distance, GcGeCurve2dPtrArray& pieces,
                              GcGeIntArray& sourceIndex,
                              GcGe::OffsetCrvExtType extensionType = GcGe::kFillet,
                              const GcGeTol& tol = GcGeContext::gTol) const;

  double closestParam(const GcGePoint2d& point, const GcGeTol& tol) const override;
  double lengthBetween(double a, double b) const override;
  GcGeBoundBlock2d boundsBetween(double a, double b) const override;
  GcGeCurve2d* subCurve(double a, double b) const override;

protected:
  void sampleBetween(double a, double b, double approxEps, GcGePoint2dArray& points,
                     GcGeDoubleArray& params, bool includeEnd) const override;

private:
  struct Piece {
    GcGeCurve2d* curve;
    bool owned;
  };
  void clear();
  void updateStarts();
  // The piece holding param: the last piece whose start is <= param.
  int pieceAt(double param) const;
  void pieceInterval(int i, double& lower, double& upper) const;

  std::vector<Piece> m_pieces;
  std::vector<double> m_starts{0.0}; // numCurves() + 1 entries
};
