// Joining curves whose ends meet (within the working equal-point
// tolerance) into chains.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"

// Joins the curves of the array that meet end to start into chains, in
// place: every chain of two or more curves becomes one composite (owning
// the pieces, nested composites flattened), a curve that meets no other
// stays as it is. A chain grows from the first free curve forwards from its
// end, then backwards from its start; of several candidates the earliest
// in the array wins, and a chain that closes stops growing. With join
// non-zero a curve that meets the chain the wrong way round is reversed to
// fit (the seed's direction is the chain's); with join 0 only curves that
// run on take part. Unbounded curves stay as they are. The last argument
// is kept for the callers' signature and must be 0.
void chainCurves(GcGeCurve2dPtrArray& curves, int join = 0, int reserved = 0);

// Takes the chain that grows from the first bounded curve of the array
// out of it as a new composite in chain (null when the array holds no
// bounded curve); the curves that do not join it stay in the array.
void chainCurve(GcGeCurve2dPtrArray& curves, GcGeCurve2d*& chain, int join = 0);
