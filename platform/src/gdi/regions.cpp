// Regions (unions of rectangles) and the clip region of a DC.
#include <algorithm>
#include <set>

#include "objects.h"

using namespace vl::gdi;

namespace {

bool contains(const RectList& list, double x, double y) {
  for (const RECT& r : list)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

bool apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
  }
}

// The region of cells on the grid of both lists' edges where the operation
// holds, as bands of rectangles, vertically merged.
RectList combine(const RectList& a, const RectList& b, int mode) {
  std::set<LONG> xs, ys;
  for (const RectList* list : {&a, &b})
    for (const RECT& r : *list) {
      xs.insert(r.left), xs.insert(r.right);
      ys.insert(r.top), ys.insert(r.bottom);
    }
  std::vector<LONG> gx(xs.begin(), xs.end()), gy(ys.begin(), ys.end());
  RectList out;
  for (std::size_t j = 0; j + 1 < gy.size(); ++j) {
    double cy = (double(gy[j]) + double(gy[j + 1])) / 2;
    std::size_t i = 0;
    while (i + 1 < gx.size()) {
      double cx = (double(gx[i]) + double(gx[i + 1])) / 2;
      if (!apply(mode, contains(a, cx, cy), contains(b, cx, cy))) {
        ++i;
        continue;
      }
      std::size_t k = i + 1;
      while (k + 1 < gx.size() &&
             apply(mode, contains(a, (double(gx[k]) + double(gx[k + 1])) / 2, cy),
                   contains(b, (double(gx[k]) + double(gx[k + 1])) / 2, cy)))
        ++k;
      RECT run{gx[i], gy[j], gx[k], gy[j + 1]};
      // Grow the rectangle of the band above when it has the same columns.
      auto above = std::find_if(out.begin(), out.end(), [&](const RECT& r) {
        return r.left == run.left && r.right == run.right && r.bottom == run.top;
      });
      if (above != out.end()) above->bottom = run.bottom;
      else out.push_back(run);
      i = k;
    }
  }
  return out;
}

int complexity(const RectList& list) {
  return list.empty() ? NULLREGION : list.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT box(const RectList& list) { return list.empty() ? RECT{0, 0, 0, 0} : clipBounds(list); }

std::shared_ptr<Region> region(HRGN handle) { return find<Region>(handle, OBJ_REGION); }

RectList rectRegion(int left, int top, int right, int bottom) {
  RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  return emptyRect(r) ? RectList{} : RectList{r};
}

// The DC's clip, or the whole surface when it has none.
RectList currentClip(DcObject& dc) { return dc.state.clipped ? dc.state.clip : RectList{dc.raster().bounds()}; }

int setClip(DcObject& dc, RectList clip) {
  dc.state.clipped = true;
  dc.state.clip = std::move(clip);
  return complexity(dc.clipRects());
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto made = std::make_shared<Region>();
  made->rects = rectRegion(left, top, right, bottom);
  return static_cast<HRGN>(addObject(made));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
  auto r = region(handle);
  if (!r) return FALSE;
  r->rects = rectRegion(left, top, right, bottom);
  return TRUE;
}

int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode) {
  auto out = region(destination), first = region(a);
  if (!out || !first || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    out->rects = first->rects;
    return complexity(out->rects);
  }
  auto second = region(b);
  if (!second) return ERROR;
  out->rects = combine(first->rects, second->rects, mode);
  return complexity(out->rects);
}

int OffsetRgn(HRGN handle, int dx, int dy) {
  auto r = region(handle);
  if (!r) return ERROR;
  for (RECT& rect : r->rects) rect = RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  return complexity(r->rects);
}

int GetRgnBox(HRGN handle, RECT* out) {
  auto r = region(handle);
  if (!r || !out) return ERROR;
  *out = box(r->rects);
  return complexity(r->rects);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
  auto r = region(handle);
  return r && contains(r->rects, x + 0.5, y + 0.5);
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
  auto r = region(handle);
  if (!r || !rect) return FALSE;
  return !intersect(r->rects, *rect).empty();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = region(a), rb = region(b);
  if (!ra || !rb) return ERROR;
  return combine(ra->rects, rb->rects, RGN_XOR).empty();
}

int SelectClipRgn(HDC dcHandle, HRGN handle) {
  auto dc = findDc(dcHandle);
  if (!dc) return ERROR;
  if (!handle) {
    dc->state.clipped = false;
    dc->state.clip.clear();
    return SIMPLEREGION;
  }
  auto r = region(handle);
  if (!r) return ERROR;
  return setClip(*dc, r->rects);
}

int ExtSelectClipRgn(HDC dcHandle, HRGN handle, int mode) {
  auto dc = findDc(dcHandle);
  if (!dc) return ERROR;
  if (mode == RGN_COPY) return SelectClipRgn(dcHandle, handle);
  auto r = region(handle);
  if (!r) return ERROR;
  return setClip(*dc, combine(currentClip(*dc), r->rects, mode));
}

int IntersectClipRect(HDC dcHandle, int left, int top, int right, int bottom) {
  auto dc = findDc(dcHandle);
  if (!dc) return ERROR;
  RectList rect = rectRegion(int(deviceX(*dc, left)), int(deviceY(*dc, top)), int(deviceX(*dc, right)),
                             int(deviceY(*dc, bottom)));
  return setClip(*dc, combine(currentClip(*dc), rect, RGN_AND));
}

int ExcludeClipRect(HDC dcHandle, int left, int top, int right, int bottom) {
  auto dc = findDc(dcHandle);
  if (!dc) return ERROR;
  RectList rect = rectRegion(int(deviceX(*dc, left)), int(deviceY(*dc, top)), int(deviceX(*dc, right)),
                             int(deviceY(*dc, bottom)));
  return setClip(*dc, combine(currentClip(*dc), rect, RGN_DIFF));
}

int GetClipBox(HDC dcHandle, RECT* out) {
  auto dc = findDc(dcHandle);
  if (!dc || !out) return ERROR;
  RectList clip = dc->clipRects();
  RECT b = box(clip);
  POINT o = dc->state.viewportOrigin;
  *out = RECT{b.left - o.x, b.top - o.y, b.right - o.x, b.bottom - o.y};
  return complexity(clip);
}

int GetClipRgn(HDC dcHandle, HRGN handle) {
  auto dc = findDc(dcHandle);
  auto r = region(handle);
  if (!dc || !r) return -1;
  if (!dc->state.clipped) return 0;
  r->rects = dc->state.clip;
  return 1;
}

BOOL PtVisible(HDC dcHandle, int x, int y) {
  auto dc = findDc(dcHandle);
  if (!dc) return FALSE;
  return insideClip(dc->clipRects(), int(deviceX(*dc, x)), int(deviceY(*dc, y)));
}
