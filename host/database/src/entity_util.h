// Helpers of the entity classes: reading and writing typed values in the
// group data, object coordinates, and walking sub-entities.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbGroups.h"
#include "stub.h"

namespace vl::db {

constexpr double kPi = 3.14159265358979323846;

// The creation function of a runtime class.
template <class T>
GcRxObject* make() {
  return new T;
}

inline GcGePoint3d pointIn(const GroupList& g, std::string_view marker, int code,
                           GcGePoint3d fallback = GcGePoint3d()) {
  int i = g.findIn(marker, code);
  if (i < 0 || g[i].type() != GroupType::Point) return fallback;
  const double* p = g[i].asPoint();
  return {p[0], p[1], p[2]};
}

inline GcGeVector3d vectorIn(const GroupList& g, std::string_view marker, int code,
                             GcGeVector3d fallback) {
  int i = g.findIn(marker, code);
  if (i < 0 || g[i].type() != GroupType::Point) return fallback;
  const double* p = g[i].asPoint();
  return {p[0], p[1], p[2]};
}

inline double realIn(const GroupList& g, std::string_view marker, int code, double fallback = 0.0) {
  int i = g.findIn(marker, code);
  return i < 0 ? fallback : g[i].asReal();
}

inline std::int64_t intIn(const GroupList& g, std::string_view marker, int code,
                          std::int64_t fallback = 0) {
  int i = g.findIn(marker, code);
  return i < 0 ? fallback : g[i].asInt();
}

inline std::string_view stringIn(const GroupList& g, std::string_view marker, int code) {
  int i = g.findIn(marker, code);
  return i < 0 ? std::string_view() : g[i].asString();
}

inline void setPointIn(GroupList& g, std::string_view marker, int code, const GcGePoint3d& p) {
  g.set(marker, Group::point(code, p.x, p.y, p.z));
}
inline void setVectorIn(GroupList& g, std::string_view marker, int code, const GcGeVector3d& v) {
  g.set(marker, Group::point(code, v.x, v.y, v.z));
}
inline void setRealIn(GroupList& g, std::string_view marker, int code, double v) {
  g.set(marker, Group::real(code, v));
}
inline void setInt16In(GroupList& g, std::string_view marker, int code, int v) {
  g.set(marker, Group::int16(code, v));
}
inline void setStringIn(GroupList& g, std::string_view marker, int code, std::string_view v) {
  g.set(marker, Group::string(code, v));
}

// The extrusion group 210 of a section, (0, 0, 1) when absent.
inline GcGeVector3d normalIn(const GroupList& g, std::string_view marker) {
  return vectorIn(g, marker, 210, GcGeVector3d(0, 0, 1));
}
// Sets 210, or removes it when the normal is (0, 0, 1) and it was absent.
void setNormalIn(GroupList& g, std::string_view marker, const GcGeVector3d& n);

// Object coordinates of an extrusion.
GcGeMatrix3d ocsToWorld(const GcGeVector3d& normal);
GcGeMatrix3d worldToOcs(const GcGeVector3d& normal);

// The angle, in the plane of the new normal, of a direction given by an
// angle in the plane of the old normal, after the transform.
double transformAngle(double angle, const GcGeVector3d& normal, const GcGeMatrix3d& xform,
                      const GcGeVector3d& newNormal);
// The scale of lengths in the plane of the normal under the transform, or
// a negative value when the transform scales that plane non-uniformly.
double planeScale(const GcGeVector3d& normal, const GcGeMatrix3d& xform);
// The scales a transform gives an entity's own axes in the plane of the
// normal: along the direction at `angle` and across it. False when the
// axes do not stay at right angles (a skew the entity cannot take) or one
// collapses.
bool axisScales(const GcGeVector3d& normal, double angle, const GcGeMatrix3d& xform, double& along,
                double& across);

// Calls fn for each sub-entity (attribute, vertex, SEQEND) of an entity,
// in the database or pending.
template <class Fn>
void forEachSubEntity(GcDbEntity* e, Fn fn) {
  auto each = [&](std::vector<Stub*>& subs, vl::db::Stub* seqend, std::vector<GcDbEntity*>& pending) {
    for (Stub* s : subs)
      if (s->object) fn(static_cast<GcDbEntity*>(s->object));
    if (seqend && seqend->object) fn(static_cast<GcDbEntity*>(seqend->object));
    for (GcDbEntity* p : pending) fn(p);
  };
  if (auto* ref = GcDbBlockReference::cast(e))
    each(ref->subEntities(), ref->sequenceEnd(), ref->pendingSubEntities());
  else if (auto* pl = GcDb2dPolyline::cast(e))
    each(pl->subEntities(), pl->sequenceEnd(), pl->pendingSubEntities());
}

class DatabaseImpl;

// Adds a sub-entity (an attribute, a vertex) of an owner that is in a
// database: the sub-entity takes the owner's layer unless it has its own,
// follows the owner's earlier sub-entities and gets the SEQEND made on the
// first one. Returns the sub-entity's stub.
Stub* addSubEntity(DatabaseImpl* db, Stub* owner, Stub* ownerLayer, GcDbEntity* sub,
                   std::vector<Stub*>& subs, Stub*& seqend);

}  // namespace vl::db
