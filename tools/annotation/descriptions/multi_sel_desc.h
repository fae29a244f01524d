// Multi-selection descriptions: the descriptions of many building-services
// items written at once, formatted by the sibling module KVZ_DESC.VMX and
// placed as MTEXT at the centre of every block reference and at the middle
// of every segment of every pipe route. The selection repeats until the
// user cancels.
#pragma once

#include <string>

#include "table/export2d.h"

// How the texts are placed, from [DESC_<letter>] of KVZ_DESC.DAT, some of
// them with [DESC] of KVZ.INI behind it (a value "NONE" or a missing key
// there falls through to KVZ.INI; a key present but empty keeps the
// starting value).
struct multiDescSettings {
  std::string height;          // TEXT_HEIGHT / HEIGHT, paper millimetres
  int layerFromElement = 0;    // TEXT_LAYER_BY_ELEM / READLAYFROMENT
  std::string suffix;          // TEXT_LAYER_SUFFIX / LAST_LAYERTEXT
  std::string layer = "*";     // TEXT_LAYER / LAYER
  double offsetX = 0.0;        // TEXT_OFFSETX, model millimetres
  double offsetY = 0.0;        // TEXT_OFFSETY
  double rotation = 0.0;       // TEXT_ROTATE, degrees from the user X axis
  std::string style;           // TEXT_STYLE (the drawing's TEXTSTYLE, else STANDARD)
  std::string width = "1.0";   // TEXT_WIDTH, the width factor as text
  int color = 256;             // TEXT_BY_COLOR

  // The section "DESC_<upper-case letter>".
  void read(char letter, const Export2D* table);
};

// The text of an MTEXT for a description: backslashes become line feeds,
// and a width factor whose text does not read as 1 puts "\W<width>;" in
// front. Empty when the description holds nothing but backslashes.
std::string multiDescText(const char* description, const std::string& width);

// The body over the selection buffer: 0 after a run, -1 when KVZ_DESC.VMX
// or its FormatItemDesc is missing.
int multiSelDescA(int letter, int rawLetter);

// The command: -1 without KVZ_DESC.VMX or its MDesc_Set, 0 when the user
// cancels or ends, 1 when the body fails.
int multiSelDescCommand(int letter, int rawLetter);
