// The description of a floor heating circuit: an anonymous block with a
// frame rectangle around the loop mark, inserted once with the attributes
// MARK, S (area), L (length), R (spacing), Q (flow) and the invisible M and
// D, the insert tagged with the application "VL_FLOOR_HEATING".
//
// Its sizes come from DAT\KVZ.ini [DESC] under the user's data root, in
// paper millimetres: HEIGHT_BRANCH, SCFACTOR_BRANCH and LAYER_BRANCH for
// the mark, HEIGHT and SCFACTOR for the other texts, LAYER for the insert.
#pragma once

#include <string>

#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeVector2d.h"
#include "platform/afx/afx.h"
#include "table/export2d.h"

inline constexpr char kFloorHeatingApp[] = "VL_FLOOR_HEATING";

struct floorHeatingDescSettings {
  double markHeight = 3.5;       // HEIGHT_BRANCH
  double markWidthFactor = 0.8;  // SCFACTOR_BRANCH
  std::string markLayer = "0";   // LAYER_BRANCH
  double textHeight = 3.5;       // HEIGHT
  double textWidthFactor = 0.8;  // SCFACTOR
  std::string insertLayer = "0"; // LAYER

  // A height that reads as 0 is 3.5, a width factor of 0.001 or less 0.8, an
  // empty layer or "*" is "0"; a missing file or key reads as empty.
  static floorHeatingDescSettings read(const Export2D* table);
};

// What the attributes say.
struct floorHeatingCircuit {
  CString mark;
  CString textM;
  CString textD;
  double area = 0;     // square metres
  double length = 0;   // metres
  double spacing = 0;  // millimetres
  double flow = 0;     // litres per minute
};

// The frame's width: 2.9 mark heights, or the mark's characters at the
// mark's height and width factor when that is wider.
double floorHeatingFrameWidth(double markHeight, double markWidthFactor, int markCharacters);

// Queues the block and its insert with the attributes at the anchor into
// the running binary builder. paperFactor turns paper millimetres into
// drawing units (drawing units per metre x scale / 1000); rotation is the
// angle of the user x axis, ucsY the user y axis in the world.
void queueFloorHeatingDescription(const Export2D* table, const floorHeatingCircuit& circuit,
                                  const floorHeatingDescSettings& settings, double paperFactor,
                                  const GcGePoint2d& anchor, double rotation, const GcGeVector2d& ucsY);
