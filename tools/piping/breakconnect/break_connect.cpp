#include "piping/breakconnect/break_connect.h"

#include <memory>
#include <string>
#include <strings.h>

#include "app/ucs_matrices.h"
#include "insulation/path_overlap.h"
#include "platform/afx/afx.h"
#include "resbuf/chain.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

enum : UINT {
  kPromptFirst = 110,
  kPromptSecond = 137,
  kMarkerLayer = 610,
};

constexpr int kToBuffer = 0, kAlongPoints = 8;
constexpr int kActionKeep = 0, kActionErasing = 4;

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// Owns the curves of an array.
struct curveList {
  GcGeCurve2dPtrArray list;
  curveList() = default;
  curveList(const curveList&) = delete;
  curveList& operator=(const curveList&) = delete;
  ~curveList() { deleteCurves(list); }
};

void queueBuilt(const Export2D* table, resbuf_16* made) {
  if (made)
    export2d::alt_entmake_bin(table, made);
  rbFree(made);
}

// The host's last point, when it has one.
bool lastPoint(const Export2D* table, GcGePoint2d& point) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb("LASTPOINT", RTPOINT) : nullptr;
  if (!value || (value->restype != RTPOINT && value->restype != RT3DPOINT))
    return false;
  point.set(value->resval.rpoint[0], value->resval.rpoint[1]);
  return true;
}

// The selection list of the stretch: both points (user coordinates).
resbuf_16* stretchPoints(const double first[3], const double second[3]) {
  resbuf_16* head = nullptr;
  resbuf_16** link = &head;
  for (const double* p : {first, second}) {
    resbuf_16* rb = newResbufA();
    if (!rb)
      break;
    rb->restype = RT3DPOINT;
    for (int i = 0; i < 3; ++i)
      rb->resval.rpoint[i] = p[i];
    *link = rb;
    link = &rb->rbnext;
  }
  return head;
}

bool isSplittable(const resbuf_16* data) {
  const resbuf_16* type = rbFind(data, 0);
  return type && type->resval.rstring &&
         (strcasecmp(type->resval.rstring, "LINE") == 0 ||
          strcasecmp(type->resval.rstring, "LWPOLYLINE") == 0);
}

// One entity of the selection buffer: queued again as it is, or its parts
// off the stretch queued in its place.
void breakEntity(const Export2D* table, const resbuf_16* data, const GcGePoint2dArray& stretch) {
  GcGeCurve2d* read = nullptr;
  entProps props;
  if (!isSplittable(data) || !curveFromData(read, data, &props) || !read) {
    delete read;
    export2d::alt_entmake_bin(table, data);
    return;
  }
  std::unique_ptr<GcGeCurve2d> curve(read);
  curveList pieces, onStretch, offStretch;
  pieces.list.append(curve->copy());
  explodeCurves(pieces.list);
  insulation::pathCoverage coverage;
  insulation::startPathCoverage(stretch, coverage);
  insulation::splitCurvesByPathOverlap(pieces.list, stretch, onStretch.list, offStretch.list, coverage);
  if (onStretch.list.length() == 0) {
    export2d::alt_entmake_bin(table, data);
    return;
  }
  chainCurves(offStretch.list);
  for (GcGeCurve2d* rest : offStretch.list)
    queueBuilt(table, entBuilder2D::curve(props, *rest));
}

}  // namespace

int breakConnectPass(const Export2D* table) {
  const int units = export2d::getDrawingUnits(table);
  geTolScope tolerances(units > 0 ? units : 1);
  updateUcsMatrices(table);
  CString promptFirst = resourceString(kPromptFirst), promptSecond = resourceString(kPromptSecond);

  GcGePoint2d last;
  const bool haveLast = lastPoint(table, last);
  double first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
  if (export2d::getPoint(table, nullptr, promptFirst.GetString(), first) != RTNORM)
    return -1;
  if (table && table->isLtHost && haveLast && GcGePoint2d(first[0], first[1]).isEqualTo(last))
    return -1;
  if (export2d::getPoint(table, first, promptSecond.GetString(), second) != RTNORM)
    return -1;

  GcGePoint2dArray stretch;
  for (const double* p : {first, second}) {
    GcGePoint2d world(p[0], p[1]);
    stretch.append(world.transformBy(ucsToWcsMatrix()));
  }

  resbuf_16* points = stretchPoints(first, second);
  const bool selected = points &&
                        export2d::selectEntities(table, points, kAlongPoints, kActionKeep) == RTNORM &&
                        export2d::selectEntities(table, nullptr, kToBuffer, kActionErasing) == RTNORM;
  freeResbufA(points, false);
  export2d::DXF_HEADER_BIN(table);
  if (selected)
    for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0))
      breakEntity(table, data, stretch);

  CString layer = resourceString(kMarkerLayer);
  entProps marker;
  marker.layer = layer.GetString();
  queueBuilt(table, entBuilder2D::line(marker, stretch[0], stretch[1]));
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

int breakConnectCommand(const Export2D* table) {
  for (;;)
    if (int result = breakConnectPass(table); result < 0)
      return result;
}
