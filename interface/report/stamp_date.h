// Date stamps in the system's date form.
//
// A stamp such as the compiler's "Sat Dec 26 09:07:26 2026" (__TIMESTAMP__)
// or "Dec 26 2026 09:07:26" (__DATE__ " " __TIME__) that reads as a date from
// 1 January 100 to 31 December 9999 is shown in the Czech short form the
// product runs under, "26.12.2026 9:07:26" (the time only when the stamp has
// one); anything else is shown as it stands.
#pragma once

#include <string>
#include <string_view>

namespace vl {

std::u16string stampInSystemForm(std::u16string_view stamp);
std::string stampInSystemForm(std::string_view stamp);

}  // namespace vl
