#include "shared/layers/layer_info.h"

#include "table/find_export2d.h"

inline namespace vltools_layers {

layerInfo::layerInfo() : table(findExport2D()) {}

layerInfo::~layerInfo() { entries.RemoveAll(); }

}  // namespace vltools_layers
