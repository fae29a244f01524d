#include "bubble/bubble_input.h"

#include <vector>

#include "bubble/bubble_entities.h"
#include "bubble/bubble_strings.h"
#include "shared/controls/message_box_res.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"
#include "table/result_codes.h"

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
    messageBoxRes(export2d::getMainWindow(table), kWrongSelection, MB_OK | MB_ICONINFORMATION, 514);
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

namespace {

// Prompts of the placement commands. The side of the bubble has an id of
// its own: 359 is the drafting tools' prompt.
constexpr unsigned kOpeningLinePrompt = 513;
constexpr unsigned kSidePrompt = 2359;
constexpr unsigned kFirstPointPrompt = 515;
constexpr unsigned kSecondPointPrompt = 516;
constexpr unsigned kPositionPrompt = 517;
constexpr unsigned kLineStartPrompt = 518;
constexpr unsigned kLineEndPrompt = 519;
constexpr unsigned kTargetPrompt = 520;
constexpr unsigned kNextTargetPrompt = 521;
constexpr unsigned kBubblePrompt = 522;

// One point: the answer of the prompt, in user coordinates (user) and in
// drawing coordinates (stored). The prompt's result.
int askPoint(const Export2D* table, const double* base, unsigned prompt, double user[3], GcGePoint2d& stored) {
  const CString text = bubbleStrings::load(prompt);
  int rc = export2d::getPoint(table, base, text.GetString(), user);
  if (rc != RTNORM) return rc;
  double world[3] = {user[0], user[1], user[2]};
  export2d::ucsToWcs(table, world);
  stored.set(world[0], world[1]);
  return rc;
}

bool selectBubble(const Export2D* table, int mode, bubbleGroup& selection, GcArray<T_rb_container>& otherEntities) {
  const CString prompt = bubbleStrings::load(kBubblePrompt);
  if (export2d::selectEntities(table, prompt.GetString(), 1, 0) != RTNORM) return false;
  if (export2d::selectEntities(table, prompt.GetString(), 0, mode == 6 ? 4 : 3) != RTNORM) return false;
  GcArray<T_rb_container> lists;
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0)) {
    T_rb_container copy;
    if (copy.assign(list)) lists.append(copy);
  }
  bubbleGroupArray groups;
  groupBubbleEntities(lists, otherEntities, groups);
  const bool one = groups.GetSize() == 1;
  if (one) selection = *groups[0];
  freeBubbleGroups(groups);
  if (mode == 6) {
    // Taken out of the drawing: queued again at once, so that every way
    // out makes them again or replaces them.
    export2d::DXF_HEADER_BIN(table);
    if (one) {
      for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0))
        export2d::alt_entmake_bin(table, list);
    } else {
      export2d::DXF_EOF_BIN(table, -1);
    }
  }
  if (!one) {
    messageBoxRes(export2d::getMainWindow(table), kWrongSelection, MB_OK | MB_ICONINFORMATION, 514);
    return false;
  }
  return true;
}

}  // namespace

int readBubbleInput(int mode, bubbleDrawData& bubble, bubbleGroup& selection,
                    GcArray<T_rb_container>& otherEntities) {
  bubble.reset();
  selection = bubbleGroup();
  const Export2D* table = findExport2D();
  if (!table || mode < 0 || mode > 7) return -1;
  double user[3], base[3];
  GcGePoint2d p;
  auto from = [&]() {
    base[0] = user[0], base[1] = user[1], base[2] = user[2];
    return base;
  };

  if (mode == 0) {
    const CString prompt = bubbleStrings::load(kOpeningLinePrompt);
    int rc = export2d::selectEntities(table, prompt.GetString(), 1, 0);
    if (rc == RTNONE) {
      mode = 1;
    } else {
      if (rc != RTNORM || export2d::selectEntities(table, prompt.GetString(), 0, 3) != RTNORM) return -1;
      GcGePoint2d side;
      if (askPoint(table, nullptr, kSidePrompt, user, side) != RTNORM) return -1;
      GcGePoint2d a, b;
      int read = readOpeningLine(export2d::alt_entnext(table, 1), bubble, a, b);
      if (read < 0) return read;
      if (read == 0) bubble.kind = kBubbleKindBesideLine;
      bubble.points.append(a);
      bubble.points.append(b);
      bubble.points.append(side);
      return 1;
    }
  }
  switch (mode) {
    case 1: {
      GcGePoint2d a, b, side;
      double first[3];
      if (askPoint(table, nullptr, kFirstPointPrompt, user, a) != RTNORM) return -1;
      first[0] = user[0], first[1] = user[1], first[2] = user[2];
      if (askPoint(table, from(), kSecondPointPrompt, user, b) != RTNORM) return -1;
      double middle[3] = {(first[0] + user[0]) / 2, (first[1] + user[1]) / 2, (first[2] + user[2]) / 2};
      if (askPoint(table, middle, kSidePrompt, user, side) != RTNORM) return -1;
      bubble.kind = kBubbleKindBesideLine;
      bubble.points.append(a);
      bubble.points.append(b);
      bubble.points.append(side);
      return 1;
    }
    case 2:
      if (askPoint(table, nullptr, kPositionPrompt, user, p) != RTNORM) return -1;
      bubble.kind = kBubbleKindAtPoint;
      bubble.points.append(p);
      return 1;
    case 3: {
      GcGePoint2d a, b;
      if (askPoint(table, nullptr, kLineStartPrompt, user, a) != RTNORM) return -1;
      if (askPoint(table, from(), kLineEndPrompt, user, b) != RTNORM) return -1;
      if (askPoint(table, nullptr, kPositionPrompt, user, p) != RTNORM) return -1;
      bubble.kind = kBubbleKindOnLine;
      bubble.points.append(a);
      bubble.points.append(b);
      bubble.points.append(p);
      return 1;
    }
    case 4: {
      GcGePoint2d target;
      if (askPoint(table, nullptr, kTargetPrompt, user, target) != RTNORM) return -1;
      if (askPoint(table, from(), kPositionPrompt, user, p) != RTNORM) return -1;
      bubble.kind = kBubbleKindLeader;
      bubble.points.append(p);
      bubble.points.append(target);
      return 1;
    }
    case 5: {
      if (askPoint(table, nullptr, kPositionPrompt, user, p) != RTNORM) return -1;
      double position[3] = {user[0], user[1], user[2]};
      GcGePoint2d target;
      if (askPoint(table, position, kTargetPrompt, user, target) != RTNORM) return -1;
      bubble.kind = kBubbleKindMultiLeader;
      bubble.points.append(p);
      bubble.points.append(target);
      while (askPoint(table, position, kNextTargetPrompt, user, target) == RTNORM) bubble.points.append(target);
      return 1;
    }
    default:
      return selectBubble(table, mode, selection, otherEntities) ? 1 : -1;
  }
}
