#include "services/menus/menu_strings.h"

#include <string>
#include <string_view>

#include "dispatch/diesel/diesel_compiler_lt.h"
#include "text/text_conversion.h"
#include "services/variables/command_string.h"
#include "services/variables/variable_slots.h"
#include "table/result_codes.h"

namespace {


bool isNoCancel(const WCHAR* text) {
  std::u16string_view word = u"NOCANCEL";
  std::size_t i = 0;
  for (; text[i] && i < word.size(); ++i) {
    char16_t c = text[i] >= u'a' && text[i] <= u'z' ? char16_t(text[i] - 32) : text[i];
    if (c != word[i]) return false;
  }
  return i == word.size() && !text[i];
}


}  // namespace

int acltRunMenuString(int count, const WCHAR** strings) {
  dieselCompilerLT diesel;
  int result = RTNORM;
  for (int i = 0; strings && i < count && result == RTNORM; ++i) {
    if (!strings[i] || isNoCancel(strings[i])) continue;
    std::string text = postCommandString(wideToThreadCodePage(diesel.convertMenuString(strings[i]).c_str()).c_str());
    result = ExecCommand(text.c_str());
    while (result == RTNORM && diesel.repeat) result = ExecCommand(text.c_str());
  }
  return result;
}
