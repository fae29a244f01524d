// The record through which other modules read the shapes of ceiling beams
// and fillings without the ceiling dialogs: the caller allocates it and
// hands it to the export ceilingDbExport_constructor, which fills in the
// functions; the caller then asks for shapes by library kind, group name
// and item name, frees what it got with freeChains, and finally lets the
// libraries go with releaseLibraries.
//
// The libraries (16 precast beams, 17 steel beams, 18 fillings) are read
// from the user's library folders on first use, read only, and stay with
// the record until released.
#pragma once

#include <cstdint>

#include "resbuf/resbuf16.h"

class prefaRootBeam;
class steelRootBeam;
class fillingRootItem;

struct ceilingDbExport {
  // The caller's own; never touched.
  std::uint32_t callerWord;
  // The loaded libraries (null until first used), owned by the record.
  prefaRootBeam* prefaLibrary;
  steelRootBeam* steelLibrary;
  fillingRootItem* fillingLibrary;
  bool (*constructor)(ceilingDbExport* record, int version);
  // A flag of 1 or more destroys the loaded libraries and clears their
  // fields; 0 or less does nothing.
  void (*releaseLibraries)(ceilingDbExport* record, int flag);
  // The shape of the item of the group (names in any letter case; only the
  // first group of the name is searched) as copies of its entity chains,
  // with the shape's extents. Every output is first null or 0; false for
  // another kind or when the library cannot be read, true otherwise, also
  // when nothing is found or the item has no shape.
  bool (*lookupShape)(ceilingDbExport* record, int kind, const char* groupName,
                      const char* itemName, resbuf_16*** chains, int* count, double* minX,
                      double* minY, double* maxX, double* maxY);
  // Frees the count chains of a lookup, each node with its string or
  // binary value, and the array that holds them: the array comes from the
  // lookup and goes here, so a caller frees nothing itself.
  void (*freeChains)(resbuf_16** chains, int count);
};

namespace ceilingexport {
// What the export does: a version below 1 leaves the record as it is and
// answers false; otherwise the fields after the caller's word are set (no
// library loaded) and the answer is true for version 1 only.
bool construct(ceilingDbExport* record, int version);
}  // namespace ceilingexport
