// Enumerations shared by the bridge geometry classes.
#pragma once

namespace GcGe {

// The kind of a geometry entity, as isKindOf and type() report it.
enum EntityId {
  kEntity2d,
  kPointEnt2d,
  kPosition2d,
  kPointOnCurve2d,
  kCurve2d,
  kLinearEnt2d,
  kLine2d,
  kLineSeg2d,
  kRay2d,
  kCircArc2d,
  kEllipArc2d,
  kCompositeCrv2d,
};

// Why a constructive operation could not build what it was asked for.
enum ErrorCondition {
  kOk,
  k0This,
  k0Arg1,
  k0Arg2,
  kPerpendicularArg1Arg2,
  kEqualArg1Arg2,
  kEqualArg1Arg3,
  kEqualArg2Arg3,
  kLinearlyDependentArg1Arg2Arg3,
  kArg1TooBig,
  kArg1OnThis,
  kArg1InsideThis,
  kNonCoplanarGeometry,
  kDegenerateGeometry,
  kSingularPoint,
};

// How getTrimmedOffset closes the gap that opens at an outer corner of a
// composite curve: a circular arc round the corner, a straight chamfer
// between the two offset ends, or both neighbours extended until they meet.
enum OffsetCrvExtType {
  kFillet = 0,
  kChamfer = 1,
  kExtend = 2,
};

// Direction of an overlap of two curves relative to each other.
enum GcGeXOverlapDirection {
  kSameDirection,
  kOppositeDirection,
};

} // namespace GcGe
