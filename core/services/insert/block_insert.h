// Inserting a block with the user placing it: taken from the drawing or
// loaded from a drawing file, put on a layer, scaled, turned to the current
// user coordinate system, dragged into place and, when asked, labelled with
// a text or a multiline text on a leader. Texts are code page 1250.
#pragma once

#include <string>

// What one insertion is given.
struct blockInsertRequest {
  const char* text = nullptr;       // label, or null for none
  const char* textLayer = nullptr;  // layer key or name of the label, null: current layer
  const char* block = nullptr;      // "name", "name=file" or a path "folder\name.dwg"
  double scale[3] = {1.0, 1.0, 1.0};
  const char* layer = nullptr;      // layer key or name, null: current layer
  const double* rotation = nullptr; // radians; null lets the user drag it
  bool resetToOrigin = false;       // Enter at the position prompt goes to the origin
  double* leaderOffset = nullptr;   // user coordinates; null: a plain text (converted in place)
  double textHeight = 0.0;
  double widthFactor = 1.0;
};

// 5100 inserted, -5002 cancelled, -5004 the block is missing and cannot be
// loaded, or the reference could not be appended.
int insertBlockWithJig(const blockInsertRequest& request);

// The block name and the file of a block source; the file is empty
// when the source names a block of the drawing only.
struct blockSource {
  std::string name;
  std::string file;
};
blockSource parseBlockSource(const std::string& source);

// Makes the layer of a layer key or name exist and gives its name; `created`
// tells whether a layer had to be made. False when no layer results.
using InsertLayerResolver = bool (*)(const char* keyOrName, std::string& name, bool& created);
// The layer map's resolution, installed at start-up; null puts back the
// plain one (a layer of that very name, made when missing).
void setInsertLayerResolver(InsertLayerResolver resolver);
bool resolvePlainLayer(const char* keyOrName, std::string& name, bool& created);
