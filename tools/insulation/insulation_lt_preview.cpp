// The line-type side of the insulation preview (lts_data::renderLType).
#include <cmath>

#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "insulation/insulation_dlg.h"
#include "insulation/linetype_layout.h"
#include "shared/geometry/curve_array.h"
#include "table/export2d_calls.h"

namespace {

void logEvent(const Export2D* table, unsigned severity, int subCode, const char* text) {
  if (table && table->WriteLogEvent) table->WriteLogEvent(severity, 6, subCode, 1, text);
}

void showEmpty(insulationPreview& preview) {
  GcGeCurve2dPtrArray none;
  preview.setContent(none, 0, 0, true);
  if (preview.m_hWnd) preview.Invalidate();
}

// A bar as wide as the strip over a dash: start - h, start + h, end + h,
// end - h, closed.
GcGeCurve2d* barOver(const GcGeLineSeg2d& dash, double stripWidth) {
  GcGeVector2d h(stripWidth / 2, 0);
  GcGePoint2d a = dash.startPoint() - h, b = dash.startPoint() + h, c = dash.endPoint() + h, d = dash.endPoint() - h;
  GcGeCurve2dPtrArray sides;
  sides.append(new GcGeLineSeg2d(a, b));
  sides.append(new GcGeLineSeg2d(b, c));
  sides.append(new GcGeLineSeg2d(c, d));
  sides.append(new GcGeLineSeg2d(d, a));
  return new GcGeCompositeCurve2d(sides);
}

}  // namespace

void lts_data::renderLType(insulationDlg& dialog) {
  const Export2D* table = dialog.table();
  insulationDlg::settings& s = dialog.record();
  insulationPreview& preview = dialog.preview();
  logEvent(table, 3, 8, "renderLinePreview");
  CWnd* lengthBox = dialog.GetDlgItem(insulationDlg::xFactorId);
  if (lengthBox) lengthBox->EnableWindow(FALSE);

  if (s.ltypeIndex < 0 || s.ltypeIndex >= names.GetSize()) {
    showEmpty(preview);
    logEvent(table, 1, 9, "invalid index");
    return;
  }
  s.ltName = names[s.ltypeIndex];
  s.ltDescription = descriptions[s.ltypeIndex];
  s.ltDefinition = definitions[s.ltypeIndex];

  int count = 0;
  linetypeShapeItem* items =
      table && table->GetLinetypeShapes && library ? table->GetLinetypeShapes(s.ltName, library, &count) : nullptr;
  if (!items) {
    showEmpty(preview);
    logEvent(table, 1, 9, "acltLTypeDefinition");
    return;
  }
  GcGeCurve2dPtrArray curves;
  double total = 0;
  bool laid = insulation::layoutLineType(curves, items, count, total);
  delete[] items;
  if (!laid) {
    showEmpty(preview);
    logEvent(table, 1, 9, "lts_data::renderLType");
    return;
  }

  s.ltWidth = 0;
  s.ltCenterOffset = 0;
  GcGeBoundBlock2d box;
  double wm = 0;
  if (curvesBoundBlock(curves, box)) {
    GcGePoint2d low, high;
    box.getMinMaxPoints(low, high);
    wm = high.x - low.x;
    double c = high.x + low.x;
    if (std::fabs(c) > 0.001) {
      s.ltCenterOffset = c / 2;
      transformCurves(curves, GcGeMatrix2d::translation(GcGeVector2d(-c / 2, 0)));
    }
  }
  s.ltWidth = wm;
  double strip = wm;
  bool hasV = s.ltDefinition.Find('V') >= 0;
  bool plain = false;
  bool bars = true;
  if (wm < 0.001) {
    if (lengthBox) lengthBox->EnableWindow(TRUE);
    double unitsPerMetre = export2d::getDrawingUnits(table);
    strip = s.ySize / (s.ltScale / (unitsPerMetre / 1000)) / s.xFactor;
    plain = true;
  } else if (!hasV) {
    bars = false;
  }
  if (bars && s.ltypeFlags == 2) {
    if (plain) s.ltWidth = 0;
    GcGeCurve2dPtrArray made;
    for (GcGeCurve2d* curve : curves) {
      if (curve->type() != GcGe::kLineSeg2d) continue;
      const auto& dash = *static_cast<const GcGeLineSeg2d*>(curve);
      bool offAxis = dash.startPoint().x != dash.endPoint().x || dash.endPoint().x != 0;
      if (hasV && offAxis)
        made.append(dash.copy());
      else
        made.append(barOver(dash, strip));
    }
    deleteCurves(curves);
    curves.append(made);
  }
  preview.setContent(curves, total, strip, true);
  if (preview.m_hWnd) preview.Invalidate();
}
