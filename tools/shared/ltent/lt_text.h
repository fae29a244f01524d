// The single-line text entity (TEXT).
#pragma once

#include "platform/afx/cstring.h"
#include "shared/ltent/lt_ent.h"

class ltText2D : public ltEnt2D {
public:
  // Height 1.0, width factor 1.0, style "STANDARD", at the origin.
  ltText2D();

  ltEnt2D* clone() const override { return new ltText2D(*this); }
  int kind() const override { return kLtText; }
  const char* typeName() const override { return "TEXT"; }
  // Moves, turns, mirrors and scales uniformly; a mirror makes the text
  // read backwards (generation flag 2) so that it looks mirrored.
  bool canTransformBy(const GcGeMatrix2d& matrix) const override;
  bool transformBy(const GcGeMatrix2d& matrix) override;
  bool closestPointTo(const GcGePoint2d& point, GcGePoint2d& nearest) const override;
  // The frame's corners.
  bool extendBoundBlock(GcGeBoundBlock2d& box, bool extend) const override;
  resbuf_16* buildData() const override;

  // The frame of the text: origin its lower left corner on the baseline, x
  // vector along the baseline as long as the text's estimated length (the
  // characters, percent codes expanded, x height x 0.9 x width factor), y
  // vector up the height; both turned by the rotation. The origin follows
  // the alignment from the alignment point (72: 1 centre, 2 right, 4 middle;
  // 73: 2 middle, 3 top; the others from the insertion point). A margin
  // grows the frame by that much on every side.
  void getFrame(GcGePoint2d& origin, GcGeVector2d& xVector, GcGeVector2d& yVector,
                double margin = 0.0) const;

  const GcGePoint2d& position() const { return m_position; }      // 10
  const GcGePoint2d& alignment() const { return m_alignment; }    // 11
  double height() const { return m_height; }                      // 40
  double rotation() const { return m_rotation; }                  // 50, radians
  double widthFactor() const { return m_widthFactor; }            // 41
  double oblique() const { return m_oblique; }                    // 51, radians
  int generation() const { return m_generation; }                 // 71
  int hAlign() const { return m_hAlign; }                         // 72
  int vAlign() const { return m_vAlign; }                         // 73
  const char* text() const { return m_text; }                     // 1
  const char* style() const { return m_style; }                   // 7

  void setPosition(const GcGePoint2d& point);
  void setAlignment(const GcGePoint2d& point);
  void setHeight(double height);
  void setRotation(double rotation);
  void setWidthFactor(double widthFactor);
  void setText(const char* text);
  void setStyle(const char* style);
  void setJustification(int hAlign, int vAlign);

protected:
  // kLtReadWrongKind for anything but a TEXT of non-zero height.
  int parse() override;

private:
  GcGePoint2d m_position;
  GcGePoint2d m_alignment;
  double m_height = 1.0;
  double m_rotation = 0.0;
  double m_widthFactor = 1.0;
  double m_oblique = 0.0;
  int m_generation = 0;
  int m_hAlign = 0;
  int m_vAlign = 0;
  CStringA m_text;
  CStringA m_style;
};
