#include "services/selection/selection_slots.h"

#include <cstdint>
#include <string>

#include "dispatch/dispatcher/command_values.h"
#include "resbuf/chain.h"
#include "services/builders/list_records.h"
#include "services/selection/buffer_load.h"
#include "services/selection/kept_selection.h"
#include "dispatch/wrappers/entity_wrappers.h"
#include "dispatch/wrappers/input_wrappers.h"
#include "dispatch/wrappers/resource_text.h"
#include "dispatch/wrappers/scope_guards.h"

using selection::forEachMember;
using selection::state;

namespace selection {

State& state() {
  static State s;
  return s;
}

}  // namespace selection

namespace {

constexpr int kRedrawHighlight = 3;
constexpr int kRedrawUnhighlight = 4;

void redrawKept(int mode) {
  if (!state().haveKept) return;
  forEachMember(state().kept, [mode](const gds_name entity) { util_acedRedraw(entity, mode); });
}

gds_name& ensureKept() {
  selection::State& s = state();
  if (!s.haveKept) s.haveKept = util_acedSSAdd(nullptr, nullptr, s.kept) == RTNORM;
  return s.kept;
}

void replaceKept(const gds_name set) {
  selection::State& s = state();
  if (s.haveKept) util_acedSSFree(s.kept);
  gds_name_set(set, s.kept);
  s.haveKept = true;
}

// Adds every member of `from` that `to` lacks; highlighted when asked.
void addMissing(const gds_name from, gds_name to, bool highlight) {
  forEachMember(from, [&](const gds_name entity) {
    if (util_acedSSMemb(entity, to) == RTNORM) return;
    util_acedSSAdd(entity, to, to);
    if (highlight) util_acedRedraw(entity, kRedrawHighlight);
  });
}

// Modes 1 to 4, 6 and 9: the new set from the host.
int selectByMode(const void* promptOrPoints, int mode, double* point, gds_name set) {
  const resbuf_16* filter = state().filter;
  switch (mode) {
    case 1: {
      gds_name entity;
      gds_point picked = {0, 0, 0};
      int rc = util_acedEntSel(static_cast<const char*>(promptOrPoints), entity, picked);
      if (rc != RTNORM) return rc;
      if (point) gds_point_set(picked, point);
      rc = util_acedSSAdd(entity, nullptr, set);
      if (rc == RTNORM) highlightOnStack(entity);
      return rc;
    }
    case 2: {
      const char* prompt = static_cast<const char*>(promptOrPoints);
      util_acutPrintf("\n%s", prompt ? prompt : "");
      std::string select = util_loadStringNarrow(kStrSelectPrompt);
      std::string remove = util_loadStringNarrow(kStrRemovePrompt);
      selectionPrompts prompts = {select.c_str(), remove.c_str()};
      return util_acedSSGet(":$", &prompts, nullptr, filter, set);
    }
    case 3:
      return util_acedSSGet("_A", nullptr, nullptr, filter, set);
    case 4: {
      gds_name last;
      int rc = util_acdbEntLast(last);
      return rc == RTNORM ? util_acedSSAdd(last, nullptr, set) : rc;
    }
    case 6: {
      if (!point) return RTERROR;
      double k = cachedDrawingUnits() * 0.001;
      gds_point first = {point[0] + k, point[1] + k, point[2]};
      gds_point second = {point[0] - k, point[1] - k, point[2]};
      return util_acedSSGet("_C", first, second, filter, set);
    }
    case 9:
      return util_acedSSGet("_P", nullptr, nullptr, filter, set);
  }
  return RTFAIL;
}

// Tables and multileaders (and, with dropLocked, what locked layers hold)
// leave the kept selection; the rest goes into a new selection buffer, is
// remembered for slot 66 and, with erase, is erased from the drawing. The
// kept selection starts empty again.
void loadKept(bool dropLocked, bool erase) {
  selection::State& s = state();
  gds_name& kept = ensureKept();
  util_ssDropUneditable(kept, dropLocked);
  loadSelectionBuffer(kept, false, false);
  util_ssToIdArray(kept);
  if (erase) eraseSSget(1, kept);
  util_acedSSFree(kept);
  s.haveKept = util_acedSSAdd(nullptr, nullptr, kept) == RTNORM;
}

int applyAction(int mode, int action, gds_name set) {
  gds_name& kept = ensureKept();
  switch (action) {
    case 0:
      replaceKept(set);
      return RTNORM;
    case 1:
      addMissing(kept, set, false);
      replaceKept(set);
      return RTNORM;
    case 2:
      addMissing(set, kept, mode == 1);
      util_acedSSFree(set);
      return RTNORM;
    case 3:
    case 4:
    case 5:
      if (mode != 0) addMissing(set, kept, false);
      util_acedSSFree(set);
      loadKept(action != 3, action == 4);
      return RTNORM;
  }
  util_acedSSFree(set);
  return RTFAIL;
}

// Load steps of slots 12 and 108 for a selection made.
void loadSelection(gds_name set, int dropLockedAndErase) {
  if (dropLockedAndErase) util_ssRemoveLocked(set);
  loadSelectionBuffer(set, false, false);
  if (dropLockedAndErase) eraseSSget(1, set);
  util_acedSSFree(set);
}

}  // namespace

int SelectEntities(const void* promptOrPoints, int mode, int action, double* point) {
  if (mode == 7) mode = 2;
  if (mode != 0 && action != 0) {
    redrawKept(kRedrawHighlight);
    util_acedRedraw(nullptr, 0);
  }
  gds_name set = {0, 0};
  int rc;
  if (mode == 0) {
    rc = util_acedSSAdd(nullptr, nullptr, set);
  } else if (mode == 5 || mode == 8) {
    rc = selection::polygonSelection(static_cast<const char*>(promptOrPoints),
                                     static_cast<const resbuf_16*>(promptOrPoints), mode == 5, set);
  } else if (mode == 10) {
    redrawKept(kRedrawUnhighlight);
    rc = RTFAIL;
  } else if (mode < 1 || mode > 10) {
    rc = RTFAIL;
  } else {
    rc = selectByMode(promptOrPoints, mode, point, set);
  }
  if (mode != 0 && action != 0 && action != 2) redrawKept(kRedrawUnhighlight);
  if (rc != RTNORM) {
    if (set[0] || set[1]) util_acedSSFree(set);
    return rc;
  }
  return applyAction(mode, action, set);
}

void SetSelectionFilter(const resbuf_16* filter) {
  selection::State& s = state();
  freeResbufA(s.filter, false);
  s.filter = nullptr;
  if (reinterpret_cast<std::uintptr_t>(filter) == 1) {
    // Group 0 itself: a 5020 record would cross to the host as an opaque
    // value rather than as text.
    s.filter = builders::newStringRecord(0, "INSERT");
  } else if (filter) {
    s.filter = copyResbufA(filter, false, false);
  }
}

resbuf_16* GetSelectionPoints() { return state().points; }

int SelectToBuffer(const char* mode, const void* point1, const void* point2, int dropLockedAndErase) {
  std::string withUnderscore;
  if (mode && mode[0] != '_') {
    withUnderscore = std::string("_") + mode;
    mode = withUnderscore.c_str();
  }
  gds_name set;
  int rc = util_acedSSGet(mode, point1, point2, nullptr, set);
  if (rc != RTNORM) return rc;
  loadSelection(set, dropLockedAndErase);
  return RTNORM;
}

int CollectLayoutsToBuffer(int dropLockedAndErase) {
  gds_name set;
  if (util_acedSSAdd(nullptr, nullptr, set) != RTNORM) return 0;
  if (util_ssAddLayoutEntities(set) != RTNORM) {
    util_acedSSFree(set);
    return 0;
  }
  loadSelection(set, dropLockedAndErase);
  return RTNORM;
}

void fillSelectionSlots(Export2D& t) {
  t.SelectToBuffer = SelectToBuffer;
  t.SelectEntities = SelectEntities;
  t.GetSelectionPoints = GetSelectionPoints;
  t.EraseLoadedEntities = EraseLoadedEntities;
  t.SetSelectionFilter = SetSelectionFilter;
  t.GetBufferCenter = GetBufferCenter;
  t.TransformBuffer = TransformBuffer;
  t.CollectLayoutsToBuffer = CollectLayoutsToBuffer;
}

bool keptSelection(gds_name set) {
  if (!state().haveKept) return false;
  gds_name_set(state().kept, set);
  return true;
}

const resbuf_16* selectionFilter() { return state().filter; }

void releaseSelectionState() {
  selection::State& s = state();
  if (s.haveKept) util_acedSSFree(s.kept);
  s.haveKept = false;
  freeResbufA(s.filter, false);
  freeResbufA(s.points, false);
  s.filter = s.points = nullptr;
}
