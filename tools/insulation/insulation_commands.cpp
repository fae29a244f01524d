#include "insulation/insulation_commands.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <strings.h>

#include "app/ucs_matrices.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/band.h"
#include "insulation/path_overlap.h"
#include "insulation/pattern_library.h"
#include "resbuf/chain.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_builders.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/geometry/offset.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"
#include "text/text_conversion.h"

namespace insulation {

namespace {

// Resource strings of the commands.
enum : UINT {
  kLaterPointPrompt = 87,
  kFirstPointPrompt = 89,
  kNextPointPrompt = 90,
  kSelectPathPrompt = 91,
  kSidePrompt = 102,
  kCaption = 104,
  kNoStartText = 105,
  kNoCurveText = 106,
  kNotOneChainText = 107,
  kNotBuiltText = 109,
};

constexpr int kSelectKept = 2, kToBuffer = 0, kAlongPoints = 8;
constexpr int kActionKeep = 0, kActionErasing = 4;

CString text(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

void message(const Export2D* table, UINT textId) {
  messageBoxRes(export2d::getMainWindow(table), textId, MB_OK | MB_ICONINFORMATION, kCaption);
}

double drawingUnits(const Export2D* table) {
  int units = export2d::getDrawingUnits(table);
  return units > 0 ? units : 1000.0;
}

double lineTypeScale(const Export2D* table) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb("LTSCALE", RTREAL) : nullptr;
  return value && value->restype == RTREAL ? value->resval.rreal : 1.0;
}

// Owns the curves of an array.
struct curveList {
  GcGeCurve2dPtrArray list;
  curveList() = default;
  curveList(const curveList&) = delete;
  curveList& operator=(const curveList&) = delete;
  ~curveList() { deleteCurves(list); }
};

struct chainHolder {
  resbuf_16* chain = nullptr;
  ~chainHolder() { rbFree(chain); }
};

// Makes one entity per chain of the curves, with the properties.
void makeChains(const Export2D* table, GcGeCurve2dPtrArray& curves, const entProps& props) {
  chainCurves(curves);
  for (GcGeCurve2d* curve : curves) {
    resbuf_16* made = entBuilder2D::curve(props, *curve);
    if (made) export2d::alt_entmake_bin(table, made);
    rbFree(made);
  }
}

// A copy of buffer entity data with the layer replaced, when asked, and
// the XData cut off, when asked (the closing mark of an earlier band).
resbuf_16* remadeCopy(const resbuf_16* data, const char* layer, bool withoutXData) {
  resbuf_16* copy = rbCopy(data);
  if (!copy) return nullptr;
  if (layer)
    if (resbuf_16* group = rbFind(copy, 8)) util_setString(&group->resval.rstring, layer);
  if (withoutXData) {
    for (resbuf_16** link = &copy; *link; link = &(*link)->rbnext) {
      if ((*link)->restype == -3 || (*link)->restype == 1001) {
        rbFree(*link);
        *link = nullptr;
        break;
      }
    }
  }
  return copy;
}

// The picked path in world coordinates, drawn where no line lies yet; the
// lines it runs along move their covered parts onto the path layer.
void drawPickedPath(const Export2D* table, const GcGePoint2dArray& picked, const char* pathLayer) {
  GcGePoint2dArray world;
  resbuf_16* points = nullptr;
  resbuf_16** link = &points;
  for (const GcGePoint2d& p : picked) {
    resbuf_16* rb = newResbufA();
    if (rb) {
      rb->restype = RT3DPOINT;
      rb->resval.rpoint[0] = p.x;
      rb->resval.rpoint[1] = p.y;
      rb->resval.rpoint[2] = 0;
      *link = rb;
      link = &rb->rbnext;
    }
    GcGePoint2d w = p;
    world.append(w.transformBy(ucsToWcsMatrix()));
  }
  pathCoverage coverage;
  startPathCoverage(world, coverage);
  bool selected = points && export2d::selectEntities(table, points, kAlongPoints, kActionKeep) == RTNORM &&
                  export2d::selectEntities(table, "", kToBuffer, kActionErasing) == RTNORM;
  freeResbufA(points, false);
  if (selected) {
    export2d::DXF_EOF_BIN(table, 1);
    export2d::DXF_HEADER_BIN(table);
    for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
      const resbuf_16* type = rbFind(data, 0);
      bool splittable = type && type->resval.rstring &&
                        (strcasecmp(type->resval.rstring, "LINE") == 0 ||
                         strcasecmp(type->resval.rstring, "LWPOLYLINE") == 0);
      GcGeCurve2d* read = nullptr;
      entProps props;
      if (!splittable || !curveFromData(read, data, &props) || !read) {
        delete read;
        export2d::alt_entmake_bin(table, data);
        continue;
      }
      std::unique_ptr<GcGeCurve2d> curve(read);
      curveList pieces, onPath, offPath;
      pieces.list.append(curve->copy());
      explodeCurves(pieces.list);
      splitCurvesByPathOverlap(pieces.list, world, onPath.list, offPath.list, coverage);
      if (onPath.list.length() == 0) {
        export2d::alt_entmake_bin(table, data);
        continue;
      }
      makeChains(table, offPath.list, props);
      entProps onLayer = props;
      onLayer.layer = pathLayer;
      makeChains(table, onPath.list, onLayer);
    }
  }
  curveList remaining;
  remainingPathSegments(world, coverage, remaining.list);
  entProps props;
  props.layer = pathLayer;
  makeChains(table, remaining.list, props);
}

// The presets of an edit before the dialog; false when the path cannot be
// moved (no offset results).
bool presetEdit(insulationDlg::settings& s, const insulationEditRecord& e, const GcGeCurve2d& path,
                const GcGePoint2d& sidePoint, double units, std::unique_ptr<GcGeCurve2d>& moved) {
  s.pathFlags = 2;
  if (e.edgeLayer)
    for (CString* field : {&s.pathLayerName, &s.boundLayerName, &s.endCloseLayerName, &s.pathLayer, &s.boundLayer,
                           &s.endCloseLayer})
      *field = e.edgeLayer;
  if (e.closingLayer) s.endCloseLayer = s.endCloseLayerName = e.closingLayer;
  if (s.endCloseLayerName == s.pathLayerName) s.endCloseLayer = s.endCloseLayerName = "***";
  s.variant = 1;
  s.boundLocks = 3;
  if (e.noSide || e.sidePicked) {
    s.boundLocks = 0;
    s.variant = 2;
    s.pathLocks = 2;
    if (e.noSide) s.sizeLocks |= 1;
  }
  s.endClose = e.hasClosing;
  s.insulLayerName = s.insulLayer = e.insulationLayer ? e.insulationLayer : "";
  s.selectName = e.text;
  s.xFactor = e.lengthFactor;
  s.boundFlags = 1;
  if (!e.edgeLayer) {
    s.pathLocks = 2;
    if (s.pathFlags == 2) s.pathFlags = 4;
  }
  if (e.noSide && !e.sidePicked) {
    s.endClose = 0;
    s.boundFlags = 1;
    s.pathFlags = 1;
    s.pathLocks = 7;
    s.boundLocks = 7;
  }
  double w = e.thickness;
  if (bandSide(path, true, sidePoint) > 0) w = -w;
  if (e.noSide || e.sidePicked) w *= -0.5;
  double distance = -(units / 1000 * w);
  GcGeCurve2d* offset = nullptr;
  offsetCurve(path, offset, &distance, 2);
  moved.reset(offset);
  return offset != nullptr;
}

void adjustEdit(insulationDlg::settings& s, const insulationEditRecord& e) {
  if (e.sidePicked && !e.noSide) {
    s.reverseBounds();
    return;
  }
  if (s.pathFlags == 2) {
    s.boundLayerName = e.edgeLayer ? e.edgeLayer : "";
    s.boundFlags = 2;
  } else if (s.pathFlags == 4) {
    s.boundLayerName = s.pathLayerName;
    s.boundFlags = 2;
  }
  s.pathFlags = 1;
}

bool isEditMode(int mode) { return mode >= kEditPattern && mode <= kEditLineTypePolylines; }

// The pattern of a line-type band: it draws no unit.
const pattern& emptyPattern() {
  static const pattern none;
  return none;
}

}  // namespace

resbuf_16* insulationBandXData(const insulationDlg::settings& s, const pattern* chosen) {
  if (s.ltypeFlags == 1) {
    std::string label = chosen ? chosen->name : std::string();
    if (chosen && !chosen->description.empty()) label += "," + chosen->description;
    return rbList(nullptr, 1001, "VL_LT_ELEM", 1000, "VL_ISOL-1", 1000, label.c_str(), kRbEnd);
  }
  double lt[3] = {s.ltWidth, s.ltCenterOffset, 0};
  double size[3] = {s.xFactor, s.ySize, 0};
  return rbList(nullptr, 1001, "VL_LT_ELEM", 1000, "VL_ISOL-2", 1000, s.ltName.GetString(), 1000,
                s.ltDescription.GetString(), 1010, lt, 1010, size, kRbEnd);
}

int drawInsulationBand(insulationRequest r, const Export2D* table) {
  if (!table || !r.path) return 0;
  insulationDlg::settings s;
  prf_store values, lists;
  openSettingsStores(isEditMode(r.mode) ? kEditPattern : r.mode, values, lists, table);
  double units = drawingUnits(table);
  geTolScope tolerances(units);
  s.ltScale = lineTypeScale(table);
  CString libraryFile = patternLibraryPath(table);
  s.load(values, lists, table);
  s.ltScale = lineTypeScale(table);
  if (r.mode == kByPoints) s.pathLocks = 2;
  patternList patterns;
  if (!libraryFile.IsEmpty()) loadPatternLibrary(libraryFile, patterns);

  const GcGeCurve2d* path = r.path;
  std::unique_ptr<GcGeCurve2d> moved;
  const insulationEditRecord* edit = isEditMode(r.mode) ? r.editRecord : nullptr;
  if (edit) {
    if (!presetEdit(s, *edit, *r.path, r.sidePoint, units, moved)) {
      export2d::DXF_EOF_BIN(table, -1);
      return -1;
    }
    path = moved.get();
    s.ltypeFlags = r.mode == kEditPattern ? 1 : r.mode == kEditLineTypeCurves ? 3 : 2;
    s.ySize = edit->thickness;
  }

  {
    insulationDlg dialog(CWnd::FromHandle(export2d::getMainWindow(table)), table);
    dialog.setPatternList(&patterns);
    dialog.setSettings(s);
    if (dialog.DoModal() != IDOK) return 0;
    dialog.getSettings(s);
  }
  s.save(values, lists);
  if (r.repeatOut) *r.repeatOut = s.repeat != 0;
  if (edit) adjustEdit(s, *edit);

  // A pattern position the library does not hold (an empty or shortened
  // library) lays nothing.
  const pattern* chosen = &emptyPattern();
  if (s.ltypeFlags == 1) {
    if (s.patternIndex < 0 || std::size_t(s.patternIndex) >= patterns.size()) {
      message(table, kNotBuiltText);
      return 0;
    }
    chosen = &patterns[std::size_t(s.patternIndex)];
  }

  export2d::DXF_HEADER_BIN(table);
  chainHolder xdata;
  xdata.chain = insulationBandXData(s, s.ltypeFlags == 1 ? chosen : nullptr);
  entProps nearProps, farProps, insulationProps, closeProps;
  nearProps.layer = s.pathLayerName.GetString();
  farProps.layer = s.boundLayerName.GetString();
  insulationProps.layer = s.insulLayerName.GetString();
  insulationProps.extra = xdata.chain;
  closeProps.layer = s.endCloseLayerName.GetString();

  int flags = 0;
  if (s.boundFlags == 2) flags |= kBandFarBound;
  if (s.blockSegments) flags |= kBandPieceBlocks;
  if (r.separateBounds) flags |= kBandSeparateBounds;
  if (s.endClose) flags |= kBandEndClose;
  if ((r.mode == kByPoints || r.mode == kEditLineTypeCurves || r.mode == kEditLineTypePolylines) &&
      s.pathFlags == 4)
    flags |= kBandNearBound;
  const resbuf_16* mark = s.endClose ? r.closingMark : nullptr;
  const char* lineType = s.ltypeFlags == 1 ? nullptr : s.ltName.GetString();
  double thickness = units * 0.001 * s.ySize;
  double xScale = thickness * s.xFactor;
  int style = 0;
  if (s.ltDefinition.Find('V') >= 0) style |= kBandLtWide;
  if (s.ltypeFlags == 2) style |= kBandLtPolylines;

  int result = chosen->layBand(*path, r.sideAtStart, r.sidePoint, nearProps, farProps, insulationProps, closeProps,
                               xScale, thickness, flags, table, lineType, s.ltScale, s.ltCenterOffset, s.ltWidth,
                               style, mark);
  if (result == kBandNotBuilt) {
    message(table, kNotBuiltText);
    if (r.mode == kByPoints) export2d::DXF_EOF_BIN(table, -1);
    return 0;
  }

  if (r.mode == kBySelection && (s.pathFlags == 2 || s.pathFlags == 4)) {
    const char* layer = s.pathFlags == 4 ? s.pathLayerName.GetString() : nullptr;
    for (const resbuf_16* data = export2d::alt_entnext(table, 1); data; data = export2d::alt_entnext(table, 0)) {
      chainHolder copy;
      copy.chain = remadeCopy(data, layer, r.closingMark != nullptr);
      export2d::alt_entmake_bin(table, copy.chain ? copy.chain : data);
    }
  } else if (r.mode == kByPoints && s.pathFlags == 2 && r.pickedPoints) {
    drawPickedPath(table, *r.pickedPoints, s.pathLayerName.GetString());
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 1;
}

namespace {

// A closing line of an earlier band: its 1001 "VL_LT_ELEM" followed by 1000
// "00", from that node on.
const resbuf_16* closingMarkOf(const resbuf_16* data) {
  for (const resbuf_16* rb = data; rb && rb->rbnext; rb = rb->rbnext) {
    const resbuf_16* next = rb->rbnext;
    if (rb->restype == 1001 && next->restype == 1000 && rb->resval.rstring && next->resval.rstring &&
        strcasecmp(rb->resval.rstring, "VL_LT_ELEM") == 0 && strcasecmp(next->resval.rstring, "00") == 0)
      return rb;
  }
  return nullptr;
}

// The user's point in world coordinates.
GcGePoint2d toWorld(const double point[3]) {
  GcGePoint2d world(point[0], point[1]);
  return world.transformBy(ucsToWcsMatrix());
}

int selectAndDraw(const Export2D* table, bool& repeat) {
  updateUcsMatrices(table);
  CString prompt = text(kSelectPathPrompt);
  if (export2d::selectEntities(table, prompt.GetString(), kSelectKept, kActionKeep) != RTNORM ||
      export2d::selectEntities(table, "", kToBuffer, kActionErasing) != RTNORM)
    return -1;
  geTolScope tolerances(drawingUnits(table));

  curveList curves;
  int failure = 0;
  chainHolder mark;
  for (const resbuf_16* data = export2d::alt_entnext(table, 1); data && !failure;
       data = export2d::alt_entnext(table, 0)) {
    GcGeCurve2d* curve = nullptr;
    if (!curveFromData(curve, data) || !curve) {
      delete curve;
      failure = 1;
      break;
    }
    GcGe::EntityId type = curve->type();
    // A full circle has no start for a band to begin at.
    bool circle = type == GcGe::kCircArc2d && curve->isClosed();
    if ((type != GcGe::kLineSeg2d && type != GcGe::kCircArc2d && type != GcGe::kCompositeCrv2d) || circle) {
      delete curve;
      failure = 2;
      break;
    }
    if (type == GcGe::kLineSeg2d && !mark.chain)
      if (const resbuf_16* found = closingMarkOf(data)) mark.chain = rbCopy(found);
    curves.list.append(curve);
  }
  bool separate = curves.list.length() > 1;
  std::unique_ptr<GcGeCurve2d> path;
  if (!failure) {
    GcGeCurve2d* chain = nullptr;
    chainCurve(curves.list, chain);
    path.reset(chain);
    if (curves.list.length() > 0) failure = 3;
  }
  if (failure) {
    export2d::DXF_EOF_BIN(table, -1);
    message(table, failure == 1 ? kNoCurveText : failure == 2 ? kNoStartText : kNotOneChainText);
    return -1;
  }
  GcGePoint2d start;
  if (!path || !path->hasStartPoint(start)) {
    message(table, kNoStartText);
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }
  GcGePoint2d base = start;
  base.transformBy(wcsToUcsMatrix());
  double basePoint[3] = {base.x, base.y, 0}, side[3];
  CString sidePrompt = text(kSidePrompt);
  if (export2d::getPoint(table, basePoint, sidePrompt.GetString(), side) != RTNORM) {
    export2d::DXF_EOF_BIN(table, -1);
    return -1;
  }
  insulationRequest request;
  request.path = path.get();
  request.sidePoint = toWorld(side);
  request.separateBounds = separate;
  request.mode = kBySelection;
  request.repeatOut = &repeat;
  request.closingMark = mark.chain;
  if (drawInsulationBand(request, table) != 0) return 1;
  export2d::DXF_EOF_BIN(table, -1);
  repeat = false;
  return 0;
}

int pickAndDraw(const Export2D* table, bool& repeat) {
  geTolScope tolerances(drawingUnits(table));
  updateUcsMatrices(table);
  double last[3];
  CString first = text(kFirstPointPrompt), second = text(kNextPointPrompt), later = text(kLaterPointPrompt);
  if (export2d::getPoint(table, nullptr, first.GetString(), last) != RTNORM) return 0;
  GcGePoint2dArray user;
  user.append(GcGePoint2d(last[0], last[1]));
  int rc = RTNORM;
  for (bool firstNext = true;; firstNext = false) {
    double point[3];
    rc = export2d::getPoint(table, last, (firstNext ? second : later).GetString(), point);
    if (rc != RTNORM) break;
    user.append(GcGePoint2d(point[0], point[1]));
    for (int i = 0; i < 3; ++i) last[i] = point[i];
  }
  if (user.length() < 2 || rc != RTNONE) return 0;
  double side[3];
  CString sidePrompt = text(kSidePrompt);
  if (export2d::getPoint(table, last, sidePrompt.GetString(), side) != RTNORM) return 0;

  GcGePoint2dArray picked;
  GcGeCurve2dPtrArray segments;
  GcGePoint2d previous;
  for (int i = 0; i < user.length(); ++i) {
    picked.append(user[i]);
    GcGePoint2d world = user[i];
    world.transformBy(ucsToWcsMatrix());
    if (i > 0 && !world.isEqualTo(previous)) segments.append(new GcGeLineSeg2d(previous, world));
    if (i == 0 || !world.isEqualTo(previous)) previous = world;
  }
  if (segments.length() == 0) return 0;
  GcGeCompositeCurve2d path(segments);
  insulationRequest request;
  request.path = &path;
  request.sidePoint = toWorld(side);
  request.mode = kByPoints;
  request.pickedPoints = &picked;
  request.repeatOut = &repeat;
  if (drawInsulationBand(request, table) != 0) return 1;
  repeat = false;
  return 0;
}

}  // namespace

int insulationBySelect(const Export2D* table) {
  if (!table) return -1;
  for (;;) {
    bool repeat = false;
    int result = selectAndDraw(table, repeat);
    if (result != 1 || !repeat) return result;
  }
}

int insulationByPoints(const Export2D* table) {
  if (!table) return 0;
  for (;;) {
    bool repeat = false;
    int result = pickAndDraw(table, repeat);
    if (result != 1 || !repeat) return result;
  }
}

}  // namespace insulation
