// Text helpers of the database: UTF-8 inside, UTF-16 at the bridge's
// interface, and names compared without regard to case.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gcdb/GcChar.h"

namespace vl::db {

std::string toUtf8(const GcChar* s);
std::string toUtf8(std::u16string_view s);
std::u16string toWide(std::string_view utf8);
// A malloc'd UTF-16 copy of a UTF-8 text (the bridge's "new string").
GcChar* newWide(std::string_view utf8);

// The upper-case form of one UTF-16 unit (Latin, Greek and Cyrillic).
char16_t foldUnit(char16_t c);
// The name key of a UTF-8 name: upper case, for comparing without case.
std::string foldName(std::string_view utf8);
bool sameName(std::string_view a, std::string_view b);

}  // namespace vl::db
