#include "piping/insulation/pipe_insulation.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/host_caption.h"
#include "app/vmx_app.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "piping/dialogs/pipe_insulation_dlg.h"
#include "piping/partdb/kvz_xdata.h"
#include "piping/partdb/profession_db.h"
#include "platform/afx/afx.h"
#include "shared/controls/message_box_res.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/contours.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/offset.h"
#include "shared/geometry/point_in.h"
#include "shared/geometry/split.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_ent.h"
#include "shared/ltent/lt_insert.h"
#include "shared/rb/rb_chain.h"
#include "stores/narrow_stores.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

enum : UINT {
  kPromptInsulate = 138,
  kNoOutlineText = 139,
  kNoCompositeText = 140,
  kNoCurvesText = 141,
  kNoBlockText = 142,
  kNotPartText = 143,
  kCaption = 144,
  kPromptDelete = 173,
};

constexpr char kSettingsFile[] = "DAT\\KVZ.INI";
constexpr char kSection[] = "PIPE_INSULATION";
constexpr char kDefaultComment[] = "_COMMENT";

// Curves the array owns, deleted with it.
struct ownedCurves {
  GcGeCurve2dPtrArray curves;
  ownedCurves() = default;
  ownedCurves(const ownedCurves&) = delete;
  ownedCurves& operator=(const ownedCurves&) = delete;
  ~ownedCurves() { deleteCurves(curves); }
};

struct ownedEnts {
  ltEnt2DArray ents;
  ownedEnts() = default;
  ownedEnts(const ownedEnts&) = delete;
  ownedEnts& operator=(const ownedEnts&) = delete;
  ~ownedEnts() { deleteLtEnts(ents); }
};

CString promptText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// Both selections of the commands: the objects, then into the buffer,
// erased from the drawing.
bool selectParts(const Export2D* table, UINT prompt) {
  CString text = promptText(prompt);
  return export2d::selectEntities(table, text.GetString(), 2, 0) == RTNORM &&
         export2d::selectEntities(table, "", 0, 4) == RTNORM;
}

// The comment's key: the profession's property 8.
const char* commentKey(const Export2D* table, const char* itemId) {
  const char* name = itemId && *itemId ? getPropertyName(table, itemId[0], 8) : nullptr;
  return name && *name ? name : kDefaultComment;
}

const char* entityType(const resbuf_16* chain) {
  for (const resbuf_16* node = chain; node; node = node->rbnext)
    if (node->restype == 0)
      return node->resval.rstring;
  return nullptr;
}

bool hasApplication(const resbuf_16* chain, const char* name) {
  for (const resbuf_16* node = chain; node; node = node->rbnext)
    if (node->restype == 1001 && node->resval.rstring && std::strcmp(node->resval.rstring, name) == 0)
      return true;
  return false;
}

// The settings' offset in drawing units.
double insulationDistance(const Export2D* table, double u, const CString& thickness) {
  double distance = 1.0;
  int realThickness = 0;
  prf_store store;
  if (store.open(CVMXApp::getUserFile(kSettingsFile, table), kSection)) {
    store.getDouble("DISTANCE", &distance);
    store.getInt("REAL_THICKNESS", &realThickness);
  }
  double d = distance * u / 1000.0;
  // The thickness is in millimetres like the distance; compared unconverted
  // it would offset a drawing in metres by metres.
  double t = std::atoi(thickness) * u / 1000.0;
  if (realThickness != 0 && t > d)
    d = t;
  return d;
}

// The work of one selected part: its outlines and the pieces of them that
// are to be insulated go into the lists; 0 or its failure bit.
int collectOutlines(const Export2D* table, const resbuf_16* chain, ltBlockCache& cache,
                    GcGeCurve2dPtrArray& paths, GcGeCurve2dPtrArray& outlines) {
  std::unique_ptr<ltEnt2D> entity(ltEnt2D::create(chain));
  if (!entity || entity->kind() != kLtInsert)
    return kInsulationNotPart;
  auto* insert = static_cast<ltInsert2D*>(entity.get());
  GcGeMatrix2d transform;
  insert->getTransform(transform);
  ownedEnts blockEnts;
  insert->explode(blockEnts.ents, table, &cache);

  GcGePoint2dArray points;
  readConnectionPoints(chain, &points, nullptr, &transform);
  pointRecordArray records;
  parsePointsText(&records, nullptr, chain, nullptr, '\n', '\r');
  int count = std::min(points.length(), records.length());
  if (blockEnts.ents.length() == 0)
    return kInsulationNoBlock;

  ownedCurves curves;
  ltEntsToCurves(blockEnts.ents, curves.curves);
  mergeCollinearSegments(curves.curves);
  splitCurvesAtIntersections(curves.curves, 1, nullptr);
  removeZeroLengthCurves(curves.curves);
  if (curves.curves.length() == 0)
    return kInsulationNoCurves;

  contourChains chains;
  if (!chainContours(curves.curves, chains, 1, 1000, 256, 256))
    return kInsulationNoOutline;
  removeDuplicateContours(curves.curves, chains, 0);
  removeInnerContours(curves.curves, chains);

  int failure = 0;
  for (const contourChain& contour : chains) {
    GcGeCompositeCurve2d* outline = nullptr;
    if (!makeComposite(outline, curves.curves, contour) || !outline) {
      failure |= kInsulationNoComposite;
      continue;
    }
    GcGeCurve2dPtrArray pieces;
    GcGeIntArray owned;
    explodeCurve(*outline, pieces, owned);
    ownCurveCopies(pieces, owned);
    for (int i = 0; i < pieces.length(); ++i) {
      bool connected = false;
      for (int k = 0; k < count && !connected; ++k)
        connected = records[k].letter != 0 && records[k].name[0] != 0 && pieces[i]->isOn(points[k]);
      if (connected)
        delete pieces[i];
      else
        paths.append(pieces[i]);
    }
    outlines.append(outline);
  }
  return failure;
}

// The offset's sign for a path: towards the side where the probes beside
// it find more outside than inside of the outlines it lies on.
double signedDistance(const GcGeCurve2d& path, const GcGeCurve2dPtrArray& outlines, double d,
                      double u) {
  GcGePoint2dArray samples;
  GcGeDoubleArray params;
  path.getSamplePoints(10, samples, params);
  const GcGeTol hostDefault;
  int inside = 0, outside = 0;
  for (int i = 1; i + 1 < samples.length() && inside <= 5 && outside <= 5; ++i) {
    GcGeVector2d tangent = path.evalDeriv(params[i], 1);
    if (tangent.length() == 0.0)
      continue;
    GcGeVector2d normal = tangent.normal().perpVector();
    GcGePoint2d probe = samples[i] + normal * (u * 0.001);
    for (int k = 0; k < outlines.length() && inside <= 5 && outside <= 5; ++k) {
      if (!outlines[k]->isOn(samples[i], hostDefault))
        continue;
      if (pointInCurve(probe, *outlines[k]) == 0)
        ++outside;
      else
        ++inside;
    }
  }
  return inside < outside ? std::fabs(d) : -std::fabs(d);
}

void tellFailures(const Export2D* table, int failures) {
  static const std::pair<int, UINT> lines[] = {{kInsulationNoOutline, kNoOutlineText},
                                               {kInsulationNoCurves, kNoCurvesText},
                                               {kInsulationNoBlock, kNoBlockText},
                                               {kInsulationNoComposite, kNoCompositeText},
                                               {kInsulationNotPart, kNotPartText}};
  CString text;
  for (const auto& [bit, id] : lines) {
    if (!(failures & bit))
      continue;
    if (!text.IsEmpty())
      text += "\n";
    text += promptText(id);
  }
  messageBoxRes(export2d::getMainWindow(table), text.GetString(), MB_OK | MB_ICONINFORMATION,
                MAKEINTRESOURCEA(kCaption));
}

void queueInsulationLines(const Export2D* table, const GcGeCurve2d& path, double distance,
                          const entProps& props) {
  GcGeCurve2d* offset = nullptr;
  offsetCurve(path, offset, &distance, kOffsetArc | kOffsetKeepClosed);
  if (!offset)
    return;
  ownedCurves joined;
  joined.curves.append(offset);
  chainCurves(joined.curves, 1);
  ownedEnts lines;
  curvesToLtEnts(joined.curves, props, lines.ents);
  for (int i = 0; i < lines.ents.length(); ++i) {
    resbuf_16* data = lines.ents[i]->buildData();
    if (!data)
      continue;
    *rbTail(&data) = rbList(nullptr, 1001, kInsulationApp, 1000, "", kRbEnd);
    export2d::alt_entmake_bin(table, data);
    rbFree(data);
  }
}

}  // namespace

int pipeInsulationCommand(const Export2D* table) {
  const double u = export2d::getDrawingUnits(table);
  geTolScope tolerances(u > 0 ? u : 1.0);
  if (!selectParts(table, kPromptInsulate))
    return -1;

  pipeInsulationDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)));
  if (dialog.DoModal() != IDOK) {
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }

  double center[3] = {0, 0, 0};
  bool moved = export2d::getBufferCenter(table, center);
  if (moved)
    export2d::transformBuffer(table, center, 0);
  export2d::DXF_HEADER_BIN(table);
  if (moved) {
    resbuf_16* record = rbList(nullptr, 0, "TRANSFORM", 15, center, kRbEnd);
    export2d::alt_entmake_bin(table, record);
    rbFree(record);
  }

  ltBlockCache cache;
  ownedCurves paths, outlines;
  int failures = 0;
  for (const resbuf_16* chain = export2d::alt_entnext(table, 1); chain;
       chain = export2d::alt_entnext(table, 0)) {
    int failure = collectOutlines(table, chain, cache, paths.curves, outlines.curves);
    failures |= failure;
    resbuf_16* copy = rbCopy(chain);
    if (failure == 0 || failure == kInsulationNoComposite) {
      const char* itemId = nullptr;
      if (copy && findKvzData(copy, &itemId)) {
        std::string comment = commentKey(table, itemId);
        setDataValue("IZ", dialog.thicknessText, copy);
        setDataValue("PX", dialog.text1046, copy);
        setDataValue("PU", dialog.text1047, copy);
        setDataValue(comment.c_str(), dialog.text1048, copy);
      }
    }
    export2d::alt_entmake_bin(table, copy ? copy : chain);
    rbFree(copy);
  }
  if (failures)
    tellFailures(table, failures);

  {
    geTolScope joining(u * 1000.0);
    chainCurves(paths.curves);
  }
  const double d = insulationDistance(table, u, dialog.thicknessText);
  entProps props;
  props.layer = dialog.layerText.GetString();
  for (int i = 0; i < paths.curves.length(); ++i) {
    double distance = signedDistance(*paths.curves[i], outlines.curves, d, u);
    geTolScope offsetting(u * 1000.0);
    queueInsulationLines(table, *paths.curves[i], distance, props);
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}

int pipeInsulationDeleteCommand(const Export2D* table) {
  if (!selectParts(table, kPromptDelete))
    return -1;
  export2d::DXF_HEADER_BIN(table);
  for (const resbuf_16* chain = export2d::alt_entnext(table, 1); chain;
       chain = export2d::alt_entnext(table, 0)) {
    const char* type = entityType(chain);
    if (!type || strcasecmp(type, "INSERT") != 0) {
      if (!hasApplication(chain, kInsulationApp))
        export2d::alt_entmake_bin(table, chain);
      continue;
    }
    resbuf_16* copy = rbCopy(chain);
    const char* itemId = nullptr;
    if (copy && findKvzData(copy, &itemId)) {
      std::string comment = commentKey(table, itemId);
      for (const char* key : {"IZ", "PX", "PU", comment.c_str()})
        setDataValue(key, nullptr, copy);
    }
    export2d::alt_entmake_bin(table, copy ? copy : chain);
    rbFree(copy);
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 1;
}
