#include "services/table/export2d_table.h"

#include <cstring>

#include "dispatch/config/config_access.h"
#include "dispatch/partdb/db_pointer_store.h"
#include "services/hatch/hatch_patterns.h"
#include "services/layers/layer_map_services.h"
#include "services/linetypes/linetype_services.h"
#include "services/shapes/linetype_shapes.h"
#include "services/table/slot_adapters.h"
#include "services/table/wrapper_slots.h"
#include "services/textstyles/text_styles.h"
#include "services/layerkeys/layer_keys.h"
#include "services/layerslots/layer_slots.h"
#include "services/reactors/editor_reactor.h"
#include "dispatch/drawing_settings/stored_settings.h"
#include "services/libraries/library_slots.h"
#include "services/settings/config_slots.h"
#include "services/variables/variable_slots.h"
#include "services/input/input_slots.h"
#include "services/insert/insert_slots.h"
#include "services/builders/builder_slots.h"
#include "services/selection/selection_slots.h"

namespace {

Export2D table;

void fillSlots(Export2D& t) {
  t.isLtHost = 0;

  t.GetLayerRecordAt = GetLayerRecordAt;
  t.SetLayerRecord = SetLayerRecord;
  t.SaveLayerMap = SaveLayerMap;
  t.LoadLayerMap = LoadLayerMap;
  t.GetStdLinetypeAt = GetStdLinetypeAt;
  t.ResetLayerMap = ResetLayerMap;
  t.SetLayerMapPath = SetLayerMapPath;
  t.SetLayerMapTag = SetLayerMapTag;
  t.GetLayerMapTag = GetLayerMapTagSlot;
  t.GetDatabase = GetDatabase;
  t.GetStdLinetypePattern = GetStdLinetypePattern;
  t.GetLayerRecord = GetLayerRecord;
  t.getAcadVersion = getAcadVersion;
  t.GetHatchPatterns = GetHatchPatterns;

  t.unused58 = nullptr;
  t.unused68 = nullptr;
  t.unused69 = nullptr;
  t.unused78 = nullptr;

  // The linetype library's slots.
  t.GetLinetypeShapes = GetLinetypeShapes;
  t.GetLinetypeAt = GetLinetypeAt;
  t.FreeLinetypeFile = FreeLinetypeFile;

  for (export2dSlotFiller fill : export2dSlotFillers()) fill(t);
}

Export2D* build() {
  std::memset(&table, 0, sizeof table);
  fillSlots(table);
  return &table;
}

}  // namespace

const std::vector<export2dSlotFiller>& export2dSlotFillers() {
  static const std::vector<export2dSlotFiller> fillers = {
      fillTextStyleSlots, fillLayerKeySlots, fillLayerSlots,   fillReactorSlots,
      fillConfigSlots,    fillLibrarySlots,  fillVariableSlots, fillStoredSettingSlots,
      fillInputSlots,     fillBlockReferenceSlots, fillBuilderSlots, fillSelectionWalkSlots,
      fillSelectionSlots, fillWrapperSlots,
  };
  return fillers;
}

Export2D* vlcoreExport2D() {
  static Export2D* built = build();
  return built;
}
