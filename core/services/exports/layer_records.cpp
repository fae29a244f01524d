#include "services/exports/layer_records.h"

#include <string>

#include "resbuf/chain.h"
#include "resbuf/id_text.h"
#include "services/layers/layer_map_services.h"
#include "services/layerslots/layer_slots.h"
#include "text/text_conversion.h"
#include "dispatch/wrappers/variable_wrappers.h"

namespace {

resbuf_16* firstOf(resbuf_16* rb, int code) {
  while (rb && rb->restype != code) rb = rb->rbnext;
  return rb;
}

}  // namespace

resbuf_16* alt_layernext(int first) {
  keepLayerRecord(nullptr);
  resbuf_16* record = util_layerNext(first != 0);
  if (!record) return nullptr;
  if (!convertIdGroups(record, IdGroupsTo::Text)) {
    freeResbufA(record, true);
    return nullptr;
  }
  keepLayerRecord(record);
  resbuf_16* name = firstOf(record, 2);
  const layerMap* map = resolutionLayerMap();
  std::string key;
  if (map && name && name->resval.rstring && map->findKey(name->resval.rstring, &key))
    util_setString(&name->resval.rstring, key.c_str());
  return record;
}
