#include "shared/preview/painters.h"

#include <cmath>
#include <cstring>

#include "gcge/GcGeCircArc2d.h"
#include "gcge/GcGeCompositeCurve2d.h"
#include "gcge/GcGeCurveCurveInt2d.h"
#include "gcge/GcGeEllipArc2d.h"
#include "gcge/GcGeLine2d.h"
#include "gcge/GcGeLinearEnt2d.h"
#include "gcge/GcGePointEnt2d.h"
#include "shared/preview/clip_geometry.h"
#include "shared/preview/preview_scene.h"

namespace {

// The model box through the scene's model view (as it is without a scene).
box2d throughModelView(const box2d& model, const previewScene* scene) {
  box2d out = model;
  if (scene) out.transformBy(scene->modelView.toWorld);
  return out;
}

// Puts the points from `first` on from model to world coordinates.
void toWorld(const previewScene& scene, GcGePoint2dArray& points, int first) {
  for (int i = first; i < points.length(); ++i) points[i] = scene.modelView.toWorld * points[i];
}

void addPoint(GcGePoint2dArray& points, GcGeIntArray& kinds, const GcGePoint2d& p, int kind) {
  points.append(p);
  kinds.append(kind);
}

// Snap points of one curve that is not a composite (model coordinates in,
// world coordinates out).
void curveSnaps(previewScene& scene, const GcGeCurve2d& c, const box2d& pickBox, const GcGePoint2d& centre,
                GcGePoint2dArray& points, GcGeIntArray& kinds, int mask, const GcGePoint2d* from) {
  GcGePoint2d nearest = c.closestPointTo(centre);
  if (!pickBox.containsPoint(scene.modelView.toWorld * nearest)) return;
  int first = points.length();
  GcGeInterval range(1e-12);
  c.getInterval(range);
  if (mask & kSnapEnd) {
    if (range.isBoundedAbove()) addPoint(points, kinds, c.evalPoint(range.upperBound()), kSnapEnd);
    if (range.isBoundedBelow()) addPoint(points, kinds, c.evalPoint(range.lowerBound()), kSnapEnd);
  }
  if ((mask & kSnapPerpendicular) && from) {
    double t = scene.tolerance();
    GcGeTol tol(t, t);
    if (c.type() == GcGe::kCircArc2d) {
      const auto& arc = static_cast<const GcGeCircArc2d&>(c);
      if (!arc.center().isEqualTo(*from, tol)) {
        GcGeLine2d line(arc.center(), *from);
        int n = 0;
        GcGePoint2d p1, p2;
        if (arc.intersectWith(line, n, p1, p2, tol)) {
          if (n > 0) addPoint(points, kinds, p1, kSnapPerpendicular);
          if (n > 1) addPoint(points, kinds, p2, kSnapPerpendicular);
        }
      }
    } else if (c.isKindOf(GcGe::kLinearEnt2d)) {
      const auto& linear = static_cast<const GcGeLinearEnt2d&>(c);
      GcGeLine2d perpendicular;
      linear.getPerpLine(*from, perpendicular);
      GcGePoint2d foot;
      if (linear.intersectWith(perpendicular, foot, tol)) addPoint(points, kinds, foot, kSnapPerpendicular);
    }
  }
  if ((mask & kSnapMid) && range.isBounded() && !c.isClosed())
    addPoint(points, kinds, c.evalPoint((range.lowerBound() + range.upperBound()) / 2), kSnapMid);
  if (mask & (kSnapCentre | kSnapQuadrant)) {
    if (c.type() == GcGe::kCircArc2d) {
      const auto& arc = static_cast<const GcGeCircArc2d&>(c);
      if (mask & kSnapCentre) addPoint(points, kinds, arc.center(), kSnapCentre);
      if (mask & kSnapQuadrant) {
        double r = arc.radius();
        const GcGeVector2d offsets[4] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}};
        for (const GcGeVector2d& v : offsets)
          if (arc.isOn(arc.center() + v)) addPoint(points, kinds, arc.center() + v, kSnapQuadrant);
      }
    } else if (c.type() == GcGe::kEllipArc2d) {
      const auto& ellipse = static_cast<const GcGeEllipArc2d&>(c);
      if (mask & kSnapCentre) addPoint(points, kinds, ellipse.center(), kSnapCentre);
      if (mask & kSnapQuadrant) {
        GcGeVector2d a = ellipse.majorAxis() * ellipse.majorRadius(), b = ellipse.minorAxis() * ellipse.minorRadius();
        const GcGeVector2d offsets[4] = {a, -a, b, -b};
        for (const GcGeVector2d& v : offsets)
          if (ellipse.isOn(ellipse.center() + v)) addPoint(points, kinds, ellipse.center() + v, kSnapQuadrant);
      }
    }
  }
  if (mask & kSnapNearest) addPoint(points, kinds, nearest, kSnapNearest);
  toWorld(scene, points, first);
}

// Hands a buffer of the expected kind to `slot`, handing back what it held;
// a buffer of another kind is not kept.
template <class Buffer>
GDI::buffer_paint* swapInto(std::unique_ptr<Buffer>& slot, GDI::buffer_paint* given) {
  Buffer* previous = slot.release();
  auto* typed = dynamic_cast<Buffer*>(given);
  if (given && !typed) delete given;
  slot.reset(typed);
  return previous;
}

}  // namespace

namespace GDI {

std::atomic<int> entity::live_{0};

entity::entity(previewEntityId id) : id_(id) { live_.fetch_add(1, std::memory_order_relaxed); }
entity::~entity() { live_.fetch_sub(1, std::memory_order_relaxed); }
int entity::liveCount() { return live_.load(std::memory_order_relaxed); }
bool entity::overlapsBox(previewScene&, const box2d&) { return false; }
void entity::intersections(previewScene&, entity&, GcGePoint2dArray&) {}

// Curves.

curve::curve(GcGeEntity2d* geometry, int penIndex, int lineTypeIndex, const double* lineTypeScale, previewEntityId id,
             bool copy)
    : entity(id),
      penIndex_(penIndex),
      lineTypeIndex_(lineTypeIndex),
      lineTypeScale_(lineTypeScale ? *lineTypeScale : 1.0),
      geometry_(copy && geometry ? geometry->copy() : geometry),
      curve_(dynamic_cast<GcGeCurve2d*>(geometry_)) {
  if (geometry_) previewCurveExtents(*geometry_, extents_, false);
}

curve::~curve() { delete geometry_; }

bool curve::paint(previewScene& scene) {
  box2d box = throughModelView(extents_, &scene);
  if (!box.overlaps(scene.window)) return false;
  if (curve_) {
    if (!buffer_) buffer_ = std::make_unique<buffer_curve>();
    buffer_->fill(scene, *curve_, scene.linetypeTable()->at(lineTypeIndex_), &lineTypeScale_, &extents_);
    return buffer_->paint(scene.penAt(penIndex_), scene);
  }
  if (previewPen* pen = scene.penAt(penIndex_)) {
    const auto* point = dynamic_cast<const GcGePointEnt2d*>(geometry_);
    if (point && (scene.showPoints || id() == -1)) {
      GcGePoint2d device = scene.worldToDevice * (scene.modelView.toWorld * point->point2d());
      double half = scene.pointMarkerSize;
      drawPointMarker(pen, device, kSnapIntersection, &half);
    }
  }
  return true;
}

void curve::extents(box2d& out, previewScene* scene) { out = throughModelView(extents_, scene); }

void curve::snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points, GcGeIntArray& kinds,
                       int mask, const GcGePoint2d* from) {
  if (!throughModelView(extents_, &scene).overlaps(pickBox)) return;
  if (!curve_) {
    const auto* point = dynamic_cast<const GcGePointEnt2d*>(geometry_);
    if (!point) return;
    GcGePoint2d p = scene.modelView.toWorld * point->point2d();
    if (!pickBox.containsPoint(p)) return;
    if (mask & kSnapNode) addPoint(points, kinds, p, kSnapNode);
    if (mask & kSnapNearest) addPoint(points, kinds, p, kSnapNearest);
    return;
  }
  GcGePoint2d centre = scene.modelView.fromWorld * pickBox.centre();
  GcGePoint2d fromModel;
  if (from) fromModel = scene.modelView.fromWorld * *from;
  const GcGePoint2d* fromPoint = from ? &fromModel : nullptr;
  if (curve_->type() != GcGe::kCompositeCrv2d) {
    curveSnaps(scene, *curve_, pickBox, centre, points, kinds, mask, fromPoint);
    return;
  }
  if (!pickBox.containsPoint(scene.modelView.toWorld * curve_->closestPointTo(centre))) return;
  const auto& composite = static_cast<const GcGeCompositeCurve2d&>(*curve_);
  for (int i = 0; i < composite.numCurves(); ++i)
    curveSnaps(scene, *composite.curveAt(i), pickBox, centre, points, kinds, mask, fromPoint);
}

bool curve::overlapsBox(previewScene& scene, const box2d& box) {
  return throughModelView(extents_, &scene).overlaps(box);
}

void curve::intersections(previewScene& scene, entity& other, GcGePoint2dArray& points) {
  if (other.kind() == 2) {
    other.intersections(scene, *this, points);
    return;
  }
  auto* otherCurve = dynamic_cast<curve*>(&other);
  if (!otherCurve || !curve_ || !otherCurve->curve_) return;
  if (extents_.isValid() && otherCurve->extents_.isValid() && !extents_.overlaps(otherCurve->extents_)) return;
  double t = scene.tolerance();
  GcGeCurveCurveInt2d meeting(*curve_, *otherCurve->curve_, GcGeTol(t, t));
  for (int i = 0; i < meeting.numIntPoints(); ++i) points.append(meeting.intPoint(i));
}

buffer_paint* curve::swapBuffer(buffer_paint* buffer) { return swapInto(buffer_, buffer); }

// Filled areas.

solid::solid(const GcGeCurve2dPtrArray& boundaries, const GcGeIntArray& taken, int brushIndex, previewEntityId id)
    : entity(id), brushIndex_(brushIndex) {
  for (int i = 0; i < boundaries.length(); ++i) {
    GcGeCurve2d* boundary = boundaries[i];
    if (!boundary) continue;
    bool isTaken = i < taken.length() && taken[i] != 0;
    boundaries_.append(isTaken ? boundary : boundary->copy());
  }
  // The extreme points of every bounded boundary.
  for (int i = 0; i < boundaries_.length(); ++i) {
    GcGeInterval range(1e-12);
    boundaries_[i]->getInterval(range);
    if (!range.isBounded()) continue;
    box2d box;
    previewCurveExtents(*boundaries_[i], box, false);
    extents_.addBox(box);
  }
}

solid::~solid() {
  for (int i = 0; i < boundaries_.length(); ++i) delete boundaries_[i];
}

bool solid::paint(previewScene& scene) {
  box2d box = throughModelView(extents_, &scene);
  if (!box.overlaps(scene.window)) return false;
  if (!buffer_) buffer_ = std::make_unique<buffer_solid>();
  buffer_->fill(scene, boundaries_, &extents_);
  return buffer_->paint(scene.brushAt(brushIndex_), scene);
}

void solid::extents(box2d& out, previewScene* scene) { out = throughModelView(extents_, scene); }

void solid::snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points, GcGeIntArray& kinds,
                       int mask, const GcGePoint2d*) {
  box2d box = throughModelView(extents_, &scene);
  if (!(mask & kSnapAreaCentre) || !box.overlaps(pickBox)) return;
  GcGePoint2d centre = scene.modelView.fromWorld * pickBox.centre();
  bool hit = false;
  for (int i = 0; i < boundaries_.length() && !hit; ++i)
    hit = pickBox.containsPoint(scene.modelView.toWorld * boundaries_[i]->closestPointTo(centre));
  if (!hit) {
    bool inside = false;
    for (int i = 0; i < boundaries_.length(); ++i) inside ^= previewPointInCurve(centre, *boundaries_[i]);
    hit = inside;
  }
  if (hit) addPoint(points, kinds, box.centre(), kSnapAreaCentre);
}

buffer_paint* solid::swapBuffer(buffer_paint* buffer) { return swapInto(buffer_, buffer); }

// Texts.

atext::atext(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, const double* height,
             COLORREF colour, int verticalAlign, int horizontalAlign, previewEntityId id, const double* widthFactor,
             std::uint8_t styleFlag, std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut)
    : entity(id),
      colour_(colour),
      height_(height ? *height : 1.0),
      widthFactor_(widthFactor ? *widthFactor : 1.0),
      styleFlag_(styleFlag),
      italic_(italic),
      underline_(underline),
      strikeOut_(strikeOut),
      text_(text ? text : ""),
      point_(point),
      direction_(direction),
      verticalAlign_(verticalAlign),
      horizontalAlign_(horizontalAlign) {
  for (std::size_t at = text_.find("%%p"); at != std::string::npos; at = text_.find("%%p", at))
    text_.replace(at, 3, 1, char(0xB1));
  // The box the text is estimated to cover: 0.7 of the height a character.
  GcGeVector2d unit = direction_;
  double length = unit.length();
  if (length > 0) unit /= length;
  else unit = GcGeVector2d(1, 0);
  GcGeVector2d d = unit * height_, u = GcGeVector2d(-unit.y, unit.x) * height_;
  double n = double(text_.size());
  GcGePoint2d reference = point_;
  if (verticalAlign_ == 0) reference -= u * 0.2;
  else if (verticalAlign_ == 2) reference -= u * 0.5;
  else if (verticalAlign_ == 3) reference -= u;
  if (horizontalAlign_ == 1 || horizontalAlign_ == 4) reference -= d * (0.5 * n);
  else if (horizontalAlign_ == 2) reference -= d * n;
  extents_.setCorners(reference, reference + d * (0.7 * n) + u);
}

bool atext::paint(previewScene& scene) {
  box2d box = throughModelView(extents_, &scene);
  if (!box.overlaps(scene.window)) return false;
  const GcGeMatrix2d& m = scene.modelView.toWorld;
  GcGePoint2d point = m * point_;
  GcGeVector2d direction = m * direction_;
  double height = (m * GcGeVector2d(0, height_)).length();
  double width = (m * GcGeVector2d(widthFactor_, 0)).length();
  scene.drawText(point, direction, text_.c_str(), &height, &width, colour_, verticalAlign_, horizontalAlign_,
                 styleFlag_, italic_, underline_, strikeOut_);
  return true;
}

void atext::extents(box2d& out, previewScene* scene) { out = throughModelView(extents_, scene); }

buffer_paint* atext::swapBuffer(buffer_paint* buffer) {
  delete buffer;  // texts keep no tessellation
  return nullptr;
}

// Blocks.

entity_block::entity_block(const GcGePoint2d& basePoint, previewEntityId blockId)
    : entity(blockId), basePoint_(basePoint), memberBuffers_(new buffer_buffer_paint) {}

entity_block::~entity_block() {
  for (entity* member : members_) delete member;
  delete memberBuffers_;
}

bool entity_block::paint(previewScene& scene) {
  if (!memberBuffers_) memberBuffers_ = new buffer_buffer_paint;
  memberBuffers_->exchange(members_);
  bool result = false;
  if (scene.drawFlags & kDrawHitTest) {
    for (entity* member : members_)
      if ((result = member->paint(scene))) break;
  } else {
    for (entity* member : members_) {
      delete member->swapBuffer(nullptr);
      result = member->paint(scene);
    }
  }
  memberBuffers_->exchange(members_);
  return result;
}

void entity_block::extents(box2d& out, previewScene* scene) {
  out = box2d();
  for (entity* member : members_) {
    box2d box;
    member->extents(box, scene);
    out.addBox(box);
  }
}

void entity_block::snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points,
                              GcGeIntArray& kinds, int mask, const GcGePoint2d* from) {
  for (entity* member : members_) member->snapPoints(scene, pickBox, points, kinds, mask, from);
}

bool entity_block::overlapsBox(previewScene& scene, const box2d& box) {
  for (entity* member : members_)
    if (member->overlapsBox(scene, box)) return true;
  return false;
}

void entity_block::intersections(previewScene& scene, entity& other, GcGePoint2dArray& points) {
  box2d own, others;
  extents(own, &scene);
  other.extents(others, &scene);
  if (own.isValid() && others.isValid() && !own.overlaps(others)) return;
  for (entity* member : members_) member->intersections(scene, other, points);
}

buffer_paint* entity_block::swapBuffer(buffer_paint* buffer) {
  buffer_buffer_paint* previous = memberBuffers_;
  auto* typed = dynamic_cast<buffer_buffer_paint*>(buffer);
  if (buffer && !typed) delete buffer;
  memberBuffers_ = typed;
  return previous;
}

// Block references.

entity_insert::entity_insert(previewEntityId blockId, const GcGePoint2d& point, const GcGeScale2d& scale,
                             const GcGeVector2d& direction, previewEntityId id)
    : entity(id), blockId_(blockId), point_(point), scale_(scale), direction_(direction) {}

entity_insert::~entity_insert() { delete memberBuffers_; }

namespace {

// The block's model view for a scope: the reference's transform composed
// into the scene's, and the old one back at the end.
class referenceScope {
 public:
  referenceScope(previewScene& scene, const entity_block& block, const entity_insert& reference)
      : scene_(scene), saved_(scene.modelView) {
    GcGeMatrix2d m, inverse;
    insertMatrix(block.basePoint(), reference.point(), reference.scale(), reference.direction(), m, inverse);
    scene.pushModelTransform(m, inverse);
  }
  ~referenceScope() { scene_.modelView = saved_; }
  referenceScope(const referenceScope&) = delete;
  referenceScope& operator=(const referenceScope&) = delete;

 private:
  previewScene& scene_;
  previewView saved_;
};

}  // namespace

bool entity_insert::paint(previewScene& scene) {
  entity_block* block = scene.findBlock(blockId_);
  if (!block) return false;
  buffer_paint* blocksOwn = block->swapBuffer(memberBuffers_);
  memberBuffers_ = nullptr;
  bool result;
  {
    referenceScope scope(scene, *block, *this);
    result = block->paint(scene);
  }
  memberBuffers_ = static_cast<buffer_buffer_paint*>(block->swapBuffer(blocksOwn));
  return result;
}

void entity_insert::extents(box2d& out, previewScene* scene) {
  out = box2d();
  if (!scene) return;
  entity_block* block = scene->findBlock(blockId_);
  if (!block) return;
  referenceScope scope(*scene, *block, *this);
  block->extents(out, scene);
}

void entity_insert::snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points,
                               GcGeIntArray& kinds, int mask, const GcGePoint2d* from) {
  entity_block* block = scene.findBlock(blockId_);
  if (!block) return;
  referenceScope scope(scene, *block, *this);
  block->snapPoints(scene, pickBox, points, kinds, mask, from);
}

buffer_paint* entity_insert::swapBuffer(buffer_paint* buffer) {
  buffer_buffer_paint* previous = memberBuffers_;
  auto* typed = dynamic_cast<buffer_buffer_paint*>(buffer);
  if (buffer && !typed) delete buffer;
  memberBuffers_ = typed;
  return previous;
}

// Fixed-size references.

class entity_insert_scale_pixels::pixelScale {
 public:
  pixelScale(entity_insert_scale_pixels& reference, const previewScene& scene) : reference_(reference) {
    reference.savedScale_ = reference.scale_;
    reference.scale_ *= scene.modelView.deviation * 0.707106781 * 2;
  }
  ~pixelScale() { reference_.scale_ = reference_.savedScale_; }
  pixelScale(const pixelScale&) = delete;
  pixelScale& operator=(const pixelScale&) = delete;

 private:
  entity_insert_scale_pixels& reference_;
};

bool entity_insert_scale_pixels::paint(previewScene& scene) {
  pixelScale scope(*this, scene);
  return entity_insert::paint(scene);
}

void entity_insert_scale_pixels::extents(box2d& out, previewScene*) { out = box2d(); }

void entity_insert_scale_pixels::snapPoints(previewScene& scene, const box2d& pickBox, GcGePoint2dArray& points,
                                            GcGeIntArray& kinds, int mask, const GcGePoint2d* from) {
  pixelScale scope(*this, scene);
  entity_insert::snapPoints(scene, pickBox, points, kinds, mask, from);
}

}  // namespace GDI

void insertMatrix(const GcGePoint2d& basePoint, const GcGePoint2d& insertionPoint, const GcGeScale2d& scale,
                  const GcGeVector2d& direction, GcGeMatrix2d& matrix, GcGeMatrix2d& inverse) {
  double angle = std::atan2(direction.y, direction.x);
  GcGeMatrix2d scaling;
  scale.getMatrix(scaling);
  matrix = GcGeMatrix2d::translation(insertionPoint - GcGePoint2d::kOrigin) * GcGeMatrix2d::rotation(angle) *
           scaling * GcGeMatrix2d::translation(GcGePoint2d::kOrigin - basePoint);
  // The inverse of each factor, in the reverse order.
  GcGeMatrix2d unscaling;
  unscaling.setToIdentity();
  unscaling(0, 0) = scale.sx != 0 ? 1 / scale.sx : 0;
  unscaling(1, 1) = scale.sy != 0 ? 1 / scale.sy : 0;
  inverse = GcGeMatrix2d::translation(basePoint - GcGePoint2d::kOrigin) * unscaling *
            GcGeMatrix2d::rotation(-angle) * GcGeMatrix2d::translation(GcGePoint2d::kOrigin - insertionPoint);
}
