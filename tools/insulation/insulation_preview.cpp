#include "insulation/insulation_preview.h"

#include <cmath>
#include <numbers>

#include "gcge/GcGeMatrix2d.h"
#include "shared/geometry/curve_array.h"

namespace insulation {

namespace {

constexpr int kArcSamples = 10;

POINT pixel(const GcGePoint2d& p, double offsetX, double offsetY, double scale) {
  return POINT{static_cast<LONG>((p.x + offsetX) * scale), static_cast<LONG>((p.y + offsetY) * scale)};
}

bool isArc(const GcGeCurve2d& curve) {
  return curve.type() == GcGe::kCircArc2d || curve.type() == GcGe::kEllipArc2d;
}

// The points a curve of one piece gives: a segment its ends, an arc its
// samples; false for a curve of pieces.
bool piecePoints(const GcGeCurve2d& curve, GcGePoint2dArray& points) {
  if (curve.type() == GcGe::kLineSeg2d) {
    GcGePoint2d start, end;
    curve.hasStartPoint(start);
    curve.hasEndPoint(end);
    points.append(start);
    points.append(end);
    return true;
  }
  if (isArc(curve)) {
    GcGePoint2dArray samples;
    curve.getSamplePoints(kArcSamples, samples);
    points.append(samples);
    return true;
  }
  return false;
}

}  // namespace

previewFrameInfo previewFrame(int clientWidth, int clientHeight, double width, double length) {
  previewFrameInfo frame;
  if (!(width > 0) || !(length > 0) || !std::isfinite(width) || !std::isfinite(length) || clientWidth <= 0 ||
      clientHeight <= 0)
    return frame;
  frame.empty = false;
  double s = 0.6 * clientWidth / width;
  double e = clientHeight / s / length;
  if (e < 2) {
    s = s * e / 2;
    e = 2;
  }
  frame.scale = s;
  frame.copies = e;
  frame.passes = static_cast<int>(e + 1.5) + 2;
  frame.offsetX = (clientWidth / 2) / s;
  frame.offsetY = -length / 2;
  frame.rightEdge = static_cast<int>((width * s + clientWidth) * 0.5 + 1);
  frame.leftEdge = static_cast<int>((clientWidth - width * s) * 0.5 - 1);
  return frame;
}

std::vector<previewShape> previewShapes(const GcGeCurve2dPtrArray& curves, double offsetX, double offsetY,
                                        double scale) {
  std::vector<previewShape> shapes;
  for (const GcGeCurve2d* curve : curves) {
    if (!curve) continue;
    GcGePoint2dArray points;
    previewShape shape;
    if (!piecePoints(*curve, points)) {
      shape.filled = true;
      GcGeCurve2dPtrArray pieces;
      GcGeIntArray owned;
      if (explodeCurve(*curve, pieces, owned)) {
        for (int i = 0; i < pieces.length(); ++i) {
          if (!piecePoints(*pieces[i], points)) {
            GcGePoint2d start, end;
            if (pieces[i]->hasStartPoint(start)) points.append(start);
            if (pieces[i]->hasEndPoint(end)) points.append(end);
          }
          if (owned[i]) delete pieces[i];
        }
      } else {
        curve->getSamplePoints(kArcSamples, points);
      }
    }
    for (const GcGePoint2d& p : points) shape.points.push_back(pixel(p, offsetX, offsetY, scale));
    if (shape.points.size() == 2 && shape.points[0].x == shape.points[1].x &&
        shape.points[0].y == shape.points[1].y)
      shape.points[1].y += 1;
    if (!shape.points.empty()) shapes.push_back(std::move(shape));
  }
  return shapes;
}

}  // namespace insulation

BEGIN_MESSAGE_MAP(insulationPreview, CStatic)
  ON_WM_PAINT()
END_MESSAGE_MAP()

insulationPreview::~insulationPreview() { deleteCurves(curves_); }

void insulationPreview::setContent(GcGeCurve2dPtrArray& source, double length, double width, bool keepOrientation) {
  deleteCurves(curves_);
  curves_.append(source);
  source.removeAll();
  length_ = length;
  width_ = width;
  if (!keepOrientation) transformCurves(curves_, GcGeMatrix2d::rotation(std::numbers::pi / 2));
}

void insulationPreview::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  int saved = dc.SaveDC();
  dc.IntersectClipRect(&client);
  HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
  ::FillRect(dc, &client, black);
  DeleteObject(black);
  insulation::previewFrameInfo frame =
      insulation::previewFrame(client.Width(), client.Height(), width_, length_);
  if (!frame.empty) {
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    HBRUSH redBrush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = dc.SelectObject(HGDIOBJ(red));
    HGDIOBJ oldBrush = dc.SelectObject(HGDIOBJ(redBrush));
    double offsetY = frame.offsetY;
    for (int pass = 0; pass < frame.passes; ++pass) {
      for (const insulation::previewShape& shape :
           insulation::previewShapes(curves_, frame.offsetX, offsetY, frame.scale)) {
        int count = static_cast<int>(shape.points.size());
        if (shape.filled)
          ::Polygon(dc, shape.points.data(), count);
        else
          ::Polyline(dc, shape.points.data(), count);
      }
      offsetY += length_;
    }
    HPEN white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
    dc.SelectObject(HGDIOBJ(white));
    for (int x : {frame.rightEdge, frame.leftEdge}) {
      POINT line[2] = {{x, client.top}, {x, client.bottom}};
      ::Polyline(dc, line, 2);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    DeleteObject(red);
    DeleteObject(redBrush);
    DeleteObject(white);
  }
  dc.RestoreDC(saved);
  dc.SelectClipRgn(nullptr);
}
