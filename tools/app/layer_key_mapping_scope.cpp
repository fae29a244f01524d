#include "app/layer_key_mapping_scope.h"

layerKeyMappingScope::layerKeyMappingScope(const Export2D* table, bool on)
    : table_(table && table->SetLayerKeyMapping ? table : nullptr) {
  if (table_)
    previous_ = table_->SetLayerKeyMapping(on ? 1 : 0);
}

layerKeyMappingScope::~layerKeyMappingScope() {
  if (table_)
    table_->SetLayerKeyMapping(previous_ ? 1 : 0);
}
