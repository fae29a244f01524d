// Entities placed in 3D: object coordinates of the entity's plane.
#include <cmath>

#include "shared/entities/build_common.h"
#include "shared/entities/ent_builders.h"

using namespace vl::entities;

namespace {

// The object coordinate system of a normal (the drawing's arbitrary-axis
// rule): x = world y (or z) cross the normal, y = normal cross x.
struct objectFrame {
  GcGeVector3d x, y, z;

  explicit objectFrame(const GcGeVector3d& normal) {
    z = normal.length() > 0.0 ? normal / normal.length() : GcGeVector3d(0.0, 0.0, 1.0);
    constexpr double kNearAxis = 1.0 / 64.0;
    GcGeVector3d helper = std::fabs(z.x) < kNearAxis && std::fabs(z.y) < kNearAxis
                              ? GcGeVector3d(0.0, 1.0, 0.0)
                              : GcGeVector3d(0.0, 0.0, 1.0);
    x = helper.crossProduct(z);
    x = x / x.length();
    y = z.crossProduct(x);
  }
  GcGePoint3d toObject(const GcGePoint3d& p) const {
    GcGeVector3d v(p.x, p.y, p.z);
    return {v.dotProduct(x), v.dotProduct(y), v.dotProduct(z)};
  }
  double angleOf(const GcGeVector3d& direction) const {
    return normalizedAngle(std::atan2(direction.dotProduct(y), direction.dotProduct(x)));
  }
};

}  // namespace

namespace entBuilder3D {

double planeAngle(const GcGeVector3d& normal, const GcGeVector3d& direction) {
  return objectFrame(normal).angleOf(direction);
}

resbuf_16* insert(const entProps& props, const GcGePoint3d& position, const GcGeVector3d& normal,
                  const char* block, const double* scale, double rotation, int columns, int rows,
                  double columnSpacing, double rowSpacing) {
  objectFrame frame(normal);
  return build("INSERT", props, [&](chainWriter& w) {
    w.str(100, "AcDbBlockReference");
    w.str(2, block);
    w.point(10, frame.toObject(position));
    w.real(41, scale ? scale[0] : 1.0);
    w.real(42, scale ? scale[1] : 1.0);
    w.real(43, scale ? scale[2] : 1.0);
    w.real(50, rotation);
    if (columns > 0 || rows > 0) {
      w.integer(70, columns > 0 ? columns : 1);
      w.integer(71, rows > 0 ? rows : 1);
      w.real(44, columnSpacing);
      w.real(45, rowSpacing);
    }
    w.point(210, frame.z.x, frame.z.y, frame.z.z);
  });
}

resbuf_16* point(const GcGePoint3d& position, const entProps& props, const resbuf_16* source) {
  return build("POINT", props, [&](chainWriter& w) {
    w.point(10, position);
    w.copyGroup(source, 50);
    w.copyGroup(source, 210);
    w.copyGroup(source, 39);
  });
}

resbuf_16* text(const entProps& props, const GcGePoint3d& position, const GcGeVector3d& normal,
                double height, const char* text, const GcGeVector3d& direction,
                double widthFactor, double oblique, const char* style, int generation,
                int hAlign, const GcGePoint3d& alignment, int vAlign, const resbuf_16* extra) {
  objectFrame frame(normal);
  return build("TEXT", props, [&](chainWriter& w) {
    w.point(10, frame.toObject(position));
    w.real(40, height);
    w.str(1, text);
    w.real(50, frame.angleOf(direction));
    w.real(41, widthFactor);
    w.real(51, oblique);
    if (style) w.str(7, style);
    w.integer(71, generation);
    w.integer(72, hAlign);
    w.point(11, frame.toObject(alignment));
    w.integer(73, vAlign);
    w.point(210, frame.z.x, frame.z.y, frame.z.z);
    w.copy(extra);
  });
}

}  // namespace entBuilder3D
