#include "insulation/linetype_layout.h"

#include <cmath>
#include <numbers>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "shared/geometry/curve_array.h"

namespace insulation {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The direction vectors of the one-byte vector codes.
constexpr double kDirections[16][2] = {
    {1, 0},  {1, 0.5},  {1, 1},  {0.5, 1},  {0, 1},  {-0.5, 1},  {-1, 1},  {-1, 0.5},
    {-1, 0}, {-1, -0.5}, {-1, -1}, {-0.5, -1}, {0, -1}, {0.5, -1}, {1, -1}, {1, -0.5}};

GcGeVector2d unitAt(double degrees) {
  return GcGeVector2d(std::cos(degrees * kDegree), std::sin(degrees * kDegree));
}

// A counter-clockwise arc from `from` to `to` degrees.
void appendArc(GcGeCurve2dPtrArray& out, const GcGePoint2d& centre, double radius, double from, double to) {
  out.append(new GcGeCircArc2d(centre, radius, from * kDegree, to * kDegree));
}

// The interpreter's state over the bounded bytes.
class shapeRun {
 public:
  shapeRun(const linetypeShape& shape, double factor)
      : bytes_(shape.bytes), left_(shape.bytes ? shape.byteCount : 0), factor_(factor) {}

  bool run(GcGeCurve2dPtrArray& out) {
    while (left_ > 0) {
      unsigned char code = next();
      switch (code) {
        case 0: return true;
        case 1: penDown_ = true; break;
        case 2: penDown_ = false; break;
        case 3: {
          if (!have(1)) return false;
          unsigned char n = next();
          if (n == 0) return false;
          factor_ /= n;
          break;
        }
        case 4:
          if (!have(1)) return false;
          factor_ *= next();
          break;
        case 5:
          if (depth_ == kShapeStackDepth) return false;
          stack_[depth_++] = current_;
          break;
        case 6:
          if (depth_ == 0) return false;
          current_ = stack_[--depth_];
          break;
        case 7:
          if (!have(1)) return false;
          next();
          break;
        case 8: {
          if (!have(2)) return false;
          double dx = signedNext(), dy = signedNext();
          move(GcGeVector2d(dx, dy) * factor_, out);
          break;
        }
        case 9:
          for (;;) {
            if (!have(2)) return false;
            double dx = signedNext(), dy = signedNext();
            if (dx == 0 && dy == 0) break;
            move(GcGeVector2d(dx, dy) * factor_, out);
          }
          break;
        case 10:
          if (!have(2)) return false;
          octantArc(out);
          break;
        case 11:
          if (!have(5)) return false;
          fractionalArc(out);
          break;
        case 12: {
          if (!have(3)) return false;
          signed char dx = signedNext(), dy = signedNext(), bulge = signedNext();
          shapeBulgeStep(dx, dy, bulge, current_, penDown_, out, factor_);
          break;
        }
        case 13:
          for (;;) {
            if (!have(2)) return false;
            signed char dx = signedNext(), dy = signedNext();
            if (dx == 0 && dy == 0) break;
            if (!have(1)) return false;
            signed char bulge = signedNext();
            shapeBulgeStep(dx, dy, bulge, current_, penDown_, out, factor_);
          }
          break;
        case 14: break;
        case 15: return false;
        default: {
          const double* direction = kDirections[code % 16];
          double length = code / 16;
          move(GcGeVector2d(direction[0], direction[1]) * (length * factor_), out);
          break;
        }
      }
    }
    return false;  // no end code within the counted bytes
  }

  const GcGePoint2d& current() const { return current_; }

 private:
  bool have(int count) const { return left_ >= count; }
  unsigned char next() {
    --left_;
    return *bytes_++;
  }
  signed char signedNext() { return static_cast<signed char>(next()); }

  void move(const GcGeVector2d& displacement, GcGeCurve2dPtrArray& out) {
    GcGePoint2d to = current_ + displacement;
    if (penDown_) out.append(new GcGeLineSeg2d(current_, to));
    current_ = to;
  }

  void octantArc(GcGeCurve2dPtrArray& out) {
    double radius = next() * factor_;
    unsigned char sc = next();
    bool clockwise = (sc & 0x80) != 0;
    sc &= 0x7F;
    int start = sc / 16, octants = sc % 8;
    GcGePoint2d centre = current_ - unitAt(start * 45.0) * radius;
    if (octants == 0) {
      if (penDown_) {
        appendArc(out, centre, radius, start * 45.0 + 180.0, start * 45.0 + 360.0);
        appendArc(out, centre, radius, start * 45.0, start * 45.0 + 180.0);
      }
      return;
    }
    double from = clockwise ? (start - octants) * 45.0 : start * 45.0;
    double to = clockwise ? start * 45.0 : (start + octants) * 45.0;
    if (penDown_) appendArc(out, centre, radius, from, to);
    current_ = centre + unitAt(clockwise ? from : to) * radius;
  }

  void fractionalArc(GcGeCurve2dPtrArray& out) {
    constexpr double kOffsetUnit = 45.0 / 256.0;
    double startOffset = signedNext(), endOffset = signedNext();
    unsigned high = next(), low = next();
    unsigned char sc = next();
    double radius = (high * 256 + low) * factor_;
    bool clockwise = (sc & 0x80) != 0;
    sc &= 0x7F;
    int start = sc / 16, octants = sc % 8;
    double a = start * 45.0 + startOffset * kOffsetUnit;
    double z = octants * 45.0 + endOffset * kOffsetUnit;
    if (z < a) z += 360.0;
    double from = a, to = z;
    if (clockwise) {
      from = z;
      to = a + 360.0;
      while (from > 360.0) {
        from -= 360.0;
        to -= 360.0;
      }
    }
    GcGePoint2d centre = current_ - unitAt(from) * radius;
    if (penDown_) appendArc(out, centre, radius, from, to);
    current_ = centre + unitAt(to) * radius;
  }

  const unsigned char* bytes_;
  int left_;
  double factor_;
  bool penDown_ = true;
  GcGePoint2d current_{0, 0};
  GcGePoint2d stack_[kShapeStackDepth];
  int depth_ = 0;
};

}  // namespace

bool shapeBulgeStep(signed char dx, signed char dy, signed char bulge, GcGePoint2d& current, bool penDown,
                    GcGeCurve2dPtrArray& out, double factor) {
  GcGeVector2d v = GcGeVector2d(dx, dy) * factor;
  GcGePoint2d to = current + v;
  if (penDown) {
    if (bulge == 0 || v.length() == 0) {
      out.append(new GcGeLineSeg2d(current, to));
    } else {
      double h = -double(bulge) * v.length() / 254.0;
      GcGeVector2d normal = GcGeVector2d(-v.y, v.x) / v.length();
      GcGePoint2d middle = current + v / 2.0 + normal * h;
      auto* arc = new GcGeCircArc2d(current, middle, to);
      if (arc->isClockWise()) {
        delete arc;
        arc = new GcGeCircArc2d(to, middle, current);
      }
      out.append(arc);
    }
  }
  current = to;
  return true;
}

bool runShapeDefinition(const linetypeShape& shape, GcGeCurve2dPtrArray& out, double factor, GcGePoint2d* end) {
  GcGeCurve2dPtrArray made;
  shapeRun run(shape, factor);
  if (!run.run(made)) {
    deleteCurves(made);
    return false;
  }
  out.append(made);
  if (end) *end = run.current();
  return true;
}

bool layoutLineType(GcGeCurve2dPtrArray& out, const linetypeShapeItem* elements, int count, double& total) {
  GcGeCurve2dPtrArray made;
  double p = 0;
  for (int i = 0; elements && i < count; ++i) {
    const linetypeShapeItem& element = elements[i];
    if (element.shape) {
      const linetypeShape& shape = *element.shape;
      GcGeCurve2dPtrArray curves;
      if (!runShapeDefinition(shape, curves, shape.scale)) {
        deleteCurves(made);
        return false;
      }
      GcGeMatrix2d place = GcGeMatrix2d::translation(GcGeVector2d(0, p)) *
                           GcGeMatrix2d::rotation(std::numbers::pi / 2) *
                           GcGeMatrix2d::translation(GcGeVector2d(shape.xOffset, shape.yOffset)) *
                           GcGeMatrix2d::rotation(shape.rotation * kDegree);
      transformCurves(curves, place);
      made.append(curves);
    } else if (element.length < 0) {
      p -= element.length;
    } else {
      made.append(new GcGeLineSeg2d(GcGePoint2d(0, p), GcGePoint2d(0, p + element.length)));
      p += element.length;
    }
  }
  out.append(made);
  total = p;
  return true;
}

}  // namespace insulation
