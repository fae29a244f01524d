#include "drafting/general/geometry_edits.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <strings.h>

#include "app/host_caption.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "platform/afx/afx.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_ent.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kOneDegree = 0.017453292519943295;
constexpr double kHalfDegree = 0.008726646259971648;

constexpr int kSelectKept = 2;
constexpr int kPickOne = 1;
constexpr int kToBuffer = 0;
constexpr int kActionKeep = 0;
constexpr int kActionAdd = 2;
constexpr int kActionErasing = 4;

resbuf_16* g_lastHatch = nullptr;

double unitsOr(const Export2D* table, double fallback) {
  int units = export2d::getDrawingUnits(table);
  return units > 0 ? units : fallback;
}

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

bool select(const Export2D* table, UINT prompt, int mode, int action) {
  CString text = prompt ? resourceString(prompt) : CString();
  return export2d::selectEntities(table, text.GetString(), mode, action) == RTNORM;
}

void setFilter(const Export2D* table, const char* types) {
  if (!table || !table->SetSelectionFilter)
    return;
  if (!types) {
    table->SetSelectionFilter(nullptr);
    return;
  }
  resbuf_16* filter = rbList(nullptr, 0, types, kRbEnd);
  table->SetSelectionFilter(filter);
  rbFree(filter);
}

bool subclassIs(const resbuf_16* data, const char* marker) {
  for (const resbuf_16* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 100 && rb->resval.rstring && strcasecmp(rb->resval.rstring, marker) == 0)
      return true;
  return false;
}

bool firstTypeIs(const resbuf_16* data, const char* type) {
  const resbuf_16* rb = rbFind(data, 0);
  return rb && rb->resval.rstring && strcasecmp(rb->resval.rstring, type) == 0;
}

double* pointOf(resbuf_16* data, int code) {
  resbuf_16* rb = rbFind(data, code);
  return rb ? rb->resval.rpoint : nullptr;
}

}  // namespace

void releaseSolidHatch() {
  if (g_lastHatch)
    rbFree(g_lastHatch);
  g_lastHatch = nullptr;
}

resbuf_16* solidHatchOfChains(const Export2D* table, const resbuf_16* const* chains, unsigned count) {
  geTolScope tolerances(table ? unitsOr(table, 0.0) : 0.0);
  releaseSolidHatch();
  if (!chains || count == 0)
    return nullptr;

  entProps props(false);
  GcGeCurve2dPtrArray curves;
  for (unsigned i = 0; i < count; ++i) {
    GcGeCurve2d* curve = nullptr;
    if (curveFromData(curve, chains[i], i == 0 ? &props : nullptr) && curve)
      curves.append(curve);
  }
  if (curves.isEmpty())
    return nullptr;

  chainCurves(curves, 0, 0);
  GcGeCurve2dPtrArray loops;
  for (int i = 0; i < curves.length(); ++i) {
    GcGeCurve2d* chain = curves[i];
    if (chain->type() != GcGe::kCompositeCrv2d) {
      GcGeCurve2dPtrArray one;
      one.append(chain);
      chain = new GcGeCompositeCurve2d(one);
    }
    if (chain->isClosed())
      loops.append(chain);
    else
      delete chain;
  }
  if (loops.isEmpty()) {
    MessageBoxA(export2d::getMainWindow(table), "Unable to create hatch", nullptr, MB_OK | MB_ICONERROR);
    return nullptr;
  }
  g_lastHatch = entBuilder2D::hatch(props, loops.asArrayPtr(), loops.length());
  for (int i = 0; i < loops.length(); ++i)
    delete loops[i];
  return g_lastHatch;
}

int alignDimensions(const Export2D* table) {
  geTolScope tolerances(unitsOr(table, 1.0));
  if (!select(table, 586, kPickOne, kActionKeep) || !select(table, 585, kSelectKept, kActionAdd) ||
      !select(table, 0, kToBuffer, kActionErasing))
    return -1;

  export2d::DXF_HEADER_BIN(table);
  bool haveReference = false;
  double reference = 0.0;
  GcGePoint2d referencePoint;
  bool notAligned = false;
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
    // A rotated dimension carries the aligned marker too; only a truly
    // aligned one is moved.
    if (!firstTypeIs(data, "DIMENSION") || !subclassIs(data, "AcDbAlignedDimension") ||
        subclassIs(data, "AcDbRotatedDimension")) {
      export2d::alt_entmake_bin(table, data);
      continue;
    }
    resbuf_16* copy = rbCopy(data);
    double* line = pointOf(copy, 10);
    double* text = pointOf(copy, 11);
    double* first = pointOf(copy, 13);
    double* second = pointOf(copy, 14);
    if (!line || !text || !first || !second) {
      VL_ASSERT_REPORT_NARROW("DIM_ALIGN");
      export2d::alt_entmake_bin(table, data);
      rbFree(copy);
      continue;
    }
    double t = std::atan2(line[1] - second[1], line[0] - second[0]) + kHalfPi;
    if (!haveReference) {
      haveReference = true;
      reference = t;
      referencePoint.set(line[0], line[1]);
      export2d::alt_entmake_bin(table, data);
      rbFree(copy);
      continue;
    }
    while (reference > t + kPi - kOneDegree)
      t += kPi;
    while (reference < t - kPi + kOneDegree)
      t -= kPi;
    bool parallel = reference > t - kHalfDegree && reference < t + kHalfDegree;
    bool moved = false;
    if (parallel) {
      // The reference's dimension line against this one's extension
      // direction through its own point 10.
      GcGeVector2d a(std::cos(reference), std::sin(reference));
      GcGeVector2d b(std::cos(t + kHalfPi), std::sin(t + kHalfPi));
      double cross = a.x * b.y - a.y * b.x;
      if (std::fabs(cross) > GcGeContext::gTol.equalVector()) {
        GcGeVector2d w(line[0] - referencePoint.x, line[1] - referencePoint.y);
        double s = (w.x * b.y - w.y * b.x) / cross;
        GcGePoint2d meet = referencePoint + a * s;
        double dx = meet.x - line[0];
        double dy = meet.y - line[1];
        line[0] = meet.x;
        line[1] = meet.y;
        text[0] += dx;
        text[1] += dy;
        export2d::alt_entmake_bin(table, copy);
        moved = true;
      }
    } else {
      notAligned = true;
    }
    if (!moved)
      export2d::alt_entmake_bin(table, data);
    rbFree(copy);
  }
  export2d::DXF_EOF_BIN(table, 1);
  if (notAligned)
    messageBoxRes(export2d::getMainWindow(table), MAKEINTRESOURCEA(603), MB_OK | MB_ICONINFORMATION,
                  hostCaption(table));
  return 0;
}

int updateDimensionBase(const Export2D* table) {
  if (!select(table, 624, kSelectKept, kActionKeep) || !select(table, 0, kToBuffer, kActionErasing))
    return -1;
  // The world X axis seen from the current UCS.
  double axis[3] = {1.0, 0.0, 0.0};
  export2d::ucsToWcs(table, axis, 1);
  const double h = 6.283185307179586 - std::atan2(axis[1], axis[0]);

  export2d::DXF_HEADER_BIN(table);
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
    if (!firstTypeIs(data, "DIMENSION")) {
      export2d::alt_entmake_bin(table, data);
      continue;
    }
    resbuf_16* copy = rbCopy(data);
    if (resbuf_16* direction = rbFind(copy, 51)) {
      direction->resval.rreal = h;
    } else if (resbuf_16* after = rbFind(copy, 71)) {
      while (after->rbnext && after->rbnext->restype >= 41 && after->rbnext->restype <= 79)
        after = after->rbnext;
      if (resbuf_16* entry = rbList(nullptr, 51, h, kRbEnd)) {
        entry->rbnext = after->rbnext;
        after->rbnext = entry;
      }
    }
    export2d::alt_entmake_bin(table, copy);
    rbFree(copy);
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

int reverseCurves(const Export2D* table) {
  geTolScope tolerances(unitsOr(table, 1.0));
  setFilter(table, "LWPOLYLINE,LINE");
  if (!select(table, 117, kSelectKept, kActionKeep) || !select(table, 0, kToBuffer, kActionErasing)) {
    setFilter(table, nullptr);
    return -1;
  }
  setFilter(table, nullptr);

  export2d::DXF_HEADER_BIN(table);
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
    std::unique_ptr<ltEnt2D> ent(ltEnt2D::createBasic(data));
    if (!ent) {
      export2d::alt_entmake_bin(table, data);
      continue;
    }
    const resbuf_16* made = nullptr;
    if (ent->kind() == kLtPolyline) {
      const resbuf_16* extrusion = rbFind(data, 210);
      // A polyline drawn from below keeps its direction, and its data as
      // they are: a rebuild would write its world vertices into its own
      // (mirrored) system.
      if (!(extrusion && extrusion->resval.rpoint[2] < 0.0) && ent->reverse())
        made = ent->getData(kLtDataRebuild);
    } else if (ent->reverse()) {
      made = ent->getData(kLtDataRebuild);
    }
    export2d::alt_entmake_bin(table, made ? made : data);
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}
