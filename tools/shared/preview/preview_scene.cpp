#include "shared/preview/preview_scene.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "gcge/GcGePointEnt2d.h"

// Stopwatches and statistics.

void previewStopwatch::start() {
  value = previewClock::now();
  running = true;
}

void previewStopwatch::stop() {
  if (!running) return;
  value = previewClock::now() - value;
  running = false;
}

std::uint64_t previewStopwatch::elapsed() const { return running ? previewClock::now() - value : value; }

void previewPaintStatistics::add(const previewPaintStatistics& other) {
  polylineVertices += other.polylineVertices;
  polygonVertices += other.polygonVertices;
  verticesProcessed += other.verticesProcessed;
  curveRegenerations += other.curveRegenerations;
  failedPolylineCalls += other.failedPolylineCalls;
  failedPolygonCalls += other.failedPolygonCalls;
}

// Construction.

previewScene::previewScene()
    : penCache_(new previewPenCache),
      brushCache_(new previewBrushCache),
      linetypes_(new previewLinetypeTable),
      blocks_(new previewBlockTable) {
  resetSnapState();
  dirtyFlags = 0x55;
}

previewScene::~previewScene() {
  clear(false);
  releaseBackBuffer();
  releaseCaches();
}

void previewScene::releaseCaches() {
  previewRelease(penCache_);
  previewRelease(brushCache_);
  previewRelease(linetypes_);
  previewRelease(blocks_);
}

int previewScene::liveEntityCount() { return GDI::entity::liveCount(); }
int previewScene::liveBufferCount() { return GDI::buffer_paint::liveCount(); }

// Colours and settings.

COLORREF previewScene::resolveColor(int colorIndex, COLORREF rgb) const {
  if (rgb != kNoColor) return rgb;
  if (colorIndex != -1) return colorMap.lookup(colorIndex);
  return kNoColor;
}

void previewScene::setBackground(int colorIndex, COLORREF rgb) {
  backgroundColor = resolveColor(colorIndex, rgb);
  dirtyFlags |= kDirtyRestart;
}

bool previewScene::setWideLines(bool wide) {
  bool previous = penCache_->wideLines;
  penCache_->wideLines = wide;
  dirtyFlags |= kDirtyRestart;
  return previous;
}

void previewScene::setCacheFactors(double a, double b) {
  cacheLowFactor = std::fmin(a, b);
  cacheHighFactor = std::fmax(a, b);
}

double previewScene::tolerance() const {
  if (!extents_.isProper()) return 1e-8;
  return 1e-8 * extents_.diagonal().length();
}

// Adding.

bool previewScene::addEntity(GDI::entity* entity, bool overlay, bool intoBlock, previewEntityId blockId) {
  if (intoBlock) return addToBlock(entity, blockId);
  box2d box;
  entity->extents(box, this);
  extents_.addBox(box);
  (overlay ? overlayLayer_ : mainLayer_).push_back(entity);
  dirtyFlags |= overlay ? kDirtyOverlay : kDirtyMain;
  return true;
}

bool previewScene::addPainter(GDI::entity* entity, bool overlay) {
  if (!entity) return false;
  return addEntity(entity, overlay, false, -1);
}

bool previewScene::addToBlock(GDI::entity* entity, previewEntityId blockId) {
  GDI::entity_block* block = blocks_->find(blockId);
  if (!block || !entity) return false;
  block->append(entity);
  dirtyFlags |= kDirtyRestart;
  return true;
}

bool previewScene::addCurveTo(bool overlay, GcGeEntity2d* geometry, int colorIndex, COLORREF rgb, int width,
                              const char* lineType, const double* lineTypeScale, previewEntityId id, bool intoBlock,
                              bool copy) {
  if (!geometry) return false;
  if (intoBlock && !blocks_->find(id)) return false;  // the caller's curve stays the caller's
  int pen = penCache_->getPen(resolveColor(colorIndex, rgb), width);
  int pattern = linetypes_->find(lineType);
  return addEntity(new GDI::curve(geometry, pen, pattern, lineTypeScale, id, copy), overlay, intoBlock, id);
}

bool previewScene::addCurve(GcGeEntity2d* curve, int colorIndex, COLORREF rgb, int width, const char* lineType,
                            const double* lineTypeScale, previewEntityId id, bool intoBlock, bool copy) {
  return addCurveTo(false, curve, colorIndex, rgb, width, lineType, lineTypeScale, id, intoBlock, copy);
}

bool previewScene::addCurveOverlay(GcGeEntity2d* curve, int colorIndex, COLORREF rgb, int width, const char* lineType,
                                   const double* lineTypeScale, previewEntityId id, bool intoBlock, bool copy) {
  return addCurveTo(true, curve, colorIndex, rgb, width, lineType, lineTypeScale, id, intoBlock, copy);
}

bool previewScene::addSolidTo(bool overlay, const GcGeCurve2dPtrArray& boundaries, const GcGeIntArray& taken,
                              int colorIndex, COLORREF rgb, previewEntityId id, bool intoBlock) {
  if (intoBlock && !blocks_->find(id)) return false;  // taken boundaries stay the caller's
  int brush = brushCache_->getBrush(resolveColor(colorIndex, rgb));
  return addEntity(new GDI::solid(boundaries, taken, brush, id), overlay, intoBlock, id);
}

bool previewScene::addSolid(const GcGeCurve2dPtrArray& boundaries, const GcGeIntArray& taken, int colorIndex,
                            COLORREF rgb, previewEntityId id, bool intoBlock) {
  return addSolidTo(false, boundaries, taken, colorIndex, rgb, id, intoBlock);
}

bool previewScene::addSolidOverlay(const GcGeCurve2dPtrArray& boundaries, const GcGeIntArray& taken, int colorIndex,
                                   COLORREF rgb, previewEntityId id, bool intoBlock) {
  return addSolidTo(true, boundaries, taken, colorIndex, rgb, id, intoBlock);
}

bool previewScene::addTextTo(bool overlay, const GcGePoint2d& point, const GcGeVector2d& direction, const char* text,
                             int colorIndex, COLORREF rgb, const double* height, int verticalAlign, int horizontalAlign,
                             previewEntityId id, bool intoBlock, const double* widthFactor, std::uint8_t styleFlag,
                             std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut) {
  if (intoBlock && !blocks_->find(id)) return false;
  auto* entity = new GDI::atext(point, direction, text, height, resolveColor(colorIndex, rgb), verticalAlign,
                                horizontalAlign, id, widthFactor, styleFlag, italic, underline, strikeOut);
  return addEntity(entity, overlay, intoBlock, id);
}

bool previewScene::addText(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, int colorIndex,
                           COLORREF rgb, const double* height, int verticalAlign, int horizontalAlign,
                           previewEntityId id, bool intoBlock, const double* widthFactor, std::uint8_t styleFlag,
                           std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut) {
  return addTextTo(false, point, direction, text, colorIndex, rgb, height, verticalAlign, horizontalAlign, id,
                   intoBlock, widthFactor, styleFlag, italic, underline, strikeOut);
}

bool previewScene::addTextOverlay(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text,
                                  int colorIndex, COLORREF rgb, const double* height, int verticalAlign,
                                  int horizontalAlign, previewEntityId id, bool intoBlock, const double* widthFactor,
                                  std::uint8_t styleFlag, std::uint8_t italic, std::uint8_t underline,
                                  std::uint8_t strikeOut) {
  return addTextTo(true, point, direction, text, colorIndex, rgb, height, verticalAlign, horizontalAlign, id,
                   intoBlock, widthFactor, styleFlag, italic, underline, strikeOut);
}

bool previewScene::addInsertTo(bool overlay, previewEntityId blockId, const GcGePoint2d& point,
                               const GcGeScale2d& scale, const GcGeVector2d& direction, previewEntityId id,
                               bool intoBlock, bool pixelScaled) {
  if (intoBlock && !blocks_->find(id)) return false;
  GDI::entity* entity = pixelScaled ? new GDI::entity_insert_scale_pixels(blockId, point, scale, direction, id)
                                    : new GDI::entity_insert(blockId, point, scale, direction, id);
  return addEntity(entity, overlay, intoBlock, id);
}

bool previewScene::addInsert(previewEntityId blockId, const GcGePoint2d& point, const GcGeScale2d& scale,
                             const GcGeVector2d& direction, previewEntityId id, bool intoBlock, bool pixelScaled) {
  return addInsertTo(false, blockId, point, scale, direction, id, intoBlock, pixelScaled);
}

bool previewScene::addInsertOverlay(previewEntityId blockId, const GcGePoint2d& point, const GcGeScale2d& scale,
                                    const GcGeVector2d& direction, previewEntityId id, bool intoBlock,
                                    bool pixelScaled) {
  return addInsertTo(true, blockId, point, scale, direction, id, intoBlock, pixelScaled);
}

// Multi-line texts.

namespace {

// The lines of a multi-line text with its formatting codes removed.
std::vector<std::string> mtextLines(const char* text) {
  std::vector<std::string> lines(1);
  if (!text) return lines;
  for (const char* c = text; *c; ++c) {
    if (*c != '\\') {
      lines.back() += *c;
      continue;
    }
    char next = c[1];
    if (next == '\0') break;  // a lone backslash at the end
    ++c;
    if (next == 'P' || next == 'N') {
      lines.emplace_back();
    } else if (next == '\\' || next == '{' || next == '}') {
      lines.back() += next;
    } else {
      // A code: skipped up to and including its ";".
      while (*c && *c != ';') ++c;
      if (!*c) break;
    }
  }
  return lines;
}

}  // namespace

bool previewScene::addMTextLines(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text,
                                 COLORREF colour, const double* height, COLORREF colour2, const double* height2,
                                 int attachment, double width, previewEntityId id) {
  std::vector<std::string> lines = mtextLines(text);
  double h1 = height ? *height : 1.0, h2 = height2 ? *height2 : h1;
  GcGeVector2d d = direction;
  double length = d.length();
  d = length > 0 ? d / length : GcGeVector2d(1, 0);
  GcGeVector2d u(-d.y, d.x);
  double total = h1 + h2 * double(lines.size() - 1);
  GcGePoint2d at = point;
  if (attachment >= 4 && attachment <= 6) at += u * (total / 2);
  else if (attachment >= 7 && attachment <= 9) at += u * total;
  int column = (attachment - 1) % 3;  // 0 left, 1 centre, 2 right
  int horizontal = 0;
  if (attachment >= 1 && attachment <= 9) {
    if (column == 1) {
      at += d * (width / 2);
      horizontal = 1;
    } else if (column == 2) {
      at += d * width;
      horizontal = 2;
    }
  }
  bool added = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double h = i == 0 ? h1 : h2;
    double one = 1.0;
    auto* entity = new GDI::atext(at, d, lines[i].c_str(), &h, i == 0 ? colour : colour2, 3, horizontal, id, &one,
                                  0, 0, 0, 0);
    added = addEntity(entity, false, false, id) && added;
    at -= u * h;
  }
  return added;
}

bool previewScene::addMText(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, int colorIndex,
                            COLORREF rgb, const double* height, int attachment, double width, previewEntityId id) {
  COLORREF colour = resolveColor(colorIndex, rgb);
  return addMTextLines(point, direction, text, colour, height, colour, height, attachment, width, id);
}

bool previewScene::addMTextTwoStyle(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text,
                                    int colorIndex, COLORREF rgb, const double* height, int colorIndex2, COLORREF rgb2,
                                    const double* height2, int attachment, double width, previewEntityId id) {
  return addMTextLines(point, direction, text, resolveColor(colorIndex, rgb), height,
                       resolveColor(colorIndex2, rgb2), height2, attachment, width, id);
}

// Blocks.

bool previewScene::addBlock(const GcGePoint2d& basePoint, previewEntityId blockId) {
  return blocks_->add(new GDI::entity_block(basePoint, blockId));
}

bool previewScene::removeBlock(previewEntityId blockId) {
  if (!blocks_->remove(blockId)) return false;
  dirtyFlags |= kDirtyRestart;
  return true;
}

// Removing.

void previewScene::deleteLayer(std::vector<GDI::entity*>& layer) {
  for (GDI::entity* entity : layer) delete entity;
  layer.clear();
}

void previewScene::clearEntities() {
  deleteLayer(mainLayer_);
  extents_ = getExtents();
  dirtyFlags |= kDirtyRestart;
}

void previewScene::clearOverlay() {
  deleteLayer(overlayLayer_);
  extents_ = getExtents();
  dirtyFlags |= kDirtyOverlayRestart;
}

void previewScene::clearLayers() {
  clearEntities();
  clearOverlay();
}

void previewScene::clear(bool releaseCaches) {
  deleteLayer(mainLayer_);
  deleteLayer(overlayLayer_);
  extents_ = box2d();
  selection.clear();
  resetSnapState();
  if (releaseCaches) {
    penCache_->clear();
    brushCache_->clear();
    blocks_->clear();
  }
  for (auto& buffer : backBuffers_) buffer.reset();
  dirtyFlags = (dirtyFlags & ~0x2Au) | 0x55u;
  mainProgress = overlayProgress = selectionProgress = 0;
}

// Extents.

box2d previewScene::layerExtents(const std::vector<GDI::entity*>& layer, previewScene& scene) {
  box2d out;
  for (GDI::entity* entity : layer) {
    box2d box;
    entity->extents(box, &scene);
    out.addBox(box);
  }
  return out;
}

box2d previewScene::entitiesExtents() { return layerExtents(mainLayer_, *this); }
box2d previewScene::overlayExtents() { return layerExtents(overlayLayer_, *this); }

box2d previewScene::getExtents() {
  box2d out = entitiesExtents();
  out.addBox(overlayExtents());
  return out;
}

// Debug log.

void previewScene::debugLog(std::uint32_t mask, int lifetimeSeconds, const char* format, ...) {
  if (!(mask & debugCategories) || !format) return;
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  previewTimedMessage message;
  message.start = previewClock::now();
  message.running = true;
  message.lifetime = lifetimeSeconds;
  message.text = buffer;
  debugMessages.push_back(std::move(message));
}

void previewScene::setDebugCategories(std::uint32_t bits, bool on) {
  if (on) debugCategories |= bits;
  else debugCategories &= ~bits;
}

// Snapping state.

bool previewScene::nextSnapCandidate(GcGePoint2d& point) {
  if (snapCandidates.empty()) return false;
  snapIndex = snapIndex + 1 >= int(snapCandidates.size()) || snapIndex < 0 ? 0 : snapIndex + 1;
  dirtyFlags |= kDirtyMarker;
  point = snapCandidates[std::size_t(snapIndex)].point;
  return true;
}

void previewScene::resetSnapState() {
  snapCandidates.clear();
  snapIndex = -1;
  rubberBand = false;
  dirtyFlags |= kDirtyMarker;
}
