// writeBubble: the frame block, the insert and its texts of one bubble;
// intersectWithFrame and the helpers of bubble/bubble_frame.h.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <numbers>

#include "app/ucs_matrices.h"
#include "bubble/bubble_draw.h"
#include "bubble/bubble_format.h"
#include "bubble/bubble_frame.h"
#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGeRay2d.h"
#include "shared/controls/assert_failed.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr int kBlockNameSize = 256;  // the block builder's name buffer
constexpr int kHorizontalCentre = 1;
constexpr int kVerticalBaseline = 0;
constexpr int kVerticalMiddle = 2;
constexpr int kVerticalTop = 3;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

GcGeVector2d direction(double angle) { return {std::cos(angle), std::sin(angle)}; }

void deleteCurves(GcGeCurve2dPtrArray& curves) {
  for (GcGeCurve2d* curve : curves) delete curve;
  curves.setLogicalLength(0);
}

// The circle of radius R round the centre starting at u, or the polygon
// through SIDE_NUM + 1 points of it from u round to u.
void buildFrame(const GcGePoint2d& centre, double radius, const GcGeVector2d& u,
                const bubbleTemplate& parameters, GcGeCurve2dPtrArray& curves) {
  GcGeCircArc2d circle(centre, radius, 0.0, kTurn, u);
  if (!parameters.sideHas) {
    curves.append(new GcGeCircArc2d(circle));
    return;
  }
  const int sides = parameters.sideNum;
  const GcGePoint2d first = circle.evalPoint(0.0);
  GcGePoint2d previous = first;
  for (int k = 1; k <= sides; ++k) {
    GcGePoint2d next = k == sides ? first : circle.evalPoint(kTurn * k / sides);
    curves.append(new GcGeLineSeg2d(previous, next));
    previous = next;
  }
}

// The anchors of a bubble at a point, as offsets from the centre: the
// centre; a polygon's vertices each followed by the middle of its side to
// the next; a circle's four quarter points from u on, twice.
GcArray<GcGeVector2d> anchorOffsets(double radius, const GcGeVector2d& u,
                                    const bubbleTemplate& parameters) {
  GcArray<GcGeVector2d> offsets;
  offsets.append(GcGeVector2d(0.0, 0.0));
  if (parameters.sideHas) {
    GcGeCircArc2d circle(GcGePoint2d::kOrigin, radius, 0.0, kTurn, u);
    const int sides = parameters.sideNum;
    for (int k = 0; k < sides; ++k) {
      GcGeVector2d vertex = circle.evalPoint(kTurn * k / sides).asVector();
      GcGeVector2d next = circle.evalPoint(k + 1 == sides ? 0.0 : kTurn * (k + 1) / sides).asVector();
      offsets.append(vertex);
      offsets.append((vertex + next) / 2.0);
    }
    return offsets;
  }
  for (int round = 0; round < 2; ++round) {
    GcGeVector2d v = u * radius;
    for (int quarter = 0; quarter < 4; ++quarter) {
      offsets.append(v);
      v.rotateBy(std::numbers::pi / 2.0);
    }
  }
  return offsets;
}

void send(const Export2D* table, resbuf_16* chain) {
  if (!chain) return;
  export2d::alt_entmake_bin(table, chain);
  rbFree(chain);
}

void collect(GcArray<T_rb_container>& list, resbuf_16* chain) {
  if (!chain) return;
  T_rb_container holder;
  holder.attach(chain);
  list.append(holder);
}

// All of them numbers (neither infinite nor NaN).
bool allFinite(std::initializer_list<double> values) {
  for (double value : values)
    if (!std::isfinite(value)) return false;
  return true;
}

}  // namespace

double bubblePaperFactor(const Export2D* table) {
  double scale = table && table->GetDrawingScale ? table->GetDrawingScale() : 0.0;
  return export2d::getDrawingUnits(table) * scale * 0.001;
}

double bubblePaperRadius(const bubbleTemplate& parameters) {
  double size = parameters.sizeBy == 1 ? parameters.size
                                       : parameters.sizeMultiplier * parameters.textHeight;
  return size / 2.0;
}

const char* bubbleLayerName(const CString& layer, const char* defaultLayer) {
  if (layer == "*") return defaultLayer ? defaultLayer : "0";
  return layer.GetString();
}

void intersectWithFrame(const GcGeCurve2d& curve, const GcGeCurve2dPtrArray& frameCurves,
                        GcGePoint2dArray& points) {
  for (const GcGeCurve2d* frame : frameCurves) {
    if (!frame) continue;
    GcGeCurveCurveInt2d meeting(curve, *frame);
    for (int i = 0; i < meeting.numIntPoints(); ++i) {
      GcGePoint2d point = meeting.intPoint(i);
      bool known = false;
      for (const GcGePoint2d& seen : points)
        if (seen.isEqualTo(point)) {
          known = true;
          break;
        }
      if (!known) points.append(point);
    }
  }
}

bool bubbleFrameHit(const GcGePoint2d& from, const GcGeVector2d& direction,
                    const GcGeCurve2dPtrArray& frameCurves, GcGePoint2d& hit) {
  if (direction.isZeroLength()) return false;
  GcGePoint2dArray points;
  intersectWithFrame(GcGeRay2d(from, direction), frameCurves, points);
  if (points.isEmpty()) return false;
  hit = points[0];
  for (const GcGePoint2d& point : points)
    if (point.distanceTo(from) < hit.distanceTo(from)) hit = point;
  return true;
}

int writeBubble(unsigned kind, GcGePoint2d& centre, double placementAngle,
                const bubbleTemplate& parameters, const bubbleMaskData& content,
                GcGeCurve2dPtrArray& frameCurves, T_rb_container& xdataHolder, const char* id,
                const char* defaultLayer, GcArray<T_rb_container>* collectList,
                double* radiusOut, const Export2D* table) {
  const bool collecting = collectList != nullptr;
  const double w = bubblePaperFactor(table);
  const double r = bubblePaperRadius(parameters);

  // The placement direction in the user coordinate system.
  GcGeVector2d placement = direction(placementAngle);
  placement.transformBy(wcsToUcsMatrix());
  const double av = placement.angle();
  const double turn = parameters.angleByHole ? av : 0.0;

  const CString text = bubbleDisplayText(content);

  double radius = r * w;
  double rot = turn + radians(parameters.angle);
  double height = parameters.textHeight * w;
  double distance = parameters.diffFactor * parameters.textHeight * w;
  if (collecting) {
    centre = GcGePoint2d::kOrigin;
    if (radiusOut) *radiusOut = r * w;
    radius = 1.0;
    rot = 0.0;
    height = parameters.textHeight / r;
    distance = parameters.diffFactor * parameters.textHeight / r;
  }
  const double frameAngle = turn + radians(parameters.bubbleAngle);
  const GcGeVector2d u = direction(frameAngle);

  // The block content is scaled by 1 / R: without a radius (no units or
  // scale, a size of 0) or with a value that is not a number nothing can be
  // drawn; a polygon needs three sides.
  if (radius == 0.0 || !allFinite({radius, rot, frameAngle, height, distance, centre.x, centre.y}) ||
      (parameters.sideHas && parameters.sideNum < 3)) {
    VL_ASSERT_REPORT_NARROW("writeBubble");
    return -1;
  }

  GcGeCurve2dPtrArray frame;
  buildFrame(centre, radius, u, parameters, frame);

  // A bubble at a point: the picked point becomes the chosen anchor.
  if (kind == kBubbleKindAtPoint && !collecting) {
    GcArray<GcGeVector2d> offsets = anchorOffsets(radius, u, parameters);
    if (parameters.point >= 0 && parameters.point < offsets.length()) {
      centre -= offsets[parameters.point];
      deleteCurves(frame);
      buildFrame(centre, radius, u, parameters, frame);
    }
  }

  // Block space: the centre at the origin, unit size, no rotation.
  const GcGeMatrix2d toBlock = GcGeMatrix2d::rotation(-rot) * GcGeMatrix2d::scaling(1.0 / radius) *
                               GcGeMatrix2d::translation(-centre.asVector());

  // The divider: the chord along the text direction.
  bool divided = false;
  GcGeLineSeg2d divider;
  const int slash = text.Find('/');
  if (slash >= 0) {
    GcGePoint2d ahead, behind;
    if (bubbleFrameHit(centre, direction(rot), frame, ahead) &&
        bubbleFrameHit(centre, -direction(rot), frame, behind)) {
      divided = true;
      divider.set(ahead, behind);
    }
  }
  const GcGeVector2d d = direction(rot + std::numbers::pi / 2.0) * distance;

  char name[kBlockNameSize] = {};
  CString wished = bubbleBlockName(divided, parameters, frameAngle);
  std::strncpy(name, wished.GetString(), kBlockNameSize - 1);

  entProps blockProps(true);
  if (!collecting) export2d::blkmakeBinBegin(table, name, 0, 0.0, 0.0, 0.0);
  auto blockEntity = [&](resbuf_16* chain) {
    if (collecting) {
      collect(*collectList, chain);
    } else if (chain) {
      export2d::blkmakeBinEntity(table, chain);
      rbFree(chain);
    }
  };
  for (const GcGeCurve2d* curve : frame) blockEntity(entBuilder2D::curve(blockProps, *curve, toBlock));
  if (divided) blockEntity(entBuilder2D::line(blockProps, divider, toBlock));

  CString newId;
  if (!id) {
    newId = newBubbleId();
    id = newId.GetString();
  }
  xdataHolder.attach(bubbleXData(id, kind, parameters, content));
  if (!collecting) export2d::blkmakeBinEnd(table, name);

  entProps textProps;
  textProps.layer = bubbleLayerName(parameters.textLayer, defaultLayer);
  const char* style = parameters.textStyle.GetString();
  const double oblique = 0.0;

  CString upper = text, lower;
  if (divided) {
    upper = text.Left(slash);
    lower = text.Mid(slash + 1);
  }
  const GcGePoint2d upperAt = divided ? centre + d : centre;
  const GcGePoint2d lowerAt = centre - d;

  if (collecting) {
    collect(*collectList, entBuilder2D::text(textProps, upperAt, height, upper.GetString(), rot,
                                             parameters.widthFactor, oblique, style, 0,
                                             kHorizontalCentre, upperAt,
                                             divided ? kVerticalBaseline : kVerticalMiddle));
    if (divided)
      collect(*collectList, entBuilder2D::text(textProps, lowerAt, height, lower.GetString(), rot,
                                               parameters.widthFactor, oblique, style, 0,
                                               kHorizontalCentre, lowerAt, kVerticalTop));
  } else {
    entProps insertProps;
    insertProps.layer = bubbleLayerName(parameters.bubbleLayer, defaultLayer);
    insertProps.extra = xdataHolder.head();
    const double scale[3] = {radius, radius, radius};
    send(table, entBuilder2D::insertEx(insertProps, &centre, name, scale, &rot, 0, 0, nullptr, true));

    auto attribute = [&](const char* tag, const char* value, const GcGePoint2d& at, int vAlign,
                         int flags) {
      send(table, entBuilder2D::attrib(textProps, &at, &height, tag, value, &rot,
                                       &parameters.widthFactor, &oblique, style, 0,
                                       kHorizontalCentre, &at, vAlign, flags));
    };
    attribute(kBubbleUpperTag, upper.GetString(), upperAt,
              divided ? kVerticalBaseline : kVerticalMiddle, kBubbleTextFlags);
    if (divided)
      attribute(kBubbleLowerTag, lower.GetString(), lowerAt, kVerticalTop, kBubbleTextFlags);
    if (content.enableData) {
      CStringArray lines;
      for (int i = 0; i < content.names.GetSize(); ++i) {
        const CString& column = content.names[i];
        bubbleDataLines(i < content.values.GetSize() ? content.values[i].GetString() : "", lines);
        if (lines.GetSize() == 1) {
          attribute(column.GetString(), lines[0].GetString(), centre, kVerticalMiddle,
                    kBubbleDataFlags);
          continue;
        }
        for (int line = 0; line < lines.GetSize(); ++line) {
          CString tag;
          tag.Format("%s_%u", column.GetString(), static_cast<unsigned>(line));
          attribute(tag.GetString(), lines[line].GetString(), centre, kVerticalMiddle,
                    kBubbleDataFlags);
        }
      }
    }
    send(table, entBuilder2D::seqend());
  }

  for (GcGeCurve2d* curve : frame) frameCurves.append(curve);
  frame.setLogicalLength(0);
  return 0;
}
