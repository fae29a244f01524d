#include "gcge/GcGeBoundBlock2d.h"

#include <algorithm>

GcGePoint2d GcGeBoundBlock2d::center() const {
  return {0.5 * (m_min.x + m_max.x), 0.5 * (m_min.y + m_max.y)};
}

GcGeBoundBlock2d& GcGeBoundBlock2d::set(const GcGePoint2d& p1, const GcGePoint2d& p2) {
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
  return *this;
}

GcGeBoundBlock2d& GcGeBoundBlock2d::extend(const GcGePoint2d& point) {
  m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y));
  m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y));
  return *this;
}

GcGeBoundBlock2d& GcGeBoundBlock2d::extend(const GcGeBoundBlock2d& box) {
  extend(box.m_min);
  return extend(box.m_max);
}

GcGeBoundBlock2d& GcGeBoundBlock2d::swell(double distance) {
  GcGePoint2d c = center();
  m_min.set(std::min(c.x, m_min.x - distance), std::min(c.y, m_min.y - distance));
  m_max.set(std::max(c.x, m_max.x + distance), std::max(c.y, m_max.y + distance));
  return *this;
}

bool GcGeBoundBlock2d::contains(const GcGePoint2d& point, const GcGeTol& tol) const {
  double t = tol.equalPoint();
  return point.x >= m_min.x - t && point.x <= m_max.x + t && point.y >= m_min.y - t &&
         point.y <= m_max.y + t;
}

bool GcGeBoundBlock2d::isDisjoint(const GcGeBoundBlock2d& box, const GcGeTol& tol) const {
  double t = tol.equalPoint();
  return box.m_min.x > m_max.x + t || box.m_max.x < m_min.x - t || box.m_min.y > m_max.y + t ||
         box.m_max.y < m_min.y - t;
}
