// Exploding block references with their attributes turned into texts.
#pragma once

#include "table/export2d.h"

// Mode 0 (attribToTextExplode): references that carry attributes are
// exploded; mode 1 (kvzExplode): every selected reference. Visible
// attributes become TEXTs; pieces the lightweight model cannot carry ask
// once (string 299) whether to explode regardless. 0 when the selection
// was processed (also after Cancel, which restores it), -1 when a
// selection step failed.
int explodeWithAttributeTexts(const Export2D* table, int mode);
