#include "services/shapes/linetype_shapes.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "text/text_conversion.h"
#include "services/linetypes/linetype_host.h"
#include "services/shapes/shape_parser.h"

namespace {



bool fillShape(const linetypeElement& element, linetypeShapeItem& item) {
  std::u16string path = lookupSupportFile(wideText(element.source).c_str(), nullptr);
  if (path.empty()) {
    logLinetypeEvent(2, 5, 9, "supportPaths::lookupFile", "");
    return false;
  }
  shapeParser parser;
  if (!parser.open(path.c_str())) {
    logLinetypeEvent(2, 5, 9, "shapeParser::open [%0]", narrowText(path).c_str());
    return false;
  }
  item.shape = new linetypeShape;
  item.shape->scale = element.value;
  item.shape->rotation = element.rotation;
  item.shape->xOffset = element.xOffset;
  item.shape->yOffset = element.yOffset;
  item.shape->absolute = element.absolute;
  if (!parser.getShapeData(element.text, &item.shape->bytes, &item.shape->byteCount)) {
    logLinetypeEvent(2, 5, 9, "shapeParser::getShapeData [%0]", element.text ? element.text : "");
    return false;
  }
  return true;
}

}  // namespace

linetypeShapeItem* GetLinetypeShapes(const char* name, linetypeLibrary* library, int* count) {
  if (count) *count = 0;
  if (!name || !library) return nullptr;
  const linetypeRecord* record = library->find(name);
  if (!record) {
    logLinetypeEvent(2, 5, 9, "Not found [%0]", name);
    return nullptr;
  }
  int items = 0;
  for (const linetypeElement& element : record->elements)
    if (element.kind == kLinetypeDash || element.kind == kLinetypeShape) ++items;
  if (count) *count = items;
  if (items == 0) {
    logLinetypeEvent(3, 5, 8, "No shape data for [%0]", name);
    return nullptr;
  }
  std::unique_ptr<linetypeShapeItem[]> array(new linetypeShapeItem[std::size_t(items)]);
  std::size_t next = 0;
  for (const linetypeElement& element : record->elements) {
    if (element.kind == kLinetypeDash) {
      array[next++].length = element.value;
    } else if (element.kind == kLinetypeShape) {
      if (!fillShape(element, array[next++])) return nullptr;
    }
  }
  return array.release();
}
