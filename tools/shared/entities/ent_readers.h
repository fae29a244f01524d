// Geometry read from entity data chains: the bridge's 2D curves of the
// curve entities, points, and the fields of texts.
//
// Every reader looks at the first entity of the chain only (up to the next
// group 0) and takes an optional properties record that it fills with
// entProps::fromData. Coordinates are taken as they stand in the data (the
// world plane); an arc, circle, ellipse or lightweight polyline whose
// extrusion (210) is the negative z axis is mirrored into the world plane,
// any other extrusion is ignored.
#pragma once

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGePoint2d.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"

// The entity type of the data: the text of its first group 0 (a leading -1
// entity name is passed over), or "" when it has none.
const char* entityType(const resbuf_16* data);
// The entity type equals `type`, case ignored.
bool isEntityType(const resbuf_16* data, const char* type);

// A new curve for LINE (GcGeLineSeg2d), ARC and CIRCLE (GcGeCircArc2d, a
// circle a closed counter-clockwise arc from angle 0), LWPOLYLINE
// (GcGeCompositeCurve2d of segments and bulge arcs), ELLIPSE (GcGeEllipArc2d),
// RAY (GcGeRay2d) and XLINE (GcGeLine2d); false, out null, for any other
// entity or data too short to hold the curve. The caller deletes the curve.
bool curveFromData(GcGeCurve2d*& out, const resbuf_16* data, entProps* props = nullptr);
// The same curve brought into another system by the matrix (an entity
// read in block coordinates placed by its reference, for example); false,
// out null, also when the matrix cannot keep the curve's kind (an arc under
// a scale that differs in x and y).
bool curveFromData(GcGeCurve2d*& out, const resbuf_16* data, const GcGeMatrix2d& matrix,
                   entProps* props = nullptr);

// A LINE; with rejectZeroLength, false for a line whose ends are one point
// within the working tolerance.
bool lineFromData(GcGeLineSeg2d& out, const resbuf_16* data, entProps* props = nullptr,
                  bool rejectZeroLength = false);
// An ARC or a CIRCLE.
bool arcFromData(GcGeCircArc2d& out, const resbuf_16* data, entProps* props = nullptr);
// An ELLIPSE.
bool ellipseFromData(GcGeEllipArc2d& out, const resbuf_16* data, entProps* props = nullptr);
// The position of a POINT.
bool pointFromData(GcGePoint2d& out, const resbuf_16* data, entProps* props = nullptr);
// An LWPOLYLINE as owned pieces: a segment per straight span and a bulge arc
// per curved one, closed by a last span back to the first vertex when group
// 70 has bit 1; spans between equal vertices are zero-length segments.
// False for fewer than two vertices (one vertex closed has no span either).
bool polylineFromData(GcGeCompositeCurve2d& out, const resbuf_16* data, entProps* props = nullptr);

// The fields of a TEXT, ATTRIB or ATTDEF. Texts point into the data.
struct textData {
  GcGePoint2d position;    // 10
  GcGePoint2d alignment;   // 11; the position when the data has none
  double height = 0.0;     // 40
  double rotation = 0.0;   // 50, radians
  double widthFactor = 1.0;  // 41
  double oblique = 0.0;    // 51, radians
  const char* text = "";   // 1
  const char* style = "";  // 7; "" when the data names none
  int generation = 0;      // 71
  int hAlign = 0;          // 72
  int vAlign = 0;          // 73 of a TEXT, 74 of an ATTRIB or ATTDEF
};
bool textFromData(textData& out, const resbuf_16* data, entProps* props = nullptr);

// The group that holds a TEXT's placing point: 11 when its group 72 is not
// 0, 3 or 5 or its group 73 is not 0, else 10.
int textPointCode(const resbuf_16* data);
