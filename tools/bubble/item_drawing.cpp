#include "bubble/item_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <numbers>
#include <vector>

#include "app/ucs_matrices.h"
#include "app/unique_block_name.h"
#include "bubble/bubble_collect.h"
#include "bubble/bubble_entities.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "platform/afx/cstring.h"
#include "shared/entities/ent_builders.h"
#include "shared/ltent/lt_ent.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

constexpr int kEllipseSamples = 50;

// Sizes that differ by more than the rounding of their arithmetic (a size
// read as 1200 mm times 0.001 against 1.2 m saved).
bool differs(double a, double b) {
  return std::fabs(a - b) > 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

// The matrix of p <- origin + (p - origin) * (fx, fy).
GcGeMatrix2d stretching(const GcGePoint2d& origin, double fx, double fy) {
  GcGeMatrix2d m;
  m.setCoordSystem(GcGePoint2d(origin.x * (1.0 - fx), origin.y * (1.0 - fy)), GcGeVector2d(fx, 0.0),
                   GcGeVector2d(0.0, fy));
  return m;
}

GcGePoint2d stretched(const GcGePoint2d& p, const GcGePoint2d& origin, double fx, double fy) {
  return {origin.x + (p.x - origin.x) * fx, origin.y + (p.y - origin.y) * fy};
}

bool isDimensionPart(const resbuf_16* data) {
  return bubbleEntities::application(data, kDimensionDefinitionApp) != nullptr;
}

// Removes the block name 2 that follows a subclass marker: the host makes
// the dimension's block again.
void removeBlockName(resbuf_16* data) {
  for (resbuf_16* rb = data; rb && rb->rbnext; rb = rb->rbnext) {
    resbuf_16* next = rb->rbnext;
    if (rb->restype == 100 && next->restype == 2) {
      rb->rbnext = next->rbnext;
      next->rbnext = nullptr;
      rbFree(next);
    }
  }
}

// A copy of the entity's data as it stands now (transforms applied).
resbuf_16* currentData(ltEnt2D& ent) {
  resbuf_16* data = ent.getData(kLtDataRebuild);
  return data ? rbCopy(data) : nullptr;
}

void append(GcArray<T_rb_container>& out, resbuf_16* chain) {
  if (!chain) return;
  T_rb_container holder;
  holder.attach(chain);
  out.append(holder);
}

// The stretched lists of one entity (curves rebuilt, texts and unknown
// entities with their points moved); the other kinds give none.
void stretchEntity(ltEnt2D& ent, const GcGePoint2d& origin, double fx, double fy,
                   GcArray<T_rb_container>& out) {
  const GcGeMatrix2d s = stretching(origin, fx, fy);
  const entProps& props = ent.props();
  switch (ent.kind()) {
    case kLtAbscissa:
    case kLtArc:
      if (const GcGeCurve2d* curve = ent.geometry()) append(out, entBuilder2D::curve(props, *curve, s));
      return;
    case kLtPolyline: {
      const auto* composite = static_cast<const GcGeCompositeCurve2d*>(ent.geometry());
      if (!composite) return;
      for (int i = 0; i < composite->numCurves(); ++i) {
        const GcGeCurve2d* piece = composite->curveAt(i);
        if (piece->type() == GcGe::kLineSeg2d || piece->type() == GcGe::kCircArc2d)
          append(out, entBuilder2D::curve(props, *piece, s));
      }
      return;
    }
    case kLtEllipse: {
      const auto* ellipse = static_cast<const GcGeEllipArc2d*>(ent.geometry());
      if (!ellipse) return;
      const bool closed = ellipse->isClosed();
      const double start = ellipse->startAng(), end = ellipse->endAng();
      GcGePoint2dArray vertices;
      for (int i = 0; i < kEllipseSamples; ++i) {
        double t = start + (end - start) * i / (closed ? kEllipseSamples : kEllipseSamples - 1);
        vertices.append(stretched(ellipse->evalPoint(t), origin, fx, fy));
      }
      if (closed) vertices.append(vertices[0]);
      append(out, entBuilder2D::polyline(props, vertices, false));
      return;
    }
    case kLtText:
    case kLtUnknown: {
      resbuf_16* data = currentData(ent);
      if (!data) return;
      const bool mtext = bubbleEntities::isType(data, "MTEXT");
      for (resbuf_16* rb = data->rbnext; rb && rb->restype < 1000; rb = rb->rbnext)
        if (rb->restype >= 10 && rb->restype <= 16 && !(mtext && rb->restype == 11))
          stretchPoint(rb, origin, fx, fy);
      removeBlockName(data);
      append(out, data);
      return;
    }
    default:
      return;  // hatches, points, solids, block references, ...
  }
}

GcGePoint2d pointOf(const resbuf_16* list, int code) {
  GcGePoint2d p;
  bubbleEntities::point(list, code, p);
  return p;
}

// Replaces (or adds after group 8) the value of a property group.
void setGroup(resbuf_16* data, int code, const resbuf_16* value) {
  resbuf_16* found = nullptr;
  for (resbuf_16* rb = data->rbnext; rb && rb->restype < 1000; rb = rb->rbnext)
    if (rb->restype == code) found = rb;
  if (found) {
    resbuf_16* copy = rbCopy(value, false, true);
    resbuf_16* after = found->rbnext;
    // Swap the value in place: copy the new entry over the old one.
    if (rbValueClass(code) == 1) {
      std::free(found->resval.rstring);
      found->resval.rstring = copy->resval.rstring;
      copy->resval.rstring = nullptr;
    } else {
      found->resval = copy->resval;
    }
    found->rbnext = after;
    rbFree(copy);
    return;
  }
  if (!value) return;
  resbuf_16* at = rbFind(data, 8);
  resbuf_16* copy = rbCopy(value, false, true);
  if (!copy) return;
  rbInsertChain(at ? at : data, copy);
}

void removeGroup(resbuf_16* data, int code) {
  for (resbuf_16* rb = data; rb && rb->rbnext && rb->rbnext->restype < 1000;) {
    resbuf_16* next = rb->rbnext;
    if (next->restype == code) {
      rb->rbnext = next->rbnext;
      next->rbnext = nullptr;
      rbFree(next);
    } else {
      rb = next;
    }
  }
}

// A dimension's definition text takes the dimension's properties, its text
// and, when stretched, its place along the stretched dimension line.
void fitDimensionText(const resbuf_16* dimension, resbuf_16* text, const GcGePoint2d& origin, double fx,
                      double fy, bool stretching, double textFactor) {
  const GcGePoint2d p10 = pointOf(dimension, 10), p13 = pointOf(dimension, 13), p14 = pointOf(dimension, 14);
  const GcGeVector2d extension = p10 - p14;
  GcGeVector2d along = extension;
  along.rotateBy(std::numbers::pi / 2);
  GcGeLine2d dimensionLine(p10, along), throughP13(p13, extension);
  GcGePoint2d foot = p13;
  if (!dimensionLine.intersectWith(throughP13, foot)) foot = p10;

  for (int code : {8, 6, 48, 62, 370}) {
    const resbuf_16* value = rbFind(dimension, code);
    if (value) setGroup(text, code, value);
    else if (code != 8) removeGroup(text, code);
  }

  CString shown = bubbleEntities::text(dimension, 1);
  if (shown.IsEmpty()) shown = "<>";
  if (shown == "<>") {
    const int drawingUnits = export2d::getDrawingUnits(findExport2D());
    const double length = p10.distanceTo(foot) * 1000.0 / (drawingUnits ? drawingUnits : 1) * textFactor;
    shown.Format("%.0f", length);
  }
  const resbuf_16* textValue = rbFind(text, 1);
  resbuf_16 item{};
  item.restype = 1;
  item.resval.rstring = const_cast<char*>(shown.GetString());
  if (textValue) setGroup(text, 1, &item);

  if (!stretching) return;
  resbuf_16* position = rbFind(text, 10);
  if (!position) return;
  const GcGePoint2d t = rbToPoint2d(position);
  const GcGePoint2d a0 = stretched(p10, origin, 1.0 / fx, 1.0 / fy);
  const GcGePoint2d f0 = stretched(foot, origin, 1.0 / fx, 1.0 / fy);
  const GcGePoint2d t0 = stretched(t, origin, 1.0 / fx, 1.0 / fy);
  GcGePoint2d q0 = a0;
  const GcGeVector2d span = f0 - a0;
  const double lengthSquared = span.dotProduct(span);
  if (lengthSquared > 0.0) {
    double u = (t0 - a0).dotProduct(span) / lengthSquared;
    u = u < 0.0 ? 0.0 : (u > 1.0 ? 1.0 : u);
    q0 = a0 + span * u;
  }
  const GcGePoint2d placed = stretched(q0, origin, fx, fy) + (t0 - q0);
  position->resval.rpoint[0] = placed.x;
  position->resval.rpoint[1] = placed.y;

  const double turn = (a0 - f0).angle() - (p10 - foot).angle();
  if (resbuf_16* rotation = rbFind(text, 50)) {
    rotation->resval.rreal -= turn;
  } else {
    resbuf_16 angle{};
    angle.restype = 50;
    angle.resval.rreal = -turn;
    setGroup(text, 50, &angle);
  }
}

void fitDimensions(GcArray<T_rb_container>& lists, const GcGePoint2d& origin, double fx, double fy,
                   bool stretching, double textFactor) {
  for (int i = 0; i < lists.length();) {
    if (!bubbleEntities::isType(lists[i].head(), "DIMENSION")) {
      ++i;
      continue;
    }
    T_rb_container dimension = lists[i];
    lists.removeAt(i);
    for (int j = i; j < lists.length(); ++j) {
      const resbuf_16* candidate = lists[j].head();
      if (bubbleEntities::isType(candidate, "DIMENSION")) break;
      if (bubbleEntities::isType(candidate, "MTEXT") && isDimensionPart(candidate)) {
        fitDimensionText(dimension.head(), lists[j].headForWrite(), origin, fx, fy, stretching, textFactor);
        break;
      }
    }
  }
}

}  // namespace

void stretchPoint(resbuf_16* item, const GcGePoint2d& origin, double fx, double fy) {
  if (!item) return;
  double* p = item->resval.rpoint;
  p[0] = origin.x + (p[0] - origin.x) * fx;
  p[1] = origin.y + (p[1] - origin.y) * fy;
}

void fitItemDrawing(const GcGePoint2d& point, GcArray<T_rb_container>& lists, double width, double height,
                    double units, double textFactor) {
  std::vector<std::unique_ptr<ltEnt2D>> ents;
  GcGeBoundBlock2d box;
  bool started = false;
  for (int i = 0; i < lists.length(); ++i) {
    ltEnt2D* ent = ltEnt2D::create(lists[i]);
    if (!ent) continue;
    ents.emplace_back(ent);
    if (ent->kind() == kLtText || ent->kind() == kLtUnknown || isDimensionPart(lists[i].head())) continue;
    if (ent->extendBoundBlock(box, started)) started = true;
  }
  lists.setLogicalLength(0);
  if (ents.empty()) return;
  GcGePoint2d min = point, max = point;
  if (started) box.getMinMaxPoints(min, max);

  GcGeMatrix2d move = GcGeMatrix2d::scaling(units, point) * GcGeMatrix2d::translation(point - min);
  for (auto& ent : ents) ent->transformBy(move);

  // Stretch only along an axis the drawing has extent in.
  const double presentWidth = (max.x - min.x) * units, presentHeight = (max.y - min.y) * units;
  const double targetWidth = width * units, targetHeight = height * units;
  double fx = 1.0, fy = 1.0;
  bool stretch = false;
  if (targetWidth != 0.0 && targetHeight != 0.0 &&
      (differs(targetWidth, presentWidth) || differs(targetHeight, presentHeight))) {
    if (presentWidth != 0.0) fx = targetWidth / presentWidth;
    if (presentHeight != 0.0) fy = targetHeight / presentHeight;
    stretch = differs(fx, 1.0) || differs(fy, 1.0);
  }

  for (auto& ent : ents) {
    if (stretch) {
      stretchEntity(*ent, point, fx, fy, lists);
    } else if (resbuf_16* data = currentData(*ent)) {
      if (ent->kind() == kLtUnknown) removeBlockName(data);
      append(lists, data);
    }
  }
  fitDimensions(lists, point, fx, fy, stretch, textFactor);
}

void insertItemDrawing(const GcGePoint2d& point, const resbuf_16* chain, double width, double height,
                       double units, GcArray<T_rb_container>* collectList, double textFactor) {
  GcArray<T_rb_container> lists;
  for (const resbuf_16* rb = chain; rb;) {
    if (rb->restype != 0) {
      rb = rb->rbnext;
      continue;
    }
    const resbuf_16* end = rb->rbnext;
    while (end && end->restype != 0) end = end->rbnext;
    // Copy [rb, end): cut the chain there for the copy.
    auto* last = const_cast<resbuf_16*>(rb);
    while (last->rbnext != end) last = last->rbnext;
    last->rbnext = nullptr;
    resbuf_16* copy = rbCopy(rb);
    last->rbnext = const_cast<resbuf_16*>(end);
    append(lists, copy);
    rb = end;
  }
  if (collectList) {
    fitItemDrawing(point, lists, width, height, units, textFactor);
    for (int i = 0; i < lists.length(); ++i) collectList->append(lists[i]);
    return;
  }
  fitItemDrawing(point, lists, width, height, units, 1.0);
  const Export2D* table = findExport2D();
  char name[kUniqueBlockNameSize];
  uniqueBlockName(name, 0);
  if (export2d::blkmakeBinBegin(table, name, 1, point.x, point.y, 0.0) == -1) return;
  for (int i = 0; i < lists.length(); ++i) export2d::blkmakeBinEntity(table, lists[i].head());
  export2d::blkmakeBinEnd(table, name);

  entProps props;
  const char* layer = export2d::getVarString(table, "CLAYER");
  CString currentLayer = layer ? layer : "0";
  props.layer = currentLayer;
  const double rotation = GcGeVector2d(ucsToWcsMatrix() * GcGeVector2d(1.0, 0.0)).angle();
  if (resbuf_16* insert = entBuilder2D::insert(props, name, point, GcGeScale2d(1.0), rotation)) {
    export2d::alt_entmake_bin(table, insert);
    rbFree(insert);
  }
}
