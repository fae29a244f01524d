#include "gcge/GcGeInterval.h"

#include <algorithm>
#include <cmath>

GcGeInterval::GcGeInterval(double lower, double upper, double tol) : m_tol(tol) { set(lower, upper); }

GcGeInterval::GcGeInterval(bool boundedBelow, double bound, double tol) : m_tol(tol) {
  set(boundedBelow, bound);
}

double GcGeInterval::element() const {
  if (m_boundedBelow)
    return m_lower;
  if (m_boundedAbove)
    return m_upper;
  return 0.0;
}

double GcGeInterval::length() const { return isBounded() ? m_upper - m_lower : -1.0; }

GcGeInterval& GcGeInterval::set(double lower, double upper) {
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  m_boundedBelow = m_boundedAbove = true;
  return *this;
}

GcGeInterval& GcGeInterval::set(bool boundedBelow, double bound) {
  m_boundedBelow = boundedBelow;
  m_boundedAbove = !boundedBelow;
  m_lower = m_upper = bound;
  return *this;
}

GcGeInterval& GcGeInterval::set() {
  m_boundedBelow = m_boundedAbove = false;
  m_lower = m_upper = 0.0;
  return *this;
}

GcGeInterval& GcGeInterval::setUpper(double upper) {
  m_upper = upper;
  m_boundedAbove = true;
  if (m_boundedBelow && m_lower > m_upper)
    std::swap(m_lower, m_upper);
  return *this;
}

GcGeInterval& GcGeInterval::setLower(double lower) {
  m_lower = lower;
  m_boundedBelow = true;
  if (m_boundedAbove && m_lower > m_upper)
    std::swap(m_lower, m_upper);
  return *this;
}

bool GcGeInterval::isSingleton() const { return isBounded() && m_upper - m_lower <= m_tol; }

bool GcGeInterval::contains(double value) const {
  if (m_boundedBelow && value < m_lower - m_tol)
    return false;
  if (m_boundedAbove && value > m_upper + m_tol)
    return false;
  return true;
}

bool GcGeInterval::contains(const GcGeInterval& other) const {
  if (m_boundedBelow && (!other.m_boundedBelow || other.m_lower < m_lower - m_tol))
    return false;
  if (m_boundedAbove && (!other.m_boundedAbove || other.m_upper > m_upper + m_tol))
    return false;
  return true;
}

bool GcGeInterval::isDisjoint(const GcGeInterval& other) const {
  GcGeInterval common;
  return !intersectWith(other, common);
}

bool GcGeInterval::intersectWith(const GcGeInterval& other, GcGeInterval& result) const {
  bool below = m_boundedBelow || other.m_boundedBelow;
  bool above = m_boundedAbove || other.m_boundedAbove;
  double lower = m_boundedBelow && other.m_boundedBelow ? std::max(m_lower, other.m_lower)
                 : m_boundedBelow                       ? m_lower
                                                        : other.m_lower;
  double upper = m_boundedAbove && other.m_boundedAbove ? std::min(m_upper, other.m_upper)
                 : m_boundedAbove                       ? m_upper
                                                        : other.m_upper;
  if (below && above && lower > upper + m_tol)
    return false;
  result = GcGeInterval(m_tol);
  if (below && above)
    result.set(lower, std::max(lower, upper));
  else if (below)
    result.set(true, lower);
  else if (above)
    result.set(false, upper);
  return true;
}

int GcGeInterval::subtract(const GcGeInterval& other, GcGeInterval& lInterval,
                           GcGeInterval& rInterval) const {
  GcGeInterval common;
  if (!intersectWith(other, common)) {
    lInterval = *this;
    return 1;
  }
  int count = 0;
  GcGeInterval* out[2] = {&lInterval, &rInterval};
  // The part below the common one.
  if (common.m_boundedBelow && (!m_boundedBelow || common.m_lower - m_lower > m_tol)) {
    GcGeInterval piece(m_tol);
    if (m_boundedBelow)
      piece.set(m_lower, common.m_lower);
    else
      piece.set(false, common.m_lower);
    *out[count++] = piece;
  }
  // The part above it.
  if (common.m_boundedAbove && (!m_boundedAbove || m_upper - common.m_upper > m_tol)) {
    GcGeInterval piece(m_tol);
    if (m_boundedAbove)
      piece.set(common.m_upper, m_upper);
    else
      piece.set(true, common.m_upper);
    *out[count++] = piece;
  }
  return count;
}

GcGeInterval& GcGeInterval::unionWith(const GcGeInterval& other) {
  m_boundedBelow = m_boundedBelow && other.m_boundedBelow;
  m_boundedAbove = m_boundedAbove && other.m_boundedAbove;
  m_lower = std::min(m_lower, other.m_lower);
  m_upper = std::max(m_upper, other.m_upper);
  return *this;
}

bool GcGeInterval::isEqualAtUpper(const GcGeInterval& other) const {
  if (m_boundedAbove != other.m_boundedAbove)
    return false;
  return !m_boundedAbove || std::fabs(m_upper - other.m_upper) <= m_tol;
}

bool GcGeInterval::isEqualAtUpper(double value) const {
  return m_boundedAbove && std::fabs(m_upper - value) <= m_tol;
}

bool GcGeInterval::isEqualAtLower(const GcGeInterval& other) const {
  if (m_boundedBelow != other.m_boundedBelow)
    return false;
  return !m_boundedBelow || std::fabs(m_lower - other.m_lower) <= m_tol;
}

bool GcGeInterval::isEqualAtLower(double value) const {
  return m_boundedBelow && std::fabs(m_lower - value) <= m_tol;
}

bool GcGeInterval::isPeriodicallyOn(double period, double& value) const {
  if (period <= 0.0 || !m_boundedBelow) {
    return contains(value);
  }
  double v = m_lower + std::fmod(value - m_lower, period);
  if (v < m_lower - m_tol)
    v += period;
  if (!contains(v))
    return false;
  value = v;
  return true;
}

bool GcGeInterval::operator==(const GcGeInterval& other) const {
  return isEqualAtLower(other) && isEqualAtUpper(other);
}
