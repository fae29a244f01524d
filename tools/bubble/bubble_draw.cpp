// bubbleDraw: where a bubble goes, and its connecting lines and leaders.
#include "bubble/bubble_draw.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "app/ucs_matrices.h"
#include "bubble/bubble_format.h"
#include "bubble/bubble_frame.h"
#include "bubble/bubble_leaders.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/controls/arrow_block_handle.h"
#include "shared/controls/assert_failed.h"
#include "shared/entities/ent_builders.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
// Text of a direction strictly between these (90 and 270 degrees, each
// plus 0.01) would read upside down.
constexpr double kUpsideDownFrom = 1.5807963267948966;
constexpr double kUpsideDownTo = 4.7223889803846895;
constexpr int kBlockNameSize = 256;  // the block builder's name buffer
constexpr int kBlockTextSize = 32;   // the entity-name text of a new block
constexpr int kSlotDone = 5100;

void send(const Export2D* table, resbuf_16* chain) {
  if (!chain) return;
  export2d::alt_entmake_bin(table, chain);
  rbFree(chain);
}

void deleteCurves(GcGeCurve2dPtrArray& curves) {
  for (GcGeCurve2d* curve : curves) delete curve;
  curves.setLogicalLength(0);
}

// Where the ray from the centre leaves the frame; with none (not expected:
// the ray starts inside a closed frame) the report, and the start of the
// first frame curve.
GcGePoint2d frameExit(const GcGePoint2d& centre, const GcGeVector2d& direction,
                      const GcGeCurve2dPtrArray& frame) {
  GcGePoint2d hit;
  if (bubbleFrameHit(centre, direction, frame, hit)) return hit;
  VL_ASSERT_REPORT_NARROW("bubbleDraw");
  if (!frame.isEmpty() && frame[0]->hasStartPoint(hit)) return hit;
  return centre;
}

// The handle of the leaders' arrow block, made when the drawing lacks it;
// empty for no arrow override (no LEADER_MARK, or a block that could not
// be made).
CString arrowHandle(const bubbleTemplate& parameters, const entProps& props,
                    const Export2D* table) {
  CString name = parameters.leaderMark, handle;
  if (name.IsEmpty() || arrowBlockHandle(name, handle, table)) return handle;
  char block[kBlockNameSize] = {};
  std::strncpy(block, parameters.leaderMark.GetString(), kBlockNameSize - 1);
  if (export2d::makeUniqueBlockBegin(table, block, 0, 0.0, 0.0, 0.0) != kSlotDone) return {};
  entProps lineProps = props;
  lineProps.extra = nullptr;
  if (resbuf_16* line = entBuilder2D::line(lineProps, GcGePoint2d(0.0, 0.0), GcGePoint2d(0.0, 1000.0))) {
    export2d::makeUniqueBlockAdd(table, line);
    rbFree(line);
  }
  char reference[kBlockTextSize] = {};
  if (export2d::makeUniqueBlockEnd(table, block, reference) != kSlotDone) return {};
  // The leader's override names the block record by its handle.
  name = block;
  if (!arrowBlockHandle(name, handle, table)) return {};
  return handle;
}

void drawLeaders(const bubbleDrawData& bubble, const GcGePoint2d& centre, double w, double r,
                 const GcGeCurve2dPtrArray& frame, const entProps& props,
                 const Export2D* table) {
  const bubbleTemplate& parameters = *bubble.parameters;
  const GcGePoint2dArray& points = bubble.points;
  GcGePoint2dArray targets;
  if (bubble.kind == kBubbleKindOnLine) {
    // Leaders to the line's ends that stick out of the frame.
    const double radius = r * w;
    if (points[0].distanceTo(centre) > radius) targets.append(points[0]);
    if (points[1].distanceTo(centre) > radius) targets.append(points[1]);
  } else {
    for (int i = 1; i < points.length(); ++i) targets.append(points[i]);
  }
  if (targets.isEmpty()) return;

  const bubbleLeaderForm form = bubbleLeaderFormOf(bubble.kind, parameters);
  GcGePoint2d common;
  GcGeVector2d shoulder(0.0, 0.0);
  switch (form) {
    case bubbleLeaderForm::straight:
      break;
    case bubbleLeaderForm::commonPoint: {
      double angle = bubbleCommonDirection(centre, targets);
      common = frameExit(centre, GcGeVector2d(std::cos(angle), std::sin(angle)), frame);
      break;
    }
    case bubbleLeaderForm::horizontalShoulder:
    case bubbleLeaderForm::verticalShoulder: {
      GcGeVector2d axis = form == bubbleLeaderForm::horizontalShoulder ? GcGeVector2d(1.0, 0.0)
                                                                       : GcGeVector2d(0.0, 1.0);
      axis.transformBy(ucsToWcsMatrix());
      GcGeVector2d along = bubbleShoulderDirection(centre, targets, axis);
      common = frameExit(centre, along, frame);
      double length = bubble.kind == kBubbleKindLeader ? parameters.leaderLeader
                                                       : parameters.multiLeaderLeader;
      shoulder = along * (length * w);
      break;
    }
  }

  const CString handle = arrowHandle(parameters, props, table);
  const char* arrow = handle.IsEmpty() ? nullptr : handle.GetString();
  for (const GcGePoint2d& target : targets) {
    GcGePoint2dArray vertices;
    vertices.append(target);
    GcGePoint2d atFrame = common;
    if (form == bubbleLeaderForm::straight) {
      atFrame = frameExit(centre, target - centre, frame);
    } else if (form != bubbleLeaderForm::commonPoint) {
      vertices.append(common + shoulder);
    }
    vertices.append(atFrame);
    send(table, entBuilder2D::leader(props, vertices, arrow, kBubbleLeaderStyle,
                                     parameters.leaderMarkSize));
  }
}

}  // namespace

int bubbleDraw(bubbleDrawData& bubble, const Export2D* table) {
  if (!bubble.content || !bubble.parameters || bubble.points.isEmpty()) {
    VL_ASSERT_REPORT_NARROW("bubbleDraw");
    return -1;
  }
  const bubbleTemplate& parameters = *bubble.parameters;
  const GcGePoint2dArray& points = bubble.points;
  const unsigned kind = bubble.kind;

  // The slot's text lasts only until its next call.
  const char* current = table && table->GetVarString ? table->GetVarString("CLAYER") : nullptr;
  const CString defaultLayer = current ? current : "0";

  const double w = bubblePaperFactor(table);
  const double r = bubblePaperRadius(parameters);

  // Kinds 0, 1, 2 and 4 are placed by three points; with one point the
  // bubble stands at it.
  const bool byLine = kind == kBubbleKindDoor || kind == kBubbleKindWindow ||
                      kind == kBubbleKindBesideLine || kind == kBubbleKindOnLine;
  const bool placed = points.length() >= (byLine ? 3 : 2);
  GcGePoint2d centre = points[0];
  GcGePoint2d middle;
  double angle = 0.0;
  if (placed) {
    const GcGePoint2d &p0 = points[0], &p1 = points[1], &p2 = points[2 < points.length() ? 2 : 1];
    switch (kind) {
      case kBubbleKindDoor: {
        GcGeVector2d e = (p1 - p0).normal() * ((parameters.holeLeaderDoor + r) * w);
        GcGePoint2d beyondEnd = p1 + e, beforeStart = p0 - e;
        centre = beyondEnd.distanceTo(p2) <= beforeStart.distanceTo(p2) ? beyondEnd : beforeStart;
        angle = e.angle() + std::numbers::pi / 2.0;
        break;
      }
      case kBubbleKindWindow:
      case kBubbleKindBesideLine: {
        middle = p0 + (p1 - p0) / 2.0;
        GcGeVector2d e = (p1 - p0).perpVector().normal() * ((parameters.holeLeaderWindow + r) * w);
        GcGePoint2d left = middle + e, right = middle - e;
        centre = left.distanceTo(p2) <= right.distanceTo(p2) ? left : right;
        angle = e.angle() + std::numbers::pi / 2.0;
        break;
      }
      case kBubbleKindOnLine:
        centre = p0 == p1 ? p0 : GcGeLineSeg2d(p0, p1).closestPointTo(p2);
        break;
      default:
        break;
    }
    if (kind == kBubbleKindDoor || kind == kBubbleKindWindow || kind == kBubbleKindBesideLine) {
      angle = std::fmod(angle, kTurn);
      if (angle < 0.0) angle += kTurn;
      if (angle > kUpsideDownFrom && angle < kUpsideDownTo) angle -= std::numbers::pi;
    }
  }

  // A bubble read from the drawing keeps its id.
  const char* id = bubble.entities.isEmpty() ? nullptr : bubbleIdOf(bubble.entities[0].head());

  GcGeCurve2dPtrArray frame;
  T_rb_container xdata;
  if (writeBubble(kind, centre, angle, parameters, *bubble.content, frame, xdata, id,
                  defaultLayer.GetString(), nullptr, nullptr, table) != 0) {
    deleteCurves(frame);
    return -1;
  }

  if (placed) {
    entProps props;
    props.layer = bubbleLayerName(parameters.bubbleLayer, defaultLayer.GetString());
    props.extra = xdata.head();
    GcGePoint2dArray meets;
    switch (kind) {
      case kBubbleKindDoor: {
        const GcGePoint2d &p0 = points[0], &p1 = points[1];
        intersectWithFrame(GcGeLineSeg2d(centre, p0), frame, meets);
        for (const GcGePoint2d& meet : meets)
          send(table, entBuilder2D::line(props, meet,
                                         meet.distanceTo(p1) < meet.distanceTo(p0) ? p1 : p0));
        break;
      }
      case kBubbleKindWindow:
      case kBubbleKindBesideLine:
        intersectWithFrame(GcGeLineSeg2d(centre, middle), frame, meets);
        for (const GcGePoint2d& meet : meets) send(table, entBuilder2D::line(props, meet, middle));
        break;
      case kBubbleKindOnLine:
      case kBubbleKindLeader:
      case kBubbleKindMultiLeader:
        drawLeaders(bubble, centre, w, r, frame, props, table);
        break;
      default:
        break;
    }
  }

  deleteCurves(frame);
  return 0;
}
