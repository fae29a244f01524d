// Named layer states of the working drawing (kept by the host's layer-state
// manager): the operations, the exports tool modules bind by name, and the
// LISP functions layerstate-save, -restore, -delete, VL_LAYERSTATECONTROL
// and VL_TF.
#pragma once

#include "platform/win_types.h"

inline constexpr int kStateDone = 5021;    // RTT
inline constexpr int kStateFailed = 5019;  // RTNIL

int deleteLayerState(const WCHAR* name);
int saveLayerState(const WCHAR* name);
int restoreLayerState(const WCHAR* name);

// Exports: int(void) over the states "VL_STATE" and "VLE_ISOLATE_STATE",
// and VL_LAYER_RESTORE, which switches the one of two layers that is off
// back on.
VL_EXPORT int VL_STATE_SAVE();
VL_EXPORT int VL_STATE_RESTORE();
VL_EXPORT int VL_STATE_DELETE();
VL_EXPORT int VLE_ISOLATESTATE_SAVE();
VL_EXPORT int VLE_ISOLATESTATE_RESTORE();
VL_EXPORT int VLE_ISOLATESTATE_DELETE();
VL_EXPORT int VL_LAYER_RESTORE(const char* layer1, const char* layer2);

// LISP handlers (codes 107 to 110 and 120): read the call's arguments,
// return the LISP result; RTNORM, or -5001 from VL_LAYERSTATECONTROL.
int lispLayerStateSave();
int lispLayerStateRestore();
int lispLayerStateDelete();
int lispLayerStateControl();
int lispTestFunction();

// Applies an action list (an action keyword, then layer names) to the
// working drawing: "*" as the first name means every layer; other names go
// to slot 100 of `table` with the apply bit.
#include <string>
#include <vector>
struct Export2D;
void applyLayerActions(const Export2D& table, const std::vector<std::string>& items);
