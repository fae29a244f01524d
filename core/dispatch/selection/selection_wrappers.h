// Host selection sets for the plug-in: the ssget front with its prompt and
// point-list modes, the plain set operations, the entities of the drawing's
// layouts, the filters that drop what must not be edited, the eraser of a
// selection and the remembered ids of the last loaded selection.
//
// A set made here belongs to the caller, who releases it with
// util_acedSSFree (eraseSSget releases the set it is given). Narrow texts
// are code page 1250 with escapes; narrow chains hold entity names in their
// object-id groups.
#pragma once

#include <cstdint>
#include <vector>

#include "gcdb/GcDbObjectId.h"
#include "gcdb/gds.h"
#include "platform/win_types.h"
#include "resbuf/resbuf16.h"

// The prompts of the ":$" mode: adding, then removing.
struct selectionPrompts {
  const char* select;
  const char* remove;
};

// Asks the host for a selection with empty input refused. mode ":$" with
// point1: point1 is a selectionPrompts. "F", "_F", "CP", "_CP" with point1:
// point1 is a narrow chain of points. Other modes: the points are three
// doubles each or null. A null mode asks the user. The host's code, with
// 5000 (nothing selected) as -5001.
int util_acedSSGet(const char* mode, const void* point1, const void* point2,
                   const resbuf_16* filter, gds_name set);
// The host's selection with wide arguments, under the running command's
// DYNMODE only.
int util_ssGetGuarded(const WCHAR* mode, const void* point1, const void* point2,
                      const gds_resbuf* filter, gds_name set);

int util_acedSSLength(const gds_name set, std::int32_t* length);
int util_acedSSName(const gds_name set, std::int32_t index, gds_name entity);
// Adds the entity to `set` (a new set for a null one); both null: a new
// empty set.
int util_acedSSAdd(const gds_name entity, const gds_name set, gds_name result);
int util_acedSSFree(const gds_name set);
// 5100 when the entity is a member.
int util_acedSSMemb(const gds_name entity, const gds_name set);
int util_acedEntSel(const char* prompt, gds_name entity, gds_point point);

// Adds the entities of a block that open for write, references to external
// drawings left out. 5100; 0 when the record cannot be opened.
int util_ssAddBlockEntities(GcDbObjectId block, const gds_name set);
// The same for the block of every layout (model space and paper spaces).
// 5100; 0 when the layout dictionary cannot be reached.
int util_ssAddLayoutEntities(const gds_name set);

// Removes the members on locked layers (those the host refuses to open for
// write with status 87). 5100, or the host's code when the length cannot be
// read.
int util_ssRemoveLocked(const gds_name set);
// Removes tables and multileaders; with dropLocked also the members on
// locked layers. 5100, or the host's code when the length cannot be read.
int util_ssDropUneditable(const gds_name set, bool dropLocked);

// Kind 1: erases the members of the set, except annotative entities,
// architectural objects, viewports, viewport clipping boundaries and
// entities on locked layers, and releases the set. Kind 2: erases the last
// entity of the drawing. Other kinds: nothing.
void eraseSSget(int kind, const gds_name set);

// Remembers the object ids of the members (the previous ones forgotten).
void util_ssToIdArray(const gds_name set);
// Erases every remembered entity that still opens for write.
void EraseLoadedEntities();
// For tests: the remembered ids.
const std::vector<GcDbObjectId>& rememberedSelectionIds();
