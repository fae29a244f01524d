// The process environment in UTF-16, shared by the environment calls and the
// expansion of %NAME% references. Names compare without case, as on the
// home system; an exact match wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vl::platform {

std::optional<std::u16string> environmentValue(std::u16string_view name);
// A null value removes the variable. False when the name is empty or holds '='.
bool setEnvironmentValue(std::u16string_view name, const std::u16string* value);

}  // namespace vl::platform
