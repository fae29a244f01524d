#include "drafting/entity_lengths.h"

#include <cstring>
#include <memory>

#include "app/host_caption.h"
#include "gcdb/gds.h"
#include "platform/afx/afx.h"
#include "shared/controls/message_box_res.h"
#include "shared/controls/message_dlg.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"

namespace {

constexpr int kDefaultPrecision = 3;

struct lengthSum {
  double total = 0.0;
  bool skippedSpline = false;
};

// The length of a bounded curve over its parameter interval, 0 for an
// unbounded one or an entity that is no curve.
double curveLength(const resbuf_16* data) {
  GcGeCurve2d* made = nullptr;
  if (!curveFromData(made, data))
    return 0.0;
  std::unique_ptr<GcGeCurve2d> curve(made);
  GcGeInterval range(1e-12);
  curve->getInterval(range);
  if (!range.isBounded())
    return 0.0;
  return curve->length(range.lowerBound(), range.upperBound(), GcGeContext::gTol.equalPoint());
}

lengthSum addUpBuffer(const Export2D* table) {
  lengthSum sum;
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data;
       data = export2d::alt_entnext(table, 0)) {
    if (std::strcmp(entityType(data), "SPLINE") == 0)
      sum.skippedSpline = true;
    else
      sum.total += curveLength(data);
  }
  return sum;
}

int linearPrecision(const Export2D* table) {
  const resbuf_16* value =
      table && table->GetVarRb ? table->GetVarRb("LUPREC", RTSHORT) : nullptr;
  return value && value->restype == RTSHORT ? value->resval.rint : kDefaultPrecision;
}

CString formatLength(double value, int precision) {
  CString text;
  text.Format("%.*f", precision, value);
  return text;
}

CString resourceString(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

int listEntityLengths(const Export2D* table) {
  // A table without the units slot answers 0: the drawing is taken as one
  // in metres rather than dividing by nothing.
  int unitsPerMetre = export2d::getDrawingUnits(table);
  if (unitsPerMetre <= 0)
    unitsPerMetre = 1;
  geTolScope tolerances(unitsPerMetre);

  CString prompt = resourceString(627);
  if (export2d::selectEntities(table, prompt.GetString(), 2, 0) != RTNORM)
    return -1;
  if (export2d::selectEntities(table, "", 0, 3) != RTNORM)
    return -1;

  lengthSum sum = addUpBuffer(table);
  HWND mainWindow = export2d::getMainWindow(table);
  if (sum.skippedSpline)
    messageBoxRes(mainWindow, MAKEINTRESOURCEA(628), MB_OK | MB_ICONINFORMATION, hostCaption(table));

  int precision = linearPrecision(table);
  messageDlg result(CWnd::FromHandle(mainWindow));
  result.setCaption(hostCaption(table));
  result.setPair(0, resourceString(577).GetString(), formatLength(sum.total, precision).GetString());
  result.setPair(1, resourceString(588).GetString(),
                 formatLength(sum.total / unitsPerMetre, precision).GetString());
  result.DoModal();
  return 0;
}
