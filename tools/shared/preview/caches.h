// The caches a preview scene shares with its back-buffer scenes: pens with
// their outline and thin companions, brushes with their hatched companions,
// line types and block definitions. Each is reference counted: a new scene
// makes one of each with the count 1, a back buffer shares its owner's
// (previewRetain), and the last release deletes the cache with everything
// in it (previewRelease).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/gdi.h"
#include "shared/preview/batches.h"
#include "shared/preview/entity_id.h"
#include "shared/preview/line_pattern.h"

namespace GDI {
class entity_block;
}

// drawFlags bits of a scene that decide which pen or brush is handed out.
inline constexpr std::uint32_t kDrawEnabled = 1;
inline constexpr std::uint32_t kDrawHitTest = 2;    // no pens or brushes
inline constexpr std::uint32_t kDrawHighlight = 4;  // outline pens, hatched brushes
inline constexpr std::uint32_t kDrawOwnsDc = 8;

struct previewPen {
  HPEN pen = nullptr;
  int width = 0;
  COLORREF color = 0;
  int outlineIndex = -1;  // the pen drawn in highlight mode
  int thinIndex = -1;     // the pen drawn when wide lines are off
  previewPolylineBatch batch;
};

class previewPenCache {
 public:
  previewPenCache() = default;
  ~previewPenCache();
  previewPenCache(const previewPenCache&) = delete;
  previewPenCache& operator=(const previewPenCache&) = delete;

  // The pen of a line of the colour and width (pixels; 0 counts as 1) with
  // its outline and thin companions, made when missing; -1 when the GDI
  // refuses one of them. A width below 1 counts as 1.
  int getPen(COLORREF colour, int width);
  // An existing pen of that colour and width, else a new one (width 0 a
  // dotted cosmetic pen, 1 a solid cosmetic one, wider a geometric one)
  // whose companions are the given indexes (-1: itself); -1 when refused.
  int findOrCreate(COLORREF colour, int width, int outline, int thin);
  // The pen painting draws with under the scene's draw flags: none when
  // hit-testing or past the end; the outline companion (of the thin one
  // without wide lines) in highlight mode; else the pen, or its thin
  // companion without wide lines.
  previewPen* penAt(int index, std::uint32_t drawFlags);
  previewPen* at(int index) { return index >= 0 && index < count() ? &pens_[std::size_t(index)] : nullptr; }
  int count() const { return int(pens_.size()); }
  // Flag 1: outlines of width 0 (dotted); 2: outlines in `colour`; 4:
  // outlines `extraWidth` pixels wider than the line.
  void setOutline(int flags, int extraWidth, COLORREF colour);
  // Deletes every pen.
  void clear();

  int refCount = 1;
  bool wideLines = true;
  int outlineFlags = 1;
  COLORREF outlineColor = 0;
  int outlineExtraWidth = 0;

 private:
  std::deque<previewPen> pens_;  // stable addresses for penAt
};

struct previewBrush {
  HBRUSH brush = nullptr;
  int hatched = 0;
  COLORREF color = 0;
  int hatchedIndex = -1;
  previewPolygonBatch batch;
};

class previewBrushCache {
 public:
  previewBrushCache() = default;
  ~previewBrushCache();
  previewBrushCache(const previewBrushCache&) = delete;
  previewBrushCache& operator=(const previewBrushCache&) = delete;

  // The solid brush of the colour with its diagonally cross-hatched
  // companion, made when missing; -1 when the GDI refuses either.
  int getBrush(COLORREF colour);
  int findOrCreate(COLORREF colour, bool hatched, int companion);
  // None when hit-testing or past the end, the hatched companion in
  // highlight mode, else the brush.
  previewBrush* brushAt(int index, std::uint32_t drawFlags);
  previewBrush* at(int index) { return index >= 0 && index < count() ? &brushes_[std::size_t(index)] : nullptr; }
  int count() const { return int(brushes_.size()); }
  void clear();

  int refCount = 1;

 private:
  std::deque<previewBrush> brushes_;
};

class previewLinetypeTable {
 public:
  // The first pattern of that name, case ignored; -1 when none (or no name).
  int find(const char* name) const;
  // Takes the pattern; its index.
  int add(linePattern* pattern);
  linePattern* at(int index) const {
    return index >= 0 && index < count() ? patterns_[std::size_t(index)].get() : nullptr;
  }
  int count() const { return int(patterns_.size()); }

  int refCount = 1;

 private:
  std::vector<std::unique_ptr<linePattern>> patterns_;
};

class previewBlockTable {
 public:
  previewBlockTable();
  ~previewBlockTable();
  previewBlockTable(const previewBlockTable&) = delete;
  previewBlockTable& operator=(const previewBlockTable&) = delete;

  // The first block with the id; null when none.
  GDI::entity_block* find(previewEntityId id) const;
  // Takes the block; false (and the block deleted) when its id is taken.
  bool add(GDI::entity_block* block);
  bool remove(previewEntityId id);
  GDI::entity_block* at(int index) const;
  int count() const { return int(blocks_.size()); }
  void clear();

  int refCount = 1;

 private:
  std::vector<GDI::entity_block*> blocks_;
};

// Shares a cache (one more owner).
template <class Cache>
Cache* previewRetain(Cache* cache) {
  if (cache) ++cache->refCount;
  return cache;
}
// Drops one owner; the last one deletes the cache. The pointer is cleared.
template <class Cache>
void previewRelease(Cache*& cache) {
  if (cache && --cache->refCount == 0) delete cache;
  cache = nullptr;
}
