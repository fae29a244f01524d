#include "bubble/bubble_input.h"

#include <vector>

#include "bubble/bubble_entities.h"
#include "bubble/bubble_strings.h"
#include "shared/controls/message_box_res.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

namespace {

using bubbleEntities::application;
using bubbleEntities::items;

// The texts of the opening kinds and sides.
constexpr unsigned kAnyOpening = 62;
constexpr unsigned kRightSide = 82;
constexpr unsigned kLeftSide = 83;
constexpr unsigned kGate = 84;

unsigned doorTypeString(unsigned type) {
  if (type <= 9) return 63 + type;
  switch (type) {
    case 10: return 536;
    case 12: return 73;
    case 13: return 77;
    case 14: return 78;
    case 15: return 538;
    default: return kAnyOpening;
  }
}

unsigned windowTypeString(int flags) {
  switch (flags) {
    case 0: return 79;
    case 1: return 80;
    case 2: return 81;
    case 3: return 539;
    default: return kAnyOpening;
  }
}

CString sizeText(double width, double height, int units) {
  CString size;
  if (units != 0) size.Format("%.0f x %.0f", width * 1000.0 / units, height);
  return size;
}

const char* stringOf(const resbuf_16* rb) { return rb->resval.rstring ? rb->resval.rstring : ""; }

// The gate's height in VL_LT_HDIM: after one 1070 and one 1040 item, the
// next 1040 item.
bool gateHeight(const resbuf_16* app, double& height) {
  int stage = 0;
  for (const resbuf_16* rb : items(app)) {
    if (stage == 0 && rb->restype == 1070) stage = 1;
    else if (stage == 1 && rb->restype == 1040) stage = 2;
    else if (stage == 2 && rb->restype == 1040) {
      height = rb->resval.rreal;
      return true;
    }
  }
  return false;
}

}  // namespace

int readOpeningLine(const resbuf_16* list, bubbleDrawData& bubble, GcGePoint2d& a, GcGePoint2d& b) {
  const Export2D* table = findExport2D();
  if (!list || !bubbleEntities::isType(list, "LINE")) {
    messageBoxRes(export2d::getMainWindow(table), 470, MB_OK | MB_ICONINFORMATION, 514);
    return -1;
  }
  bubbleEntities::point(list, 10, a);
  bubbleEntities::point(list, 11, b);

  const resbuf_16* desc = application(list, "VL_LT_DESC");
  const resbuf_16* elem = application(list, "VL_LT_ELEM");
  const resbuf_16* hdim = application(list, "VL_LT_HDIM");
  if (!desc) return 0;
  std::vector<const resbuf_16*> item = items(desc);
  if (item.empty() || item[0]->restype != 1070) return 0;
  const int flags = item[0]->resval.rint;
  if (item.size() < 2 || item[1]->restype != 1040) return 1;
  const double p = item[1]->resval.rreal;
  const int units = export2d::getDrawingUnits(table);

  if (item.size() > 2 && item[2]->restype == 1040) {
    // A door: its side, its type and its height.
    bubble.kind = kBubbleKindDoor;
    double q = item[2]->resval.rreal;
    const bool right = (flags & 1) != 0;
    bubble.openingSide = right ? "P" : "L";
    const CString side = bubbleStrings::load(right ? kRightSide : kLeftSide);
    const unsigned type = unsigned(flags >> 1) & 31u;
    CString name;
    if (type == 11) {
      name = bubbleStrings::load(537);
      bubble.openingSide.Empty();
    } else if (type == 16) {
      name = bubbleStrings::load(kGate);
      gateHeight(hdim, q);
    } else {
      name = bubbleStrings::load(doorTypeString(type)) + side;
    }
    bubble.openingSize = sizeText(p, q, units);
    bubble.openingName = name;
  } else if (item.size() > 2 && item[2]->restype == 1041) {
    // A window: its width along the line, widened by the reveals.
    bubble.kind = kBubbleKindWindow;
    double width = a.distanceTo(b);
    const resbuf_16* after = item.size() > 3 ? item[3] : nullptr;
    if (after && after->restype == 1040) width += 2.0 * after->resval.rreal;
    bubble.openingSize = sizeText(width, p, units);
    bubble.openingName = bubbleStrings::load(windowTypeString(flags));
    if (after && after->restype == 1042 && item.size() > 5 && item[4]->restype == 1000 &&
        item[5]->restype == 1000 && *stringOf(item[5])) {
      bubble.openingLibrary = stringOf(item[4]);
      bubble.openingElement = stringOf(item[5]);
      if (elem) {
        // The element's group is the next text after the element's name.
        for (const resbuf_16* rb = item[5]->rbnext; rb; rb = rb->rbnext)
          if (rb->restype == 1000) {
            bubble.openingGroup = stringOf(rb);
            break;
          }
        bubble.openingName = bubble.openingLibrary + " - " + bubble.openingElement;
      }
    }
  }
  return 1;
}
