#include "entity_util.h"

#include <cmath>
#include <numbers>

#include "database_impl.h"
#include "gcdb/GcDbTransactionManager.h"

namespace vl::db {

void setNormalIn(GroupList& g, std::string_view marker, const GcGeVector3d& n) {
  int i = g.findIn(marker, 210);
  if (i < 0 && std::abs(n.x) < 1e-14 && std::abs(n.y) < 1e-14 && std::abs(n.z - 1) < 1e-14) return;
  g.set(marker, Group::point(210, n.x, n.y, n.z));
}

GcGeMatrix3d ocsToWorld(const GcGeVector3d& normal) {
  GcGeMatrix3d m;
  m.setToPlaneToWorld(normal);
  return m;
}

GcGeMatrix3d worldToOcs(const GcGeVector3d& normal) {
  GcGeMatrix3d m;
  m.setToWorldToPlane(normal);
  return m;
}

double transformAngle(double angle, const GcGeVector3d& normal, const GcGeMatrix3d& xform,
                      const GcGeVector3d& newNormal) {
  GcGeVector3d dir(std::cos(angle), std::sin(angle), 0);
  dir.transformBy(ocsToWorld(normal));
  dir.transformBy(xform);
  dir.transformBy(worldToOcs(newNormal));
  double a = std::atan2(dir.y, dir.x);
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

bool axisScales(const GcGeVector3d& normal, double angle, const GcGeMatrix3d& xform, double& along,
                double& across) {
  GcGeMatrix3d p = ocsToWorld(normal);
  GcGeVector3d x(std::cos(angle), std::sin(angle), 0), y(-std::sin(angle), std::cos(angle), 0);
  x.transformBy(p);
  y.transformBy(p);
  x.transformBy(xform);
  y.transformBy(xform);
  along = x.length();
  across = y.length();
  if (along == 0 || across == 0) return false;
  return std::abs(x.dotProduct(y)) <= 1e-9 * along * across;
}

double planeScale(const GcGeVector3d& normal, const GcGeMatrix3d& xform) {
  GcGeMatrix3d p = ocsToWorld(normal);
  GcGeVector3d x(1, 0, 0), y(0, 1, 0);
  x.transformBy(p);
  y.transformBy(p);
  x.transformBy(xform);
  y.transformBy(xform);
  double lx = x.length(), ly = y.length();
  if (lx == 0 || ly == 0) return -1;
  if (std::abs(lx - ly) > 1e-9 * std::max(lx, ly)) return -1;
  if (std::abs(x.dotProduct(y)) > 1e-9 * lx * ly) return -1;
  return lx;
}

Stub* addSubEntity(DatabaseImpl* db, Stub* owner, Stub* ownerLayer, GcDbEntity* sub,
                   std::vector<Stub*>& subs, Stub*& seqend) {
  if (!(sub->propertiesSet() & GcDbEntity::kLayerSet)) {
    sub->setLayerStub(ownerLayer);
    sub->setPropertiesSet(sub->propertiesSet() | GcDbEntity::kLayerSet);
  }
  Stub* s = db->addObject(sub, owner);
  subs.push_back(s);
  if (!seqend) {
    auto* end = new GcDbSequenceEnd;
    end->setLayerStub(ownerLayer);
    seqend = db->addObject(end, owner);
    end->settle();
  }
  db->transactions->added(s);
  db->notifyAppended(sub);
  return s;
}

}  // namespace vl::db
