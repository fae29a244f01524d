// The records every survey point command shares: one point with its three
// labels, the point table, the columns of the point input file and the
// entry of a rejected line.
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGePoint3d.h"
#include "platform/afx/afx.h"

// The column types of the point input file (the settings COORD_READ_1 to
// COORD_READ_3 hold the coordinate ones).
enum pointColumnType : int {
  kPointColumnNone = 0,
  kPointColumnNumber = 1,
  kPointColumnCode = 2,
  kPointColumnX = 3,
  kPointColumnMinusX = 4,
  kPointColumnY = 5,
  kPointColumnMinusY = 6,
  kPointColumnZ = 7,
  kPointColumnMinusZ = 8,
};

// What a column holds: 0 nothing (no such type), 1 a number, 2 a text.
enum pointColumnKindValue : int { kPointKindNone = 0, kPointKindNumber = 1, kPointKindText = 2 };
int pointColumnKind(int columnType);

// The label kinds, as the 1070 group of a label's XData holds them.
enum pointLabelKind : int { kPointLabelNumber = 0, kPointLabelCode = 1, kPointLabelDescription = 2 };

// One label of a point; filled only for points read back from the drawing.
struct pointLabel {
  bool present = false;
  GcGePoint3d position;  // the estimated centre of the label text
  CString layer;
  double height = 0.0;        // drawing units
  double widthFactor = 0.0;
};

// One survey point.
struct pointData {
  CString number;  // any characters; empty when absent
  CString code;
  // From the input file or picked: drawing units in the current user
  // coordinate system. Read back from the drawing: the entity's group 10.
  GcGePoint3d position;
  // Read back: the point kept in the point's XData (1010); else the origin.
  GcGePoint3d storedPoint;
  pointLabel numberLabel;
  pointLabel codeLabel;
  pointLabel descLabel;
  CString spare;        // always empty
  CString mainLayer;    // read back: the layer of the point entity
  CString blockName;    // read back: the block of a block reference
  // Read back: the reference's scale factors divided by the paper factor.
  double blockScale[3] = {1.0, 1.0, 1.0};
  CString insertLayer;  // read back: the layer of the block reference

  // The label of a kind (number, code, description); the description
  // label for any other kind.
  pointLabel& label(int kind);
  const pointLabel& label(int kind) const;
};

// The points in the order of the file's lines, of the picks, or of the
// entities in the selection buffer.
using pointTable = GcArray<pointData>;

// One rejected line of the point input file.
struct pointImportError {
  int line = 0;        // 1-based line number; 0 for the argument error
  int columnType = 0;  // the type of the field that failed; 0 for the argument error
  CString text;        // the trimmed line, or the argument error message
  int offset = 0;      // where the failing field's scan began in the trimmed line
};
using pointImportErrorArray = GcArray<pointImportError>;
