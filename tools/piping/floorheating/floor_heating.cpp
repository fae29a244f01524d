#include "piping/floorheating/floor_heating.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>

#include "app/ucs_matrices.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/hatch_setup_dlg.h"
#include "piping/floorheating/floor_heating_description.h"
#include "piping/floorheating/floor_heating_dlg.h"
#include "piping/floorheating/floor_heating_loops.h"
#include "piping/floorheating/floor_heating_strings.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_builders.h"
#include "shared/geometry/bnd_builder.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The curves of an array, deleted with it.
struct ownedCurves {
  GcGeCurve2dPtrArray curves;
  ownedCurves() = default;
  ownedCurves(const ownedCurves&) = delete;
  ownedCurves& operator=(const ownedCurves&) = delete;
  ~ownedCurves() { deleteCurves(curves); }
};

// E0 ... En-1, the closing edge from the last corner back to the first.
void buildOutline(const GcGePoint2dArray& corners, GcGeCurve2dPtrArray& edges) {
  const int n = corners.length();
  for (int i = 0; i < n; ++i) edges.append(new GcGeLineSeg2d(corners[i], corners[(i + 1) % n]));
}

// The corners in world coordinates; false when a prompt was cancelled.
bool readCorners(const Export2D* table, GcGePoint2dArray& corners) {
  double previous[3] = {0.0, 0.0, 0.0};
  for (;;) {
    const int n = corners.length();
    CString prompt;
    prompt.LoadString(n == 0 ? floorHeatingStrings::kFirstCorner
                             : n < 3 ? floorHeatingStrings::kNextCorner : floorHeatingStrings::kLaterCorner);
    double picked[3] = {0.0, 0.0, 0.0};
    const int result = export2d::getPoint(table, n ? previous : nullptr, prompt, picked);
    if (result == RTCAN) return false;
    if (result != RTNORM) return true;  // Enter, or no input at all
    std::copy(picked, picked + 3, previous);
    GcGePoint2d corner(picked[0], picked[1]);
    corner.transformBy(ucsToWcsMatrix());
    corners.append(corner);
  }
}

// The area the outline encloses in square drawing units; 0 when the
// boundary builder does not take it.
double enclosedArea(const GcGePoint2dArray& corners) {
  GcGeCurve2dPtrArray edges;
  buildOutline(corners, edges);
  GcGeCompositeCurve2d outline(edges);  // owns the edges
  bndBuilder builder;
  builder.addBoundaryNoIntersect(outline);
  double area = 0.0;
  builder.regionArea(&area);
  return area;
}

void queue(const Export2D* table, resbuf_16* chain) {
  if (!chain) return;
  export2d::alt_entmake_bin(table, chain);
  rbFree(chain);
}

void queueLines(const Export2D* table, const GcGeCurve2dPtrArray& loops) {
  const unsigned layers[2] = {floorHeatingStrings::kFirstLineLayer, floorHeatingStrings::kSecondLineLayer};
  for (int i = 0; i < std::min(loops.length(), 2); ++i) {
    CString layer;
    layer.LoadString(layers[i]);
    entProps props;
    props.layer = layer.GetString();
    queue(table, entBuilder2D::curve(props, *loops[i]));
  }
}

// The band between the two loops, hatched with the pattern chosen in the
// dialog's hatch set-up, or else the remembered one.
void queueHatch(const Export2D* table, const floorHeatingDlg& dialog, const GcGeCurve2dPtrArray& loops,
                double unitsPerMetre, double rotation) {
  hatchSetupDlg remembered(nullptr, nullptr, table);
  const patternRecord* pattern = dialog.hatchPattern;
  double angle = dialog.hatchAngle, scale = dialog.hatchScale;
  if (!dialog.hatchSetupDone) {
    pattern = remembered.getPatternList();
    angle = remembered.rememberedAngle();
    scale = remembered.rememberedScale();
  }
  // The stand-alone host turns the pattern with the user system itself.
  const bool ltHost = table && table->isLtHost;
  const double patternAngle = ltHost ? angle + rotation * kDegreesPerRadian : angle;
  const double recordedAngle = ltHost ? rotation * kDegreesPerRadian : angle;  // degrees
  const double patternScale = unitsPerMetre * scale * 0.001;
  CString layer;
  layer.LoadString(floorHeatingStrings::kHatchLayer);
  entProps props;
  props.layer = layer.GetString();
  const GcGeCurve2d* band[2] = {loops[0], loops[1]};
  queue(table, entBuilder2D::patternHatch(props, band, 2, pattern, patternAngle, &patternScale,
                                          GcGeMatrix2d::kIdentity, &recordedAngle));
}

// Where the description goes: inside the band's outer loop, or beside the
// end of the lead-in.
GcGePoint2d descriptionAnchor(const GcGeCurve2d& first, int kind, double markHeight) {
  if (kind == floorHeatingDlg::kHatchedBand && first.type() == GcGe::kCompositeCrv2d) {
    const auto& loop = static_cast<const GcGeCompositeCurve2d&>(first);
    GcGeVector2d sum(0.0, 0.0);
    GcGePoint2d start;
    int count = 0;
    for (int i = 0; i < loop.numCurves(); ++i)
      if (loop.curveAt(i)->hasStartPoint(start)) {
        sum += start - GcGePoint2d(0.0, 0.0);
        ++count;
      }
    if (count > 0) return GcGePoint2d(0.0, 0.0) + sum / count;
  }
  GcGePoint2d end(0.0, 0.0);
  first.hasEndPoint(end);
  return end + GcGeVector2d(3.0 * markHeight, 2.0 * markHeight);
}

}  // namespace

double floorHeatingOffset(const Export2D* table) {
  if (!table || !table->GetEnvString) return 1.0;
  char* text = table->GetEnvString("KVZ_OFFSET");
  if (!text) return 1.0;
  const double offset = text[0] ? std::atof(text) : 1.0;
  delete[] text;
  return offset;
}

int floorHeatingCommand(const Export2D* table) {
  const int units = export2d::getDrawingUnits(table);
  const double u = units;
  geTolScope tolerances(units > 0 ? u : 1.0);
  updateUcsMatrices(table);
  GcGeVector2d ucsX(1.0, 0.0), ucsY(0.0, 1.0);
  ucsX.transformBy(ucsToWcsMatrix()).normalize();
  ucsY.transformBy(ucsToWcsMatrix()).normalize();
  const double rotation = ucsX.angle();
  const HWND mainWindow = export2d::getMainWindow(table);
  floorHeatingDlg dialog(CWnd::FromHandle(mainWindow), table);

  GcGePoint2dArray corners;
  if (!readCorners(table, corners)) return -1;
  if (corners.length() > 1 && corners[corners.length() - 1].isEqualTo(corners[0]))
    corners.removeLast();
  if (corners.length() < 3) return -1;

  dialog.area = units > 0 ? enclosedArea(corners) / (u * u) : 0.0;
  if (dialog.DoModal() != IDOK) return -1;

  const int kind = dialog.outputKind;
  const bool band = kind == floorHeatingDlg::kHatchedBand;
  const double s = u * (band ? dialog.hatchWidth : dialog.spacing) * 0.001;
  const double o = u * (band ? dialog.hatchOffset : floorHeatingOffset(table)) * 0.001;
  const double a = u * 500.0 * 0.001;

  ownedCurves loops;
  {
    ownedCurves outline;
    buildOutline(corners, outline.curves);
    if (!floorHeatingLoops(outline.curves, loops.curves, -s, a, -o, kind)) {
      messageBoxRes(mainWindow, floorHeatingStrings::kGeometryFailed, MB_OK | MB_ICONERROR,
                    floorHeatingStrings::kCaption);
      return -1;
    }
  }

  export2d::DXF_HEADER_BIN(table);
  if (band && loops.curves.length() >= 2)
    queueHatch(table, dialog, loops.curves, u, rotation);
  else
    queueLines(table, loops.curves);
  if (!loops.curves.isEmpty()) {
    const floorHeatingDescSettings settings = floorHeatingDescSettings::read(table);
    const double paperFactor = export2d::getDrawingScale(table) * u * 0.001;
    floorHeatingCircuit circuit;
    circuit.mark = dialog.loopMark;
    circuit.textM = dialog.textM;
    circuit.textD = dialog.textD;
    circuit.area = dialog.area;
    circuit.length = dialog.length;
    circuit.spacing = dialog.spacing;
    circuit.flow = dialog.flow;
    const GcGePoint2d anchor =
        descriptionAnchor(*loops.curves[0], kind, settings.markHeight * paperFactor);
    queueFloorHeatingDescription(table, circuit, settings, paperFactor, anchor, rotation, ucsY);
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}
