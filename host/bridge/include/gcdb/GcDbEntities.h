// The entity classes. Each is a view over the entity's DXF group data: its
// accessors read and write the groups that entget returns and entmake
// takes, with the defaults of the file format for groups that are absent.
#pragma once

#include <vector>

#include "gcdb/GcDbEntity.h"
#include "gcdb/GcString.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGePoint3d.h"
#include "gcdb/GcDbScale3d.h"
#include "gcge/GcGeVector2d.h"
#include "gcge/GcGeVector3d.h"

class GcDbAttribute;
class GcDbAttributeDefinition;

// Walks the sub-entities of a block reference or polyline.
class GcDbObjectIterator {
public:
  explicit GcDbObjectIterator(std::vector<vl::db::Stub*> items) : m_items(std::move(items)) {}
  void start(bool atEnd = false) { m_pos = atEnd ? static_cast<int>(m_items.size()) - 1 : 0; }
  bool done() const { return m_pos < 0 || m_pos >= static_cast<int>(m_items.size()); }
  void step(bool backwards = false) { m_pos += backwards ? -1 : 1; }
  GcDbObjectId objectId() const {
    return done() ? GcDbObjectId() : GcDbObjectId::fromStub(m_items[m_pos]);
  }

private:
  std::vector<vl::db::Stub*> m_items;
  int m_pos = 0;
};

// Entities with a start and an end.
class GcDbCurve : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbCurve);
  virtual bool isClosed() const { return false; }
};

class GcDbLine : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDbLine);
  GcDbLine();
  GcDbLine(const GcGePoint3d& start, const GcGePoint3d& end);

  GcGePoint3d startPoint() const;
  Gcad::ErrorStatus setStartPoint(const GcGePoint3d& p);
  GcGePoint3d endPoint() const;
  Gcad::ErrorStatus setEndPoint(const GcGePoint3d& p);
  GcGeVector3d normal() const;
  Gcad::ErrorStatus setNormal(const GcGeVector3d& n);
  double thickness() const;
  Gcad::ErrorStatus setThickness(double t);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbPoint : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbPoint);
  GcDbPoint();
  explicit GcDbPoint(const GcGePoint3d& position);

  GcGePoint3d position() const;
  Gcad::ErrorStatus setPosition(const GcGePoint3d& p);
  GcGeVector3d normal() const;
  Gcad::ErrorStatus setNormal(const GcGeVector3d& n);
  double ecsRotation() const;
  Gcad::ErrorStatus setEcsRotation(double angle);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbCircle : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDbCircle);
  GcDbCircle();
  GcDbCircle(const GcGePoint3d& center, const GcGeVector3d& normal, double radius);

  GcGePoint3d center() const;  // world coordinates
  Gcad::ErrorStatus setCenter(const GcGePoint3d& p);
  double radius() const;
  Gcad::ErrorStatus setRadius(double r);
  GcGeVector3d normal() const;
  Gcad::ErrorStatus setNormal(const GcGeVector3d& n);
  bool isClosed() const override { return true; }
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbArc : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDbArc);
  GcDbArc();
  GcDbArc(const GcGePoint3d& center, double radius, double startAngle, double endAngle);
  GcDbArc(const GcGePoint3d& center, const GcGeVector3d& normal, double radius, double startAngle,
          double endAngle);

  GcGePoint3d center() const;  // world coordinates
  Gcad::ErrorStatus setCenter(const GcGePoint3d& p);
  double radius() const;
  Gcad::ErrorStatus setRadius(double r);
  double startAngle() const;
  Gcad::ErrorStatus setStartAngle(double a);
  double endAngle() const;
  Gcad::ErrorStatus setEndAngle(double a);
  GcGeVector3d normal() const;
  Gcad::ErrorStatus setNormal(const GcGeVector3d& n);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbEllipse : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDbEllipse);
  GcDbEllipse();
  GcDbEllipse(const GcGePoint3d& center, const GcGeVector3d& normal, const GcGeVector3d& majorAxis,
              double radiusRatio, double startParam = 0.0, double endParam = 6.28318530717958647692);

  GcGePoint3d center() const;
  GcGeVector3d majorAxis() const;
  GcGeVector3d normal() const;
  double radiusRatio() const;
  double startParam() const;
  double endParam() const;
  Gcad::ErrorStatus set(const GcGePoint3d& center, const GcGeVector3d& normal,
                        const GcGeVector3d& majorAxis, double radiusRatio, double startParam,
                        double endParam);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

namespace GcDb {
enum TextHorzMode : int { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode : int { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace GcDb

class GcDbText : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbText);
  GcDbText();
  GcDbText(const GcGePoint3d& position, const GcChar* text, GcDbObjectId style = GcDbObjectId(),
           double height = 0.0, double rotation = 0.0);

  GcGePoint3d position() const;
  Gcad::ErrorStatus setPosition(const GcGePoint3d& p);
  GcGePoint3d alignmentPoint() const;
  Gcad::ErrorStatus setAlignmentPoint(const GcGePoint3d& p);
  GcChar* textString() const;  // a new string the caller frees
  // Valid until the next call of a ...Const accessor on this thread.
  const GcChar* textStringConst() const;
  Gcad::ErrorStatus setTextString(const GcChar* text);
  double height() const;
  Gcad::ErrorStatus setHeight(double h);
  double rotation() const;
  Gcad::ErrorStatus setRotation(double a);
  double widthFactor() const;
  Gcad::ErrorStatus setWidthFactor(double f);
  double oblique() const;
  Gcad::ErrorStatus setOblique(double a);
  GcDbObjectId textStyle() const;
  Gcad::ErrorStatus setTextStyle(GcDbObjectId style);
  GcDb::TextHorzMode horizontalMode() const;
  Gcad::ErrorStatus setHorizontalMode(GcDb::TextHorzMode mode);
  GcDb::TextVertMode verticalMode() const;
  Gcad::ErrorStatus setVerticalMode(GcDb::TextVertMode mode);
  GcGeVector3d normal() const;
  Gcad::ErrorStatus setNormal(const GcGeVector3d& n);
  double thickness() const;
  Gcad::ErrorStatus setThickness(double t);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;

protected:
  // The group of the vertical mode: 73 in texts, 74 in attributes.
  virtual int verticalModeCode() const { return 73; }
  // The marker of the section holding the vertical mode.
  virtual const char* verticalModeMarker() const { return ""; }
};

class GcDbAttributeDefinition : public GcDbText {
public:
  GCRX_DECLARE_MEMBERS(GcDbAttributeDefinition);
  GcDbAttributeDefinition();
  GcDbAttributeDefinition(const GcGePoint3d& position, const GcChar* text, const GcChar* tag,
                          const GcChar* prompt, GcDbObjectId style = GcDbObjectId());

  GcChar* tag() const;
  const GcChar* tagConst() const;
  Gcad::ErrorStatus setTag(const GcChar* tag);
  GcChar* prompt() const;
  Gcad::ErrorStatus setPrompt(const GcChar* prompt);
  bool isInvisible() const;
  Gcad::ErrorStatus setInvisible(bool on);
  bool isConstant() const;
  Gcad::ErrorStatus setConstant(bool on);
  bool isVerifiable() const;
  bool isPreset() const;
  int fieldLength() const;

protected:
  int verticalModeCode() const override { return 74; }
  const char* verticalModeMarker() const override { return "AcDbAttributeDefinition"; }
};

class GcDbAttribute : public GcDbText {
public:
  GCRX_DECLARE_MEMBERS(GcDbAttribute);
  GcDbAttribute();
  GcDbAttribute(const GcGePoint3d& position, const GcChar* text, const GcChar* tag,
                GcDbObjectId style = GcDbObjectId());

  GcChar* tag() const;
  const GcChar* tagConst() const;
  Gcad::ErrorStatus setTag(const GcChar* tag);
  bool isInvisible() const;
  Gcad::ErrorStatus setInvisible(bool on);
  bool isConstant() const;
  bool isVerifiable() const;
  bool isPreset() const;
  int fieldLength() const;
  // Takes text, tag, position and properties from an attribute definition,
  // transformed by the matrix (the block reference's transform).
  Gcad::ErrorStatus setAttributeFromBlock(const GcDbAttributeDefinition* definition,
                                          const GcGeMatrix3d& blockTransform);

protected:
  int verticalModeCode() const override { return 74; }
  const char* verticalModeMarker() const override { return "AcDbAttribute"; }
};

class GcDbMText : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbMText);
  GcDbMText();

  enum AttachmentPoint : int {
    kTopLeft = 1, kTopCenter = 2, kTopRight = 3, kMiddleLeft = 4, kMiddleCenter = 5,
    kMiddleRight = 6, kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
  };

  GcGePoint3d location() const;
  Gcad::ErrorStatus setLocation(const GcGePoint3d& p);
  GcChar* contents() const;  // a new string the caller frees
  Gcad::ErrorStatus setContents(const GcChar* text);
  double textHeight() const;
  Gcad::ErrorStatus setTextHeight(double h);
  double width() const;
  Gcad::ErrorStatus setWidth(double w);
  double rotation() const;
  Gcad::ErrorStatus setRotation(double a);
  GcGeVector3d direction() const;
  Gcad::ErrorStatus setDirection(const GcGeVector3d& d);
  AttachmentPoint attachment() const;
  Gcad::ErrorStatus setAttachment(AttachmentPoint a);
  GcDbObjectId textStyle() const;
  Gcad::ErrorStatus setTextStyle(GcDbObjectId style);
  GcGeVector3d normal() const;
  Gcad::ErrorStatus setNormal(const GcGeVector3d& n);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbBlockReference : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbBlockReference);
  GcDbBlockReference();
  GcDbBlockReference(const GcGePoint3d& position, GcDbObjectId block);
  ~GcDbBlockReference() override;

  GcDbObjectId blockTableRecord() const;
  Gcad::ErrorStatus setBlockTableRecord(GcDbObjectId block);
  GcGePoint3d position() const;
  Gcad::ErrorStatus setPosition(const GcGePoint3d& p);
  GcGeScale3d scaleFactors() const;
  Gcad::ErrorStatus setScaleFactors(const GcGeScale3d& s);
  double rotation() const;
  Gcad::ErrorStatus setRotation(double a);
  GcGeVector3d normal() const;
  Gcad::ErrorStatus setNormal(const GcGeVector3d& n);
  // Block coordinates to world coordinates.
  GcGeMatrix3d blockTransform() const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;

  // Attributes: appended in order; the reference owns them.
  Gcad::ErrorStatus appendAttribute(GcDbObjectId& id, GcDbAttribute* attribute);
  Gcad::ErrorStatus appendAttribute(GcDbAttribute* attribute) {
    GcDbObjectId id;
    return appendAttribute(id, attribute);
  }
  GcDbObjectIterator* attributeIterator() const;
  // Copies of the block's entities as the reference shows them (the caller
  // owns them; they are in no database).
  Gcad::ErrorStatus explode(std::vector<GcDbEntity*>& parts) const override;

  // The bridge's own: attributes and the closing SEQEND.
  std::vector<vl::db::Stub*>& subEntities() { return m_subs; }
  const std::vector<vl::db::Stub*>& subEntities() const { return m_subs; }
  vl::db::Stub* sequenceEnd() const { return m_seqend; }
  void setSequenceEnd(vl::db::Stub* seqend) { m_seqend = seqend; }
  // Attributes not yet in a database (kept until the reference is added).
  std::vector<GcDbEntity*>& pendingSubEntities() { return m_pending; }

protected:
  std::vector<vl::db::Stub*> m_subs;
  vl::db::Stub* m_seqend = nullptr;
  std::vector<GcDbEntity*> m_pending;
};

class GcDbSequenceEnd : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbSequenceEnd);
  GcDbSequenceEnd();
};

class GcDb2dVertex;

// An old-style polyline: a POLYLINE entity with VERTEX entities and a SEQEND
// (2D and 3D polylines and meshes, told apart by the flags).
class GcDb2dPolyline : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDb2dPolyline);
  GcDb2dPolyline();
  ~GcDb2dPolyline() override;

  Gcad::ErrorStatus appendVertex(GcDbObjectId& id, GcDb2dVertex* vertex);
  Gcad::ErrorStatus appendVertex(GcDb2dVertex* vertex) {
    GcDbObjectId id;
    return appendVertex(id, vertex);
  }
  GcDbObjectIterator* vertexIterator() const;
  bool isClosed() const override;
  Gcad::ErrorStatus makeClosed();
  Gcad::ErrorStatus makeOpen();
  double elevation() const;
  Gcad::ErrorStatus setElevation(double z);
  GcGeVector3d normal() const;
  int polylineFlags() const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;

  std::vector<vl::db::Stub*>& subEntities() { return m_subs; }
  const std::vector<vl::db::Stub*>& subEntities() const { return m_subs; }
  vl::db::Stub* sequenceEnd() const { return m_seqend; }
  void setSequenceEnd(vl::db::Stub* seqend) { m_seqend = seqend; }
  std::vector<GcDbEntity*>& pendingSubEntities() { return m_pending; }

private:
  std::vector<vl::db::Stub*> m_subs;
  vl::db::Stub* m_seqend = nullptr;
  std::vector<GcDbEntity*> m_pending;
};

class GcDb2dVertex : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDb2dVertex);
  GcDb2dVertex();
  GcDb2dVertex(const GcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
               double endWidth = 0.0);

  GcGePoint3d position() const;
  Gcad::ErrorStatus setPosition(const GcGePoint3d& p);
  double bulge() const;
  Gcad::ErrorStatus setBulge(double b);
  double startWidth() const;
  double endWidth() const;
  int vertexFlags() const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

// A lightweight polyline (LWPOLYLINE): vertices in the object coordinate
// system of its normal, with bulges and widths.
class GcDbPolyline : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDbPolyline);
  GcDbPolyline();

  unsigned int numVerts() const;
  Gcad::ErrorStatus getPointAt(unsigned int index, GcGePoint2d& p) const;
  Gcad::ErrorStatus getPointAt(unsigned int index, GcGePoint3d& p) const;  // world coordinates
  Gcad::ErrorStatus addVertexAt(unsigned int index, const GcGePoint2d& p, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Gcad::ErrorStatus removeVertexAt(unsigned int index);
  Gcad::ErrorStatus setPointAt(unsigned int index, const GcGePoint2d& p);
  Gcad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Gcad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Gcad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  bool isClosed() const override;
  void setClosed(bool closed);
  double elevation() const;
  void setElevation(double z);
  double getConstantWidth() const;
  GcGeVector3d normal() const;
  void setNormal(const GcGeVector3d& n);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;

private:
  struct Vertex {
    int at;  // index of the 10 group
    int end; // index after the vertex's groups
  };
  std::vector<Vertex> vertices() const;
  void updateCount();
};

class GcDbSolid : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbSolid);
  GcDbSolid();
  GcDbSolid(const GcGePoint3d& p0, const GcGePoint3d& p1, const GcGePoint3d& p2,
            const GcGePoint3d& p3);
  Gcad::ErrorStatus getPointAt(int index, GcGePoint3d& p) const;  // object coordinates
  Gcad::ErrorStatus setPointAt(int index, const GcGePoint3d& p);
  GcGeVector3d normal() const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

// One line of a hatch pattern: angle, base point, offset between lines and
// dash lengths, in drawing units.
struct GcDbHatchPatternLine {
  double angle = 0.0;
  GcGePoint2d basePoint;
  GcGeVector2d offset;
  std::vector<double> dashes;
};

class GcDbHatch : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbHatch);
  GcDbHatch();

  enum HatchPatternType : int { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };

  GcChar* patternName() const;  // a new string the caller frees
  HatchPatternType patternType() const;
  Gcad::ErrorStatus setPattern(HatchPatternType type, const GcChar* name);
  double patternScale() const;
  Gcad::ErrorStatus setPatternScale(double s);
  double patternAngle() const;
  Gcad::ErrorStatus setPatternAngle(double a);
  double patternSpace() const;
  bool isSolidFill() const;
  bool associative() const;
  Gcad::ErrorStatus setAssociative(bool on);
  int numLoops() const;
  double elevation() const;
  GcGeVector3d normal() const;
  // The pattern lines the hatch carries (scaled and turned as drawn).
  Gcad::ErrorStatus getPatternLines(std::vector<GcDbHatchPatternLine>& lines) const;
  Gcad::ErrorStatus getPattern(std::vector<GcDbHatchPatternLine>& lines) const { return getPatternLines(lines); }
  // Sets the pattern lines the hatch carries.
  Gcad::ErrorStatus setPatternLines(const std::vector<GcDbHatchPatternLine>& lines);
  // Object ids of the boundary entities (the 330 groups of the loops).
  GcDbObjectIdArray boundaryIds() const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbSpline : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDbSpline);
  GcDbSpline();

  int degree() const;
  bool isRational() const;
  bool isPeriodic() const;
  bool isClosed() const override;
  int numControlPoints() const;
  int numFitPoints() const;
  Gcad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                 GcGePoint3dArray& controlPoints, GcGeDoubleArray& knots,
                                 GcGeDoubleArray& weights, double& controlPtTol,
                                 double& knotTol) const;
  Gcad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                 const GcGePoint3dArray& controlPoints, const GcGeDoubleArray& knots,
                                 const GcGeDoubleArray& weights, double controlPtTol = 1e-10,
                                 double knotTol = 1e-10);
  Gcad::ErrorStatus getFitData(GcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                               bool& tangentsExist, GcGeVector3d& startTangent,
                               GcGeVector3d& endTangent) const;
  Gcad::ErrorStatus setFitData(const GcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const GcGeVector3d& startTangent, const GcGeVector3d& endTangent);
  Gcad::ErrorStatus getFitTangents(GcGeVector3d& startTangent, GcGeVector3d& endTangent) const;

  // The curve of the control points (knots and weights).
  Gcad::ErrorStatus getStartParam(double& param) const;
  Gcad::ErrorStatus getEndParam(double& param) const;
  Gcad::ErrorStatus getPointAtParam(double param, GcGePoint3d& p) const;
  Gcad::ErrorStatus getFirstDeriv(double param, GcGeVector3d& d) const;
  Gcad::ErrorStatus getDistAtParam(double param, double& dist) const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbLeader : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDbLeader);
  GcDbLeader();

  Gcad::ErrorStatus appendVertex(const GcGePoint3d& p);
  int numVertices() const;
  GcGePoint3d vertexAt(int index) const;
  Gcad::ErrorStatus setVertexAt(int index, const GcGePoint3d& p);
  Gcad::ErrorStatus attachAnnotation(GcDbObjectId annotation);
  Gcad::ErrorStatus detachAnnotation();
  GcDbObjectId annotationObjId() const;
  GcDbObjectId dimensionStyle() const;
  Gcad::ErrorStatus setDimensionStyle(GcDbObjectId style);
  bool hasArrowHead() const;
  GcGeVector3d normal() const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbDimension : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbDimension);
  GcDbDimension();

  GcDbObjectId dimBlockId() const;
  Gcad::ErrorStatus setDimBlockId(GcDbObjectId block);
  GcDbObjectId dimensionStyle() const;
  Gcad::ErrorStatus setDimensionStyle(GcDbObjectId style);
  GcGePoint3d textPosition() const;
  Gcad::ErrorStatus setTextPosition(const GcGePoint3d& p);
  GcChar* dimensionText() const;
  Gcad::ErrorStatus setDimensionText(const GcChar* text);
  Gcad::ErrorStatus measurement(double& value) const;
  int dimensionType() const;  // the low bits of group 70
  GcGeVector3d normal() const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbViewport : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbViewport);
  GcDbViewport();

  GcGePoint3d centerPoint() const;
  Gcad::ErrorStatus setCenterPoint(const GcGePoint3d& p);
  double width() const;
  Gcad::ErrorStatus setWidth(double w);
  double height() const;
  Gcad::ErrorStatus setHeight(double h);
  int number() const;
  bool isOn() const;
  // The clipping boundary entity of a clipped viewport, or null.
  GcDbObjectId nonRectClipEntityId() const;
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbXline : public GcDbCurve {
public:
  GCRX_DECLARE_MEMBERS(GcDbXline);
  GcDbXline();
  GcGePoint3d basePoint() const;
  Gcad::ErrorStatus setBasePoint(const GcGePoint3d& p);
  GcGeVector3d unitDir() const;
  Gcad::ErrorStatus setUnitDir(const GcGeVector3d& d);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbRay : public GcDbXline {
public:
  GCRX_DECLARE_MEMBERS(GcDbRay);
  GcDbRay();
};

class GcDbFace : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbFace);
  GcDbFace();
  Gcad::ErrorStatus getVertexAt(int index, GcGePoint3d& p) const;
  Gcad::ErrorStatus setVertexAt(int index, const GcGePoint3d& p);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;
};

class GcDbTrace : public GcDbSolid {
public:
  GCRX_DECLARE_MEMBERS(GcDbTrace);
  GcDbTrace();
};

class GcDbMline : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbMline);
  GcDbMline();
};

class GcDbWipeout : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbWipeout);
  GcDbWipeout();
};

class GcDbRasterImage : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbRasterImage);
  GcDbRasterImage();
};

// A table (ACAD_TABLE): a block reference to its anonymous block, with the
// table's own data.
class GcDbTable : public GcDbBlockReference {
public:
  GCRX_DECLARE_MEMBERS(GcDbTable);
  GcDbTable();
};

class GcDbMLeader : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbMLeader);
  GcDbMLeader();
};

// The BLOCK and ENDBLK entities that frame a block definition in files.
class GcDbBlockBegin : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbBlockBegin);
  GcDbBlockBegin();
};

class GcDbBlockEnd : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbBlockEnd);
  GcDbBlockEnd();
};

// An entity of a type the host does not model: its groups are kept as they
// came (and moved with the entity), so that it survives a save.
class GcDbGenericEntity : public GcDbEntity {
public:
  GCRX_DECLARE_MEMBERS(GcDbGenericEntity);
  std::string_view dxfTypeName() const { return m_type; }
  // Gives the object the runtime class of its type (named after the type,
  // derived from this class), so that isA()->dxfName() tells the type.
  void setDxfTypeName(std::string_view type);
  Gcad::ErrorStatus transformBy(const GcGeMatrix3d& xform) override;

protected:
  void copyDataTo(GcDbObject* target) const override;

private:
  std::string m_type;
  GcRxClass* m_class = nullptr;
};
