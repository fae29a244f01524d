#include "insulation/insulation_edit.h"

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <strings.h>

#include "app/host_caption.h"
#include "app/ucs_matrices.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "insulation/insulation_commands.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/tol_scope.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace insulation {

namespace {

enum : UINT {
  kSelectBandPrompt = 640,
  kSelectMorePrompt = 641,
  kSidePrompt = 642,
  kNotOneBoundText = 643,
};

CString messageText(UINT id) {
  CString s;
  s.LoadString(id);
  return s;
}

bool textIs(const resbuf_16* rb, int code, const char* text) {
  return rb && rb->restype == code && rb->resval.rstring && strcasecmp(rb->resval.rstring, text) == 0;
}

bool isInsert(const resbuf_16* data) { return textIs(rbFind(data, 0), 0, "INSERT"); }

struct curveList {
  GcGeCurve2dPtrArray list;
  curveList() = default;
  curveList(const curveList&) = delete;
  curveList& operator=(const curveList&) = delete;
  ~curveList() { deleteCurves(list); }
  void take(GcGeCurve2dPtrArray& other) {
    list.append(other);
    other.removeAll();
  }
};

// The unit tangent at the start or end of a curve.
GcGeVector2d tangentAt(const GcGeCurve2d& curve, bool atEnd) {
  GcGeInterval range;
  curve.getInterval(range);
  GcGeVector2dArray derivatives;
  curve.evalPoint(atEnd ? range.upperBound() : range.lowerBound(), 1, derivatives);
  GcGeVector2d t = derivatives.length() > 0 ? derivatives[0] : GcGeVector2d(1, 0);
  double l = t.length();
  return l > 0 ? t / l : t;
}

GcGePoint2d startOf(const GcGeCurve2d& c) {
  GcGePoint2d p;
  c.hasStartPoint(p);
  return p;
}
GcGePoint2d endOf(const GcGeCurve2d& c) {
  GcGePoint2d p;
  c.hasEndPoint(p);
  return p;
}

// Pieces joined into chains (reversing where needed); the chains.
void rechain(GcGeCurve2dPtrArray& curves) {
  explodeCurves(curves);
  chainCurves(curves, 1);
}

// What one run keeps alive: the layer names the record points at.
struct editRun {
  std::deque<std::string> texts;
  const char* keep(const char* text) {
    if (!text) return nullptr;
    texts.emplace_back(text);
    return texts.back().c_str();
  }
};

int abortEdit(const Export2D* table) {
  export2d::DXF_EOF_BIN(table, -1);
  return -1;
}

int editOnce(const Export2D* table, bool& repeat) {
  double ltScale = 1.0;
  if (const resbuf_16* v = table->GetVarRb ? table->GetVarRb("LTSCALE", RTREAL) : nullptr)
    if (v->restype == RTREAL) ltScale = v->resval.rreal;
  updateUcsMatrices(table);
  CString prompt = messageText(kSelectBandPrompt), more = messageText(kSelectMorePrompt);
  if (export2d::selectEntities(table, prompt.GetString(), 2, 0) != RTNORM) return -1;
  export2d::selectEntities(table, more.GetString(), 2, 2);
  if (export2d::selectEntities(table, "", 0, 4) != RTNORM) return -1;
  int unitsPerMetre = export2d::getDrawingUnits(table);
  double u = unitsPerMetre > 0 ? unitsPerMetre : 1000.0;
  geTolScope tolerances(u);

  editRun run;
  insulationEditRecord e;
  e.lengthFactor = 1.0;
  int kind = kEditLineTypeCurves;
  const resbuf_16* data = export2d::alt_entnext(table, 1);
  if (!data) return abortEdit(table);

  GcGePoint2dArray inserts;
  curveList bounds, insulation;
  std::vector<curveEnds> ends;
  if (isInsert(data)) {
    kind = kEditPattern;
    for (; data && isInsert(data); data = export2d::alt_entnext(table, 0)) {
      const resbuf_16* at = rbFind(data, 10);
      if (at) inserts.append(GcGePoint2d(at->resval.rpoint[0], at->resval.rpoint[1]));
      const resbuf_16* layer = rbFind(data, 8);
      e.insulationLayer = run.keep(layer ? layer->resval.rstring : nullptr);
      const char* text = nullptr;
      if (!readInsulationXData(data, &text, e.ltPoint)) return abortEdit(table);
      e.text = text;
    }
  }
  for (; data; data = export2d::alt_entnext(table, 0)) {
    GcGeCurve2d* read = nullptr;
    entProps props;
    if (!curveFromData(read, data, &props) || !read) {
      delete read;
      return abortEdit(table);
    }
    std::unique_ptr<GcGeCurve2d> curve(read);
    const char* layer = run.keep(props.layer);
    if (kind == kEditPattern) {
      ends.emplace_back(*curve, layer);
      bounds.list.append(curve.release());
      continue;
    }
    const char* text = nullptr;
    double point[3] = {0, 0, 0};
    if (readInsulationXData(data, &text, point)) {
      e.text = text;
      for (int i = 0; i < 3; ++i) e.ltPoint[i] = point[i];
      const resbuf_16* scaleGroup = rbFind(data, 48);
      double s = scaleGroup ? scaleGroup->resval.rreal : 1.0;
      e.thickness = s * 1000 / u;
      e.insulationLayer = layer;
      if (curve->type() == GcGe::kCompositeCrv2d) {
        const resbuf_16* width = rbFind(data, 40);
        if (width && width->resval.rreal != 0) {
          e.lengthFactor = s;
          e.thickness = width->resval.rreal * 1000 / u;
        } else {
          e.thickness = e.ltPoint[0] * ltScale * e.thickness;
        }
        kind = kEditLineTypePolylines;
      } else {
        e.thickness = e.ltPoint[0] * ltScale * e.thickness;
      }
      insulation.list.append(curve.release());
    } else {
      if (insulation.list.length() == 0) return abortEdit(table);
      ends.emplace_back(*curve, layer);
      bounds.list.append(curve.release());
    }
  }
  if (kind != kEditPattern && bounds.list.length() == 1) kind = kEditLineTypePolylines;

  if (bounds.list.length() > 0 || kind == kEditPattern) {
    rechain(bounds.list);
    if (bounds.list.length() != 1) {
      messageBoxRes(export2d::getMainWindow(table), messageText(kNotOneBoundText).GetString(),
                    MB_OK | MB_ICONERROR, hostCaption(table));
      return abortEdit(table);
    }
  }
  if (insulation.list.length() > 0 || kind != kEditPattern) {
    rechain(insulation.list);
    if (insulation.list.length() != 1) return abortEdit(table);
  }

  explodeCurves(bounds.list);
  if (kind == kEditPattern) e.thickness = 0;
  GcGeCurve2dPtrArray& pieces = bounds.list;
  int n = pieces.length();
  if (n > 2 && pieces[0]->type() == GcGe::kLineSeg2d && pieces[n - 1]->type() == GcGe::kLineSeg2d) {
    double first = pieces[0]->length(), last = pieces[n - 1]->length();
    bool equal = last > 0.999 * first && last < 1.001 * first;
    bool square = tangentAt(*pieces[0], true).isPerpendicularTo(tangentAt(*pieces[1], false)) &&
                  tangentAt(*pieces[n - 1], false).isPerpendicularTo(tangentAt(*pieces[n - 2], true));
    if (equal && square) {
      e.hasClosing = true;
      const char* firstLayer = closingLineLayer(*pieces[0], ends, true);
      const char* lastLayer = closingLineLayer(*pieces[n - 1], ends, true);
      e.closingLayer = firstLayer ? firstLayer : lastLayer;
      if (kind == kEditPattern) e.thickness = first * 1000 / u;
      delete pieces[n - 1];
      delete pieces[0];
      pieces.removeAt(n - 1);
      pieces.removeAt(0);
    }
  }
  if (!ends.empty()) {
    e.edgeLayer = ends.front().layer;
    e.edgeIsLine = ends.front().singleSegment;
  }
  if (kind != kEditPattern)
    for (const GcGeCurve2d* c : insulation.list) {
      inserts.append(startOf(*c));
      inserts.append(endOf(*c));
    }
  if (kind == kEditPattern) {
    for (const GcGeCurve2d* piece : pieces) {
      for (bool atEnd : {false, true}) {
        GcGePoint2d p = atEnd ? endOf(*piece) : startOf(*piece);
        GcGeVector2d t = tangentAt(*piece, atEnd);
        for (const GcGePoint2d& q : inserts) {
          GcGeVector2d d = q - p;
          if (d.length() == 0 || !d.isPerpendicularTo(t)) continue;
          double candidate = 2 * d.length() * 1000 / u;
          if (e.thickness == 0 || e.thickness < candidate) e.thickness = candidate;
        }
      }
    }
  }
  chainCurves(pieces, 1);
  chainCurves(insulation.list, 1);

  GcGePoint2d side(0, 0);
  if (inserts.length() > 0 && pieces.length() > 0) {
    GcGeCurve2d& bound = *pieces[0];
    GcGePoint2d s = startOf(bound), t = endOf(bound);
    int nearStart = 0, nearEnd = 0;
    for (int i = 1; i < inserts.length(); ++i) {
      if (inserts[i].distanceTo(s) < inserts[nearStart].distanceTo(s)) nearStart = i;
      if (inserts[i].distanceTo(t) < inserts[nearEnd].distanceTo(t)) nearEnd = i;
    }
    if (inserts[nearEnd].distanceTo(t) < inserts[nearStart].distanceTo(s)) {
      bound.reverseParam();
      side = inserts[nearEnd];
    } else {
      side = inserts[nearStart];
    }
  } else if (insulation.list.length() > 0) {
    GcGePoint2d base = startOf(*insulation.list[0]);
    base.transformBy(wcsToUcsMatrix());
    double basePoint[3] = {base.x, base.y, 0}, picked[3];
    CString sidePrompt = messageText(kSidePrompt);
    if (export2d::getPoint(table, basePoint, sidePrompt.GetString(), picked) == RTNORM) {
      e.sidePicked = true;
      side = GcGePoint2d(picked[0], picked[1]).transformBy(ucsToWcsMatrix());
    } else {
      e.noSide = true;
    }
  } else {
    e.noSide = true;
  }

  const GcGeCurve2d* path = nullptr;
  if (kind == kEditPattern) {
    if (pieces.length() != 1) return abortEdit(table);
    path = pieces[0];
  } else {
    if (insulation.list.length() != 1) return abortEdit(table);
    path = pieces.length() > 0 ? pieces[0] : insulation.list[0];
  }

  insulationRequest request;
  request.path = path;
  request.sidePoint = side;
  request.separateBounds = e.edgeIsLine;
  request.mode = kind;
  request.editRecord = &e;
  request.repeatOut = &repeat;
  int result = drawInsulationBand(request, table);
  if (result == 0) export2d::DXF_EOF_BIN(table, -1);
  return result == 1 ? 0 : result == -1 ? -1 : 0;
}

}  // namespace

bool readInsulationXData(const resbuf_16* data, const char** text, double point[3]) {
  for (const resbuf_16* rb = data; rb; rb = rb->rbnext) {
    if (!textIs(rb, 1001, "VL_LT_ELEM")) continue;
    const resbuf_16* kind = rb->rbnext;
    if (!kind || kind->restype != 1000) continue;
    const resbuf_16* name = kind->rbnext;
    if (!name || name->restype != 1000) continue;
    if (textIs(kind, 1000, "VL_ISOL-1")) {
      if (text) *text = name->resval.rstring;
      if (point) point[0] = point[1] = point[2] = 0;
      return true;
    }
    if (textIs(kind, 1000, "VL_ISOL-2")) {
      const resbuf_16* description = name->rbnext;
      const resbuf_16* at = description ? description->rbnext : nullptr;
      if (!at || at->restype != 1010) continue;
      if (text) *text = name->resval.rstring;
      if (point)
        for (int i = 0; i < 3; ++i) point[i] = at->resval.rpoint[i];
      return true;
    }
  }
  return false;
}

const char* closingLineLayer(const GcGeCurve2d& curve, std::vector<curveEnds>& records, bool remove) {
  GcGePoint2d s = startOf(curve), t = endOf(curve);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const curveEnds& r = records[i];
    bool same = (r.start.isEqualTo(s) && r.end.isEqualTo(t)) || (r.start.isEqualTo(t) && r.end.isEqualTo(s));
    if (!same) continue;
    const char* layer = r.layer;
    if (remove) records.erase(records.begin() + std::ptrdiff_t(i));
    return layer;
  }
  return nullptr;
}

int insulationEdit(const Export2D* table) {
  if (!table) return -1;
  for (;;) {
    bool repeat = false;
    int result = editOnce(table, repeat);
    if (result != 0 || !repeat) return result;
  }
}

}  // namespace insulation
