// Class and property tests of entities, and the layer-key tag of the layer
// map.
#pragma once

#include "gcdb/GcDbObjectId.h"
#include "gcdb/gds.h"

class GcRxClass;
class GcDbEntity;

// The application of the layer map's XData.
inline constexpr char kLayerKeysApp[] = "VARLEK_LAYER_KEYS_APP";

// The host chain of the entity's layer-key XData from its 1001 record on
// (released by the caller with gcutRelRb), or null.
gds_resbuf* util_getLayerKeyTag(GcDbObjectId entity);

GcRxClass* util_aecEntityClass();  // null when the host has no such class
GcRxClass* util_viewportClass();
// False for a null class or an entity that cannot be opened.
bool util_entityIsKindOf(const GcRxClass* cls, const gds_name entity);
bool util_hasReactorOfClass(const GcDbEntity* entity, const GcRxClass* cls);
bool util_entityHasReactorOfClass(const GcRxClass* cls, const gds_name entity);

// For an entity open at least for read.
bool util_entityIsAnnotative(const GcDbEntity* entity);
// False when the entity has no id; false after a report when it cannot be
// opened.
bool util_is_annotative(const gds_name entity);
