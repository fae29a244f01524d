#include "annotation/fence/dim_auto.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

#include "annotation/fence/dim_auto_dlg.h"
#include "annotation/fence/fence_strings.h"
#include "app/ucs_matrices.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/combo_history.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "stores/remap_key_store.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr char kOpeningApp[] = "VL_DIM_OPEN";
constexpr char kDefaultDimStyle[] = "VARLEK";

bool sameAppName(const char* name, const char* wanted) {
  if (!name) return false;
  for (; *name && *wanted; ++name, ++wanted)
    if (std::toupper(static_cast<unsigned char>(*name)) != std::toupper(static_cast<unsigned char>(*wanted)))
      return false;
  return *name == *wanted;
}

// The prompt text; a missing one is reported and the run goes on.
CString prompt(unsigned id) {
  CString text;
  if (!fenceStrings::load(id, text)) VL_ASSERT_REPORT_NARROW("dimAutoFun::input");
  return text;
}

GcGePoint2d worldPoint(const Export2D* table, const double* point) {
  double p[3] = {point[0], point[1], point[2]};
  if (export2d::ucsToWcs(table, p) != RTNORM) VL_ASSERT_REPORT_NARROW("dimAutoFun::input");
  return GcGePoint2d(p[0], p[1]);
}

double drawingDimScale(const Export2D* table) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb("DIMSCALE", RTREAL) : nullptr;
  return value && value->restype == RTREAL ? value->resval.rreal : 0.0;
}

}  // namespace

namespace dimAutoFun {

bool readOpening(const resbuf_16* data, double& firstValue, double& secondValue) {
  const resbuf_16* rb = data;
  while (rb && !(rb->restype == 1001 && sameAppName(rb->resval.rstring, kOpeningApp))) rb = rb->rbnext;
  if (!rb) return false;
  firstValue = secondValue = 0.0;
  for (rb = rb->rbnext; rb && rb->restype != 1001; rb = rb->rbnext) {
    if (rb->restype == 1040) firstValue = rb->resval.rreal * 1000.0;
    else if (rb->restype == 1041) secondValue = rb->resval.rreal * 1000.0;
  }
  return true;
}

bool input(const Export2D* table, dimAutoData& data) {
  CString fencePrompt = prompt(fenceStrings::kDimFence);
  if (export2d::selectEntities(table, fencePrompt.GetString(), 5, 0) != RTNORM) return false;
  if (export2d::selectEntities(table, nullptr, 0, 5) != RTNORM) return false;

  CString pointPrompt = prompt(fenceStrings::kDimLinePoint);
  const resbuf_16* points = export2d::getSelectionPoints(table);
  if (!points) return false;
  double p[3];
  if (export2d::getPoint(table, points->resval.rpoint, pointPrompt, p) != RTNORM) return false;
  if (export2d::ucsToWcs(table, p) != RTNORM) return false;
  data.linePoint.set(p[0], p[1]);

  GcGePoint2dArray fencePoints;
  for (const resbuf_16* rb = points; rb; rb = rb->rbnext)
    if (rb->restype == RT3DPOINT) fencePoints.append(worldPoint(table, rb->resval.rpoint));
  if (fencePoints.length() < 2) return false;
  GcGeCompositeCurve2d fence;
  for (int i = 1; i < fencePoints.length(); ++i)
    if (!fencePoints[i - 1].isEqualTo(fencePoints[i])) fence.append(new GcGeLineSeg2d(fencePoints[i - 1], fencePoints[i]));
  data.direction = fencePoints[1] - fencePoints[0];
  if (fence.numCurves() == 0) return true;

  for (const resbuf_16* entity = export2d::alt_entnext(table, 1); entity; entity = export2d::alt_entnext(table, 0)) {
    GcGeCurve2d* made = nullptr;
    if (!curveFromData(made, entity)) continue;
    std::unique_ptr<GcGeCurve2d> curve(made);
    dimAutoRow row;
    row.opening = readOpening(entity, row.firstValue, row.secondValue) ? 1 : 0;
    GcGeCurveCurveInt2d crossings(fence, *curve);
    for (int i = 0; i < crossings.numIntPoints(); ++i) {
      row.crossing = crossings.intPoint(i);
      data.rows.push_back(row);
    }
  }
  return true;
}

bool askParameters(const Export2D* table, dimAutoData& data) {
  dimAutoDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
  dialog.setAngle(data.direction.angle());
  if (dialog.DoModal() != IDOK) return false;
  data.direction = GcGeVector2d::kXAxis;
  data.direction.rotateBy(dialog.getAngle());
  data.extensionLength = dialog.getLength();
  return true;
}

void project(dimAutoData& data) {
  GcGeVector2d along = data.direction;
  if (along.length() > 0.0) along /= along.length();
  for (dimAutoRow& row : data.rows) {
    row.t = (row.crossing - data.linePoint).dotProduct(along);
    row.foot = data.linePoint + along * row.t;
  }
  std::stable_sort(data.rows.begin(), data.rows.end(),
                   [](const dimAutoRow& a, const dimAutoRow& b) { return a.t < b.t; });
  // Each row meets the one kept before it: at the same place an opening's
  // row takes its place, any other row goes.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < data.rows.size(); ++i) {
    if (kept > 0 && data.rows[kept - 1].foot.isEqualTo(data.rows[i].foot)) {
      if (data.rows[i].opening) data.rows[kept - 1] = data.rows[i];
      continue;
    }
    data.rows[kept++] = data.rows[i];
  }
  data.rows.resize(kept);
}

std::string dimensionText(const dimAutoRow& previous, const dimAutoRow& current, bool& openingUsed) {
  std::string text = "<>";
  if (previous.opening == current.opening && current.opening == 1 && !openingUsed) {
    if (previous.firstValue == current.firstValue && previous.secondValue == current.secondValue) {
      CString values;
      if (current.secondValue == 0.0)
        values.Format("\\X%.0f", current.firstValue);
      else
        values.Format("\\X%.0f(%.0f)", current.firstValue, current.secondValue);
      text += values.GetString();
    }
    openingUsed = true;
  } else {
    openingUsed = false;
  }
  return text;
}

void write(const Export2D* table, const dimAutoData& data, const char* layer, double dimScale) {
  entProps props;
  props.layer = layer;
  const char* current = export2d::getVarString(table, "DIMSTYLE");
  std::string style = current && *current ? current : kDefaultDimStyle;
  double rotation = data.direction.angle();
  bool openingUsed = false;
  for (std::size_t i = 1; i < data.rows.size(); ++i) {
    const dimAutoRow& previous = data.rows[i - 1];
    const dimAutoRow& row = data.rows[i];
    std::string text = dimensionText(previous, row, openingUsed);
    resbuf_16* dimension = entBuilder2D::dimension(props, previous.crossing, row.crossing, row.foot, style.c_str(),
                                                   rotation, data.extensionLength, text.c_str(), true, dimScale,
                                                   ucsToWcsMatrix());
    if (!dimension) continue;
    if (data.extensionLength == 0.0)
      rbTail(dimension)->rbnext = entBuilder2D::dimOverrides(dimScale, 0, 0, 0.0, 0.0, -1, -1, nullptr, nullptr, -1, -1);
    export2d::alt_entmake_bin(table, dimension);
    rbFree(dimension);
  }
}

std::string dimensionLayer(const Export2D* table, bool* usable) {
  remapKeyStore remap([table](std::string& folder) {
    char root[4096] = "";
    const char* got = table && table->GetProfilePath ? table->GetProfilePath(0, root, sizeof root) : nullptr;
    if (!got) return false;
    folder = got;
    return true;
  });
  std::string layer = remap.entry(0);
  if (usable) *usable = true;
  if (!layer.empty() && !comboLayerKeys::isValidLayerName(CString(layer.c_str()))) {
    VL_ASSERT_REPORT_NARROW("dimAutoFun::dimensionLayer");
    layer.clear();
    if (usable) *usable = false;
  }
  if (layer.empty()) layer = fenceStrings::load(fenceStrings::kDimensionLayer).GetString();
  return layer;
}

}  // namespace dimAutoFun

int automaticDimensions(const Export2D* table) {
  int units = export2d::getDrawingUnits(table);
  geTolScope tolerances(units > 0 ? units : 1);
  updateUcsMatrices(table);

  dimAutoData data;
  if (!dimAutoFun::input(table, data) || !dimAutoFun::askParameters(table, data)) return 1;
  dimAutoFun::project(data);
  bool usable = true;
  std::string layer = dimAutoFun::dimensionLayer(table, &usable);
  export2d::DXF_HEADER_BIN(table);
  dimAutoFun::write(table, data, layer.c_str(), drawingDimScale(table));
  export2d::DXF_EOF_BIN(table, 1);
  if (usable) {
    std::string command = "_-LAYER\n_T\n" + layer + "\n_ON\n" + layer + "\n\n";
    export2d::execCommand(table, command.c_str());
  }
  return 1;
}
