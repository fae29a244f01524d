// Painting a scene: the seven stages over four back buffers in time
// slices, the batches drawn with few GDI calls, the back buffers and the
// debug log shown over the picture.
#include <cmath>
#include <cstring>

#include "shared/preview/preview_scene.h"
#include "shared/preview/scene_tolerance.h"

namespace {

std::uint64_t since(std::uint64_t start) {
  std::uint64_t now = previewClock::now();
  return now > start ? now - start : 0;
}

RECT roundedRect(const box2d& box, int scale) {
  return RECT{previewRound(box.minX()) * scale, previewRound(box.minY()) * scale, previewRound(box.maxX()) * scale,
              previewRound(box.maxY()) * scale};
}

double milliseconds(std::uint64_t microseconds) { return double(microseconds) / 1000.0; }

}  // namespace

// Device context and back buffer.

bool previewScene::attachDC(HDC dc) {
  if (drawFlags & kDrawOwnsDc) return false;
  dc_ = dc;
  if (dc) {
    deviceHasBrushes = GetDeviceCaps(dc, NUMBRUSHES) != 0;
    saveDcState();
  } else {
    savedDcState = previewDcState();
  }
  return true;
}

void previewScene::releaseBackBuffer() {
  if (!backBitmap_) return;
  SelectObject(dc_, previousBitmap_);
  DeleteObject(backBitmap_);
  DeleteDC(dc_);
  dc_ = nullptr;
  backBitmap_ = nullptr;
  previousBitmap_ = nullptr;
  backWidth_ = backHeight_ = 0;
  drawFlags &= ~kDrawOwnsDc;
  savedDcState = previewDcState();
}

previewScene& previewScene::ensureBuffer(int i) {
  if (!backBuffers_[i]) {
    backBuffers_[i] = std::make_unique<previewScene>();
    backBuffers_[i]->deviceScale = backBufferScale;
  }
  return *backBuffers_[i];
}

bool previewScene::ensureBackBuffer(previewScene& source) {
  int w = previewRound(source.viewport.maxX()), h = previewRound(source.viewport.maxY());
  if (backBitmap_ && (backWidth_ < w || backHeight_ < h)) releaseBackBuffer();
  bool ok = true;
  if (!backBitmap_) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = memory && w > 0 && h > 0 ? CreateCompatibleBitmap(screen, w * deviceScale, h * deviceScale)
                                              : nullptr;
    ReleaseDC(nullptr, screen);
    if (!memory || !bitmap) {
      if (bitmap) DeleteObject(bitmap);
      if (memory) DeleteDC(memory);
      ok = false;
    } else {
      previousBitmap_ = SelectObject(memory, bitmap);
      dc_ = memory;
      backBitmap_ = bitmap;
      backWidth_ = w;
      backHeight_ = h;
    }
  }
  syncFrom(source);
  deviceHasBrushes = dc_ && GetDeviceCaps(dc_, NUMBRUSHES) != 0;
  saveDcState();
  return ok;
}

void previewScene::syncFrom(previewScene& source) {
  worldToDevice = source.worldToDevice;
  deviceToWorld = source.deviceToWorld;
  window = source.window;
  viewport = source.viewport;
  requestedWindow = source.requestedWindow;
  drawFlags = (drawFlags & ~7u) | (source.drawFlags & 7u) | kDrawOwnsDc;
  deviation = source.deviation;
  cacheLowFactor = source.cacheLowFactor;
  cacheHighFactor = source.cacheHighFactor;
  colorMap = source.colorMap;
  worldClipFrame = source.worldClipFrame;
  modelView = source.modelView;
  noDeviceClip = source.noDeviceClip;
  showPoints = source.showPoints;
  pointMarkerSize = source.pointMarkerSize;
  markerFlags = (markerFlags & ~3u) | (source.markerFlags & 3u);
  selection.clear();
  if (penCache_ != source.penCache_) {
    previewRelease(penCache_);
    penCache_ = previewRetain(source.penCache_);
  }
  if (brushCache_ != source.brushCache_) {
    previewRelease(brushCache_);
    brushCache_ = previewRetain(source.brushCache_);
  }
  if (linetypes_ != source.linetypes_) {
    previewRelease(linetypes_);
    linetypes_ = previewRetain(source.linetypes_);
  }
  if (blocks_ != source.blocks_) {
    previewRelease(blocks_);
    blocks_ = previewRetain(source.blocks_);
  }
}

void previewScene::clearBackBuffer(int colorIndex, COLORREF colour) {
  COLORREF c = colour != kNoColor ? colour : colorMap.lookup(colorIndex);
  if (dc_) {
    SetBkColor(dc_, c);
    RECT r = roundedRect(viewport, deviceScale);
    ExtTextOutA(dc_, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
  }
  resetStatistics();
}

void previewScene::blitFrom(previewScene& source) {
  if (!dc_ || !source.dc_) return;
  RECT to = roundedRect(viewport, 1);
  int sx = previewRound(source.viewport.minX()), sy = previewRound(source.viewport.minY());
  int w = to.right - to.left, h = to.bottom - to.top;
  if (deviceScale == source.deviceScale) {
    int s = deviceScale;
    BitBlt(dc_, to.left * s, to.top * s, w * s, h * s, source.dc_, sx * s, sy * s, SRCCOPY);
  } else {
    int previous = SetStretchBltMode(dc_, HALFTONE);
    int s = source.deviceScale;
    StretchBlt(dc_, to.left * deviceScale, to.top * deviceScale, w * deviceScale, h * deviceScale, source.dc_,
               sx * s, sy * s, w * s, h * s, SRCCOPY);
    SetStretchBltMode(dc_, previous);
  }
}

void previewScene::saveDcState() {
  if (!dc_) return;
  savedDcState.saved = true;
  savedDcState.background = GetBkColor(dc_);
  savedDcState.pen = GetCurrentObject(dc_, OBJ_PEN);
  savedDcState.brush = GetCurrentObject(dc_, OBJ_BRUSH);
  savedDcState.fillMode = GetPolyFillMode(dc_);
  SetPolyFillMode(dc_, ALTERNATE);
}

void previewScene::restoreDcState() {
  if (!dc_ || !savedDcState.saved) return;
  if (savedDcState.pen) SelectObject(dc_, savedDcState.pen);
  if (savedDcState.brush) SelectObject(dc_, savedDcState.brush);
  SetBkColor(dc_, savedDcState.background);
  SetPolyFillMode(dc_, savedDcState.fillMode);
}

void previewScene::resetStatistics() { statistics = previewPaintStatistics(); }

// Batches.

void previewScene::selectPen(previewPen& pen) {
  if (dc_) {
    SelectObject(dc_, pen.pen);
    SetBkColor(dc_, backgroundColor);
  }
  polylineBatchLimit = pen.width <= 1 ? 16384 : deviceHasBrushes ? 0 : 1360;
  thinPenSelected = pen.width < 2;
}

void previewScene::flushPens() {
  for (int i = 0; i < penCache_->count(); ++i) {
    previewPen* pen = penCache_->at(i);
    if (pen->batch.empty()) continue;
    selectPen(*pen);
    pen->batch.closePart();
    drawPolylines(pen->batch);
    pen->batch.clear();
  }
}

void previewScene::flushBrushes() {
  for (int i = 0; i < brushCache_->count(); ++i) {
    previewBrush* brush = brushCache_->at(i);
    if (brush->batch.empty()) continue;
    if (dc_) {
      SelectObject(dc_, brush->brush);
      SelectObject(dc_, GetStockObject(NULL_PEN));
      SetBkColor(dc_, backgroundColor);
    }
    drawPolygons(brush->batch);
    brush->batch.clear();
  }
}

void previewScene::drawPolylines(previewPolylineBatch& batch) {
  if (!(drawFlags & kDrawEnabled) || !dc_) return;
  std::vector<POINT>& points = batch.points;
  const std::vector<int>& parts = batch.parts;
  statistics.polylineVertices += int(points.size()) - int(parts.size());
  if (thinPenSelected) {
    // The GDI leaves a line's last pixel out: lengthen each part's last
    // segment by one pixel.
    std::size_t end = 0;
    for (int size : parts) {
      end += std::size_t(size);
      if (size < 2) continue;
      POINT& last = points[end - 1];
      const POINT& before = points[end - 2];
      long dx = last.x - before.x, dy = last.y - before.y;
      int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
      if (4 * std::labs(dy) < std::labs(dx)) last.x += sx;
      else if (4 * std::labs(dx) < std::labs(dy)) last.y += sy;
      else last.x += sx, last.y += sy;
    }
  }
  std::size_t limit = std::size_t(polylineBatchLimit < 0 ? 0 : polylineBatchLimit);
  std::vector<DWORD> counts(parts.begin(), parts.end());
  auto draw = [&](std::size_t firstPoint, std::size_t firstPart, std::size_t partCount) {
    BOOL ok = partCount == 1 ? Polyline(dc_, points.data() + firstPoint, parts[firstPart])
                             : PolyPolyline(dc_, points.data() + firstPoint, counts.data() + firstPart,
                                            DWORD(partCount));
    if (!ok) ++statistics.failedPolylineCalls;
  };
  if (parts.empty()) return;
  if (limit >= points.size()) {
    draw(0, 0, parts.size());
    return;
  }
  std::size_t part = 0, offset = 0;
  while (part < parts.size()) {
    std::size_t first = part, firstPoint = offset, groupPoints = std::size_t(parts[part]);
    offset += std::size_t(parts[part++]);
    while (part < parts.size() && groupPoints + std::size_t(parts[part]) < limit) {
      groupPoints += std::size_t(parts[part]);
      offset += std::size_t(parts[part++]);
    }
    draw(firstPoint, first, part - first);
  }
}

void previewScene::drawPolygons(previewPolygonBatch& batch) {
  if (!(drawFlags & kDrawEnabled) || !dc_) return;
  statistics.polygonVertices += int(batch.points.size()) - int(batch.polygons.size());
  std::size_t offset = 0;
  for (int size : batch.polygons) {
    if (!Polygon(dc_, batch.points.data() + offset, size)) ++statistics.failedPolygonCalls;
    offset += std::size_t(size);
  }
}

// The stages.

bool previewScene::paintLayer(const std::vector<GDI::entity*>& layer, int& progress, previewScene& into,
                              std::uint64_t t0) {
  std::uint64_t burst = paintBudget / 128;
  int count = int(layer.size());
  while (since(t0) < paintBudget) {
    std::uint64_t t1 = previewClock::now();
    while (progress < count) {
      if (progress % 8 == 0 && since(t1) >= burst) break;
      layer[std::size_t(progress++)]->paint(into);
    }
    into.flushPens();
    into.flushBrushes();
    if (progress >= count) return true;
  }
  return false;
}

bool previewScene::paintSelection(previewScene& into, std::uint64_t t0) {
  std::uint64_t burst = paintBudget / 64;
  int count = int(selection.size());
  while (since(t0) < paintBudget) {
    std::uint64_t t1 = previewClock::now();
    while (selectionProgress < count) {
      if (since(t1) >= burst) break;
      previewEntityId id = selection[std::size_t(selectionProgress++)];
      for (GDI::entity* entity : mainLayer_)
        if (entity->id() == id) entity->paint(into);
      for (GDI::entity* entity : overlayLayer_)
        if (entity->id() == id) entity->paint(into);
    }
    into.flushPens();
    into.flushBrushes();
    if (selectionProgress >= count) return true;
  }
  return false;
}

bool previewScene::paintMarker(previewScene& into, std::uint64_t t0) {
  if (since(t0) >= paintBudget) return false;
  if (snapIndex >= 0 && snapIndex < int(snapCandidates.size())) {
    const previewSnapCandidate candidate = snapCandidates[std::size_t(snapIndex)];
    debugLog(kLogStatistics, 0, "SP_PAINT_ENT");
    if (candidate.entityId != -1 && (markerFlags & 2)) {
      debugLog(kLogStatistics, 0, "SP_PAINT_ENT");
      for (GDI::entity* entity : mainLayer_)
        if (entity->id() == candidate.entityId) entity->paint(into);
      for (GDI::entity* entity : overlayLayer_)
        if (entity->id() == candidate.entityId) entity->paint(into);
      into.flushPens();
      into.flushBrushes();
    }
    previewPen* pen = penCache_->at(penCache_->getPen(markerColor, markerWidth));
    if (pen && !penCache_->wideLines) pen = penCache_->at(pen->thinIndex);
    if (pen) {
      GcGePoint2d at = worldToDevice * candidate.point;
      drawPointMarker(pen, at, (markerFlags & 1) ? kSnapIntersection : candidate.kind, &markerSize);
      if (rubberBand) {
        debugLog(kLogStatistics, 0, "SP_PAINT_LINE");
        pen->batch.addSegment(at, worldToDevice * rubberBandBase);
      }
      into.selectPen(*pen);
      pen->batch.closePart();
      into.drawPolylines(pen->batch);
      pen->batch.clear();
    } else {
      debugLog(kLogMarkerPen, 0, "UNABLE TO GET SNAP POINT PEN");
    }
  }
  return true;
}

bool previewScene::paint() {
  previewSceneTolerance scope(tolerance());
  std::uint64_t t0 = previewClock::now();
  saveDcState();

  // 2. A full restart: back buffer 0 cleared to the background.
  if (dirtyFlags & kDirtyRestart) {
    resetStatistics();
    statistics.paintTotal.start();
    previewScene& main = ensureBuffer(0);
    main.ensureBackBuffer(*this);
    dirtyFlags = (dirtyFlags & ~kDirtyRestart) | kDirtyMain;
    mainProgress = 0;
    paintBudget = 100000;
    main.clearBackBuffer(-1, backgroundColor);
  }
  // 3. The main layer.
  if (dirtyFlags & kDirtyMain) {
    previewScene& main = ensureBuffer(0);
    main.resetStatistics();
    if (paintLayer(mainLayer_, mainProgress, main, t0)) dirtyFlags &= ~kDirtyMain;
    main.restoreDcState();
    statistics.add(main.statistics);
    dirtyFlags |= kDirtyOverlayRestart;
  }
  // 4-5. The overlay, over a copy of the main layer's picture.
  if (dirtyFlags & kDirtyOverlayRestart) {
    previewScene& overlay = ensureBuffer(1);
    overlay.ensureBackBuffer(*this);
    overlay.blitFrom(ensureBuffer(0));
    overlayProgress = 0;
    dirtyFlags = (dirtyFlags & ~kDirtyOverlayRestart) | kDirtyOverlay;
  }
  if (dirtyFlags & kDirtyOverlay) {
    previewScene& overlay = ensureBuffer(1);
    overlay.resetStatistics();
    if (paintLayer(overlayLayer_, overlayProgress, overlay, t0)) dirtyFlags &= ~kDirtyOverlay;
    overlay.restoreDcState();
    statistics.add(overlay.statistics);
    dirtyFlags |= kDirtySelectionRestart;
  }
  // 6-7. The selection, highlighted over a copy of the overlay's picture.
  if (dirtyFlags & kDirtySelectionRestart) {
    previewScene& selected = ensureBuffer(2);
    selected.ensureBackBuffer(*this);
    selected.drawFlags |= kDrawHighlight;
    selected.blitFrom(ensureBuffer(1));
    selectionProgress = 0;
    dirtyFlags = (dirtyFlags & ~kDirtySelectionRestart) | kDirtySelection;
  }
  if (dirtyFlags & kDirtySelection) {
    previewScene& selected = ensureBuffer(2);
    selected.resetStatistics();
    if (paintSelection(selected, t0)) dirtyFlags &= ~kDirtySelection;
    statistics.add(selected.statistics);
    selected.restoreDcState();
    dirtyFlags |= kDirtyMarker;
  }
  // 8. The snap marker over a copy of the selection's picture.
  if (dirtyFlags & kDirtyMarker) {
    debugLog(kLogStatistics, 0, "SP_PAINT");
    previewScene& marker = ensureBuffer(3);
    marker.ensureBackBuffer(*this);
    marker.drawFlags |= kDrawHighlight;
    marker.blitFrom(ensureBuffer(2));
    if (paintMarker(marker, t0)) dirtyFlags &= ~kDirtyMarker;
    marker.restoreDcState();
  }
  bool complete = !(dirtyFlags & kDirtyMarker);

  // 9. The picture into the scene's DC; slow devices get longer slices.
  std::uint64_t blitStart = previewClock::now();
  if (backBuffers_[3]) blitFrom(*backBuffers_[3]);
  std::uint64_t blit = since(blitStart);
  if (80 * blit > paintBudget) paintBudget = std::uint32_t(std::min<std::uint64_t>(80 * blit, 1000000));

  logStatistics(complete, t0, blit);
  showDebugLog();
  restoreDcState();
  return complete;
}

void previewScene::logStatistics(bool complete, std::uint64_t t0, std::uint64_t blit) {
  debugLog(kLogStatistics, 0, "ENTITY INSTANCES: %i", liveEntityCount());
  debugLog(kLogStatistics, 0, "BUFFER INSTANCES: %i", liveBufferCount());
  statistics.paintDelta.value = since(t0);
  statistics.paintDelta.running = false;
  statistics.swapBuffer.value = blit;
  statistics.swapBuffer.running = false;
  if (complete && statistics.paintTotal.running) statistics.paintTotal.stop();
  debugLog(kLogStatistics, 0, "PAINT TOTAL: %.3f ms", milliseconds(statistics.paintTotal.elapsed()));
  debugLog(kLogStatistics, 0, "PAINT DELTA: %.3f ms", milliseconds(statistics.paintDelta.elapsed()));
  debugLog(kLogStatistics, 0, "SWAP BUFFER: %.3f ms", milliseconds(statistics.swapBuffer.elapsed()));
  debugLog(kLogStatistics, 0, "POLYGON VERTEX PAINT: %i", statistics.polygonVertices);
  debugLog(kLogStatistics, 0, "VERTEX PAINT: %i", statistics.polylineVertices);
  debugLog(kLogStatistics, 0, "VERTEX PROCESSED: %i", statistics.verticesProcessed);
  debugLog(kLogStatistics, 0, "CURVES REGEN: %i", statistics.curveRegenerations);
  if (statistics.failedPolygonCalls)
    debugLog(kLogGdiFailures, 0, "POLYGON GDI CALLS FAILED: %i", statistics.failedPolygonCalls);
  if (statistics.failedPolylineCalls)
    debugLog(kLogGdiFailures, 0, "POLYLINE GDI CALLS FAILED: %i", statistics.failedPolylineCalls);
}

void previewScene::showDebugLog() {
  COLORREF oldColour = 0;
  int oldMode = 0;
  if (dc_) {
    oldColour = SetTextColor(dc_, backgroundColor ^ 0xFFFFFF);
    oldMode = SetBkMode(dc_, TRANSPARENT);
  }
  std::uint64_t now = previewClock::now();
  long y = previewRound(viewport.maxY()) - 20;
  for (std::size_t i = debugMessages.size(); i-- > 0;) {
    const previewTimedMessage& message = debugMessages[i];
    if (dc_ && y > 0) ExtTextOutA(dc_, 0, int(y), 0, nullptr, message.text.c_str(), UINT(message.text.size()), nullptr);
    y -= 15;
    std::uint64_t age = now > message.start ? (now - message.start) / 1000000u : 0;
    if (age >= std::uint64_t(std::uint32_t(message.lifetime))) debugMessages.erase(debugMessages.begin() + std::ptrdiff_t(i));
  }
  if (dc_) {
    SetTextColor(dc_, oldColour);
    SetBkMode(dc_, oldMode);
  }
}
