// What the host program and its editor tell the database layer about the
// session: the input text, and the variables the host keeps for itself.
#pragma once

#include <string_view>

#include "gcdb/GcChar.h"
#include "gcdb/gds.h"

namespace vl::host {

// The text gcedGetInput gives until the next input.
void setInputText(std::u16string_view text);
// Sets a variable that callers may only read (CMDNAMES, CMDACTIVE, AREA,
// PERIMETER, VIEWCTR, LASTPOINT ...); false for an unknown name or a value
// of the wrong type.
bool setHostVariable(const GcChar* name, const gds_resbuf& value);
// Forgets every host environment value.
void clearEnvironment();

}  // namespace vl::host
