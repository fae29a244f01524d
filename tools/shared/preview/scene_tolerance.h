// The scene tolerance (equal point: the scene's tolerance, equal vector 0)
// as the bridge's global tolerance for a scope, the previous one restored
// on every exit.
#pragma once

#include "gcge/GcGeTol.h"

class previewSceneTolerance {
 public:
  explicit previewSceneTolerance(double equalPoint) : saved_(GcGeContext::gTol) {
    GcGeContext::gTol = GcGeTol(equalPoint, 0);
  }
  ~previewSceneTolerance() { GcGeContext::gTol = saved_; }
  previewSceneTolerance(const previewSceneTolerance&) = delete;
  previewSceneTolerance& operator=(const previewSceneTolerance&) = delete;

 private:
  GcGeTol saved_;
};
