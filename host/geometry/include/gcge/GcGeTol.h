// Geometric tolerances and the global context tolerance.
//
// equalPoint is the distance within which two points count as one;
// equalVector is the tolerance of vector comparisons: two vectors are equal
// when their difference is at most equalVector long, parallel when the sine
// of the angle between them is at most equalVector.
#pragma once

class IcGeTol {
public:
  IcGeTol() = default;
  IcGeTol(double equalPoint, double equalVector)
      : m_equalPoint(equalPoint), m_equalVector(equalVector) {}

  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  void setEqualPoint(double value) { m_equalPoint = value; }
  void setEqualVector(double value) { m_equalVector = value; }

private:
  double m_equalPoint = 1e-10;
  double m_equalVector = 1e-12;
};

// The bridge's tolerance class; a plain IcGeTol under the bridge's name.
class GcGeTol : public IcGeTol {
public:
  using IcGeTol::IcGeTol;
  GcGeTol() = default;
  GcGeTol(const IcGeTol& tol) : IcGeTol(tol) {}
};

// Process-wide geometry context. gTol is the default tolerance of every
// operation that takes one; code that needs another one for a while saves
// it, sets its own and restores it afterwards. It is one object for the
// host and every module, as the library is one shared object.
struct GcGeContext {
  static GcGeTol gTol;
};
