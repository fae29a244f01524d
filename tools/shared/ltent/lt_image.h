// The raster image (IMAGE) and the wipeout (WIPEOUT), a blank image that
// masks what lies under it.
//
// An image spans origin + u x a + v x b for a from 0 to the width and b
// from 0 to the height in pixels (u and v the vectors of one pixel; a
// wipeout is one pixel large). Its clip boundary is kept in drawing
// coordinates; the data hold it in pixel coordinates, (-0.5, -0.5) the
// image's top left corner, y growing down the image.
#pragma once

#include "gcge/GcGeCompositeCurve2d.h"
#include "shared/ltent/lt_ent.h"

class ltImage2D : public ltEnt2D {
public:
  ltImage2D() = default;
  // From the frame and a clip boundary in drawing coordinates (null: the
  // frame), with a template for the properties and the other groups.
  ltImage2D(const GcGePoint2d& origin, const GcGeVector2d& u, const GcGeVector2d& v,
            const GcGeVector2d& size, const GcGeCurve2d* clipBoundary,
            const T_rb_container& data = {});

  ltEnt2D* clone() const override { return new ltImage2D(*this); }
  int kind() const override { return kLtImage; }
  const char* typeName() const override { return "IMAGE"; }
  // The clip boundary (the frame when the data have none).
  const GcGeCurve2d* geometry() const override { return &m_outline; }
  bool canTransformBy(const GcGeMatrix2d& matrix) const override { return !matrix.isSingular(); }
  bool transformBy(const GcGeMatrix2d& matrix) override;
  // Over the template's groups: the frame and the clip polygon written anew.
  // An image made without a template gives null (it has no image file); a
  // wipeout gives a new WIPEOUT.
  resbuf_16* buildData() const override;
  // Kept or dropped whole when it lies on one side; cut by the boundary it
  // gives one image per remaining part, clipped to it, when every part is a
  // polygon without holes (else the image stays whole).
  int trimBy(const GcGeCurve2d& boundary, ltEnt2DArray& out, bool keepInside, bool* removed,
             const GcGePoint2d* pickPoint, const GcGeBoundBlock2d* boundBlock) override;

  const GcGePoint2d& origin() const { return m_origin; }  // 10
  const GcGeVector2d& uVector() const { return m_u; }     // 11
  const GcGeVector2d& vVector() const { return m_v; }     // 12
  const GcGeVector2d& size() const { return m_size; }     // 13
  const GcGeCompositeCurve2d& outline() const { return m_outline; }

  // Pixel coordinates of a drawing point, and back.
  GcGePoint2d toPixel(const GcGePoint2d& point) const;
  GcGePoint2d fromPixel(const GcGePoint2d& pixel) const;
  // Replaces the clip boundary (drawing coordinates, straight sides).
  void setClip(const GcGeCurve2d& clip);

protected:
  int parse() override;
  virtual bool acceptsType(const resbuf_16* data) const;

private:
  void setOutline(const GcGePoint2dArray& corners);

  GcGePoint2d m_origin;
  GcGeVector2d m_u{1.0, 0.0};
  GcGeVector2d m_v{0.0, 1.0};
  GcGeVector2d m_size{1.0, 1.0};
  GcGeCompositeCurve2d m_outline;
};

class ltWipeout2D : public ltImage2D {
public:
  ltWipeout2D() = default;
  using ltImage2D::ltImage2D;

  ltEnt2D* clone() const override { return new ltWipeout2D(*this); }
  int kind() const override { return kLtWipeout; }
  const char* typeName() const override { return "WIPEOUT"; }

protected:
  bool acceptsType(const resbuf_16* data) const override;
};
