// A scope over the module's geometry tolerances: the working tolerance is
// the process-wide GcGeContext::gTol, the fine one a thousandth of it. Both
// are set for the life of the scope and restored when it ends.
#pragma once

#include "gcge/GcGeTol.h"

class geTolScope {
public:
  // From the drawing units per metre n: equal point n * 1e-6, equal vector
  // n * 1e-8 (fine: n * 1e-9, n * 1e-11).
  explicit geTolScope(double unitsPerMetre);
  // Explicit working values; the fine ones are a thousandth of them.
  geTolScope(double equalPoint, double equalVector);
  ~geTolScope();
  geTolScope(const geTolScope&) = delete;
  geTolScope& operator=(const geTolScope&) = delete;

  // The fine tolerance in force (a thousandth of the working one unless a
  // scope set it otherwise).
  static const GcGeTol& fineTol() { return s_fine; }

private:
  void apply(double equalPoint, double equalVector);

  GcGeTol m_savedWorking;
  GcGeTol m_savedFine;
  static GcGeTol s_fine;
};
