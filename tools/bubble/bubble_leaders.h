// The geometry of a bubble's leaders: which form they take and where they
// leave the frame. Each leader runs from its target (the arrow end) to the
// frame, through the end of the shoulder in the shoulder forms.
#pragma once

#include "bubble/bubble_template.h"
#include "gcge/GcArray.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"

enum class bubbleLeaderForm {
  horizontalShoulder,  // all leaders meet the frame where the user X axis leaves it
  verticalShoulder,    // the same along the user Y axis
  straight,            // each leader along the line from the centre to its target
  commonPoint,         // all leaders meet the frame in one direction
};

// Kind 4: straight. Kind 5 by LEADER_TYPE: 0 horizontal, 1 vertical,
// 2 straight, anything else common point. Kind 6 by MULTI_LEADER_TYPE:
// 0 horizontal, 1 vertical, 3 straight, anything else common point.
bubbleLeaderForm bubbleLeaderFormOf(unsigned kind, const bubbleTemplate& parameters);

// The direction (radians) of the common point: the whole degree whose sum
// of unsigned angles to the targets (seen from the centre) is smallest,
// searched in 5 degree steps over the turn and then in 1 degree steps from
// 5 below to 4 above the best; on a tie the first found stays.
double bubbleCommonDirection(const GcGePoint2d& centre, const GcGePoint2dArray& targets);

// The shoulder's direction: the axis (a unit vector in drawing
// coordinates), reversed when more targets lie behind the line through the
// centre across it than on or before it.
GcGeVector2d bubbleShoulderDirection(const GcGePoint2d& centre, const GcGePoint2dArray& targets,
                                     const GcGeVector2d& axis);
