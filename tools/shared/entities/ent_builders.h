// Builders of new entity data chains from geometry and properties.
//
// Every builder returns a new chain that the caller owns and frees with
// rbFree, or null when the geometry cannot be expressed as the entity (or
// memory ran out). A chain starts with group 0 and the property groups of
// the entProps record (entProps::writeTo), then the entity's own groups;
// it ends with a copy of the properties' extra groups. Angles are radians
// unless a parameter says degrees.
//
// The 2D builders take world-plane geometry and a matrix applied to it
// first. Their optional source chain is entity data the new entity stands
// for: thickness (39) and extrusion (210) are copied from it, and for a
// polyline its elevation (38).
#pragma once

#include "gcge/GcArray.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeScale2d.h"
#include "gcge/GcGeVector3d.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"

struct patternRecord;  // a pattern of the hatch-pattern catalogue (table/pattern_records.h)

namespace entBuilder2D {

// By the curve's type: LINE for a segment, ARC or (closed) CIRCLE for a
// circular arc, ELLIPSE, RAY, XLINE for a line, LWPOLYLINE for a composite.
// An arc under a matrix that does not keep circles becomes an ELLIPSE.
resbuf_16* curve(const entProps& props, const GcGeCurve2d& curve,
                 const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity,
                 const resbuf_16* source = nullptr);
resbuf_16* line(const entProps& props, const GcGeLineSeg2d& segment,
                const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity,
                const resbuf_16* source = nullptr);
resbuf_16* line(const entProps& props, const GcGePoint2d& from, const GcGePoint2d& to,
                const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity,
                const resbuf_16* source = nullptr);
// ARC, or CIRCLE for a closed arc. A clockwise arc is written as the
// counter-clockwise arc of the same points (its ends swap).
resbuf_16* arc(const entProps& props, const GcGeCircArc2d& arc,
               const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity,
               const resbuf_16* source = nullptr);
// ELLIPSE (major radius the larger one; a clockwise arc as the
// counter-clockwise one of the same points).
resbuf_16* ellipse(const entProps& props, const GcGeEllipArc2d& ellipse,
                   const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity,
                   const resbuf_16* source = nullptr);
// POINT; the source's 50 is copied as well.
resbuf_16* point(const entProps& props, const GcGePoint2d& position,
                 const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity,
                 const resbuf_16* source = nullptr);
// LWPOLYLINE of a composite of segments and circular arcs (nested
// composites flattened; an elliptical piece gives null). A closed composite
// sets bit 1 of group 70 and leaves out the repeated vertex; a full circle
// piece is written as two half arcs. A non-zero constant width gives group
// 43; otherwise non-zero start and end widths are given to every vertex
// (40, 41).
resbuf_16* polyline(const entProps& props, const GcGeCompositeCurve2d& composite,
                    const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity,
                    const resbuf_16* source = nullptr, double startWidth = 0.0,
                    double endWidth = 0.0, double constantWidth = 0.0);
// LWPOLYLINE through the vertices (straight spans); at least two.
resbuf_16* polyline(const entProps& props, const GcGePoint2dArray& vertices, bool closed,
                    const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity);

// SOLID of a closed composite of 3 or 4 line segments (corners in the
// solid's order 1, 2, 4, 3 so that the outline is the composite's); null
// for anything else.
resbuf_16* solid(const entProps& props, const GcGeCompositeCurve2d& outline,
                 const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity);

// HATCH with the pattern SOLID of one closed loop, or of `count` closed
// loops (composites of segments, circular and elliptical arcs, or single
// closed arcs and ellipses); null when a loop is not closed or holds another
// kind of curve.
resbuf_16* solidHatch(const entProps& props, const GcGeCurve2d& loop,
                      const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity);
resbuf_16* hatch(const entProps& props, const GcGeCurve2d* const* loops, int count,
                 const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity);
// HATCH with the pattern's line families turned by angleDegrees and scaled
// by *scale (1 when null): without a pattern, or with the pattern "SOLID",
// a solid hatch. The hatch records its angle as *recordedAngle (degrees)
// when given, else angleDegrees; its scale as *scale.
resbuf_16* patternHatch(const entProps& props, const GcGeCurve2d* const* loops, int count,
                        const patternRecord* pattern, double angleDegrees, const double* scale,
                        const GcGeMatrix2d& matrix = GcGeMatrix2d::kIdentity,
                        const double* recordedAngle = nullptr);

// INSERT: 66 1 when attributes follow, 2 block, 10 point (origin when null),
// 41 to 43 the scale (three factors; left out when null), 50 rotation (left
// out when null), 70 and 71 column and row counts and 44 and 45 their
// spacing (two values) when a count is above 0.
resbuf_16* insertEx(const entProps& props, const GcGePoint2d* position, const char* block,
                    const double* scale, const double* rotation, int columns = 0, int rows = 0,
                    const double* spacing = nullptr, bool attributesFollow = false);
resbuf_16* insert(const entProps& props, const char* block, const GcGePoint2d& position,
                  const GcGeScale2d& scale = GcGeScale2d(1.0), double rotation = 0.0);

// ATTRIB: 10, 40, 1 value, 50, 41, 51, 7, 71, 72, 11 in its AcDbText
// section, then in its AcDbAttribute section 2 tag, 73 0, 74 vertical
// justification, 70 the flags with 8 (preset) set. A null pointer or style
// leaves its group out.
resbuf_16* attrib(const entProps& props, const GcGePoint2d* position, const double* height,
                  const char* tag, const char* value, const double* rotation,
                  const double* widthFactor, const double* oblique, const char* style,
                  int generation, int hAlign, const GcGePoint2d* alignment, int vAlign, int flags);

// TEXT: 10, 40, 1, 50, 41, 51, 7 (left out for a null style), 71, 72, 11,
// 73, then a copy of `extra`.
resbuf_16* text(const entProps& props, const GcGePoint2d& position, double height,
                const char* text, double rotation, double widthFactor, double oblique,
                const char* style, int generation, int hAlign, const GcGePoint2d& alignment,
                int vAlign, const resbuf_16* extra = nullptr);

// MTEXT: 10, 40, 41 width, 71 attachment, 72 drawing direction, the
// contents in groups 3 of 250 characters and a last group 1 (a "\U+xxxx"
// escape is never cut), 7 (left out for a null style), 50, 73 line-spacing
// style, 44 line-spacing factor.
resbuf_16* mtext(const entProps& props, const GcGePoint2d& position, double height, double width,
                 int attachment, int direction, const char* contents, const char* style,
                 double rotation, int lineSpacingStyle, double lineSpacingFactor);

// LEADER: 100 "AcDbLeader", 3 dimension style, 76 vertex count, a 10 per
// vertex; with an arrow-head block handle the "ACAD" "DSTYLE" override
// XData of DIMBLK (341) and, when arrowSize > 0, DIMASZ (41). Null for
// fewer than two vertices.
resbuf_16* leader(const entProps& props, const GcGePoint2dArray& vertices,
                  const char* arrowBlockHandle, const char* dimStyle, double arrowSize = 0.0);

// SEQEND with default properties.
resbuf_16* seqend();

// A rotated linear DIMENSION: 100 "AcDbDimension", 10 the dimension-line
// point, 70 32, 1 the text override ("<>" for a null text: the measured
// value), 3 the style (left out when null), 51 the horizontal direction of
// the user coordinate system (minus the angle of its x axis, radians) when
// ucsHorizontal is set; 100 "AcDbAlignedDimension", 13 and 14 the
// definition points, 50 the rotation (radians); 100 "AcDbRotatedDimension". With extensionLength 0 the points are used as given. With a
// positive one the definition point farther from the dimension line is
// moved along the extension lines level with the other, and the "ACAD"
// "DSTYLE" override XData sets DIMSCALE (40) to dimScale and DIMEXO (42) so
// that each extension line runs extensionLength up to the dimension line
// (DIMEXO 0, lines from the points themselves, when the points lie nearer
// than that). Null when the definition points coincide.
resbuf_16* dimension(const entProps& props, const GcGePoint2d& first, const GcGePoint2d& second,
                     const GcGePoint2d& linePoint, const char* style, double rotation,
                     double extensionLength, const char* text, bool ucsHorizontal, double dimScale = 1.0,
                     const GcGeMatrix2d& ucsToWcs = GcGeMatrix2d::kIdentity);

// The "ACAD" "DSTYLE" override XData of a dimension (to append to its
// chain): 1001 "ACAD", 1000 "DSTYLE", 1002 "{", then the pairs of 1070 the
// variable's group and its value, 1002 "}". In this order: DIMSCALE (40)
// when dimScale > 0; DIMSE1 (75) and DIMSE2 (76): 1 when the show argument
// is 0, 0 when it is 1; DIMASZ (41) and DIMTXT (140) when positive; DIMTAD
// (77) and DIMTIH (73); DIMBLK1 (343) and DIMBLK2 (344) handles when not
// null or empty; DIMCLRT (178) and DIMTIX (174). An integer argument of -1
// leaves its variable out.
resbuf_16* dimOverrides(double dimScale, int showFirst, int showSecond, double arrowSize, double textHeight,
                        int textAbove, int textInsideHorizontal, const char* arrowBlock1,
                        const char* arrowBlock2, int textColor, int textInside);

}  // namespace entBuilder2D

// Builders of entities placed in 3D: points are world coordinates, and the
// builders write what lies in the entity's plane (normal) in its object
// coordinate system, as entity data holds it.
namespace entBuilder3D {

// The angle of the direction in the plane of the normal, measured in that
// plane's object coordinate system (the rotation 50 of an entity whose 210
// is the normal), in [0, 2 pi).
double planeAngle(const GcGeVector3d& normal, const GcGeVector3d& direction);

// INSERT at the point in the plane of the normal (10 in object
// coordinates, 210 the normal), scale three factors (1 when null), rotation
// in that plane, columns and rows as entBuilder2D::insertEx.
resbuf_16* insert(const entProps& props, const GcGePoint3d& position, const GcGeVector3d& normal,
                  const char* block, const double* scale, double rotation, int columns = 0,
                  int rows = 0, double columnSpacing = 0.0, double rowSpacing = 0.0);
// POINT at the world position; groups 50, 210 and 39 are copied from the
// source chain when it has them.
resbuf_16* point(const GcGePoint3d& position, const entProps& props,
                 const resbuf_16* source = nullptr);
// TEXT in the plane of the normal: 10 and 11 in object coordinates, 210 the
// normal, 50 the angle of the direction in that plane; then a copy of
// `extra`.
resbuf_16* text(const entProps& props, const GcGePoint3d& position, const GcGeVector3d& normal,
                double height, const char* text, const GcGeVector3d& direction,
                double widthFactor, double oblique, const char* style, int generation,
                int hAlign, const GcGePoint3d& alignment, int vAlign,
                const resbuf_16* extra = nullptr);

}  // namespace entBuilder3D
