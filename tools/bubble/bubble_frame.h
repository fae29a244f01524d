// What the writer and the placement of a bubble share: the paper factor,
// the radius on paper, the layer of "*" and where a ray from the centre
// leaves the frame.
#pragma once

#include "bubble/bubble_template.h"
#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "table/export2d.h"

// w: drawing units per metre x drawing scale x 0.001; 0 without the table,
// its slots or a set-up drawing.
double bubblePaperFactor(const Export2D* table);
// r: SIZE / 2 when SIZE_BY is 1, else SIZE_MULTIPLIER x TEXT_HEIGHT / 2
// (paper millimetres).
double bubblePaperRadius(const bubbleTemplate& parameters);
// The layer, or defaultLayer (layer "0" when null) for "*".
const char* bubbleLayerName(const CString& layer, const char* defaultLayer);

// The point nearest to `from` where the ray from it in the direction meets
// the frame; false when it meets none.
bool bubbleFrameHit(const GcGePoint2d& from, const GcGeVector2d& direction,
                    const GcGeCurve2dPtrArray& frameCurves, GcGePoint2d& hit);
