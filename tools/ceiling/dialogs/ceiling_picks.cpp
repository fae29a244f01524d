// The picks of the ceiling commands in the drawing: a boundary by points or
// from selected objects, reference curves for the previews, the origin and
// direction of the layout, objects into the selection buffer.
#include <cstdint>
#include <vector>

#include "ceiling/dialogs/ceiling_dlg.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "resbuf/resbuf16.h"
#include "shared/controls/message_box_res.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/chain.h"
#include "shared/geometry/curve_array.h"
#include "shared/preview/preview_scene.h"
#include "table/export2d_calls.h"
#include "table/result_codes.h"

namespace {

constexpr UINT kFirstPoint = 110;
constexpr UINT kSecondPoint = 111;
constexpr UINT kOriginPoint = 177;
constexpr UINT kDirectionPoint = 178;
constexpr UINT kNextPoint = 179;
constexpr UINT kBoundaryObjects = 180;
constexpr UINT kFirstPointOrEnter = 320;
constexpr UINT kNoBoundary = 330;
constexpr UINT kReferenceObjects = 379;
constexpr COLORREF kReferenceGrey = 0x00BEBEBE;

CString text(UINT id) {
  CString out;
  out.LoadString(id);
  return out;
}

void noBoundary(const Export2D* table) {
  const char* caption = table && table->GetCaption ? table->GetCaption() : nullptr;
  messageBoxRes(export2d::getMainWindow(table), MAKEINTRESOURCEA(kNoBoundary), MB_OK | MB_ICONINFORMATION,
                caption);
}

// A point in world coordinates; false when it is not given or does not
// convert. The user's point stays in `user` as the next base.
bool worldPoint(const Export2D* table, const double* base, UINT prompt, double user[3], GcGePoint2d& world,
                int* answer = nullptr) {
  const int result = export2d::getPoint(table, base, text(prompt).GetString(), user);
  if (answer)
    *answer = result;
  if (result != RTNORM)
    return false;
  double converted[3] = {user[0], user[1], user[2]};
  if (export2d::ucsToWcs(table, converted) != RTNORM)
    return false;
  world = GcGePoint2d(converted[0], converted[1]);
  return true;
}

// The remaining points of a polyline after the first (prompts 111 and 179);
// false when the second point is not given.
bool furtherPoints(const Export2D* table, double last[3], std::vector<GcGePoint2d>& points, bool thirdNeeded) {
  for (int n = 1;; ++n) {
    double user[3] = {0, 0, 0};
    GcGePoint2d world;
    const bool required = n == 1 || (thirdNeeded && n == 2);
    if (!worldPoint(table, last, required ? kSecondPoint : kNextPoint, user, world))
      return !required;
    points.push_back(world);
    std::copy(user, user + 3, last);
  }
}

GcGeCompositeCurve2d* polylineOf(const std::vector<GcGePoint2d>& points) {
  auto* curve = new GcGeCompositeCurve2d;
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    curve->append(new GcGeLineSeg2d(points[i], points[i + 1]));
  return curve;
}

bool selectIntoBufferWith(const Export2D* table, const char* prompt) {
  return export2d::selectEntities(table, prompt, 2, 0) == RTNORM &&
         export2d::selectEntities(table, prompt, 0, 3) == RTNORM;
}

// The curves of the selection buffer's entities, in buffer order.
void bufferCurves(const Export2D* table, GcGeCurve2dPtrArray& curves) {
  for (const resbuf_16* entity = export2d::alt_entnext(table, 1); entity;
       entity = export2d::alt_entnext(table, 0)) {
    GcGeCurve2d* curve = nullptr;
    if (curveFromData(curve, entity) && curve)
      curves.append(curve);
  }
}

// The last point of the drawing, (0, 0) when it cannot be read.
GcGePoint2d lastPoint(const Export2D* table) {
  const resbuf_16* value = table && table->GetVarRb ? table->GetVarRb("LASTPOINT", RT3DPOINT) : nullptr;
  if (value && (value->restype == RT3DPOINT || value->restype == RTPOINT))
    return GcGePoint2d(value->resval.rpoint[0], value->resval.rpoint[1]);
  return GcGePoint2d(0, 0);
}

}  // namespace

int pickBoundaryPoints(ceilingData& data, const Export2D* table, bool withEnter) {
  const GcGePoint2d remembered = withEnter ? lastPoint(table) : GcGePoint2d(0, 0);
  double user[3] = {0, 0, 0};
  int answer = 0;
  GcGePoint2d first;
  const bool given = worldPoint(table, nullptr, withEnter ? kFirstPointOrEnter : kFirstPoint, user, first, &answer);
  if (withEnter) {
    if (answer == RTNONE)
      return 1;
    if (answer == RTNORM && table && table->isLtHost && user[0] == remembered.x && user[1] == remembered.y)
      return 1;
  }
  if (!given)
    return 2;
  std::vector<GcGePoint2d> points{first};
  if (!furtherPoints(table, user, points, true)) {
    noBoundary(table);
    return 2;
  }
  if (!points.back().isEqualTo(points.front()))
    points.push_back(points.front());
  GcGeCompositeCurve2d* curve = polylineOf(points);
  if (data.setBoundary(*curve) != 0)
    noBoundary(table);
  delete curve;
  return 0;
}

int pickClosedBoundary(ceilingData& data, const Export2D* table) {
  CString prompt = text(kBoundaryObjects);
  if (!selectIntoBufferWith(table, prompt.GetString()))
    return 1;
  GcGeCurve2dPtrArray curves;
  bufferCurves(table, curves);
  explodeCurves(curves);
  chainCurves(curves);
  if (curves.length() == 1 && curves[0]->isClosed()) {
    int code = 0;
    if (auto* composite = dynamic_cast<GcGeCompositeCurve2d*>(curves[0])) {
      code = data.setBoundary(*composite);
    } else {
      GcGeCompositeCurve2d wrapped;
      wrapped.append(curves[0]->copy());
      code = data.setBoundary(wrapped);
    }
    if (code != 0)
      noBoundary(table);
  } else {
    noBoundary(table);
  }
  deleteCurves(curves);
  return 0;
}

void addReferenceCurves(ceilingData& data, previewScene& scene, const Export2D* table, bool fromPoints) {
  auto place = [&](GcGeCurve2d* curve) {
    if (data.referenceCurveCount >= ceilingPreviewId::kMaxReferenceCurves) {
      delete curve;
      return false;
    }
    const int n = data.referenceCurveCount;
    const previewEntityId block = ceilingPreviewId::kFirstReferenceBlock - n / 10;
    if (n % 10 == 0)
      scene.addBlock(GcGePoint2d(0, 0), block);
    if (!scene.addCurve(curve, int(kNoColor), kReferenceGrey, 1, nullptr, nullptr, block, true, false)) {
      delete curve;
      return false;
    }
    ++data.referenceCurveCount;
    return true;
  };
  if (fromPoints) {
    double user[3] = {0, 0, 0};
    GcGePoint2d first;
    if (!worldPoint(table, nullptr, kFirstPoint, user, first))
      return;
    std::vector<GcGePoint2d> points{first};
    if (!furtherPoints(table, user, points, false))
      return;
    place(polylineOf(points));
    return;
  }
  CString prompt = text(kReferenceObjects);
  if (!selectIntoBufferWith(table, prompt.GetString()))
    return;
  GcGeCurve2dPtrArray curves;
  bufferCurves(table, curves);
  int i = 0;
  for (; i < curves.length(); ++i)
    if (!place(curves[i]))
      break;
  for (++i; i < curves.length(); ++i)
    delete curves[i];
}

void pickOriginAndDirection(ceilingData& data, const Export2D* table) {
  double user[3] = {0, 0, 0};
  GcGePoint2d origin;
  if (!worldPoint(table, nullptr, kOriginPoint, user, origin))
    return;
  data.origin = origin;
  if (!data.isLayoutEmpty())
    return;
  double second[3] = {0, 0, 0};
  if (export2d::getPoint(table, user, text(kDirectionPoint).GetString(), second) != RTNORM)
    return;
  double vector[3] = {second[0] - user[0], second[1] - user[1], second[2] - user[2]};
  if (export2d::ucsToWcs(table, vector, 1) != RTNORM)
    return;
  data.xAxis = GcGeVector2d(vector[0], vector[1]);
}

bool selectIntoBuffer(const Export2D* table, const char* prompt, WPARAM* result) {
  CString text;
  if (reinterpret_cast<std::uintptr_t>(prompt) < 65536)
    text.LoadString(UINT(reinterpret_cast<std::uintptr_t>(prompt)));
  else
    text = prompt;
  const bool selected = selectIntoBufferWith(table, text.GetString());
  if (result)
    *result = selected ? 1 : 0;
  return selected;
}
