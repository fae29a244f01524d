// What the variable and command slots take from other parts of vlcore that
// start-up installs: the process and host environment values, the drawing
// file operations and the creation of the layers of layer keys. Each hook
// has a working default except the drawing-file operations, which fail
// until installed; the layers of keys are created as the layer slots create
// them (dwgDBase::create_layer).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win_types.h"

class layerMap;

struct variableSlotHost {
  // The process environment value, cut to size - 1 bytes and terminated;
  // empty when unset. Default: the process environment.
  void (*getEnvValue)(const char* name, char* buffer, std::size_t size) = nullptr;
  // Sets (an empty value removes) the process environment value.
  void (*putEnvValue)(const char* name, const char* value) = nullptr;
  // The host environment value, cut like getEnvValue; the host's result.
  // Default: the host wrapper of environment values.
  int (*getHostEnv)(const char* name, char* buffer, std::size_t size) = nullptr;
  int (*setHostEnv)(const char* name, const char* value) = nullptr;
  // Inserts the entities of a drawing file at (x, y) in user coordinates.
  bool (*insertDwgEntities)(const WCHAR* file, double x, double y) = nullptr;
  // Writes selected entities to a DXF file, then a drawing file; 5100, 0
  // when the selection fails, -5001 when no drawing can be made.
  int (*wblockToFile)(const WCHAR* dwgFile, const WCHAR* dxfFile) = nullptr;
  // Creates the layer of each key in the working drawing when missing and
  // applies the layer-table changes when one was added.
  void (*createKeyLayers)(layerMap* map, const std::vector<std::string>& keys) = nullptr;
};

// Installs the hooks; a null member takes its default.
void setVariableSlotHost(const variableSlotHost& host);
const variableSlotHost& currentVariableSlotHost();
