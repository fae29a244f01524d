// The layer slots of the function table: a layer record by key or name, the
// current layer, layer states, and the layer and dimension style of the next
// drawing command. Every text is taken through mapLayerKey: a layer key of
// the layer map while the mapping switch is on, a layer name otherwise.
#pragma once

#include <string>

#include "gcdb/gds.h"
#include "platform/win_types.h"
#include "resbuf/resbuf16.h"

// The resolved layer name; with create, a key's missing layer is created in
// the working drawing and *created set when it was added.
std::string mapLayerKey(const char* keyOrName, bool create, bool* created);
// The same for UTF-16 texts, converted with the thread's code page.
std::u16string mapLayerKeyW(const WCHAR* keyOrName, bool create, bool* created);

// Layer-state flags of slots 98 to 101.
inline constexpr unsigned kLayerVisibility = 0x3;   // 1, 2 on; 3 off
inline constexpr unsigned kLayerFreezing = 0xC;     // 4, 8 thawed; 12 frozen
inline constexpr unsigned kLayerLocking = 0x30;     // 16, 32 unlocked; 48 locked
inline constexpr unsigned kLayerRetryMapped = 0x1000;
inline constexpr unsigned kLayerApplyChanges = 0x2000;

VL_EXPORT resbuf_16* alt_layerfind(const char* keyOrName);  // 45
gds_resbuf* alt_layerfindW(const WCHAR* keyOrName);       // 110
int SetCurrentLayer(const char* keyOrName);               // 95
int SetCurrentLayerW(const WCHAR* keyOrName);             // 96
int SetLayerState(const char* keyOrName, unsigned flags);  // 98
int SetLayerStateW(const WCHAR* keyOrName, unsigned flags);  // 99
int SetLayerStates(const char** keysOrNames, int count, unsigned flags);   // 100
int SetLayerStatesW(const WCHAR** keysOrNames, int count, unsigned flags);  // 101
int SetNextCommandLayer(const char* layerKey, const char* dimensionStyle);  // 103
int SetNextCommandLayerW(const WCHAR* layerKey, const WCHAR* dimensionStyle);  // 104

// The kept layer record that slot 45 and the export alt_layernext share:
// each call of either releases the previous one.
void keepLayerRecord(resbuf_16* record);
resbuf_16* keptLayerRecord();

struct Export2D;
void fillLayerSlots(Export2D& t);
