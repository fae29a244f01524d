// Texts of the floor heating in the module's resource file, by their
// string ids.
#pragma once

namespace floorHeatingStrings {

// Corner prompts shared with the other point-by-point commands: the first
// corner, the second and third, the fourth and later (Enter ends).
inline constexpr unsigned kFirstCorner = 110;
inline constexpr unsigned kNextCorner = 111;
inline constexpr unsigned kLaterCorner = 179;
// The caption of the floor heating's messages, the failed geometry, and a
// computed pipe length that the length box cannot take.
inline constexpr unsigned kCaption = 413;
inline constexpr unsigned kGeometryFailed = 460;
inline constexpr unsigned kLengthOutOfRange = 474;
// Layers: the first and the second pipe line, the band's hatch, the frame
// of the description (the bubbles' layer).
inline constexpr unsigned kFirstLineLayer = 458;
inline constexpr unsigned kSecondLineLayer = 459;
inline constexpr unsigned kHatchLayer = 467;
inline constexpr unsigned kFrameLayer = 332;

}  // namespace floorHeatingStrings
