// Thumbnails of the library's items: each item's drawing painted once into
// the 64- and 32-pixel image lists at one index (see library_browser.h).
#include "bubble/library_browser.h"

#include "kvzdbase/kvz_database.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"
#include "shared/entities/ent_readers.h"
#include "shared/geometry/box2d.h"
#include "shared/preview/preview_scene.h"

int bubbleDbSharedData::ensureThumbnail(itemCacheData* record) {
  if (!record || record->image != kPlaceholderImage) return 0;
  kvzDatabase::resultResbuf geometry;
  if (readItemGeometry(record->id, geometry) != 0) {
    record->image = kErrorImage;
    return -1;
  }
  drawThumbnail(geometry, -1, &record->image);
  return 0;
}

namespace {

// Paints the scene into the picture bitmap at `size` pixels with the view
// of `window` grown by 1 / size of its diagonal on every side, and copies
// the picture into the mask (white is the transparent part).
void paintInto(previewScene& scene, HDC pictureDc, HDC maskDc, HBITMAP picture, HBITMAP mask, int size,
               const box2d& extents) {
  HGDIOBJ oldPicture = SelectObject(pictureDc, picture);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  scene.attachDC(pictureDc);
  box2d window = extents;
  window.inflateRelative(1.0 / size);
  box2d viewport(GcGePoint2d(0, 0), GcGePoint2d(size, size));
  scene.zoomWindow(&window, &viewport);
  while (!scene.paint()) {
  }
  BitBlt(maskDc, 0, 0, size, size, pictureDc, 0, 0, SRCCOPY);
  SelectObject(pictureDc, oldPicture);
  SelectObject(maskDc, oldMask);
}

}  // namespace

int bubbleDbSharedData::drawThumbnail(kvzDatabase::resultResbuf& geometry, int index, int* outIndex) {
  scene_->clear(false);
  for (resbuf_16* entity = geometry.chain(); entity;) {
    // One entity runs up to the next group 0; it is cut there while read.
    resbuf_16* last = entity;
    while (last->rbnext && last->rbnext->restype != 0) last = last->rbnext;
    resbuf_16* next = last->rbnext;
    last->rbnext = nullptr;
    entProps props;
    props.fromData(entity);
    GcGeCurve2d* curve = nullptr;
    if (curveFromData(curve, entity) && curve)
      scene_->addCurve(curve, props.color, COLORREF(-1), 0, nullptr, nullptr, -1, false, false);
    last->rbnext = next;
    entity = next;
  }
  box2d extents = scene_->getExtents();

  paintInto(*scene_, pictureDc_, maskDc_, picture64_, mask64_, 64, extents);
  if (index < 0) index = ImageList_Add(images64_, picture64_, mask64_);
  else ImageList_Replace(images64_, index, picture64_, mask64_);
  paintInto(*scene_, pictureDc_, maskDc_, picture32_, mask32_, 32, extents);
  if (index >= 0 && index >= images32_.GetImageCount()) ImageList_Add(images32_, picture32_, mask32_);
  else ImageList_Replace(images32_, index, picture32_, mask32_);
  if (outIndex) *outIndex = index;
  scene_->attachDC(nullptr);
  return 0;
}
