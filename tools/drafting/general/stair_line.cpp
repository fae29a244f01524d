#include "drafting/general/stair_line.h"

#include <array>
#include <memory>
#include <vector>

#include "app/host_caption.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/afx/afx.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_curves.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr double kCircleRadiusMm = 100.0;
constexpr double kLegLengthMm = 200.0;
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kEighthTurn = 0.7853981633974483;
constexpr int kEnter = 5000;  // RTNONE

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

double unitsPerMetre(const Export2D* table) {
  int units = export2d::getDrawingUnits(table);
  return units > 0 ? units : 1.0;
}

void showInformation(const Export2D* table, UINT text) {
  messageBoxRes(export2d::getMainWindow(table), MAKEINTRESOURCEA(text), MB_OK | MB_ICONINFORMATION,
                hostCaption(table));
}

// A copy of the curve of a LINE of non-zero length, an ARC or CIRCLE, or an
// LWPOLYLINE; null for anything else.
GcGeCurve2d* pathCurve(const resbuf_16* data) {
  GcGeLineSeg2d line;
  if (lineFromData(line, data, nullptr, true))
    return line.copy();
  GcGeCircArc2d arc;
  if (arcFromData(arc, data))
    return arc.copy();
  GcGeCompositeCurve2d polyline;
  if (polylineFromData(polyline, data))
    return polyline.copy();
  return nullptr;
}

}  // namespace

int stairsOutputLine(const Export2D* table, GcGeCompositeCurve2d& path) {
  path.reverseParam();
  const double u = unitsPerMetre(table);
  CString layer = resourceString(172);
  entProps props(false);
  props.layer = layer.GetString();

  ltPolyline2D walk(path);
  GcGeInterval range;
  GcGePoint2d start;
  GcGePoint2d end;
  static_cast<const GcGeCurve2d&>(path).getInterval(range, start, end);
  GcGeVector2d tangent = path.evalDeriv(range.lowerBound(), 1);
  tangent.normalize();
  tangent *= u * kLegLengthMm / 1000.0;

  GcGeCircArc2d circle(end, u * kCircleRadiusMm / 1000.0);
  ltEnt2DArray out;
  bool removed = false;
  walk.trimBy(circle, out, false, &removed, nullptr, nullptr);
  out.append(new ltArc2D(circle));
  tangent.rotateBy(kEighthTurn);
  out.append(new ltAbscissa2D(GcGeLineSeg2d(start, start + tangent)));
  tangent.rotateBy(-kQuarterTurn);
  out.append(new ltAbscissa2D(GcGeLineSeg2d(start, start + tangent)));

  export2d::DXF_HEADER_BIN(table);
  for (int i = 0; i < out.length(); ++i) {
    out[i]->setProps(props);
    if (resbuf_16* data = out[i]->getData(kLtDataRebuild))
      export2d::alt_entmake_bin(table, data);
  }
  deleteLtEnts(out);
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

int stairsLineByCurves(const Export2D* table) {
  geTolScope tolerances(unitsPerMetre(table));
  CString prompt = resourceString(101);
  if (export2d::selectEntities(table, prompt.GetString(), 2, 0) != RTNORM ||
      export2d::selectEntities(table, "", 0, 4) != RTNORM)
    return -1;

  GcGeCurve2dPtrArray curves;
  std::vector<resbuf_16*> kept;  // the data of the curves taken
  export2d::DXF_HEADER_BIN(table);
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
    if (GcGeCurve2d* curve = pathCurve(data)) {
      curves.append(curve);
      kept.push_back(rbCopy(data));
    } else {
      export2d::alt_entmake_bin(table, data);
    }
  }
  explodeCurves(curves);
  chainCurves(curves, 1, 0);

  int result = 0;
  if (curves.length() != 1) {
    // The curves taken go back as they were, beside what the builder
    // already hands back.
    for (resbuf_16* data : kept)
      export2d::alt_entmake_bin(table, data);
    export2d::DXF_EOF_BIN(table, 1);
    showInformation(table, curves.isEmpty() ? 170 : 171);
    result = -1;
  } else {
    export2d::DXF_EOF_BIN(table, 1);
    if (table && table->NewSelectionBuffer)
      table->NewSelectionBuffer();
    GcGeCurve2d* chain = curves[0];
    std::unique_ptr<GcGeCompositeCurve2d> path;
    if (chain->type() == GcGe::kCompositeCrv2d) {
      path.reset(static_cast<GcGeCompositeCurve2d*>(chain));
    } else {
      GcGeCurve2dPtrArray one;
      one.append(chain);
      path.reset(new GcGeCompositeCurve2d(one));
    }
    curves.setLogicalLength(0);
    stairsOutputLine(table, *path);
  }
  deleteCurves(curves);
  for (resbuf_16* data : kept)
    rbFree(data);
  return result;
}

int stairsLineByPoints(const Export2D* table) {
  geTolScope tolerances(unitsPerMetre(table));
  CString first = resourceString(175);
  CString next = resourceString(111);
  std::vector<GcGePoint2d> points;
  double user[3];
  if (export2d::getPoint(table, nullptr, first.GetString(), user) != RTNORM)
    return 0;
  std::vector<std::array<double, 3>> picked{{user[0], user[1], user[2]}};
  for (;;) {
    double point[3];
    int rc = export2d::getPoint(table, picked.back().data(), next.GetString(), point);
    if (rc == RTNORM) {
      picked.push_back({point[0], point[1], point[2]});
      continue;
    }
    if (rc == kEnter && picked.size() >= 2)
      break;
    return 0;
  }
  for (auto& p : picked) {
    if (export2d::ucsToWcs(table, p.data(), 0) != RTNORM)
      return 0;
    points.emplace_back(p[0], p[1]);
  }
  GcGeCurve2dPtrArray segments;
  for (std::size_t i = 1; i < points.size(); ++i)
    if (!points[i - 1].isEqualTo(points[i]))
      segments.append(new GcGeLineSeg2d(points[i - 1], points[i]));
  if (segments.isEmpty())
    return 0;
  GcGeCompositeCurve2d path(segments);
  stairsOutputLine(table, path);
  return 0;
}
