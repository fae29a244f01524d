// Entity-name text: the form object-id groups take in the lists of the
// module interface. The two 32-bit words of the name in upper-case
// hexadecimal without leading zeros, joined by "-" (printf "%X-%X").
#pragma once

#include <cstdint>

#include "resbuf/resbuf16.h"

// The text of a name into `out` (at least kEntityNameTextSize bytes).
inline constexpr int kEntityNameTextSize = 18;
void formatEntityNameText(const std::int32_t name[2], char* out);

// Reads a hexadecimal number, an optional "-" and a second hexadecimal
// number (a missing one reads as 0). A null text gives the null name.
void parseEntityNameText(const char* text, std::int32_t name[2]);

enum class IdGroupsTo { Text, Names };

// Turns every object-id group of the list (codes 330-369 and 390-399; -1
// records stay names) into a heap string of its entity-name text, or back
// (the strings are freed). False when the heap is exhausted; the list is
// then as it was.
bool convertIdGroups(resbuf_16* list, IdGroupsTo to);
