// What two database parts must agree on where a bend joins them, and which
// fitting item makes the bend.
#pragma once

#include "piping/partdb/part_insert.h"

// Two parameter values match when both are whole real numbers (the whole
// text read, a leading "+" allowed) less than 0.001 apart, or otherwise
// when the texts are equal byte for byte. A missing value never matches.
bool propertyValuesMatch(const char* first, const char* second);

// The joint check over the parameter list of the first part's connection:
// every entry with a name names a parameter (without regard to case) that
// both parts must have with matching values. Entries without a name name
// no parameter and are skipped.
bool jointParametersMatch(const connectionParameterArray& joint, partInsert& first,
                          partInsert& second);

// The fitting item of the bend by the number of joint parameters and the
// first part's item id: one joint parameter of an air part by the id's
// third character (S, K, F), of a heating part; two of an air part. Null
// for any other part.
const char* bendFittingItem(int jointParameterCount, const char* itemId);
