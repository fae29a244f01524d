// The hatch pattern generator's command: the motif selected, the tile
// fitted to it, the dialog shown in turn with the picks in the drawing, the
// settings kept.
#include "app/ucs_matrices.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/hatch_gen_dlg.h"
#include "shared/geometry/curve_array.h"
#include "shared/ltent/lt_curves.h"
#include "shared/ltent/lt_point_solid.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr char kSection[] = "hatchGenDlg";
constexpr UINT kSelectPrompt = 155;
constexpr UINT kBasePrompt = 156;
constexpr UINT kExtentPrompt = 157;
constexpr UINT kMovementPrompt = 158;
constexpr int kNoMotif = 3;

CString resourceText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

void addCurve(std::vector<std::unique_ptr<GcGeCurve2d>>& out, const GcGeCurve2d& curve) {
  std::unique_ptr<GcGeCurve2d> copy(curve.copy());
  copy->transformBy(wcsToUcsMatrix());
  out.push_back(std::move(copy));
}

}  // namespace

namespace insulation {

std::vector<std::unique_ptr<GcGeCurve2d>> collectHatchMotif(const Export2D* table, bool curves) {
  std::vector<std::unique_ptr<GcGeCurve2d>> motif;
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
    std::unique_ptr<ltEnt2D> entity(ltEnt2D::createBasic(data));
    if (!entity) continue;
    switch (entity->kind()) {
      case kLtAbscissa: {
        const auto* line = static_cast<const ltAbscissa2D&>(*entity).curve();
        if (line && line->startPoint() != line->endPoint()) addCurve(motif, *line);
        break;
      }
      case kLtPoint: {
        const GcGePoint2d at = static_cast<const ltPoint2D&>(*entity).position();
        addCurve(motif, GcGeLineSeg2d(at, at));
        break;
      }
      case kLtArc:
      case kLtEllipse:
      case kLtPolyline: {
        const GcGeCurve2d* curve = entity->geometry();
        if (!curves || !curve) break;
        GcGeCurve2dPtrArray pieces;
        GcGeIntArray owned;
        if (entity->kind() == kLtPolyline && explodeCurve(*curve, pieces, owned)) {
          for (int i = 0; i < pieces.length(); ++i) {
            if (pieces[i]) addCurve(motif, *pieces[i]);
            if (i < owned.length() && owned[i]) delete pieces[i];
          }
        } else {
          addCurve(motif, *curve);
        }
        break;
      }
      default:
        break;
    }
  }
  return motif;
}

}  // namespace insulation

std::vector<std::unique_ptr<GcGeCurve2d>> hatchGenDlg::collectMotif(bool allCurves) const {
  return insulation::collectHatchMotif(table_, allCurves);
}

bool hatchGenDlg::selectMotif() {
  CString prompt = resourceText(kSelectPrompt);
  if (export2d::selectEntities(table_, prompt.GetString(), 2, 0) != RTNORM) return false;
  return export2d::selectEntities(table_, nullptr, 0, 3) == RTNORM;
}

bool hatchGenDlg::fitToSelection() {
  const std::vector<std::unique_ptr<GcGeCurve2d>> motif = collectMotif(true);
  if (motif.empty()) return false;
  GcGeBoundBlock2d box = motif.front()->boundBlock();
  for (const auto& curve : motif) box.extend(curve->boundBlock());
  const GcGePoint2d low = box.getMinPoint(), high = box.getMaxPoint();
  settings_.baseX = low.x;
  settings_.baseY = low.y;
  settings_.extentX = high.x - low.x;
  settings_.extentY = high.y - low.y;
  settings_.normalise();
  return true;
}

bool hatchGenDlg::pickPoint(UINT promptId, const double* rubberBandFrom, GcGePoint2d& point) const {
  CString prompt = resourceText(promptId);
  double picked[3] = {0, 0, 0};
  if (export2d::getPoint(table_, rubberBandFrom, prompt.GetString(), picked) != RTNORM) return false;
  if (export2d::ucsToWcs(table_, picked) != RTNORM) return false;
  point = GcGePoint2d(picked[0], picked[1]);
  point.transformBy(wcsToUcsMatrix());
  return true;
}

namespace {

// A point of the motif's frame brought into the user's system for a rubber
// band; false when the table cannot do it.
bool toUserSystem(const Export2D* table, const GcGePoint2d& point, double out[3]) {
  GcGePoint2d world = point;
  world.transformBy(ucsToWcsMatrix());
  out[0] = world.x;
  out[1] = world.y;
  out[2] = 0;
  return table && table->WcsToUcs && table->WcsToUcs(out, 0) == RTNORM;
}

}  // namespace

bool hatchGenDlg::pickBasePoint() {
  GcGePoint2d point;
  if (!pickPoint(kBasePrompt, nullptr, point)) return false;
  settings_.baseX = point.x;
  settings_.baseY = point.y;
  return true;
}

bool hatchGenDlg::pickExtent() {
  double from[3];
  if (!toUserSystem(table_, GcGePoint2d(settings_.baseX, settings_.baseY), from)) return false;
  GcGePoint2d point;
  if (!pickPoint(kExtentPrompt, from, point)) return false;
  double x = point.x - settings_.baseX, y = point.y - settings_.baseY;
  if (x < 0) {
    x = -x;
    settings_.baseX -= x;
  }
  if (y < 0) {
    y = -y;
    settings_.baseY -= y;
  }
  settings_.extentX = x;
  settings_.extentY = y;
  settings_.normalise();
  return true;
}

bool hatchGenDlg::pickMovement() {
  const GcGePoint2d corner(settings_.baseX + settings_.extentX, settings_.baseY + settings_.extentY);
  double from[3];
  if (!toUserSystem(table_, corner, from)) return false;
  GcGePoint2d point;
  if (!pickPoint(kMovementPrompt, from, point)) return false;
  settings_.movementX = point.x - corner.x;
  settings_.movementY = point.y - corner.y;
  if (settings_.movementY == -settings_.extentY) settings_.movementY = 0;
  return true;
}

int hatchGenDlg::run() {
  const CString file = settingsFile();
  prf_store2 store(file.IsEmpty() ? nullptr : file.GetString(), kSection);
  settings_.load(store);
  if (!selectMotif()) return kNoMotif;
  fitToSelection();

  int result = IDCANCEL;
  for (;;) {
    result = int(DoModal());
    if (result == pickBaseResult) pickBasePoint();
    else if (result == pickExtentResult) pickExtent();
    else if (result == pickMovementResult) pickMovement();
    else break;
  }
  settings_.save(store);
  return result;
}

namespace insulation {

int hatchGenerator(const Export2D* table) {
  if (!table) return kNoMotif;
  updateUcsMatrices(table);
  hatchGenDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
  return dialog.run();
}

}  // namespace insulation
