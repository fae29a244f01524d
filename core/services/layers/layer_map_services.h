// The process's two layer maps and the function-table operations over them.
// The global map is read from LayerMap.cfg in the user data root (and, on
// request, one more file); the drawing map is the global map with the
// records stored in the working drawing laid over it. A non-zero
// `drawingMap` argument selects the drawing map, zero the global one.
// Narrow strings are code page 1250; strings are copied out with at most
// size - 1 characters and a terminator (nothing for a null buffer or a size
// of 0 or less); a null integer out-argument is skipped.
#pragma once

#include <string>

#include "services/layers/layer_map.h"

// The profile's file: the user data root, trailing blanks, '\' and '/'
// removed, + "\DAT\LayerMap.cfg"; empty when the root is unknown.
std::string profileLayerMapPath();

// The maps, or null while absent. Keys resolve in the drawing map when it
// exists, else in the global map.
layerMap* globalLayerMap();
layerMap* drawingLayerMap();
layerMap* resolutionLayerMap();
// Discards both maps, the user file path and the tags (module exit).
void releaseLayerMaps();

bool GetLayerRecordAt(int index, char* key, int keySize, char* name, int nameSize,
                      char* linetype, int linetypeSize, char* description, int descriptionSize,
                      int* colour, int* flags, int* lineWeight, int* plot, int* internal,
                      int drawingMap);
// Makes the selected map when absent and sets the record; false only for a
// null key. Null strings count as empty.
bool SetLayerRecord(const char* key, const char* name, const char* linetype,
                    const char* description, int colour, int flags, int lineWeight, int plot,
                    int internal, int drawingMap);
bool GetLayerRecord(const char* key, char* name, int nameSize, char* linetype, int linetypeSize,
                    char* description, int descriptionSize, int* colour, int* flags,
                    int* lineWeight, int* plot, int* internal, int drawingMap);

// Global: reads the profile's file anew, then the user file when one was
// set; false when either cannot be opened (the user file is not tried when
// the profile's file fails). Drawing: loads the global map so, then lays the
// drawing's stored records over a copy of it; true. The user file path is
// used once.
bool LoadLayerMap(int drawingMap);
// Global: writes the global map to the user file when one was set, else to
// the profile's file; false when there is no global map or the file cannot
// be written. Drawing: stores the whole drawing map in the working drawing;
// false when there is no drawing map or the write fails. The user file path
// is used once.
bool SaveLayerMap(int drawingMap);
// Reloads the selected map from the profile's file alone; the drawing map
// then holds neither the user file's nor the drawing's records. The user
// file path stays set.
void ResetLayerMap(int drawingMap);
// Keeps a copy of `path` for the next LoadLayerMap or SaveLayerMap and
// returns it; null (and nothing kept) for a null path.
const char* SetLayerMapPath(const char* path);
// The tag (none for null) and number the next drawing save stores.
void SetLayerMapTag(const char* tag, int number);
// The tag and number found when the drawing's stored keys were last parsed
// (an empty text when none), the tag cut to tagSize - 1 characters.
void GetLayerMapTag(char* tag, int tagSize, int* number);
