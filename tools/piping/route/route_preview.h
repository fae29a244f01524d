// The route in a preview scene: curves and whole entities with the
// colours, linetypes and lineweights they will have in the drawing (the
// layer's values looked up once per layer through the route data's cache),
// the parts and the direction arrows of the pieces.
//
// The scene's block 1 is the direction arrow, block 2 the small circle that
// marks a point; the drawing's paint routine defines them.
#pragma once

#include "gcge/GcGeCurve2d.h"
#include "piping/route/route_data.h"
#include "resbuf/resbuf16.h"
#include "shared/entities/ent_props.h"

class previewScene;

// The blocks of the route preview.
constexpr int kRouteArrowBlock = 1;
constexpr int kRoutePointBlock = 2;

// The curve in the entity's properties: colour 256, linetype "BYLAYER" (or
// none) and lineweight -1 take the layer's values (slot 60, asked once per
// layer and data object; colour 256, "CONTINUOUS" and 1 when the layer is
// not found); a named linetype the scene lacks is fetched through slot 52,
// scaled by LTSCALE x CELTSCALE. The result of previewScene::addCurve.
bool addCurveToPreview(pipeDrawData& data, previewScene* scene, const entProps& props,
                       GcGeCurve2d* curve, routeObjectId id, bool intoBlock, bool copy);
// A whole entity given as its data: the curve kinds and points as curves,
// hatches, solids and wipeouts as filled areas; false (nothing added) for
// images, texts and kinds the entity factory does not know.
bool addEntityToPreview(pipeDrawData& data, previewScene* scene, const resbuf_16* chain,
                        routeObjectId id, bool intoBlock);
