#include "bubble/hole_sequence.h"

#include <memory>

#include "app/command_entry.h"
#include "app/ucs_matrices.h"
#include "bubble/bubble_data.h"
#include "bubble/bubble_draw.h"
#include "bubble/bubble_entities.h"
#include "bubble/bubble_frame.h"
#include "bubble/bubble_input.h"
#include "bubble/bubble_masks.h"
#include "bubble/bubble_placement.h"
#include "bubble/bubble_reader.h"
#include "bubble/bubble_update.h"
#include "gcge/GcGeLineSeg2d.h"
#include "shared/controls/assert_failed.h"
#include "shared/controls/message_box_res.h"
#include "shared/geometry/tol_scope.h"
#include "table/export2d_calls.h"

namespace {

constexpr unsigned kHoleQuestion = 549;
constexpr unsigned kUpdateOthersQuestion = 544;
constexpr unsigned kCaption = 514;

// The sequence's globals, alive from bubble_hole_read_input to
// bubble_hole_done.
std::unique_ptr<bubbleData> g_holeStore;
bubbleGroupArray g_holeGroups;

void makeAgain(const Export2D* table, const GcArray<T_rb_container>& lists) {
  for (int i = 0; i < lists.length(); ++i) export2d::alt_entmake_bin(table, lists[i].head());
}

void makeGroupAgain(const Export2D* table, const bubbleGroup& group) {
  makeAgain(table, group.entities);
  makeAgain(table, group.parts);
}

bool segmentOf(const resbuf_16* list, GcGeLineSeg2d& out) {
  GcGePoint2d a, b;
  if (!list || !bubbleEntities::point(list, 10, a) || !bubbleEntities::point(list, 11, b)) return false;
  out.set(a, b);
  return true;
}

// The bubble of the old opening: kind 0, 1 or 2, and no connecting part or
// one line with an end on the opening. touchesA: that line ends on oldA.
bool joinedToOpening(const bubbleDrawData& bubble, const GcGeLineSeg2d& oldA, const GcGeLineSeg2d& oldB,
                     bool& touchesA) {
  touchesA = false;
  if (bubble.kind > kBubbleKindBesideLine) return false;
  if (bubble.keptEntities.length() == 0) return true;
  if (bubble.keptEntities.length() != 1) return false;
  const resbuf_16* part = bubble.keptEntities[0].head();
  GcGePoint2d start, end;
  if (!bubbleEntities::isType(part, "LINE") || !bubbleEntities::ends(part, start, end)) return false;
  touchesA = oldA.isOn(start) || oldA.isOn(end);
  return touchesA || oldB.isOn(start) || oldB.isOn(end);
}

}  // namespace

bool runHoleDialog(bubbleData& store) { return runBubbleDialogActions(store); }

VL_EXPORT int bubble_hole_done() {
  commandEntry entry(0, nullptr);
  g_holeStore.reset();
  freeBubbleGroups(g_holeGroups);
  return 0;
}

VL_EXPORT int bubble_hole_read_input() {
  commandEntry entry(0, nullptr);
  const Export2D* table = entry.table();
  bubble_hole_done();
  g_holeStore = std::make_unique<bubbleData>();
  if (!g_holeStore->load(false)) {
    g_holeStore.reset();
    return -1;
  }
  GcArray<T_rb_container> lists, others;
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list; list = export2d::alt_entnext(table, 0)) {
    T_rb_container copy;
    if (copy.assign(list)) lists.append(copy);
  }
  groupBubbleEntities(lists, others, g_holeGroups);
  if (g_holeGroups.GetSize() == 0) {
    g_holeStore.reset();
    return -1;
  }
  if (table && table->NewSelectionBuffer && table->BufferAddEntity) {
    table->NewSelectionBuffer();
    for (int i = 0; i < others.length(); ++i) table->BufferAddEntity(others[i].head());
    table->BufferAddEntity(nullptr);
  }
  return 0;
}

VL_EXPORT int bubble_hole_return_edit() {
  commandEntry entry(0, nullptr);
  for (INT_PTR i = 0; i < g_holeGroups.GetSize(); ++i) makeGroupAgain(entry.table(), *g_holeGroups[i]);
  return 0;
}

VL_EXPORT int bubble_hole_edit(const resbuf_16* oldA, const resbuf_16* oldB, const resbuf_16* newA,
                               const resbuf_16* newB) {
  commandEntry entry(0, nullptr);
  const Export2D* table = entry.table();
  if (!g_holeStore) return -1;
  if (!oldA || !newA) {
    bubble_hole_return_edit();
    return -1;
  }
  geTolScope tolerance(export2d::getDrawingUnits(table));
  updateUcsMatrices(table);
  const bool haveOldB = oldB != nullptr;
  GcGeLineSeg2d segOldA, segOldB, segNewA, segNewB;
  segmentOf(oldA, segOldA);
  segmentOf(oldB ? oldB : oldA, segOldB);
  segmentOf(newA, segNewA);
  segmentOf(newB ? newB : newA, segNewB);

  // The bubble of the old opening; every other one is made again.
  bubbleData& store = *g_holeStore;
  int flags = 0;
  INT_PTR found = -1;
  const resbuf_16* chosen = newA;
  for (INT_PTR i = 0; i < g_holeGroups.GetSize(); ++i) {
    if (found < 0) {
      bubbleDrawData bubble;
      bool touchesA = false;
      if (g_holeGroups[i]->read(bubble, store.schemaDatabase, flags, table) == 1 &&
          joinedToOpening(bubble, segOldA, segOldB, touchesA)) {
        found = i;
        if (newB && bubble.points.length() > 0) {
          const GcGePoint2d& p = bubble.points[0];
          const bool s1 = segOldB.distanceTo(p) < segOldA.distanceTo(p);
          const bool s2 = segNewB.distanceTo(p) < segNewA.distanceTo(p);
          chosen = (touchesA ^ s1 ^ s2) ? newA : newB;
        }
        continue;
      }
    }
    makeGroupAgain(table, *g_holeGroups[i]);
  }
  reportMaskMismatch(flags);
  std::unique_ptr<bubbleGroup> group;
  if (found >= 0) group = g_holeGroups.Detach(found);
  freeBubbleGroups(g_holeGroups);
  if (!group) return 0;

  bubbleDrawData bubble;
  GcGePoint2d a, b;
  flags = 0;
  if (group->read(bubble, store.schemaDatabase, flags, table) != 1 ||
      readOpeningLine(chosen, bubble, a, b) != 1) {
    VL_ASSERT_REPORT_NARROW("bubble_hole_edit2");
    makeGroupAgain(table, *group);
    return 0;
  }

  store.kind = 0;
  store.editing = false;
  store.loadSettings();
  store.holeSize = bubble.openingSize;
  store.holeName = bubble.openingName;
  store.holeSide = bubble.openingSide;
  store.editing = true;
  store.holeSequence = true;
  store.applyHoleData(*bubble.content);
  store.content = *bubble.content;
  store.current = *bubble.parameters;
  CString oldText = bubble.content->desc;
  maskConvert(bubble.content->mask, oldText, false);

  const HWND main = export2d::getMainWindow(table);
  if (messageBoxRes(main, kHoleQuestion, MB_YESNO | MB_ICONQUESTION, kCaption) != IDYES || !runHoleDialog(store)) {
    makeGroupAgain(table, *group);
  } else {
    const GcGePoint2d p = bubble.points.length() > 0 ? bubble.points[0] : a;
    bubble.points.setLogicalLength(0);
    const double w = bubblePaperFactor(table);
    if (bubble.keptEntities.length() == 1) {
      GcGePoint2d start, end;
      bubbleEntities::ends(bubble.keptEntities[0].head(), start, end);
      const double gap = w > 0 ? start.distanceTo(end) / w : 0.0;
      store.current.holeLeaderWindow = store.current.holeLeaderDoor = gap;
      bubble.points.append(a);
      bubble.points.append(b);
      bubble.points.append(p);
    } else {
      bubble.points.append(p);
      const double reach = bubblePaperRadius(*bubble.parameters) * w;
      GcGeLineSeg2d old;
      segmentOf(oldA, old);
      if (!haveOldB && (p.distanceTo(old.startPoint()) * 0.999 < reach || p.distanceTo(old.endPoint()) * 0.999 < reach)) {
        store.current.holeLeaderWindow = store.current.holeLeaderDoor = 0.0;
        bubble.points.setLogicalLength(0);
        bubble.points.append(segNewA.startPoint());
        bubble.points.append(segNewB.endPoint());
        bubble.points.append(p);
        bubble.kind = kBubbleKindDoor;
      }
    }
    *bubble.content = store.content;
    *bubble.parameters = store.current;
    bubbleDraw(bubble, table);
    if (messageBoxRes(main, kUpdateOthersQuestion, MB_YESNO | MB_ICONQUESTION, kCaption) == IDYES) {
      export2d::DXF_EOF_BIN(table, 1);
      bubbleUpdateByArgs args;
      args.store = &store;
      args.oldText = oldText.GetString();
      args.content = bubble.content.get();
      args.parameters = bubble.parameters.get();
      args.wholeDrawing = true;
      args.finish = false;
      bubbleUpdateBy(args, table);
    }
  }
  store.saveSettings();
  return 0;
}
