#include "services/table/slot_adapters.h"

#include "services/layers/layer_map_services.h"

void GetLayerMapTagSlot(char* tag, int* number) {
  GetLayerMapTag(tag, kLayerMapTagSlotSize, number);
}
