// The painter entities of a preview scene, one class per kind of added
// geometry: each knows its extents, paints itself into the scene's pen and
// brush batches (or, in a hit-test scene, tells whether it lies in the
// window), offers snap points and intersections, and keeps its cached
// tessellation (buffers.h) between paints.
//
// Geometry is held in the coordinates the caller gave it, model
// coordinates; the scene's modelView takes them to world coordinates (the
// identity at the top level, the composed transform of the enclosing block
// references inside a block).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeEntity2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGeScale2d.h"
#include "gcge/GcGeVector2d.h"
#include "shared/geometry/box2d.h"
#include "shared/preview/buffers.h"
#include "shared/preview/entity_id.h"

class previewScene;

namespace GDI {

class entity {
 public:
  explicit entity(previewEntityId id);
  virtual ~entity();
  entity(const entity&) = delete;
  entity& operator=(const entity&) = delete;

  // 0 solids, texts and block references, 1 curves, 2 blocks.
  virtual int kind() const { return 0; }
  // Drawn (or, hit-testing, hit).
  virtual bool paint(previewScene& scene) = 0;
  // The extents in world coordinates of the scene's current model view, in
  // model coordinates without a scene.
  virtual void extents(box2d& out, previewScene* scene) = 0;
  // Appends snap points and their kinds for the world pick box: the kinds
  // of `mask` the entity offers; `from` (world) for perpendiculars.
  virtual void snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points, GcGeIntArray& kinds,
                          int mask, const GcGePoint2d* from) = 0;
  virtual bool overlapsBox(previewScene& scene, const box2d& box);
  // Appends the points where this entity meets the other.
  virtual void intersections(previewScene& scene, entity& other, GcGePoint2dArray& points);
  // Keeps `buffer` (which it then owns) and hands back the one it had.
  virtual buffer_paint* swapBuffer(buffer_paint* buffer) = 0;

  previewEntityId id() const { return id_; }
  // Painters alive in the process.
  static int liveCount();

 private:
  previewEntityId id_;
  static std::atomic<int> live_;
};

class curve : public entity {
 public:
  // Takes the geometry (a curve, or a point entity for a point), or with
  // `copy` a copy of it.
  curve(GcGeEntity2d* geometry, int penIndex, int lineTypeIndex, const double* lineTypeScale, previewEntityId id,
        bool copy);
  ~curve() override;

  int kind() const override { return 1; }
  bool paint(previewScene& scene) override;
  void extents(box2d& out, previewScene* scene) override;
  void snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points, GcGeIntArray& kinds, int mask,
                  const GcGePoint2d* from) override;
  bool overlapsBox(previewScene& scene, const box2d& box) override;
  void intersections(previewScene& scene, entity& other, GcGePoint2dArray& points) override;
  buffer_paint* swapBuffer(buffer_paint* buffer) override;

  const GcGeEntity2d* geometry() const { return geometry_; }
  // Null for a point.
  GcGeCurve2d* curveGeometry() const { return curve_; }
  const box2d& modelExtents() const { return extents_; }
  int penIndex() const { return penIndex_; }
  int lineTypeIndex() const { return lineTypeIndex_; }
  buffer_curve* buffer() const { return buffer_.get(); }

 private:
  box2d extents_;
  int penIndex_;
  int lineTypeIndex_;
  double lineTypeScale_;
  GcGeEntity2d* geometry_;
  GcGeCurve2d* curve_;  // geometry_ as a curve, null for a point
  std::unique_ptr<buffer_curve> buffer_;
};

class solid : public entity {
 public:
  // Boundaries with a non-zero taken flag are kept as given, the others
  // copied.
  solid(const GcGeCurve2dPtrArray& boundaries, const GcGeIntArray& taken, int brushIndex, previewEntityId id);
  ~solid() override;

  bool paint(previewScene& scene) override;
  void extents(box2d& out, previewScene* scene) override;
  void snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points, GcGeIntArray& kinds, int mask,
                  const GcGePoint2d* from) override;
  buffer_paint* swapBuffer(buffer_paint* buffer) override;

  const GcGeCurve2dPtrArray& boundaries() const { return boundaries_; }
  const box2d& modelExtents() const { return extents_; }
  int brushIndex() const { return brushIndex_; }
  buffer_solid* buffer() const { return buffer_.get(); }

 private:
  box2d extents_;
  int brushIndex_;
  GcGeCurve2dPtrArray boundaries_;
  std::unique_ptr<buffer_solid> buffer_;
};

// Vertical alignments 0 baseline, 1 bottom, 2 middle, 3 top; horizontal 0
// left, 1 centre, 2 right, 4 middle (as centre).
class atext : public entity {
 public:
  // "%%p" in the text becomes the plus-minus sign (0xB1). Null height or
  // width factor: 1.
  atext(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, const double* height,
        COLORREF colour, int verticalAlign, int horizontalAlign, previewEntityId id, const double* widthFactor,
        std::uint8_t styleFlag, std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut);

  bool paint(previewScene& scene) override;
  void extents(box2d& out, previewScene* scene) override;
  void snapPoints(previewScene&, const box2d&, GcGePoint2dArray&, GcGeIntArray&, int, const GcGePoint2d*) override {}
  buffer_paint* swapBuffer(buffer_paint* buffer) override;

  const std::string& text() const { return text_; }
  const box2d& modelExtents() const { return extents_; }
  COLORREF colour() const { return colour_; }
  double height() const { return height_; }
  const GcGePoint2d& point() const { return point_; }
  const GcGeVector2d& direction() const { return direction_; }
  int verticalAlign() const { return verticalAlign_; }
  int horizontalAlign() const { return horizontalAlign_; }

 private:
  box2d extents_;
  COLORREF colour_;
  double height_;
  double widthFactor_;
  std::uint8_t styleFlag_, italic_, underline_, strikeOut_;
  std::string text_;
  GcGePoint2d point_;
  GcGeVector2d direction_;
  int verticalAlign_;
  int horizontalAlign_;
};

// A block definition: its id is the block id.
class entity_block : public entity {
 public:
  entity_block(const GcGePoint2d& basePoint, previewEntityId blockId);
  ~entity_block() override;

  int kind() const override { return 2; }
  bool paint(previewScene& scene) override;
  void extents(box2d& out, previewScene* scene) override;
  void snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points, GcGeIntArray& kinds, int mask,
                  const GcGePoint2d* from) override;
  bool overlapsBox(previewScene& scene, const box2d& box) override;
  void intersections(previewScene& scene, entity& other, GcGePoint2dArray& points) override;
  buffer_paint* swapBuffer(buffer_paint* buffer) override;

  // Takes the member.
  void append(entity* member) { members_.push_back(member); }
  const std::vector<entity*>& members() const { return members_; }
  const GcGePoint2d& basePoint() const { return basePoint_; }

 private:
  std::vector<entity*> members_;
  GcGePoint2d basePoint_;
  buffer_buffer_paint* memberBuffers_;
};

// A reference of a block, resolved by id when used (a block may come after
// its references). Each reference keeps the tessellations of the block's
// members as painted under its transform.
class entity_insert : public entity {
 public:
  entity_insert(previewEntityId blockId, const GcGePoint2d& point, const GcGeScale2d& scale,
                const GcGeVector2d& direction, previewEntityId id);
  ~entity_insert() override;

  bool paint(previewScene& scene) override;
  void extents(box2d& out, previewScene* scene) override;
  void snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points, GcGeIntArray& kinds, int mask,
                  const GcGePoint2d* from) override;
  buffer_paint* swapBuffer(buffer_paint* buffer) override;

  previewEntityId blockId() const { return blockId_; }
  const GcGePoint2d& point() const { return point_; }
  const GcGeScale2d& scale() const { return scale_; }
  const GcGeVector2d& direction() const { return direction_; }

 protected:
  previewEntityId blockId_;
  GcGePoint2d point_;
  GcGeScale2d scale_;
  GcGeVector2d direction_;
  buffer_buffer_paint* memberBuffers_ = nullptr;
};

// A reference drawn at a fixed size on the screen: one block unit is one
// pixel times its scale at every zoom. Its extents are always empty.
class entity_insert_scale_pixels : public entity_insert {
 public:
  using entity_insert::entity_insert;

  bool paint(previewScene& scene) override;
  void extents(box2d& out, previewScene* scene) override;
  void snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points, GcGeIntArray& kinds, int mask,
                  const GcGePoint2d* from) override;

 private:
  // Multiplies the scale by the model length of a pixel for the scope.
  class pixelScale;
  GcGeScale2d savedScale_;
};

}  // namespace GDI

// The transform of a block reference: translation by the insertion point,
// rotation by the direction's angle, the scaling, translation by minus the
// block's base point; and its inverse.
void insertMatrix(const GcGePoint2d& basePoint, const GcGePoint2d& insertionPoint, const GcGeScale2d& scale,
                  const GcGeVector2d& direction, GcGeMatrix2d& matrix, GcGeMatrix2d& inverse);
