// Entity lists painted into a preview scene: the bubbles, schemas and
// library items shown by the bubble dialog's pages, the manager and the
// picture export.
#pragma once

#include "gcge/GcArray.h"
#include "platform/gdi.h"
#include "resbuf/resbuf16.h"
#include "shared/rb/rb_container.h"

class previewScene;
class bubbleData;

// Clears the scene and fills it with the curves (LINE, LWPOLYLINE, ARC,
// CIRCLE, ELLIPSE, RAY, XLINE), TEXTs and MTEXTs of the entities; other
// entities (hatches, solids, inserts, ...) are not painted. The entities
// are those of `single`, one after the other (each from its group 0), or
// when it is null one per list of `lists`. With nothing to paint the scene
// is left as it was. The colour map is set for the background colour.
//
// With `resolveLinetypes` and a store, named line types the scene does not
// know yet are fetched from vlcore's standard patterns and scaled to the
// drawing (ltScale x celtScale / units of the store), once per name.
void paintBubbleEntities(previewScene& scene, const resbuf_16* single, const GcArray<T_rb_container>& lists,
                         bool resolveLinetypes, const bubbleData* store, COLORREF background);
