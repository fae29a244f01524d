// A parameter interval, bounded or unbounded on either side.
//
// Its tolerance (1e-12 unless given) decides when two bounds are equal and
// when a value lies on the interval; it is absolute, in parameter units.
#pragma once

class GcGeInterval {
public:
  // Unbounded on both sides.
  explicit GcGeInterval(double tol = 1e-12) : m_tol(tol) {}
  GcGeInterval(double lower, double upper, double tol = 1e-12);
  // Bounded below (boundedBelow true) or above by the bound only.
  GcGeInterval(bool boundedBelow, double bound, double tol = 1e-12);

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  // A value inside the interval: the lower bound, else the upper, else 0.
  double element() const;
  void getBounds(double& lower, double& upper) const { lower = m_lower; upper = m_upper; }
  // -1 for an unbounded interval.
  double length() const;
  double tolerance() const { return m_tol; }

  GcGeInterval& set(double lower, double upper);
  GcGeInterval& set(bool boundedBelow, double bound);
  GcGeInterval& set(); // unbounded
  GcGeInterval& setUpper(double upper);
  GcGeInterval& setLower(double lower);
  GcGeInterval& setTolerance(double tol) { m_tol = tol; return *this; }

  bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isUnBounded() const { return !m_boundedBelow && !m_boundedAbove; }
  bool isSingleton() const;

  bool contains(double value) const;
  bool contains(const GcGeInterval& other) const;
  bool isDisjoint(const GcGeInterval& other) const;
  // The common part; false when there is none (touching bounds give a
  // singleton).
  bool intersectWith(const GcGeInterval& other, GcGeInterval& result) const;
  // This interval less the other: 0, 1 or 2 pieces, the lower one in
  // lInterval. Pieces no longer than the tolerance are dropped.
  int subtract(const GcGeInterval& other, GcGeInterval& lInterval, GcGeInterval& rInterval) const;
  // The smallest interval holding both.
  GcGeInterval& unionWith(const GcGeInterval& other);

  bool isEqualAtUpper(const GcGeInterval& other) const;
  bool isEqualAtUpper(double value) const;
  bool isEqualAtLower(const GcGeInterval& other) const;
  bool isEqualAtLower(double value) const;
  // Moves value by whole periods into the interval; false when none fits.
  bool isPeriodicallyOn(double period, double& value) const;

  bool operator==(const GcGeInterval& other) const;
  bool operator!=(const GcGeInterval& other) const { return !(*this == other); }

private:
  double m_lower = 0.0;
  double m_upper = 0.0;
  bool m_boundedBelow = false;
  bool m_boundedAbove = false;
  double m_tol;
};
