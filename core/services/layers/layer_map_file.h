// The text form of the layer map, LayerMap.cfg: narrow text, CR LF line ends.
//
//   ; ver2D ( 5.2 ) verKVZ ( 3.1 ) fileSave ( 26.12.2026 )
//   ;              Key               ...   (column titles)
//   <empty line>
//   one line per record: key, layer name, flags, colour, linetype, plot,
//   line weight, internal, description, each centred in its column
//
// Reading skips empty lines and lines that start with ';' and takes the
// fields apart at blanks and tabs, so keys, layer and linetype names hold
// none; the description is the rest of the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "services/layers/layer_map.h"

// `text` centred in `width`: preceded by half the free room (rounded down)
// and followed by the rest, at least one blank; a text wider than its column
// is written whole and followed by one blank.
std::string centredField(std::string_view text, int width);

// The whole file for `map`, saved with the configuration versions (high and
// low 16 bits each) on `date` (day, month and year are used).
std::string layerMapFileText(const layerMap& map, std::uint32_t version2D,
                             std::uint32_t versionKvz, const SYSTEMTIME& date);

// One line of the file (line end removed). False for a comment, an empty
// line or a line that lacks a field up to the line weight.
bool parseLayerMapLine(std::string_view line, std::string& key, layerInfo& record);
