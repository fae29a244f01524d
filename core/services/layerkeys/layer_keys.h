// Layer keys turned into layer names and into real layers of the drawing:
// the function-table operations, the two creating operations the builders
// and the layer slots share, and the LISP functions VL_KEY and VL_KEY_NC.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class GcDbDatabase;
class GcDbObjectId;
class layerMap;

namespace dwgDBase {
// Creates the layer of `key` in `db` (the working drawing when null) unless
// it has one of that name already; an existing layer is never changed.
// *added becomes true when a layer was added and is never cleared.
// layerName, when given, receives the resolved layer name.
void create_layer(bool* added, layerMap* map, GcDbDatabase* db, const char* key,
                  std::string* layerName);
// Makes sure the linetype exists: from the standard ISO linetype file when
// it has it, else as a continuous linetype of that name. id gets its id
// (null when it is still missing).
void create_ltype(GcDbDatabase* db, const char* linetypeName, GcDbObjectId* id);
}  // namespace dwgDBase

// Slots 7, 8, 9 and 27.
bool GetLayerName(const char* key, char* name, int nameSize, int remember);
bool GetLayerKey(const char* layerName, char* key, int keySize);
bool CreateUsedLayers(int create);
bool CreateLayersByKeys(unsigned count, const char** keys);

// What VL_KEY and VL_KEY_NC run before they resolve keys: the drawing made
// ready as for a command (set up, its layer maps reloaded). Start-up installs
// the dispatcher's common steps; without it nothing runs.
void setLayerKeyDrawingPreparation(void (*prepare)());

// The LISP functions (codes 103 and 104): read the call's arguments and
// return their result to LISP; RTNORM.
int VL_KEY();
// VL_KEY_NC's result for its string arguments: each a comma-separated list
// of keys (remap tokens expanded), their layer names joined with commas.
std::string layerNamesOfKeyLists(std::vector<std::string> texts);
int VL_KEY_NC();

// The joined names of VL_KEY_NC and a key of VL_KEY stop at their buffers'
// sizes (4095 and 1023 characters).
inline constexpr std::size_t kLispKeySize = 1024;
inline constexpr std::size_t kLispNamesSize = 4096;

struct Export2D;
void fillLayerKeySlots(Export2D& t);
