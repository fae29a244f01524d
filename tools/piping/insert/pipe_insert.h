// The pipe insertion command: the user picks a database part drawn in the
// drawing near one of its connections and then where the pipe is to end;
// the pipe item of the part's family gets the connection's values, the
// user checks it in the part dialog, and it is inserted at the connection,
// running the way the connection points.
#pragma once

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "table/export2d.h"

// The pipe's length in millimetres: the distance from the connection point
// to the foot of the picked point on the line through it along the
// connection's direction, by the drawing units per metre; a plumbing part
// ('Z') picked at its end 'B' or 'b' gets 60 less (the socket the pipe
// goes into).
double insertedPipeLength(const GcGePoint2d& connection, const GcGeVector2d& direction,
                          const GcGePoint2d& picked, double unitsPerMetre, char profession,
                          char letter);

// 0 when the part dialog was shown (the pipe inserted on OK, nothing on
// cancel); -3 when the part cannot be selected; -2 on every other failure
// and for a cancelled second pick. Nothing in the drawing changes but the
// inserted pipe.
int pipeInsertCommand(const Export2D* table);
