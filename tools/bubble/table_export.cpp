#include "bubble/table_export.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/command_entry.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_draw.h"
#include "bubble/bubble_draw_data.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_paint.h"
#include "bubble/bubble_reader.h"
#include "bubble/item_drawing.h"
#include "bubble/owned_array.h"
#include "gcge/GcGeBoundBlock2d.h"
#include "gcge/GcGeLineSeg2d.h"
#include "kvzdbase/kvz_database.h"
#include "platform/gdiplus.h"
#include "shared/geometry/box2d.h"
#include "shared/geometry/tol_scope.h"
#include "shared/ltent/lt_ent.h"
#include "shared/preview/preview_scene.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"

namespace {

// The captions of the cells.
constexpr unsigned kActionCaption = 269;
constexpr unsigned kMaskCaption = 534;
constexpr unsigned kTextCaption = 270;
constexpr unsigned kSchemaCaption = 565;
constexpr unsigned kSideColumn = 576;

constexpr int kMaxPictureSide = 2048;
constexpr double kPictureMargin = 0.05;

ULONG_PTR g_gdiplusToken = 0;

struct tableContext {
  bubbleData store;
  ownedArray<bubbleDrawData> bubbles;
  CString captions[5];  // action, mask, text, schema, side column
  GcArray<T_rb_container> list;
  CString cellValue;  // the value of the last tableCell
};

tableContext* contextOf(void* context) { return static_cast<tableContext*>(context); }

bubbleDrawData* bubbleAt(void* context, int index) {
  tableContext* c = contextOf(context);
  if (!c || index < 0 || index >= c->bubbles.GetSize()) return nullptr;
  return c->bubbles[index];
}

bool tableRelease(bubbleTableExport* record) {
  commandEntry entry(0, nullptr);
  if (record && record->context) {
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    tableContext* context = contextOf(record->context);
    context->store.close();
    delete context;
    record->context = nullptr;
  }
  return true;
}

bool tableCollect(void* context) {
  commandEntry entry(0, nullptr);
  tableContext* c = contextOf(context);
  const Export2D* table = entry.table();
  if (!c) return true;
  GcArray<T_rb_container> lists, leftOver;
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0)) {
    T_rb_container copy;
    if (copy.assign(list)) lists.append(copy);
  }
  bubbleGroupArray groups;
  groupBubbleEntities(lists, leftOver, groups);
  int flags = 0;
  for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
    auto bubble = std::make_unique<bubbleDrawData>();
    if (groups[i]->read(*bubble, c->store.schemaDatabase, flags, table) == 1) c->bubbles.Add(std::move(bubble));
  }
  reportMaskMismatch(flags);
  freeBubbleGroups(groups);
  return true;
}

bool tableCount(void* context, int* count) {
  tableContext* c = contextOf(context);
  if (c && count) *count = int(c->bubbles.GetSize());
  return true;
}

bool tableColumnCount(void* context, int index, int* count) {
  bubbleDrawData* bubble = bubbleAt(context, index);
  if (!bubble) return false;
  if (count) *count = 4 + (bubble->content ? int(bubble->content->names.GetSize()) : 0);
  return true;
}

bool tableCell(void* context, int index, int column, const char** caption, const char** value, int* cellKind) {
  commandEntry entry(0, nullptr);
  bubbleDrawData* bubble = bubbleAt(context, index);
  if (!bubble) return false;
  tableContext* c = contextOf(context);
  static const bubbleMaskData kEmpty;
  const bubbleMaskData& content = bubble->content ? *bubble->content : kEmpty;
  const int columns = 4 + int(content.names.GetSize());
  if (column < -2 || column >= columns) return true;
  const char* shownCaption = nullptr;
  int kind = 0;
  switch (column) {
    case -1:
      if (bubble->kind == kBubbleKindMultiLeader)
        c->cellValue.Format("%i", std::max(1, int(bubble->keptEntities.length())));
      else
        c->cellValue = "1";
      break;
    case -2:
      shownCaption = c->captions[2];
      c->cellValue = content.desc;
      maskConvert(content.mask, c->cellValue, false);
      kind = 3;
      break;
    case 0:
      shownCaption = c->captions[0];
      c->cellValue = content.action;
      kind = 1;
      break;
    case 1:
      shownCaption = c->captions[1];
      c->cellValue = content.mask;
      kind = 2;
      break;
    case 2:
      shownCaption = c->captions[2];
      c->cellValue = content.desc;
      kind = 3;
      break;
    case 3:
      shownCaption = c->captions[3];
      c->cellValue = content.schemaId;
      kind = 4;
      break;
    default: {
      const INT_PTR i = column - 4;
      shownCaption = content.names[i];
      c->cellValue = i < content.values.GetSize() ? content.values[i] : CString();
      kind = content.names[i].CompareNoCase(c->captions[4]) == 0 ? 5 : 0;
    }
  }
  if (caption) *caption = shownCaption;
  if (value) *value = c->cellValue;
  if (cellKind) *cellKind = kind;
  return true;
}

// The drawing of the bubble's schema at the origin in metres, stretched to
// the size the bubble gives it, its dimensions showing millimetres.
bool tableItemPicture(void* context, int index, double* width, double* height) {
  commandEntry entry(0, nullptr);
  bubbleDrawData* bubble = bubbleAt(context, index);
  if (!bubble || !bubble->content) return false;
  CString schemaId;
  double w = 0.0, h = 0.0;
  if (!bubble->content->getSchemaInsert(schemaId, w, h) || schemaId.IsEmpty()) return false;
  tableContext* c = contextOf(context);
  kvzDatabase::Database* db = c->store.schemaDatabase;
  kvzDatabase::resultResbuf drawing;
  if (!db || db->GoIndexID(schemaId.GetString()) != kvzDatabase::Database::eOk ||
      db->GetItemsDxfA(drawing) != kvzDatabase::Database::eOk)
    return false;
  c->list.setLogicalLength(0);
  insertItemDrawing(GcGePoint2d::kOrigin, drawing.chain(), w * 0.001, h * 0.001, 1.0, &c->list,
                    export2d::getDrawingUnits(entry.table()));
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

const resbuf_16* tableListEntity(void* context, int index) {
  tableContext* c = contextOf(context);
  if (!c || index < 0 || index >= c->list.length()) return nullptr;
  return c->list[index].head();
}

bool tableBubbleGeometry(void* context, int index, double* radius) {
  commandEntry entry(0, nullptr);
  bubbleDrawData* bubble = bubbleAt(context, index);
  if (!bubble || !bubble->content || !bubble->parameters) return false;
  tableContext* c = contextOf(context);
  c->list.setLogicalLength(0);
  GcGePoint2d centre = GcGePoint2d::kOrigin;
  GcGeCurve2dPtrArray frame;
  T_rb_container xdata;
  double r = 0.0;
  writeBubble(kBubbleKindAtPoint, centre, 0.0, *bubble->parameters, *bubble->content, frame, xdata, nullptr, "0",
              &c->list, &r, entry.table());
  for (int i = 0; i < frame.length(); ++i) delete frame[i];
  if (radius) *radius = r;
  return true;
}

int tableExtents(void* context, double* minX, double* minY, double* maxX, double* maxY) {
  tableContext* c = contextOf(context);
  if (!c) return 0;
  GcGeBoundBlock2d box;
  int counted = 0;
  for (int i = 0; i < c->list.length(); ++i) {
    std::unique_ptr<ltEnt2D> entity(ltEnt2D::create(c->list[i]));
    if (entity && entity->extendBoundBlock(box, counted > 0)) ++counted;
  }
  if (counted > 0) {
    if (minX) *minX = box.getMinPoint().x;
    if (minY) *minY = box.getMinPoint().y;
    if (maxX) *maxX = box.getMaxPoint().x;
    if (maxY) *maxY = box.getMaxPoint().y;
  }
  return counted;
}

int pictureSide(double length) {
  const double pixels = std::floor(length);
  if (!(pixels > 1.0)) return 1;
  return pixels > kMaxPictureSide - 1 ? kMaxPictureSide : int(pixels);
}

// The encoder of the first MIME type installed, in the order given.
bool pictureEncoder(CLSID& clsid) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  std::vector<unsigned char> buffer(size);
  auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
  for (const char16_t* wanted : {u"image/gif", u"image/png", u"image/bmp"}) {
    const CStringW name(wanted);
    for (UINT i = 0; i < count; ++i)
      if (encoders[i].MimeType && name.CompareNoCase(CStringW(encoders[i].MimeType)) == 0) {
        clsid = encoders[i].Clsid;
        return true;
      }
  }
  return false;
}

bool tableSaveBitmap(void* context, const char16_t* file, double pixelsPerUnit, int colour, int* width,
                     int* height) {
  commandEntry entry(0, nullptr);
  tableContext* c = contextOf(context);
  if (!c || !file) return false;
  previewScene scene;
  paintBubbleEntities(scene, nullptr, c->list, true, &c->store, COLORREF(colour));
  box2d extents = scene.getExtents();
  const GcGeVector2d diagonal = extents.diagonal();
  const int w = pictureSide(diagonal.x * (1.0 + kPictureMargin) * pixelsPerUnit);
  const int h = pictureSide(diagonal.y * (1.0 + kPictureMargin) * pixelsPerUnit);
  if (width) *width = w;
  if (height) *height = h;
  extents.inflate(diagonal * kPictureMargin);
  box2d viewport(GcGePoint2d(0.0, 0.0), GcGePoint2d(w, h));
  scene.zoomWindow(&extents, &viewport);

  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  bool saved = false;
  if (dc && bitmap) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    scene.attachDC(dc);
    while (!scene.paint()) {
    }
    scene.attachDC(nullptr);
    SelectObject(dc, old);
    Gdiplus::Bitmap picture(bitmap, nullptr);
    CLSID encoder;
    saved = picture.GetLastStatus() == Gdiplus::Ok && pictureEncoder(encoder) &&
            picture.Save(file, &encoder) == Gdiplus::Ok;
  }
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  return saved;
}

bool tableAddEntity(void* context, const resbuf_16* entity) {
  tableContext* c = contextOf(context);
  T_rb_container copy;
  if (!c || !entity || !copy.assign(entity)) return false;
  c->list.append(copy);
  return true;
}

bool linePoints(const resbuf_16* line, GcGePoint2d& start, GcGePoint2d& end) {
  const resbuf_16* a = line ? rbAssoc(line, 10) : nullptr;
  const resbuf_16* b = line ? rbAssoc(line, 11) : nullptr;
  if (!a || !b) return false;
  start.set(a->resval.rpoint[0], a->resval.rpoint[1]);
  end.set(b->resval.rpoint[0], b->resval.rpoint[1]);
  return true;
}

bool tableFindOpeningBubble(void* context, int units, const resbuf_16* lineA, const resbuf_16* lineB,
                            unsigned* index) {
  if (index) *index = unsigned(-1);
  tableContext* c = contextOf(context);
  if (!c) return false;
  geTolScope tolerance(units);
  std::vector<GcGeLineSeg2d> openings;
  for (const resbuf_16* line : {lineA, lineB}) {
    GcGePoint2d start, end;
    if (linePoints(line, start, end)) openings.emplace_back(start, end);
  }
  for (INT_PTR i = 0; i < c->bubbles.GetSize(); ++i) {
    const bubbleDrawData& bubble = *c->bubbles[i];
    if (bubble.kind > kBubbleKindBesideLine || bubble.keptEntities.length() != 1) continue;
    const resbuf_16* part = bubble.keptEntities[0].head();
    const resbuf_16* type = part ? rbAssoc(part, 0) : nullptr;
    GcGePoint2d start, end;
    if (!type || !type->resval.rstring || CString(type->resval.rstring) != "LINE" || !linePoints(part, start, end))
      continue;
    for (const GcGeLineSeg2d& opening : openings)
      if (opening.isOn(start) || opening.isOn(end)) {
        if (index) *index = unsigned(i);
        return true;
      }
  }
  return false;
}

bool tableClearList(void* context) {
  tableContext* c = contextOf(context);
  if (c) c->list.setLogicalLength(0);
  return true;
}

}  // namespace

VL_EXPORT bool bubble_table_export_init(bubbleTableExport* record) {
  commandEntry entry(0, nullptr);
  if (!record) return false;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&g_gdiplusToken, &input, nullptr) != Gdiplus::Ok) return false;
  record->tableRelease = tableRelease;
  record->tableCollect = tableCollect;
  record->tableCount = tableCount;
  record->tableColumnCount = tableColumnCount;
  record->tableCell = tableCell;
  record->tableItemPicture = tableItemPicture;
  record->tableListEntity = tableListEntity;
  record->tableBubbleGeometry = tableBubbleGeometry;
  record->tableExtents = tableExtents;
  record->tableSaveBitmap = tableSaveBitmap;
  record->tableAddEntity = tableAddEntity;
  record->tableFindOpeningBubble = tableFindOpeningBubble;
  record->tableClearList = tableClearList;
  auto context = std::make_unique<tableContext>();
  const unsigned ids[5] = {kActionCaption, kMaskCaption, kTextCaption, kSchemaCaption, kSideColumn};
  bool ok = context->store.load(false);
  for (int i = 0; ok && i < 5; ++i) ok = context->captions[i].LoadString(ids[i]) != FALSE;
  if (!ok) {
    record->context = nullptr;
    Gdiplus::GdiplusShutdown(g_gdiplusToken);
    return false;
  }
  record->context = context.release();
  return true;
}
