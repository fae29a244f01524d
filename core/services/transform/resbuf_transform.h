// Moving, rotating and re-orienting entity lists in place.
//
// A resbuf_transform holds one transform and applies it to entity lists
// (narrow chains starting, after any leading records, with group 0 and the
// entity type). For each supported type it knows which groups are world
// points, which are points, directions or angles in the entity's object
// coordinate system (given by the extrusion 210), and which are lengths or
// scale factors. The extents kind collects a box around the defining points
// instead of changing the lists.
//
// A TRANSFORM directive, an entity list (0 "TRANSFORM") followed by the
// source system (1 word, 10 origin, 11/12/13 axes) and the target system
// (2 word, 15 origin, 16/17/18 axes), sets the transform that maps the
// source system onto the target system. The words are "WCS", "UCS" and
// "UCS_2D"; the user system is read once through the user-system reader
// and cached for the life of the state.
#pragma once

#include <span>

#include "gcge/GcGeMatrix3d.h"
#include "gcge/GcGePoint3d.h"
#include "gcge/GcGeTol.h"
#include "gcge/GcGeVector3d.h"
#include "resbuf/resbuf16.h"

// Reads the drawing's user coordinate system (UCSXDIR, UCSYDIR, UCSORG);
// false when it cannot be read.
using UserSystemReader = bool (*)(GcGeVector3d& xDir, GcGeVector3d& yDir, GcGePoint3d& origin);

// The reader every state uses: by default readUserSystemFromTable, which
// asks the function table for the three variables; null means the user
// system cannot be read. Returns the previous reader.
UserSystemReader setUserSystemReader(UserSystemReader reader);

// True when value lies within tolerance of target.
inline bool withinTolerance(double tolerance, double value, double target) {
  double d = value - target;
  return d <= tolerance && d >= -tolerance;
}

class resbuf_transform {
public:
  enum Kind { kIdentity = 0, kGeneral = 2, kExtents = 3 };

  resbuf_transform();

  // 1: not a directive; 0: transform set; -1: a group or word not allowed,
  // or axes that do not span space; -2: the user system cannot be read or
  // "UCS_2D" names a tilted one. On any error the previous transform stays.
  int parseTransform(const resbuf_16* list);

  // Transforms one entity list in place. 0: done (nothing to do for the
  // identity); -1: null or empty list, no group 0, unsupported type or a
  // required group missing, the list unchanged.
  int xformEnt(resbuf_16* list);

  // Sets the transform directly; false (and nothing changed) for a singular
  // matrix.
  bool setMatrix(const GcGeMatrix3d& m);
  // Switches to collecting extents, with an empty box.
  void beginExtents();
  // The middle of the box collected so far; false when it is empty.
  bool extentsCenter(GcGePoint3d& center) const;

  // Sets scale and kind from the matrix.
  void classify();

  // The elementary steps, by kind.
  void transformPoint(double* point);
  void transformVector(double* vector);
  void scaleLength(double* value);
  void addToExtents(const GcGePoint3d& point);
  // extrusion: three doubles, replaced by the new extrusion in the general
  // kind; points and directions: three doubles each, in the entity's OCS;
  // angles: OCS angles from the plane's X axis.
  void transformOcs(double* extrusion, std::span<double* const> points,
                    std::span<double* const> directions, std::span<double* const> angles);
  // The extrusion turned as a direction (general kind only), kept unit long.
  void transformExtrusion(double* extrusion);

  int kind() const { return m_kind; }
  double scale() const { return m_scale; }
  const GcGeMatrix3d& matrix() const { return m_matrix; }

  // The state the POLYLINE lists leave for the VERTEX lists after them.
  const double* polylineExtrusion() const { return m_polylineExtrusion; }
  bool polylineIs2d() const { return m_polylineIs2d; }
  void rememberPolyline(const double* extrusion, bool is2d);

private:
  bool readUserSystem(GcGeVector3d& x, GcGeVector3d& y, GcGeVector3d& z, GcGePoint3d& origin);

  GcGeTol m_tolerance;
  GcGeMatrix3d m_matrix;
  double m_scale = 1.0;
  int m_kind = kIdentity;
  double m_polylineExtrusion[3] = {0, 0, 1};
  bool m_polylineIs2d = false;
  GcGePoint3d m_extentsLow;
  GcGePoint3d m_extentsHigh;
  bool m_extentsValid = false;
  GcGeVector3d m_ucsX;
  GcGeVector3d m_ucsY;
  GcGePoint3d m_ucsOrigin;
  bool m_ucsCached = false;
};
