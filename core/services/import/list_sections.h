// The sections of an entity list, switched by its 100 subclass markers,
// and the brace groups (102) of its header.
#pragma once

#include "resbuf/resbuf16.h"

enum class ListSection {
  Common,
  Entity,
  Hatch,
  Dimension,
  BlockBegin,
  BlockEnd,
  BlockReference,
  Attribute,
  Other,
};

// The section a 100 marker enters (case ignored).
ListSection sectionOfMarker(const char* marker);

// The section after the group 0 of a list of the type: a BLOCK list starts
// in the block-begin section and an ENDBLK list in the block-end section
// when `blockLists` is set, every other list in the common section.
ListSection firstSection(const char* type, bool blockLists);

// Sections whose 102 groups open and close braces.
inline bool followsBraces(ListSection s) {
  return s == ListSection::Common || s == ListSection::BlockBegin || s == ListSection::BlockEnd;
}

enum class BraceKind { None, Reactors, ExtensionDictionary, Other };
BraceKind braceOf(const char* text);

// ASCII comparison without case; null equals nothing.
bool sameText(const char* a, const char* b);
