// The strings of the resource module the route data reads.
#pragma once

inline constexpr unsigned kRouteVariesString = 260;        // a property that varies
inline constexpr unsigned kRouteBubbleLayerString = 332;   // the layer of description circles
inline constexpr unsigned kRouteBranchLabelString = 449;   // before a branch part's label (kind 0)
inline constexpr unsigned kRouteSourceLabelString = 450;   // before a branch part's label (kind 1)
// The layers kept source curves move to when a route is drawn.
inline constexpr unsigned kRouteSourceLayerZ = 597;
inline constexpr unsigned kRouteSourceLayerE = 598;
inline constexpr unsigned kRouteSourceLayerV = 599;
inline constexpr unsigned kRouteSourceLayerT = 600;
