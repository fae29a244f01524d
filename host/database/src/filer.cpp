#include "gcdb/GcDbDwgFiler.h"

GCRX_DEFINE_MEMBERS(GcDbDwgFiler2, GcRxObject, nullptr, nullptr)

GcDbFilerController& GcDbDwgFiler2::gcController() const {
  static GcDbFilerController controller;
  return controller;
}
