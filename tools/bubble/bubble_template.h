// The parameters that shape and place a bubble, kept as one whole INI
// section (key = value lines, keys in a fixed order).
#pragma once

#include "platform/afx/cstring.h"

class bubbleTemplate {
 public:
  // The defaults; the two layers are texts of the resource module.
  bubbleTemplate();

  // Reads the whole section (at most 16 KB). False, nothing changed, for an
  // empty or missing section. Keys compare without case, unknown ones are
  // ignored; TYPE above 4 reads as 3, LEADER_TYPE above 2 and
  // MULTI_LEADER_TYPE above 3 as 0 (negative values too).
  bool readIni(const char* file, const char* section);
  // Replaces the whole section: reals "%.16g", integers and flags "%u",
  // texts as they are. False when the lines do not fit 16 KB (nothing is
  // written then) or the file cannot be written.
  bool writeIni(const char* file, const char* section) const;
  // The two angles (ANGLE, BUBBLE_ANGLE) from world to user coordinates and
  // back, through the module's UCS matrices; results from 0 up to 360.
  void toUcs();
  void toWcs();

  CString name;                    // NAME
  CString textLayer;               // TEXT_LAYER
  CString textStyle = "Standard";  // TEXT_STYLE
  double textHeight = 2.5;         // TEXT_HEIGHT, millimetres
  double widthFactor = 0.8;        // TEXT_WIDTHFACTOR
  double diffFactor = 0.5;         // DIFF_FACTOR, text distance factor
  bool angleByHole = false;        // ANGLE_BY_HOLE
  double angle = 0.0;              // ANGLE, degrees
  CString bubbleLayer;             // BUBBLE_LAYER
  int sizeBy = 0;                  // SIZE_BY
  double size = 10.0;              // SIZE, millimetres
  double sizeMultiplier = 4.0;     // SIZE_MULTIPLIER
  bool sideHas = false;            // SIDE_HAS, polygon frame
  int sideNum = 3;                 // SIDE_NUM, polygon sides
  double bubbleAngle = 0.0;        // BUBBLE_ANGLE, frame angle in degrees
  CString leaderMark = "_OPEN";    // LEADER_MARK, arrow block
  double leaderMarkSize = 2.5;     // LEADER_MARK_SIZE
  unsigned type = 3;               // TYPE, template kind 0..4
  double holeLeaderWindow = 10.0;  // HOLE_LEADER_WINDOW
  double holeLeaderDoor = 10.0;    // HOLE_LEADER_DOOR
  double leaderLeader = 10.0;      // LEADER_LEADER, shoulder
  unsigned leaderType = 0;         // LEADER_TYPE 0..2
  double multiLeaderLeader = 10.0; // MULTI_LEADER_LEADER
  unsigned multiLeaderType = 0;    // MULTI_LEADER_TYPE 0..3
  int point = 0;                   // POINT, anchor point
  // Not stored: the template holds changes to write / is to be removed.
  bool modified = false;
  bool deleted = false;
};
