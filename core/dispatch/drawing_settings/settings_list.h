// The settings list in memory and its translation from and to the chains of
// the block's points.
#pragma once

#include <string>
#include <vector>

#include "resbuf/resbuf16.h"

struct storedEntry {
  std::string name;  // code page 1250
  std::vector<unsigned char> value;
  // The part number while reading; 0 for a kept entry; -1 for a new one.
  int state = 0;
};

// The setting of one point's chain: its name, part number and the chunks
// after the first 1001 group of the settings application. False when the
// chain does not hold the 1000, 1070, 1004 groups right after it.
bool parseStoredChain(const resbuf_16* chain, storedEntry* entry);

// Joins the parts of each setting in list order: a part 0, then parts 1, 2
// ... of the same name until one is missing. A setting with a part left
// over (a gap in the numbers, a second part 0) is dropped with all its
// parts. The kept entries, state 0.
std::vector<storedEntry> joinStoredParts(std::vector<storedEntry> parts);

// The chains of the points that hold the list: for each entry with a value,
// a POINT template, then 1001 application, 1000 name, 1070 part and the
// value's chunks, a new point begun once a point's chunks add up to more
// than 4096 bytes. Released by the caller (freeResbufA); an exhausted heap
// gives no chains.
std::vector<resbuf_16*> buildStoredChains(const std::vector<storedEntry>& list);
