#include "shared/preview/caches.h"

#include <strings.h>

#include "shared/preview/painters.h"

// Pens.

previewPenCache::~previewPenCache() { clear(); }

void previewPenCache::clear() {
  for (previewPen& p : pens_)
    if (p.pen) DeleteObject(p.pen);
  pens_.clear();
}

int previewPenCache::getPen(COLORREF colour, int width) {
  if (width < 1) width = 1;  // 0, and the -1 of callers that give no width
  int outlineWidth = (outlineFlags & 4) ? width + outlineExtraWidth : (outlineFlags & 1) ? 0 : width;
  COLORREF outlineColour = (outlineFlags & 2) ? outlineColor : colour;
  int outline = findOrCreate(outlineColour, outlineWidth, -1, -1);
  if (outline < 0) return -1;
  int thin = findOrCreate(colour, 1, outline, -1);
  if (thin < 0) return -1;
  if (width > 1) {
    int wide = findOrCreate(colour, width, outline, thin);
    if (wide >= 0) return wide;
  }
  return thin;
}

int previewPenCache::findOrCreate(COLORREF colour, int width, int outline, int thin) {
  for (std::size_t i = 0; i < pens_.size(); ++i)
    if (pens_[i].color == colour && pens_[i].width == width) return int(i);
  HPEN pen = nullptr;
  if (width == 0) {
    pen = CreatePen(PS_DOT, 0, colour);
  } else if (width <= 1) {
    pen = CreatePen(PS_SOLID, 0, colour);
  } else {
    LOGBRUSH brush{BS_SOLID, colour, 0};
    pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, DWORD(width), &brush, 0, nullptr);
  }
  if (!pen) return -1;
  int index = int(pens_.size());
  previewPen& record = pens_.emplace_back();
  record.pen = pen;
  record.width = width;
  record.color = colour;
  record.outlineIndex = outline < 0 ? index : outline;
  record.thinIndex = thin < 0 ? index : thin;
  return index;
}

previewPen* previewPenCache::penAt(int index, std::uint32_t drawFlags) {
  previewPen* pen = at(index);
  if (!pen || (drawFlags & kDrawHitTest)) return nullptr;
  if (drawFlags & kDrawHighlight) {
    previewPen* base = wideLines ? pen : at(pen->thinIndex);
    return base ? at(base->outlineIndex) : nullptr;
  }
  return wideLines ? pen : at(pen->thinIndex);
}

void previewPenCache::setOutline(int flags, int extraWidth, COLORREF colour) {
  outlineFlags = flags;
  if (flags & 4) outlineExtraWidth = extraWidth;
  if (flags & 2) outlineColor = colour;
}

// Brushes.

previewBrushCache::~previewBrushCache() { clear(); }

void previewBrushCache::clear() {
  for (previewBrush& b : brushes_)
    if (b.brush) DeleteObject(b.brush);
  brushes_.clear();
}

int previewBrushCache::getBrush(COLORREF colour) {
  int hatched = findOrCreate(colour, true, -1);
  if (hatched < 0) return -1;
  return findOrCreate(colour, false, hatched);
}

int previewBrushCache::findOrCreate(COLORREF colour, bool hatched, int companion) {
  for (std::size_t i = 0; i < brushes_.size(); ++i)
    if (brushes_[i].color == colour && (brushes_[i].hatched != 0) == hatched) return int(i);
  HBRUSH brush = hatched ? CreateHatchBrush(HS_DIAGCROSS, colour) : CreateSolidBrush(colour);
  if (!brush) return -1;
  int index = int(brushes_.size());
  previewBrush& record = brushes_.emplace_back();
  record.brush = brush;
  record.hatched = hatched ? 1 : 0;
  record.color = colour;
  record.hatchedIndex = companion < 0 ? index : companion;
  return index;
}

previewBrush* previewBrushCache::brushAt(int index, std::uint32_t drawFlags) {
  previewBrush* brush = at(index);
  if (!brush || (drawFlags & kDrawHitTest)) return nullptr;
  if (drawFlags & kDrawHighlight) return at(brush->hatchedIndex);
  return brush;
}

// Line types.

int previewLinetypeTable::find(const char* name) const {
  if (!name) return -1;
  for (std::size_t i = 0; i < patterns_.size(); ++i) {
    const char* own = patterns_[i]->name();
    if (own && strcasecmp(own, name) == 0) return int(i);
  }
  return -1;
}

int previewLinetypeTable::add(linePattern* pattern) {
  if (!pattern) return -1;
  patterns_.emplace_back(pattern);
  return int(patterns_.size()) - 1;
}

// Blocks.

previewBlockTable::previewBlockTable() = default;

previewBlockTable::~previewBlockTable() { clear(); }

GDI::entity_block* previewBlockTable::find(previewEntityId id) const {
  for (GDI::entity_block* block : blocks_)
    if (block->id() == id) return block;
  return nullptr;
}

bool previewBlockTable::add(GDI::entity_block* block) {
  if (!block) return false;
  if (find(block->id())) {
    delete block;
    return false;
  }
  blocks_.push_back(block);
  return true;
}

bool previewBlockTable::remove(previewEntityId id) {
  for (auto it = blocks_.begin(); it != blocks_.end(); ++it) {
    if ((*it)->id() == id) {
      delete *it;
      blocks_.erase(it);
      return true;
    }
  }
  return false;
}

GDI::entity_block* previewBlockTable::at(int index) const {
  return index >= 0 && index < count() ? blocks_[std::size_t(index)] : nullptr;
}

void previewBlockTable::clear() {
  for (GDI::entity_block* block : blocks_) delete block;
  blocks_.clear();
}
