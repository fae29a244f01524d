// The pipe insulation commands. pipeInsulation draws, around the outer
// outlines of each selected database part, lines offset at the insulation
// distance (left open where pipes connect) and writes the insulation values
// of its dialog into the part's KVZ_DATA; pipeInsulationDelete erases those
// lines and removes the values again.
//
// The lines carry the XData 1001 "KVZ_PIPE_INSULATION", 1000 "". Settings:
// DAT\KVZ.INI [PIPE_INSULATION] DISTANCE (millimetres, 1.0) and
// REAL_THICKNESS (0: the offset is DISTANCE; else at least the thickness,
// millimetres too).
#pragma once

#include "table/export2d.h"

// The failure bits of a part that is queued back unchanged.
enum pipeInsulationFailure : int {
  kInsulationNoOutline = 1,    // no closed outline among its curves
  kInsulationNoCurves = 2,     // its block gives no curve
  kInsulationNoBlock = 4,      // its block has no entities
  kInsulationNoComposite = 8,  // an outline cannot be made one curve
  kInsulationNotPart = 16,     // not a block insert
};

inline constexpr char kInsulationApp[] = "KVZ_PIPE_INSULATION";

// 0 when the lines were built, -1 when the selection or the dialog was
// cancelled (the selection then stays as it was).
int pipeInsulationCommand(const Export2D* table);
// 1 when done, -1 when the selection was cancelled.
int pipeInsulationDeleteCommand(const Export2D* table);
