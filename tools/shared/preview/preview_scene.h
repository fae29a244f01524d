// The retained 2D drawing model behind every preview of the tools.
//
// Callers describe geometry in world units (curves, filled areas, texts,
// block definitions and references) by adding it to a scene; the scene
// keeps it in two layers (main and overlay, painted in the order added),
// shares its pens, brushes, line types and blocks with its back-buffer
// scenes, keeps the extents of what was added, and paints it into a device
// context in time slices over four off-screen back buffers (the main
// layer, the overlay, the highlighted selection, the snap marker), each
// stage starting from a copy of the one before.
//
// A thumbnail is rendered with a scene on the stack:
//   previewScene scene;
//   scene.colorMap.setMode(1, background); scene.setBackground(-1, background);
//   scene.addCurve(...); ...
//   box2d window = scene.getExtents(); window.inflateRelative(0.1);
//   box2d viewport(GcGePoint2d(0, 0), GcGePoint2d(width, height));
//   scene.zoomWindow(&window, &viewport);
//   scene.attachDC(memoryDc);
//   while (!scene.paint()) {}
//   scene.attachDC(nullptr);
//
// Coordinates handed to the scene are world coordinates; device
// coordinates are pixels of the attached DC (y down). Colours are Windows
// colour values; an add operation takes a colour number and a colour value,
// kNoColor (-1) meaning not given, the value winning when both are.
// Entities carry a caller id (previewEntityId, pointer-wide; -1 none; ids
// need not be unique) by which selection, highlighting, snap filters and
// blocks find them.
//
// A scene and its back buffers are used by one thread at a time.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gcge/GcArray.h"
#include "gcge/GcGeCurve2d.h"
#include "gcge/GcGeMatrix2d.h"
#include "gcge/GcGePoint2d.h"
#include "gcge/GcGeScale2d.h"
#include "gcge/GcGeVector2d.h"
#include "platform/gdi.h"
#include "shared/geometry/box2d.h"
#include "shared/preview/caches.h"
#include "shared/preview/clip_geometry.h"
#include "shared/preview/color_map.h"
#include "shared/preview/painters.h"
#include "shared/preview/preview_clock.h"

// dirtyFlags: what the next paint must do.
inline constexpr std::uint32_t kDirtyRestart = 0x01;         // everything again
inline constexpr std::uint32_t kDirtyMain = 0x02;            // the rest of the main layer
inline constexpr std::uint32_t kDirtyOverlayRestart = 0x04;  // the overlay stage again
inline constexpr std::uint32_t kDirtyOverlay = 0x08;         // the rest of the overlay
inline constexpr std::uint32_t kDirtySelectionRestart = 0x10;
inline constexpr std::uint32_t kDirtySelection = 0x20;
inline constexpr std::uint32_t kDirtyMarker = 0x40;  // the snap marker

// Debug log categories.
inline constexpr std::uint32_t kLogNotes = 1;       // notes and view clamps
inline constexpr std::uint32_t kLogStatistics = 2;  // paint statistics, snapping traces
inline constexpr std::uint32_t kLogMarkerPen = 4;   // missing marker pen
inline constexpr std::uint32_t kLogGdiFailures = 8;

// A message of the debug log, shown over the picture until its lifetime in
// whole seconds has passed (compared unsigned: -1 until the log is cleared,
// 0 for one paint).
struct previewTimedMessage {
  std::uint64_t start = 0;  // microseconds of previewClock
  bool running = true;
  std::int32_t lifetime = 0;
  std::string text;
};

// A snap candidate of the snapping engine.
struct previewSnapCandidate {
  GcGePoint2d point;  // world
  double distance = 0;
  int kind = 0;
  previewEntityId entityId = -1;
};

// Holds microseconds: the start time while it runs, the elapsed time after.
struct previewStopwatch {
  std::uint64_t value = 0;
  bool running = false;
  void start();
  void stop();
  // Elapsed microseconds (so far, while it runs).
  std::uint64_t elapsed() const;
};

struct previewPaintStatistics {
  int polylineVertices = 0;
  int polygonVertices = 0;
  int verticesProcessed = 0;
  int curveRegenerations = 0;
  previewStopwatch paintTotal;
  previewStopwatch paintDelta;
  previewStopwatch swapBuffer;
  int failedPolylineCalls = 0;
  int failedPolygonCalls = 0;
  // Adds the counters (not the stopwatches).
  void add(const previewPaintStatistics& other);
};

// What saveDcState remembers of a DC.
struct previewDcState {
  bool saved = false;
  COLORREF background = 0;
  HGDIOBJ pen = nullptr;
  HGDIOBJ brush = nullptr;
  int fillMode = ALTERNATE;
};

class previewScene {
 public:
  previewScene();
  // Clears the layers (keeping the caches' contents for other owners),
  // releases the owned DC and bitmap and the caches.
  ~previewScene();
  previewScene(const previewScene&) = delete;
  previewScene& operator=(const previewScene&) = delete;

  // --- Adding geometry. Each resolves the colour, makes the painter and
  // appends it to its layer (growing the extents and marking the layer's
  // stage), or with `intoBlock` to the block whose id `id` is (not growing
  // the extents, marking a full repaint; false when there is no such
  // block, the curve given without `copy` then staying the caller's).

  // A curve (or a point entity, GcGePointEnt2d): taken, or copied with
  // `copy`. Width in pixels; an unknown or null line type draws solid.
  bool addCurve(GcGeEntity2d* curve, int colorIndex, COLORREF rgb, int width, const char* lineType,
                const double* lineTypeScale, previewEntityId id, bool intoBlock, bool copy);
  bool addCurveOverlay(GcGeEntity2d* curve, int colorIndex, COLORREF rgb, int width, const char* lineType,
                       const double* lineTypeScale, previewEntityId id, bool intoBlock, bool copy);
  // A filled area bounded by closed curves (holes filled alternately);
  // curves with a non-zero taken flag are taken, the others copied.
  bool addSolid(const GcGeCurve2dPtrArray& boundaries, const GcGeIntArray& taken, int colorIndex, COLORREF rgb,
                previewEntityId id, bool intoBlock);
  bool addSolidOverlay(const GcGeCurve2dPtrArray& boundaries, const GcGeIntArray& taken, int colorIndex, COLORREF rgb,
                       previewEntityId id, bool intoBlock);
  // One line of text (code page 1250; "%%p" is the plus-minus sign).
  // Alignments as GDI::atext's.
  bool addText(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, int colorIndex, COLORREF rgb,
               const double* height, int verticalAlign, int horizontalAlign, previewEntityId id, bool intoBlock,
               const double* widthFactor = nullptr, std::uint8_t styleFlag = 0, std::uint8_t italic = 0,
               std::uint8_t underline = 0, std::uint8_t strikeOut = 0);
  bool addTextOverlay(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, int colorIndex,
                      COLORREF rgb, const double* height, int verticalAlign, int horizontalAlign, previewEntityId id,
                      bool intoBlock, const double* widthFactor = nullptr, std::uint8_t styleFlag = 0,
                      std::uint8_t italic = 0, std::uint8_t underline = 0, std::uint8_t strikeOut = 0);
  // A reference of the block `blockId`; `pixelScaled` keeps one block unit
  // at one pixel times the scale, whatever the zoom.
  bool addInsert(previewEntityId blockId, const GcGePoint2d& point, const GcGeScale2d& scale,
                 const GcGeVector2d& direction, previewEntityId id, bool intoBlock, bool pixelScaled);
  bool addInsertOverlay(previewEntityId blockId, const GcGePoint2d& point, const GcGeScale2d& scale,
                        const GcGeVector2d& direction, previewEntityId id, bool intoBlock, bool pixelScaled);
  // Multi-line text: a line per backslash-P or backslash-N, formatting codes
  // removed; attachment 1-9 (top, middle, bottom rows; left, centre, right
  // columns) within `width`; lines `height` apart. Main layer.
  bool addMText(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, int colorIndex, COLORREF rgb,
                const double* height, int attachment, double width, previewEntityId id);
  // As addMText; the first line in the first colour and height, the others
  // in the second.
  bool addMTextTwoStyle(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, int colorIndex,
                        COLORREF rgb, const double* height, int colorIndex2, COLORREF rgb2, const double* height2,
                        int attachment, double width, previewEntityId id);

  // --- Blocks.
  // An empty block; false when the id is taken.
  bool addBlock(const GcGePoint2d& basePoint, previewEntityId blockId);
  bool removeBlock(previewEntityId blockId);
  // Takes the entity into the block (false, not taking it, when there is
  // no such block).
  bool addToBlock(GDI::entity* entity, previewEntityId blockId);

  // --- Removing.
  void clearEntities();
  void clearOverlay();
  void clearLayers();
  // Both layers, the selection, the snap state, the back buffers; with
  // `releaseCaches` also the pens, brushes and blocks (never line types).
  void clear(bool releaseCaches);

  // --- Extents (world; empty for nothing).
  box2d entitiesExtents();
  box2d overlayExtents();
  box2d getExtents();

  // --- Settings.
  void setBackground(int colorIndex, COLORREF rgb);
  // Answers the previous value.
  bool setWideLines(bool wide);
  void setNoDeviceClip(bool off) { noDeviceClip = off; }
  // The cache factors, the smaller as the low one.
  void setCacheFactors(double a, double b);
  // 1e-8 of the extents' diagonal (1e-8 for no or point extents).
  double tolerance() const;

  // --- Debug log.
  // Appends a message (printf format, cut at 1023 bytes) when the mask
  // shares a bit with debugCategories.
  void debugLog(std::uint32_t mask, int lifetimeSeconds, const char* format, ...)
      __attribute__((format(printf, 4, 5)));
  void clearDebugLog() { debugMessages.clear(); }
  void setDebugCategories(std::uint32_t bits, bool on);

  // Takes a painter of the caller's own kind into the main layer or the
  // overlay (false for null).
  bool addPainter(GDI::entity* entity, bool overlay);

  // --- Snapping and selection (scene_snap.cpp). Pick boxes and
  // rectangles are device boxes; every point answered is a world point.
  // All of them work under the scene tolerance as the global one.

  // Rebuilds the candidate list for the pick box: the snap points of the
  // kinds in `kinds` (snap kinds of buffers.h, 0x100 intersections) that
  // the entities of both layers offer, each entity's nearest first and
  // without repeats, the whole list by distance from the pick box centre,
  // and without a filter the cursor itself last (kind 0, id -1). Only
  // points inside the window are offered, never one of `excluded`. The
  // filter (null: every entity) skips the listed ids, or with onlyListed
  // admits only them. `reference` is the base of perpendiculars. A query
  // stops after 30 ms (checked every 32 entities) unless `kinds` is
  // negative. An empty pick box clears the candidates. snapIndex := -1.
  void snapQuery(int kinds, const box2d& pickBox, const std::vector<previewEntityId>* filter, bool onlyListed,
                 const GcGePoint2dArray* excluded, const GcGePoint2d* reference);
  // The next candidate cyclically (the first after a query is the
  // nearest): its point; false when there are none.
  bool nextSnapCandidate(GcGePoint2d& point);
  // No candidates, none current, no rubber band; the marker repainted.
  void resetSnapState();

  // Selection codes of select.
  enum selectCode {
    kSelectAll = 0,         // every entity with an id
    kSelectClear = 1,       // nothing selected
    kSelectPick = 2,        // the first entity hit, added
    kSelectUnpick = 3,      // the first entity hit, removed
    kSelectWindow = 4,      // every entity wholly inside, added
    kSelectCrossing = 5,    // every entity hit, added
    kSelectUnwindow = 6,    // every entity wholly inside, removed
    kSelectUncrossing = 7,  // every entity hit, removed
    kSelectAdd = 8,         // the ids of the array, added
    kSelectRemove = 9,      // the ids of the array, removed
    kSelectRead = 10,       // the selection into the array, in order
  };
  // Changes or reads the selection. Codes 2-7 use the device rectangle
  // (nothing for an empty one) with `ids` and onlyListed as the id filter;
  // 8-10 need the array. Entities with id -1 are never selected. An
  // addition sets kDirtySelection, a removal kDirtySelectionRestart
  // (codes 8 and 9 always).
  void select(int code, const box2d& rectangle, std::vector<previewEntityId>* ids, bool onlyListed);

  // --- View.
  // Shows the window (null: the current one; an empty or point window:
  // one world unit per pixel of the viewport) fitted to the viewport's
  // aspect (null: the current viewport). False for an empty or point
  // viewport.
  bool zoomWindow(const box2d* window, const box2d* viewport);
  // zoomWindow without the aspect fit.
  bool setWindow(const box2d& window, const box2d& viewport);
  // Sets window and viewport with the clamps (the window's diagonal kept
  // between 1e-5 and 1e4 times the extents' diagonal) and rebuilds the
  // transforms, the deviation and the clip frames.
  bool setView(const box2d* window, const box2d* viewport);
  GcGePoint2d transformPoint(const GcGePoint2d& devicePoint) const { return deviceToWorld * devicePoint; }
  GcGePoint2d worldToDevicePoint(const GcGePoint2d& p) const { return worldToDevice * p; }
  GcGeVector2d worldToDeviceVector(const GcGeVector2d& v) const { return worldToDevice * v; }
  GcGeVector2d deviceToWorldVector(const GcGeVector2d& v) const { return deviceToWorld * v; }
  // Composes a block transform into the model view (matrix and inverse)
  // and rebuilds its frame from the world clip frame.
  void pushModelTransform(const GcGeMatrix2d& matrix, const GcGeMatrix2d& inverse);
  static void composeModelTransform(GcGeMatrix2d& toWorld, GcGeMatrix2d& fromWorld, const GcGeMatrix2d& matrix,
                                    const GcGeMatrix2d& inverse);

  // --- Painting.
  // Paints what changed into the attached DC within about paintBudget
  // microseconds: true when the picture is complete, false when another
  // call must go on.
  bool paint();
  // Refused while the scene owns a back buffer; null detaches.
  bool attachDC(HDC dc);
  HDC dc() const { return dc_; }
  void releaseBackBuffer();

  // --- The painting machinery (the painters and back buffers call these).
  previewPen* penAt(int index) { return penCache_->penAt(index, drawFlags); }
  previewBrush* brushAt(int index) { return brushCache_->brushAt(index, drawFlags); }
  // Draws one line of text into the DC at once (world point, direction,
  // height; the width is not used: fonts take their own).
  void drawText(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, const double* height,
                const double* width, COLORREF colour, int verticalAlign, int horizontalAlign, std::uint8_t styleFlag,
                std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut);
  // Draws and empties the pending batches of every pen / brush into this
  // scene's DC (a back buffer's, as painting does).
  void flushPens();
  void flushBrushes();
  void selectPen(previewPen& pen);
  void drawPolylines(previewPolylineBatch& batch);
  void drawPolygons(previewPolygonBatch& batch);
  bool ensureBackBuffer(previewScene& source);
  void syncFrom(previewScene& source);
  void clearBackBuffer(int colorIndex, COLORREF colour);
  void blitFrom(previewScene& source);
  void saveDcState();
  void restoreDcState();
  void resetStatistics();

  // --- Caches and layers.
  previewPenCache* penCache() const { return penCache_; }
  previewBrushCache* brushCache() const { return brushCache_; }
  previewLinetypeTable* linetypeTable() const { return linetypes_; }
  previewBlockTable* blockTable() const { return blocks_; }
  const std::vector<GDI::entity*>& entities() const { return mainLayer_; }
  const std::vector<GDI::entity*>& overlay() const { return overlayLayer_; }
  int entityCount() const { return int(mainLayer_.size()); }
  int overlayCount() const { return int(overlayLayer_.size()); }
  bool isEmpty() const { return mainLayer_.empty() && overlayLayer_.empty(); }
  GDI::entity_block* findBlock(previewEntityId blockId) const { return blocks_->find(blockId); }
  previewScene* backBuffer(int i) const { return backBuffers_[i].get(); }

  // Painters and buffers alive in the process.
  static int liveEntityCount();
  static int liveBufferCount();

  // --- State, with the meaning the painting and the control give it.
  int deviceScale = 1;
  int backBufferScale = 1;
  GcGeMatrix2d worldToDevice;
  GcGeMatrix2d deviceToWorld;
  box2d window;           // world
  box2d viewport;         // device
  box2d requestedWindow;  // what zoomWindow was last asked to show

  std::vector<previewEntityId> selection;  // selected ids, in the order selected

  std::uint32_t drawFlags = kDrawEnabled;
  double deviation = 0;  // half the world length of a pixel's diagonal
  std::uint32_t markerFlags = 2;  // 1: every marker a cross; 2: highlight the snapped entity
  double cacheLowFactor = 0.5;
  double cacheHighFactor = 1.5;

  std::vector<previewTimedMessage> debugMessages;

  bool deviceHasBrushes = false;
  int polylineBatchLimit = 16384;
  bool thinPenSelected = false;
  previewDcState savedDcState;

  std::uint32_t paintBudget = 100000;  // microseconds
  COLORREF backgroundColor = 0;
  COLORREF markerColor = 0xFFFF;
  int markerWidth = 2;
  double markerSize = 6.0;

  std::uint32_t dirtyFlags = 0x55;
  int mainProgress = 0;
  int overlayProgress = 0;
  int selectionProgress = 0;
  int snapIndex = -1;

  std::vector<previewSnapCandidate> snapCandidates;
  GcGePoint2d rubberBandBase;  // world
  bool rubberBand = false;

  previewView worldClipFrame;  // three times the window, world
  previewColorMap colorMap;
  previewView modelView;  // model to world while painting

  std::uint32_t debugCategories = 13;
  bool showPoints = true;
  int pointMarkerSize = 15;

  previewPaintStatistics statistics;
  bool noDeviceClip = false;

 private:
  bool addEntity(GDI::entity* entity, bool overlay, bool intoBlock, previewEntityId blockId);
  COLORREF resolveColor(int colorIndex, COLORREF rgb) const;
  bool addCurveTo(bool overlay, GcGeEntity2d* curve, int colorIndex, COLORREF rgb, int width, const char* lineType,
                  const double* lineTypeScale, previewEntityId id, bool intoBlock, bool copy);
  bool addSolidTo(bool overlay, const GcGeCurve2dPtrArray& boundaries, const GcGeIntArray& taken, int colorIndex,
                  COLORREF rgb, previewEntityId id, bool intoBlock);
  bool addTextTo(bool overlay, const GcGePoint2d& point, const GcGeVector2d& direction, const char* text,
                 int colorIndex, COLORREF rgb, const double* height, int verticalAlign, int horizontalAlign,
                 previewEntityId id, bool intoBlock, const double* widthFactor, std::uint8_t styleFlag,
                 std::uint8_t italic, std::uint8_t underline, std::uint8_t strikeOut);
  bool addInsertTo(bool overlay, previewEntityId blockId, const GcGePoint2d& point, const GcGeScale2d& scale,
                   const GcGeVector2d& direction, previewEntityId id, bool intoBlock, bool pixelScaled);
  bool addMTextLines(const GcGePoint2d& point, const GcGeVector2d& direction, const char* text, COLORREF colour,
                     const double* height, COLORREF colour2, const double* height2, int attachment, double width,
                     previewEntityId id);
  static box2d layerExtents(const std::vector<GDI::entity*>& layer, previewScene& scene);
  static void deleteLayer(std::vector<GDI::entity*>& layer);
  void releaseCaches();
  previewScene& ensureBuffer(int i);
  // Paints a layer into a back buffer from `progress` on within the budget
  // (stage 3 and 5 of paint): true when the layer is done.
  bool paintLayer(const std::vector<GDI::entity*>& layer, int& progress, previewScene& into, std::uint64_t t0);
  bool paintSelection(previewScene& into, std::uint64_t t0);
  bool paintMarker(previewScene& into, std::uint64_t t0);
  void logStatistics(bool complete, std::uint64_t t0, std::uint64_t blit);
  void showDebugLog();

  HDC dc_ = nullptr;
  HBITMAP backBitmap_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  int backWidth_ = 0;
  int backHeight_ = 0;

  previewPenCache* penCache_;
  previewBrushCache* brushCache_;
  previewLinetypeTable* linetypes_;
  previewBlockTable* blocks_;

  std::vector<GDI::entity*> mainLayer_;
  std::vector<GDI::entity*> overlayLayer_;
  box2d extents_;

  std::unique_ptr<previewScene> backBuffers_[4];

 public:
  const box2d& extents() const { return extents_; }
};
