#include "shared/geometry/tol_scope.h"

GcGeTol geTolScope::s_fine{1e-13, 1e-15};

geTolScope::geTolScope(double unitsPerMetre)
    : m_savedWorking(GcGeContext::gTol), m_savedFine(s_fine) {
  apply(unitsPerMetre * 1e-6, unitsPerMetre * 1e-8);
}

geTolScope::geTolScope(double equalPoint, double equalVector)
    : m_savedWorking(GcGeContext::gTol), m_savedFine(s_fine) {
  apply(equalPoint, equalVector);
}

geTolScope::~geTolScope() {
  GcGeContext::gTol = m_savedWorking;
  s_fine = m_savedFine;
}

void geTolScope::apply(double equalPoint, double equalVector) {
  GcGeContext::gTol = GcGeTol(equalPoint, equalVector);
  s_fine = GcGeTol(equalPoint * 0.001, equalVector * 0.001);
}
