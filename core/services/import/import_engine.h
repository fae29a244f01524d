// The binary import engine: the lists of the binary builder made in the
// drawing so that re-made entities keep their identity. Every list loaded
// from the drawing carries the handle of the erased object it came from;
// after all lists are made, each reference to such a source object is
// re-pointed to the object made in its place, the source's reactors are
// attached to the replacement, its dimension association and block
// representation move into a new extension dictionary, and attributes keep
// their listed tags. Hatch patterns the host does not know are registered
// first. Host command thread only, inside the document lock of finishing.
#pragma once

#include "services/builders/dxf_builder.h"

// Makes the builder's lists (the builder keeps them); always true.
bool importBuilder(dxfBuilder& builder);
// The same on the binary builder as it stands (true also without one).
bool importBuilder();
// The creation step of the binary builder's finishing (setBinaryCreation).
void importBuilderLists(dxfBuilder& builder);
// Makes the import engine the creation of the binary builder.
void installImportEngine();
