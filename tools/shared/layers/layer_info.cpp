#include "shared/layers/layer_info.h"

#include "resbuf/resbuf16.h"
#include "table/export2d_calls.h"
#include "table/find_export2d.h"

inline namespace vltools_layers {

layerInfo::layerInfo() : table(findExport2D()) {}

layerInfo::~layerInfo() { entries.RemoveAll(); }

bool layerInfo::isLayerLocked(const char* layer, bool fallback) {
  if (!layer)
    return fallback;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i)
    if (entries[i].name.CompareNoCase(layer) == 0)
      return entries[i].locked;
  const resbuf_16* record = export2d::tableSearch(table, "LAYER", layer);
  if (!record)
    return fallback;
  bool locked = false;
  for (const resbuf_16* node = record; node; node = node->rbnext)
    if (node->restype == 70) {
      locked = (node->resval.rint & 4) != 0;
      break;
    }
  entries.Add({CStringA(layer), locked});
  return locked;
}

}  // namespace vltools_layers
