// Making a builder's lists with the host's plain entity make: block
// definitions first, each from its BLOCK list to its ENDBLK list, then the
// entity lists. Anonymous blocks get new names from the host; inserts made
// later in the same pass follow the new names.
#pragma once

#include <string>
#include <vector>

#include "services/builders/dxf_builder.h"

// One renamed anonymous block: old and new name, as the 512-byte entries the
// callers keep (256 bytes each, terminated).
inline constexpr int kBlockNameBytes = 256;
struct blockRename {
  char oldName[kBlockNameBytes];
  char newName[kBlockNameBytes];
};
using blockRenameList = std::vector<blockRename>;

// One block definition among a builder's block lists.
struct blockGroup {
  std::vector<resbuf_16*> lists;  // the builder's own lists, in order
  bool anonymous = false;         // bit 1 of the BLOCK list's 70
  bool otherContent = false;      // an entity type outside the simple types
  bool usedByDimension = false;
  bool inDrawing = false;
  std::string name;
};

// LINE, CIRCLE, ARC ... ATTRIB: the types whose blocks are made again even
// when the drawing has them (case ignored).
bool isSimpleEntityType(const char* type);

// The block definitions of `blockLists`: lists outside a BLOCK ... ENDBLK
// pair, and a group without its ENDBLK, are left out.
std::vector<blockGroup> collectBlockGroups(const std::vector<resbuf_16*>& blockLists);
void markDimensionBlock(std::vector<blockGroup>& groups, const char* name);

// Sets the group's inDrawing flag from the working drawing's block table.
void testBlockExists(blockGroup& group);

// True when every entity list was made; false at the first the host
// refused (the lists after it are not made). Renamed anonymous blocks are
// appended to `renames` when given. The builder keeps its lists.
bool makeEntities(dxfBuilder& builder, blockRenameList* renames);

// The entity make the path uses: util_acdbEntMake unless replaced (null
// puts it back). The list's object-id groups hold entity names.
using NarrowEntMake = int (*)(const resbuf_16* list);
void setTextPathEntMake(NarrowEntMake make);
