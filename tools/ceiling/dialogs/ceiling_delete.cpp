// ceilingDelete: the selected objects that carry the ceiling's XData go
// from the drawing with their attributes, vertices and end markers; every
// other selected object is made again as it was. The ceiling layers that
// are normally off are shown while the user selects.
#include <cstring>

#include "app/command_entry.h"
#include "platform/afx/afx.h"
#include "platform/modules.h"
#include "shared/entities/ascii_case.h"
#include "shared/rb/rb_chain.h"
#include "table/export2d_calls.h"
#include "table/export_cast.h"
#include "table/result_codes.h"

namespace {

// Resource strings: the selection prompt and the four ceiling layers, each
// normally-off layer with its visible partner.
constexpr UINT kSelectPrompt = 321;
constexpr UINT kLayerIds[4] = {592, 590, 593, 591};

// Flags of SetLayerStates: turn on or off, and apply to the display.
constexpr unsigned kLayersOn = 0x2001;
constexpr unsigned kLayersOff = 0x2003;

// Host kind whose layers go through vlcore's layer-state exports.
constexpr int kHostKindWithLayerStates = 3;

using stateProc = int (*)();
using layerRestoreProc = int (*)(const char*, const char*);

// vlcore's layer-state exports, bound again by every run in that host.
struct coreLayerExports {
  stateProc stateDelete = nullptr;
  stateProc stateSave = nullptr;
  stateProc stateRestore = nullptr;
  layerRestoreProc layerRestore = nullptr;
};
coreLayerExports g_core;

void bindCoreExports() {
  HMODULE core = GetModuleHandleW(u"vlcore.irx");
  auto bind = [core](const char* name) { return core ? GetProcAddress(core, name) : nullptr; };
  g_core.stateDelete = vl::exportAs<stateProc>(bind("VL_STATE_DELETE"));
  g_core.stateSave = vl::exportAs<stateProc>(bind("VL_STATE_SAVE"));
  g_core.stateRestore = vl::exportAs<stateProc>(bind("VL_STATE_RESTORE"));
  g_core.layerRestore = vl::exportAs<layerRestoreProc>(bind("VL_LAYER_RESTORE"));
}

struct ceilingLayers {
  CStringA names[4];
  const char* list[4];
  ceilingLayers() {
    for (int i = 0; i < 4; ++i) {
      names[i].LoadString(kLayerIds[i]);
      list[i] = names[i].GetString();
    }
  }
};

void showLayers(const Export2D* table, const ceilingLayers& layers, bool layerStates) {
  if (layerStates) {
    bindCoreExports();
    if (g_core.stateDelete)
      g_core.stateDelete();
    if (g_core.stateSave)
      g_core.stateSave();
    if (g_core.layerRestore) {
      g_core.layerRestore(layers.list[0], layers.list[1]);
      g_core.layerRestore(layers.list[2], layers.list[3]);
    }
  } else if (table->SetLayerStates) {
    table->SetLayerStates(const_cast<const char**>(layers.list), 4, kLayersOn);
  }
}

void restoreLayers(const Export2D* table, const ceilingLayers& layers, bool layerStates) {
  if (layerStates) {
    if (g_core.stateRestore)
      g_core.stateRestore();
  } else if (table->SetLayerStates) {
    const char* off[2] = {layers.list[0], layers.list[2]};
    table->SetLayerStates(off, 2, kLayersOff);
  }
}

// Whether one of the list's XData application names is VL_CEILING.
bool carriesCeilingXData(const resbuf_16* list) {
  for (const resbuf_16* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 1001 && rb->resval.rstring &&
        equalsNoCase(rb->resval.rstring, "VL_CEILING"))
      return true;
  return false;
}

bool isSubEntity(const char* type) {
  return equalsNoCase(type, "ATTRIB") || equalsNoCase(type, "SEQEND") ||
         equalsNoCase(type, "VERTEX");
}

}  // namespace

VLTOOLS_COMMAND(ceilingDelete) {
  commandEntry entry(argc, argv);
  const Export2D* table = entry.table();
  if (!table)
    return -1;
  const ceilingLayers layers;
  const bool layerStates =
      table->getHostKind && table->getHostKind() == kHostKindWithLayerStates;
  showLayers(table, layers, layerStates);

  CStringA prompt;
  prompt.LoadString(kSelectPrompt);
  const bool selected =
      export2d::selectEntities(table, prompt.GetString(), 2, 0) == RTNORM &&
      export2d::selectEntities(table, nullptr, 0, 4) == RTNORM;
  restoreLayers(table, layers, layerStates);
  if (!selected)
    return -1;

  export2d::DXF_HEADER_BIN(table);
  bool deleting = false;
  for (const resbuf_16* list = export2d::alt_entnext(table, 1); list;
       list = export2d::alt_entnext(table, 0)) {
    const resbuf_16* type = rbFind(list, 0);
    // Attributes, vertices and end markers go with the entity before them.
    if (type && type->resval.rstring && !isSubEntity(type->resval.rstring))
      deleting = carriesCeilingXData(list);
    if (!deleting)
      export2d::alt_entmake_bin(table, list);
  }
  export2d::DXF_EOF_BIN(table, 1);
  return 0;
}
