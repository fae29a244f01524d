// Dragging a freshly made block reference into place, block names and
// handles, and a hatch setting.
#pragma once

#include <string>

#include "platform/win_types.h"
#include "resbuf/resbuf16.h"

class GcDbBlockTableRecord;

// Explode the next dragged insertion (set by DragInsertText and the
// insertion commands, read and cleared by MakeAndDragInsertTxt).
VL_EXPORT unsigned char bExplode;

// Drags the drawing's last entity, a block reference, into the current
// user coordinate system: invisible while dragged, placed (and exploded
// when the flag was set) or deleted when the user cancels. True when placed.
bool MakeAndDragInsertTxt(const char* positionPrompt, const char* rotationPrompt);
bool DragInsertText(const char* positionPrompt, const char* rotationPrompt, int explode);

// The record's name; with `resolve` the name of the dynamic block behind an
// anonymous representation (its "AcDbBlockRepBTag" XData) when there is one.
void util_blockRecordName(const GcDbBlockTableRecord* record, std::u16string& name, bool resolve);
// The block name of a handle of a block definition or a block reference,
// cut to size - 1 units. True with an empty name for an empty handle.
bool GetBlockNameW(const WCHAR* handle, WCHAR* name, int size, int resolve);
bool GetBlockName(const char* handle, char* name, int size, int resolve);
// The handle text of a block definition (at most 16 digits and a
// terminator); "." gives "0". False with an empty text when the block is
// missing.
bool GetBlockHandleByName(const char* blockName, char* handle);
// Sets the associativity of the hatch named by the chain's handle group:
// 5100, or -5001 when there is no such hatch.
int SetHatchProperty(const resbuf_16* entity, int value);
